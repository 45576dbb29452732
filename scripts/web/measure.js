// Measures the built page in headless Chromium on a phone's screen over a 10 Mbit/s link with
// 50 ms latency, served by serve.py as a web host would: three first visits, each in a fresh
// browser profile, to the game's first frame (and the median) with what the browser received
// until then; a second visit, with all that serve.py sent for it (its log); then the frame
// figures the page logs while a held SPIN keeps the slot table spinning (unless --no-spin).
//   NODE_PATH=<web cache>/node/node_modules node scripts/web/measure.js [PAGE_DIR] [DPR] [--no-spin]
'use strict';

const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { PageServer } = require('./page_server.js');

const flags = process.argv.slice(2).filter((a) => a.startsWith('--'));
const positional = process.argv.slice(2).filter((a) => !a.startsWith('--'));
const pageDir = path.resolve(positional[0] || 'build/web/page');
const pixelRatio = Number(positional[1] || 3);
const spin = !flags.includes('--no-spin');
const link = { offline: false, latency: 50, downloadThroughput: 10e6 / 8, uploadThroughput: 2e6 / 8 };
const firstVisits = 3;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function phonePage(context) {
  const page = await context.newPage();
  await page.emulate({ viewport: { width: 844, height: 390, deviceScaleFactor: pixelRatio,
    isMobile: true, hasTouch: true, isLandscape: true }, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', link);
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  const received = { bytes: 0 };  // as the browser counts them, compressed, with headers
  cdp.on('Network.loadingFinished', (event) => { received.bytes += event.encodedDataLength; });
  return { page, cdp, lines, received };
}

// Opens the page and waits for the game's first frame: seconds from opening, and the bytes
// the browser received until then.
async function visit(tab, url) {
  tab.lines.length = 0;
  tab.received.bytes = 0;
  const opened = Date.now();
  await tab.page.goto(url, { waitUntil: 'load', timeout: 120000 });
  while (!tab.lines.some((line) => /^casino: first frame/.test(line))) await sleep(20);
  return { seconds: (Date.now() - opened) / 1000, bytes: tab.received.bytes };
}

(async () => {
  const server = await PageServer.onFreePort(pageDir);
  const url = `${server.url}?seed=1`;
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true, args: ['--no-sandbox', '--enable-unsafe-swiftshader'] });
  try {
    const times = [];
    let tab;
    let context;
    for (let i = 0; i < firstVisits; ++i) {
      if (context) await context.close();  // it would go on fetching the tables' packs
      context = await browser.createBrowserContext();  // a fresh profile: nothing cached
      tab = await phonePage(context);
      const first = await visit(tab, url);
      times.push(first.seconds);
      console.log(`first visit over 10 Mbit/s, 50 ms: ${(first.bytes / 1e6).toFixed(2)} MB, ` +
        `first frame after ${first.seconds.toFixed(2)} s`);
    }
    times.sort((a, b) => a - b);
    console.log(`first frame, median of ${firstVisits}: ${times[Math.floor(firstVisits / 2)].toFixed(2)} s`);

    // The last profile visits again once the service worker keeps the page.
    while (!tab.lines.some((line) => /^page: the game is kept for offline play/.test(line))) {
      await sleep(100);
    }
    const from = server.lines.length;
    const again = await visit(tab, url);
    await sleep(2000);  // whatever the page fetches after its first frame counts too
    const sent = server.answers(from).reduce((sum, answer) => sum + answer.bytes, 0);
    console.log(`second visit: ${(sent / 1000).toFixed(1)} KB over the wire, ` +
      `first frame after ${again.seconds.toFixed(2)} s`);
    if (!spin) return;

    const { page, cdp, lines } = tab;
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0,
      downloadThroughput: -1, uploadThroughput: -1 });
    const box = await page.$eval('#canvas', (c) => c.getBoundingClientRect().toJSON());
    const scale = box.width / box.height < 16 / 9 ? box.width / 1920 : box.height / 1080;
    const at = (x, y) => ({ x: box.x + box.width / 2 + x * scale, y: box.y + box.height / 2 - y * scale });
    const card = at(0, 0);
    await page.touchscreen.tap(card.x, card.y);
    await sleep(1500);
    lines.length = 0;
    const button = at(0, -400);  // held: a spin on every frame the table is ready
    await page.touchscreen.touchStart(button.x, button.y);
    await sleep(32000);
    await page.touchscreen.touchEnd();
    const memory = await page.evaluate(() => HEAPU8.length);
    console.log(`canvas ${Math.round(box.width * pixelRatio)}x${Math.round(box.height * pixelRatio)}, ` +
      `wasm heap ${(memory / 1048576).toFixed(0)} MB; spinning:`);
    for (const line of lines.filter((text) => /^page: \d+ frames/.test(text))) console.log(`  ${line}`);
  } finally {
    await browser.close();
    await server.stop();
  }
})();
