// Draws the README's picture of the page: the slot table in headless Chromium on a phone held
// sideways (844 x 390 points at 2x), `?seed=41`, after one spin, while its winning lines show.
// The game runs in real time here, so two runs may catch the lines a moment apart.
//   NODE_PATH=<web cache>/node/node_modules node scripts/web/screenshot.js PAGE_DIR OUT.png
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { PageServer } = require('./page_server.js');

const [pageDir, out] = process.argv.slice(2);
if (!pageDir || !out) {
  console.error('usage: screenshot.js PAGE_DIR OUT.png');
  process.exit(2);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitForLine(lines, pattern, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  while (!lines.some((line) => pattern.test(line))) {
    if (Date.now() > end) throw new Error(`the page never logged ${pattern}`);
    await sleep(50);
  }
}

(async () => {
  const server = await PageServer.onFreePort(path.resolve(pageDir));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'casino-shot-'));
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true, userDataDir: profile, args: ['--no-sandbox', '--enable-unsafe-swiftshader'] });
  try {
    const page = await browser.newPage();
    await page.emulate({ viewport: { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true,
      hasTouch: true, isLandscape: true }, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
    const lines = [];
    page.on('console', (message) => lines.push(message.text()));
    await page.goto(`${server.url}?seed=41`, { waitUntil: 'load' });
    await waitForLine(lines, /^casino: first frame/);
    const box = await page.$eval('#canvas', (c) => c.getBoundingClientRect().toJSON());
    const scale = box.width / box.height < 16 / 9 ? box.width / 1920 : box.height / 1080;
    const tap = (x, y) => page.touchscreen.tap(box.x + box.width / 2 + x * scale,
      box.y + box.height / 2 - y * scale);
    lines.length = 0;
    await tap(0, 0);  // the slot card
    await waitForLine(lines, /^slot table: shown$/);
    await sleep(800);
    await tap(0, -400);  // SPIN
    await waitForLine(lines, /^spin: landed/);
    await sleep(1500);  // the counters roll up while the lines show
    await page.screenshot({ path: out });
  } finally {
    await browser.close();
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})();
