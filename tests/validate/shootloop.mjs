// What the three browser drivers share: they read one job a line on standard
// input, as JSON, and answer each with one line of JSON on standard output:
// {"ok":true,"media":{...}} once the page is drawn, or {"ok":false,"error":...}.
// A job: {"url", "out" (the screenshot's path, for the drivers that take
// their own), "scheme": "light"|"dark", "forced": bool, "contrast":
// "more"|"no-preference"}. "media" tells which media features the page saw,
// so that a test can tell what the browser could not be made to emulate.
// The first line, before any job, says that the browser is up.
import { createInterface } from 'node:readline';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';

// Run in the page: the media features as the page matches them.
export const mediaProbe = `return {
    dark: matchMedia('(prefers-color-scheme: dark)').matches,
    forced: matchMedia('(forced-colors: active)').matches,
    more: matchMedia('(prefers-contrast: more)').matches,
};`;

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Rejects when `promise` takes longer than `ms`, so that no step can hang.
export function bounded(promise, ms, what) {
    let timer;
    const late = new Promise((_, fail) => {
        timer = setTimeout(() => fail(new Error(what + ': no answer within ' + ms + ' ms')), ms);
    });
    return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// Photographs the X display (DISPLAY) into `out` until two pictures in a row
// are the same, at most `ms` long: the page then stands still.
export async function photographDisplay(out, ms = 15000) {
    let previous = null;
    const end = Date.now() + ms;
    while (Date.now() < end) {
        await sleep(300);
        execFileSync('import', ['-window', 'root', out], { timeout: 20000 });
        const picture = readFileSync(out);
        if (previous && picture.equals(previous))
            return;
        previous = picture;
    }
    throw new Error('the display did not stand still within ' + ms + ' ms');
}

// Serves jobs with `engine`: {start(), shoot(job) -> media, close()}.
export async function serve(engine) {
    const say = (answer) => process.stdout.write(JSON.stringify(answer) + '\n');
    try {
        await bounded(engine.start(), 90000, 'starting the browser');
    } catch (error) {
        say({ ok: false, error: String(error.stack || error) });
        await engine.close().catch(() => {});
        process.exit(1);
    }
    say({ ok: true });
    for await (const line of createInterface({ input: process.stdin })) {
        if (!line.trim())
            continue;
        try {
            say({ ok: true, media: await bounded(engine.shoot(JSON.parse(line)), 90000, 'the job') });
        } catch (error) {
            say({ ok: false, error: String(error.stack || error) });
        }
    }
    await bounded(engine.close(), 30000, 'closing the browser').catch(() => {});
}
