// Measures the built page in headless Chromium: its load over a 10 Mbit/s link (served
// uncompressed, as python's http.server does), and the frame figures the page logs while a
// held SPIN keeps the slot table spinning on a phone's screen.
//   NODE_PATH=<web cache>/node/node_modules node scripts/web/measure.js [PAGE_DIR] [DPR]
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const serveScript = path.join(__dirname, 'serve.py');
const pageDir = path.resolve(process.argv[2] || 'build/web/page');
const pixelRatio = Number(process.argv[3] || 3);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function freePort() {
  return new Promise((resolve) => {
    const probe = net.createServer();
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

(async () => {
  const port = await freePort();
  const server = spawn('python3', [serveScript, pageDir, '--port', String(port)], { stdio: 'ignore' });
  await sleep(500);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'casino-measure-'));
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true, userDataDir: profile, args: ['--no-sandbox', '--enable-unsafe-swiftshader'] });
  try {
    const page = await browser.newPage();
    await page.emulate({ viewport: { width: 844, height: 390, deviceScaleFactor: pixelRatio,
      isMobile: true, hasTouch: true, isLandscape: true }, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
    const lines = [];
    let firstFrame = 0;
    const opened = Date.now();
    page.on('console', (message) => {
      const text = message.text();
      if (/^casino: first frame/.test(text) && !firstFrame) firstFrame = Date.now();
      if (/^page: /.test(text)) lines.push(text);
    });
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 50,
      downloadThroughput: 10e6 / 8, uploadThroughput: 2e6 / 8 });
    let bytes = 0;
    cdp.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });
    await page.goto(`http://127.0.0.1:${port}/?seed=1`, { waitUntil: 'load', timeout: 120000 });
    while (!firstFrame) await sleep(50);
    console.log(`load over 10 Mbit/s: ${(bytes / 1e6).toFixed(2)} MB in ` +
      `${((firstFrame - opened) / 1000).toFixed(1)} s to the first frame`);
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0,
      downloadThroughput: -1, uploadThroughput: -1 });

    const box = await page.$eval('#canvas', (c) => c.getBoundingClientRect().toJSON());
    const scale = box.width / box.height < 16 / 9 ? box.width / 1920 : box.height / 1080;
    const at = (x, y) => ({ x: box.x + box.width / 2 + x * scale, y: box.y + box.height / 2 - y * scale });
    const card = at(0, 0);
    await page.touchscreen.tap(card.x, card.y);
    await sleep(1500);
    lines.length = 0;
    const spin = at(0, -400);  // held: a spin on every frame the table is ready
    await page.touchscreen.touchStart(spin.x, spin.y);
    await sleep(32000);
    await page.touchscreen.touchEnd();
    const memory = await page.evaluate(() => HEAPU8.length);
    console.log(`canvas ${Math.round(box.width * pixelRatio)}x${Math.round(box.height * pixelRatio)}, ` +
      `wasm heap ${(memory / 1048576).toFixed(0)} MB; spinning:`);
    for (const line of lines) console.log(`  ${line}`);
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})();
