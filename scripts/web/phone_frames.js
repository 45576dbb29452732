// Frame gaps of the built page on a slow phone: headless Chromium at 844 x 390 CSS pixels,
// device pixel ratio 3 (or the one given), the CPU slowed 4 times (DevTools'
// Emulation.setCPUThrottlingRate), during a slot spin, a poker deal and a lotto draw. A gap is
// the time between two animation frames of the page, as requestAnimationFrame sees them.
//   NODE_PATH=<web cache>/node/node_modules node scripts/web/phone_frames.js [PAGE_DIR] [DPR] [SLOWDOWN]
'use strict';

const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { PageServer } = require('./page_server.js');

const pageDir = path.resolve(process.argv[2] || 'build/web/page');
const pixelRatio = Number(process.argv[3] || 3);
const slowdown = Number(process.argv[4] || 4);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitForLine(lines, pattern, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  while (!lines.some((line) => pattern.test(line))) {
    if (Date.now() > end) throw new Error(`no log line ${pattern}; log:\n${lines.join('\n')}`);
    await sleep(50);
  }
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

(async () => {
  const server = await PageServer.onFreePort(pageDir);
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true, args: ['--no-sandbox', '--enable-unsafe-swiftshader'] });
  try {
    const page = await browser.newPage();
    await page.emulate({ viewport: { width: 844, height: 390, deviceScaleFactor: pixelRatio,
      isMobile: true, hasTouch: true, isLandscape: true }, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
    const lines = [];
    page.on('console', (message) => lines.push(message.text()));
    await page.goto(`${server.url}?seed=1`, { waitUntil: 'load', timeout: 120000 });
    await waitForLine(lines, /^casino: first frame/);
    // Every table's files, so that no measured round waits on the network.
    await waitForLine(lines, /^page: the game is kept for offline play/);
    const canvas = await page.$eval('#canvas', (c) => ({ width: c.width, height: c.height,
      css: c.getBoundingClientRect().toJSON() }));
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });

    const box = canvas.css;
    const scale = box.width / box.height < 16 / 9 ? box.width / 1920 : box.height / 1080;
    const design = (x, y) => ({ x: box.x + box.width / 2 + x * scale, y: box.y + box.height / 2 - y * scale });
    const tapAt = (at) => page.touchscreen.tap(at.x, at.y);
    const tap = (x, y) => tapAt(design(x, y));
    const home = { x: box.x + 36, y: box.y + 20 };  // the corner button back to the menu
    const nextGame = () => tap(430, 0);

    await page.evaluate(() => {
      window.frameGaps = [];
      let last = performance.now();
      const tick = (now) => {
        window.frameGaps.push(now - last);
        last = now;
        requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
    const measure = async (what, play) => {
      await page.evaluate(() => { window.frameGaps.length = 0; });
      await play();
      const gaps = (await page.evaluate(() => window.frameGaps.slice())).sort((a, b) => a - b);
      const mean = gaps.reduce((sum, gap) => sum + gap, 0) / gaps.length;
      console.log(`${what}: ${gaps.length} frames, gap mean ${mean.toFixed(1)} ms, ` +
        `p50 ${percentile(gaps, 0.5).toFixed(1)} ms, p95 ${percentile(gaps, 0.95).toFixed(1)} ms, ` +
        `max ${gaps[gaps.length - 1].toFixed(1)} ms`);
    };

    console.log(`canvas ${canvas.width}x${canvas.height} pixels for ${box.width}x${box.height} ` +
      `CSS pixels at ratio ${pixelRatio}, CPU slowed ${slowdown} times`);
    await tap(0, 0);  // the slot card
    await waitForLine(lines, /^slot table: shown$/);
    await sleep(1500);
    for (let spin = 1; spin <= 3; ++spin) {
      lines.length = 0;
      await measure(`slot spin ${spin}`, async () => {
        await tap(0, -400);  // SPIN
        await waitForLine(lines, /^spin: landed/);
      });
      await sleep(3000);
    }

    await tapAt(home);
    await sleep(1500);
    await nextGame();
    await sleep(1000);
    lines.length = 0;
    await tap(0, 0);  // the poker card
    await sleep(3000);
    lines.length = 0;
    await measure('poker deal', async () => {
      await tap(0, -400);  // DEAL
      await waitForLine(lines, /^cards = 5$/);
      await sleep(2500);  // the cards turn over
    });

    await tapAt(home);
    await sleep(1500);
    await nextGame();
    await sleep(1000);
    lines.length = 0;
    await tap(0, 0);  // the lotto card
    await sleep(3000);
    // Six balls of the picking grid and PLAY, where a phone's screen shows them.
    for (let ball = 0; ball < 6; ++ball) {
      await tap(-477 + 124.8 * ball, -302);
      await sleep(300);
    }
    await waitForLine(lines, /^selected /);
    await measure('lotto draw (15 s of it)', async () => {
      await tap(60, -465);  // PLAY
      await sleep(15000);
    });
  } finally {
    await browser.close();
    await server.stop();
  }
})();
