// Debian's Chromium, headless through the DevTools protocol (puppeteer-core),
// shows each page of the jobs (shootloop.mjs) in a viewport of 640 x 480 at
// scale 1 with the media features emulated, and saves its screenshot,
// scrollbars included.
import puppeteer from 'puppeteer-core';
import { serve, mediaProbe } from './shootloop.mjs';

let browser, page, devtools;
await serve({
    async start() {
        browser = await puppeteer.launch({
            executablePath: '/usr/bin/chromium',
            headless: true,
            args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--proxy-server=127.0.0.1:9',
                   '--force-device-scale-factor=1', '--force-color-profile=srgb'],
            // puppeteer hides scrollbars by default, which are what is tested here.
            ignoreDefaultArgs: ['--hide-scrollbars'],
            defaultViewport: { width: 640, height: 480, deviceScaleFactor: 1 },
        });
        page = await browser.newPage();
        // puppeteer's own emulateMediaFeatures knows no forced-colors.
        devtools = await page.createCDPSession();
    },
    async shoot(job) {
        await devtools.send('Emulation.setEmulatedMedia', {
            features: [
                { name: 'prefers-color-scheme', value: job.scheme },
                { name: 'forced-colors', value: job.forced ? 'active' : 'none' },
                { name: 'prefers-contrast', value: job.contrast },
            ],
        });
        await page.goto(job.url);
        await page.screenshot({ path: job.out });
        return page.evaluate(new Function(mediaProbe));
    },
    async close() {
        if (browser)
            await browser.close();
    },
});
