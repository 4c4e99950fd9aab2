// Drives Debian's Chromium through the DevTools protocol (puppeteer-core):
// opens the page, moves the pointer onto the thumb of the scroll box's bar,
// presses it, and prints the colour down the bar's middle column at the
// thumb in three states, one line each: "rest #RRGGBB", "hover #RRGGBB",
// "active #RRGGBB". Arguments: the page's file URL, the thumb's x and y.
import puppeteer from 'puppeteer-core';

const [url, x, y] = [process.argv[2], Number(process.argv[3]), Number(process.argv[4])];
const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--proxy-server=127.0.0.1:9',
           '--force-device-scale-factor=1', '--force-color-profile=srgb',],
    // puppeteer hides scrollbars by default, which are what is tested here.
    ignoreDefaultArgs: ['--hide-scrollbars'],
    defaultViewport: { width: 640, height: 480, deviceScaleFactor: 1 },
});
try {
    const page = await browser.newPage();
    await page.goto(url);
    const colourAt = async () => {
        const png = await page.screenshot({ clip: { x, y, width: 1, height: 1 }, encoding: 'base64' });
        // Read the one pixel back through the page itself.
        return page.evaluate(async (data) => {
            const image = new Image();
            image.src = 'data:image/png;base64,' + data;
            await image.decode();
            const canvas = new OffscreenCanvas(1, 1);
            const context = canvas.getContext('2d');
            context.drawImage(image, 0, 0);
            const [r, g, b] = context.getImageData(0, 0, 1, 1).data;
            return '#' + [r, g, b].map((c) => c.toString(16).padStart(2, '0')).join('').toUpperCase();
        }, png);
    };
    console.log('rest ' + await colourAt());
    await page.mouse.move(x, y);
    await new Promise((done) => setTimeout(done, 300));
    console.log('hover ' + await colourAt());
    await page.mouse.down();
    await new Promise((done) => setTimeout(done, 300));
    console.log('active ' + await colourAt());
    await page.mouse.up();
} finally {
    await browser.close();
}
