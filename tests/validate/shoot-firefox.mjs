// Debian's Firefox ESR, a window on the X display of DISPLAY in kiosk mode,
// driven through Marionette, shows each page of the jobs (shootloop.mjs),
// and the display is photographed into the job's "out": Firefox's own
// screenshots leave the scrollbars out. Arguments: the profile folder
// (its user.js written by the test). The media features are prefs, set
// between the pages: the content's colour scheme, and forced colours as
// "never use the page's colours"; more contrast has no pref on Linux
// (Firefox reports it only with forced colours), and the media answer says so.
import { spawn } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { connect } from 'node:net';
import { serve, mediaProbe, photographDisplay, sleep, bounded } from './shootloop.mjs';

const profile = process.argv[2];
let firefox, socket, nextId = 1, pending = new Map(), buffer = Buffer.alloc(0), greeted;

function receive(chunk) {
    buffer = Buffer.concat([buffer, chunk]);
    for (;;) {
        const colon = buffer.indexOf(':');
        if (colon < 0)
            return;
        const length = Number(buffer.subarray(0, colon).toString());
        if (buffer.length < colon + 1 + length)
            return;
        const message = JSON.parse(buffer.subarray(colon + 1, colon + 1 + length).toString());
        buffer = buffer.subarray(colon + 1 + length);
        if (!Array.isArray(message)) {
            greeted(message);
            continue;
        }
        const [, id, error, result] = message;
        const waiting = pending.get(id);
        pending.delete(id);
        if (waiting)
            error ? waiting.fail(new Error(JSON.stringify(error))) : waiting.done(result);
    }
}

function command(name, parameters = {}) {
    const id = nextId++;
    const text = JSON.stringify([0, id, name, parameters]);
    const reply = new Promise((done, fail) => pending.set(id, { done, fail }));
    socket.write(Buffer.byteLength(text) + ':' + text);
    return bounded(reply, 60000, name);
}

async function setPrefs(prefs) {
    await command('Marionette:SetContext', { value: 'chrome' });
    await command('WebDriver:ExecuteScript', {
        script: 'for (const [name, value] of arguments[0]) Services.prefs.setIntPref(name, value);',
        args: [prefs],
    });
    await command('Marionette:SetContext', { value: 'content' });
}

await serve({
    async start() {
        firefox = spawn('firefox-esr', ['--marionette', '-remote-allow-system-access', '--no-remote', '--profile', profile, '--kiosk', 'about:blank'],
                        { stdio: ['ignore', 'ignore', 'ignore'] });
        // Marionette listens on a port of its choosing (marionette.port 0)
        // and writes it into the profile.
        const portFile = profile + '/MarionetteActivePort';
        let port = 0;
        for (let tries = 0; !port; ++tries) {
            if (tries > 300)
                throw new Error('Marionette wrote no port within 60 s');
            await sleep(200);
            if (existsSync(portFile))
                port = Number(readFileSync(portFile, 'utf8').trim());
        }
        const hello = new Promise((done) => { greeted = done; });
        socket = connect(port, '127.0.0.1');
        socket.on('data', receive);
        await bounded(hello, 30000, 'Marionette');
        await command('WebDriver:NewSession', { capabilities: { alwaysMatch: { pageLoadStrategy: 'normal' } } });
        // Without a window manager kiosk mode does not fill the screen.
        await command('WebDriver:SetWindowRect', { x: 0, y: 0, width: 640, height: 480 });
    },
    async shoot(job) {
        await setPrefs([
            ['layout.css.prefers-color-scheme.content-override', job.scheme === 'dark' ? 0 : 1],
            ['ui.systemUsesDarkTheme', job.scheme === 'dark' ? 1 : 0],
            ['browser.display.document_color_use', job.forced ? 2 : 0],
        ]);
        await command('WebDriver:Navigate', { url: job.url });
        const media = (await command('WebDriver:ExecuteScript', { script: mediaProbe, args: [] })).value;
        await photographDisplay(job.out);
        return media;
    },
    async close() {
        if (socket) {
            await command('Marionette:Quit', { flags: ['eForceQuit'] }).catch(() => {});
            socket.destroy();
        }
        if (firefox && firefox.exitCode === null) {
            await sleep(2000);
            if (firefox.exitCode === null)
                firefox.kill();
        }
    },
});
