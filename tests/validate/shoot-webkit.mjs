// WebKitGTK (Debian's MiniBrowser) through WebKitWebDriver, on the X display
// of DISPLAY, shows each page of the jobs (shootloop.mjs) in a window of
// 640 x 480 at the top left, and the display is photographed into the job's
// "out": WebDriver's own screenshot never answers while GTK draws classic
// scrollbars, and the overlay ones it would show are no use here.
// The dark colour scheme is MiniBrowser's --dark-mode, so a change of scheme
// starts the browser anew, and so does more contrast, which is GTK's
// HighContrast theme; forced colours cannot be asked of WebKitGTK, and the
// media answer says so.
// Classic scrollbars: gtk-overlay-scrolling off in the GTK settings under
// XDG_CONFIG_HOME, which WebKit reads for its own scrollbars.
import { spawn } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { serve, mediaProbe, photographDisplay, sleep, bounded } from './shootloop.mjs';

const miniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
let driver = null, driverMore = false, base, session = null, sessionScheme = null;

const freePort = () => new Promise((done, fail) => {
    const server = createServer();
    server.once('error', fail);
    server.listen(0, '127.0.0.1', () => {
        const { port } = server.address();
        server.close(() => done(port));
    });
});

async function call(method, path, body) {
    const response = await bounded(fetch(base + path, {
        method,
        headers: { 'content-type': 'application/json' },
        body: body === undefined ? undefined : JSON.stringify(body),
    }), 60000, method + ' ' + path);
    const answer = await response.json();
    if (!response.ok)
        throw new Error(method + ' ' + path + ': ' + JSON.stringify(answer.value));
    return answer.value;
}

async function endSession() {
    if (!session)
        return;
    const id = session;
    session = null;
    // Without closing the window first, MiniBrowser outlives the session.
    await call('DELETE', `/session/${id}/window`).catch(() => {});
    await call('DELETE', `/session/${id}`).catch(() => {});
}

async function startSession(scheme) {
    const args = ['--automation'];
    if (scheme === 'dark')
        args.push('--dark-mode');
    const answer = await call('POST', '/session', {
        capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: miniBrowser, args } } },
    });
    session = answer.sessionId;
    sessionScheme = scheme;
    await call('POST', `/session/${session}/window/rect`, { x: 0, y: 0, width: 640, height: 480 });
}

// The driver passes its environment on to the browser; GTK's HighContrast
// theme is what makes WebKitGTK report prefers-contrast: more.
async function startDriver(more) {
    const port = await freePort();
    base = 'http://127.0.0.1:' + port;
    const env = { ...process.env, WEBKIT_DISABLE_COMPOSITING_MODE: '1' };
    if (more)
        env.GTK_THEME = 'HighContrast';
    driver = spawn('WebKitWebDriver', ['--port=' + port], { stdio: ['ignore', 'ignore', 'inherit'], env });
    driverMore = more;
    for (let tries = 0; ; ++tries) {
        await sleep(200);
        try {
            await call('GET', '/status');
            return;
        } catch (error) {
            if (tries > 100)
                throw error;
        }
    }
}

function stopDriver() {
    if (driver)
        driver.kill();
    driver = null;
}

await serve({
    async start() {
        const config = process.env.XDG_CONFIG_HOME;
        if (!config)
            throw new Error('XDG_CONFIG_HOME is not set');
        mkdirSync(config + '/gtk-3.0', { recursive: true });
        writeFileSync(config + '/gtk-3.0/settings.ini', '[Settings]\ngtk-overlay-scrolling = false\n');
        await startDriver(false);
    },
    async shoot(job) {
        const more = job.contrast === 'more';
        if (more !== driverMore) {
            await endSession();
            stopDriver();
            await startDriver(more);
        }
        if (session && sessionScheme !== job.scheme)
            await endSession();
        if (!session)
            await startSession(job.scheme);
        await call('POST', `/session/${session}/url`, { url: job.url });
        const media = await call('POST', `/session/${session}/execute/sync`, { script: mediaProbe, args: [] });
        await photographDisplay(job.out);
        return media;
    },
    async close() {
        await endSession();
        stopDriver();
    },
});
