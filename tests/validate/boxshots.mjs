// Drives Debian's Chromium through the DevTools protocol (puppeteer-core):
// opens the page at a device scale factor, light or with the dark colour
// scheme forced, and saves three screenshots of the top left corner of the
// viewport: at rest, with the pointer at (x, y), and with the button held
// down there. Arguments: the page's file URL, the clip's width and height in
// CSS pixels, the scale, "light" or "dark", x, y and the path prefix of the
// pictures (<prefix>-rest.png, -hover.png, -active.png).
import puppeteer from 'puppeteer-core';

const [url, width, height, scale, scheme, x, y, prefix] = process.argv.slice(2);
const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--proxy-server=127.0.0.1:9',
           '--force-color-profile=srgb', '--disable-lcd-text'],
    // puppeteer hides scrollbars by default, which are what is compared here.
    ignoreDefaultArgs: ['--hide-scrollbars'],
    defaultViewport: { width: 640, height: 480, deviceScaleFactor: Number(scale) },
});
try {
    const page = await browser.newPage();
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
    await page.goto(url);
    const clip = { x: 0, y: 0, width: Number(width), height: Number(height) };
    const settle = () => new Promise((done) => setTimeout(done, 300));
    await page.screenshot({ path: prefix + '-rest.png', clip });
    await page.mouse.move(Number(x), Number(y));
    await settle();
    await page.screenshot({ path: prefix + '-hover.png', clip });
    await page.mouse.down();
    await settle();
    await page.screenshot({ path: prefix + '-active.png', clip });
    await page.mouse.up();
} finally {
    await browser.close();
}
