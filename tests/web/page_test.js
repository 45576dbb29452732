// Plays the built page in headless Chromium with a phone's touch screen: taps into the slot
// table, spins, reloads, deals a poker hand, picks a lotto ball, and turns the phone upright.
//   CASINO_PAGE_DIR=build/web/page node --test tests/web/page_test.js
// Needs puppeteer-core on NODE_PATH and Chromium at CHROMIUM (default /usr/bin/chromium).
'use strict';

const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const serveScript = path.join(__dirname, '..', '..', 'scripts', 'web', 'serve.py');
const pageDir = path.resolve(process.env.CASINO_PAGE_DIR || 'build/web/page');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
// A phone held sideways (the tables are landscape).
const phone = { width: 844, height: 390, deviceScaleFactor: 1, isMobile: true, hasTouch: true,
  isLandscape: true };
const seed = 7;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

async function waitFor(what, check, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

// The game's log as the page prints it, line by line, from the current page load on.
class Log {
  constructor(page) {
    this.lines = [];
    page.on('console', (message) => this.lines.push(message.text()));
    page.on('pageerror', (error) => this.lines.push(`page error: ${error.message}`));
  }
  clear() { this.lines = []; }
  find(pattern) { return this.lines.find((line) => pattern.test(line)); }
  waitFor(pattern, timeoutMs = 20000) {
    return waitFor(`a log line ${pattern}`, () => this.find(pattern), timeoutMs)
      .catch((error) => { throw new Error(`${error.message}; log:\n${this.lines.join('\n')}`); });
  }
}

// Game design coordinates (1920 x 1080, origin in the middle, y up) to page pixels, by the
// game's UI scale rule: width / 1920 below 16:9, else height / 1080. The play area and the
// bottom row are placed so; the corner buttons are anchored to the canvas's edges.
async function toPage(page, x, y) {
  const box = await page.$eval('#canvas', (canvas) => {
    const r = canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const scale = box.width / box.height < 16 / 9 ? box.width / 1920 : box.height / 1080;
  return { x: box.left + box.width / 2 + x * scale, y: box.top + box.height / 2 - y * scale,
    scale };
}

async function tap(page, x, y) {
  const at = await toPage(page, x, y);
  await page.touchscreen.tap(at.x, at.y);
}

// The design x of the canvas's left edge: the home button is anchored 100 units right of it.
async function leftEdge(page) {
  const width = await page.$eval('#canvas', (canvas) => canvas.getBoundingClientRect().width);
  const { scale } = await toPage(page, 0, 0);
  return -width / 2 / scale;
}

// The budget counter in the top bar, as drawn (a phone's number sits 20 units under the bar's
// middle).
async function budgetPicture(page) {
  const at = await toPage(page, -520, 465);
  const width = 300 * at.scale;
  const height = 50 * at.scale;
  return page.screenshot({ clip: { x: at.x - width / 2, y: at.y - height / 2, width, height } });
}

// Waits until the counter stops rolling: two pictures half a second apart are the same.
async function settledBudget(page) {
  let last = await budgetPicture(page);
  return waitFor('the budget counter to settle', async () => {
    await sleep(500);
    const now = await budgetPicture(page);
    const same = now.equals(last);
    last = now;
    return same && now;
  }, 15000);
}

// How many different colours a screenshot has (a blank or one-colour page has one or two).
async function colourCount(page, png) {
  return page.evaluate(async (base64) => {
    const picture = new Image();
    picture.src = `data:image/png;base64,${base64}`;
    await picture.decode();
    const canvas = document.createElement('canvas');
    canvas.width = picture.width;
    canvas.height = picture.height;
    const context = canvas.getContext('2d');
    context.drawImage(picture, 0, 0);
    const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
    const colours = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 7) {
      colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    }
    return colours.size;
  }, png.toString('base64'));
}

describe('the page on a phone', () => {
  let server;
  let browser;
  let page;
  let log;
  let url;
  let profileDir;
  const shots = process.env.CASINO_PAGE_SHOTS;

  async function open() {
    log.clear();
    await page.goto(url, { waitUntil: 'load' });
    await log.waitFor(/^casino: first frame after/);
  }

  before(async () => {
    assert.ok(fs.existsSync(path.join(pageDir, 'casino.wasm')), `no page built in ${pageDir}`);
    const port = await freePort();
    server = spawn('python3', [serveScript, pageDir, '--port', String(port)], { stdio: 'ignore' });
    url = `http://127.0.0.1:${port}/?seed=${seed}`;
    await waitFor('the page server', () => new Promise((resolve) => {
      const socket = net.connect(port, '127.0.0.1', () => { socket.end(); resolve(true); });
      socket.on('error', () => resolve(false));
    }), 10000);
    profileDir = fs.mkdtempSync(path.join(os.tmpdir(), 'casino-chromium-'));
    browser = await puppeteer.launch({
      executablePath: chromium,
      headless: true,
      userDataDir: profileDir,
      args: ['--no-sandbox', '--enable-unsafe-swiftshader'],
    });
    page = await browser.newPage();
    await page.emulate({ viewport: phone,
      userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 Mobile Safari/537.36' });
    log = new Log(page);
  });

  after(async () => {
    if (browser) await browser.close();
    if (server) server.kill();
    if (profileDir) fs.rmSync(profileDir, { recursive: true, force: true });
  });

  let budgetAfterSpin;

  it('opens the slot table with a tap, takes a spin with a tap and shows the new budget', async () => {
    await open();
    // A phone's browser holds the sound until a tap (headless Chromium may not): hold it here.
    await page.evaluate(() => Module.SDL2.audioContext.suspend());
    log.clear();
    await tap(page, 0, 0);  // the slot card in the middle of the menu
    await log.waitFor(/^Enabled$/);
    assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'running',
      'the first tap starts the sound');
    const before = await settledBudget(page);

    await tap(page, 0, -400);  // SPIN
    const spin = await log.waitFor(/^spin: stake \d+ won \d+/);
    const [, stake, won] = /stake (\d+) won (\d+)/.exec(spin).map(Number);
    assert.notEqual(won, stake, `seed ${seed} must draw a spin that changes the budget`);
    await log.waitFor(/^spin: landed; budget \d+$/);
    budgetAfterSpin = await settledBudget(page);
    assert.ok(!budgetAfterSpin.equals(before), 'the budget label changed');

    const screen = await page.screenshot();
    if (shots) fs.writeFileSync(path.join(shots, 'page-slot.png'), screen);
    assert.ok(await colourCount(page, screen) > 200, 'the screenshot shows the table, not a blank');
    assert.equal(log.find(/page error|Aborted|exception/i), undefined);
    // The page's cut-down assets still hold every picture and sound the table asks for.
    assert.equal(log.find(/^Missing |^Cannot load sound/), undefined);
  });

  it('keeps the budget across a reload', async () => {
    await waitFor('the save to be stored', () => page.evaluate(() => !Module.saveStoring()), 10000);
    await open();
    log.clear();
    await tap(page, 0, 0);
    await log.waitFor(/^Enabled$/);
    const reloaded = await settledBudget(page);
    assert.ok(reloaded.equals(budgetAfterSpin), 'the budget after the reload is the one before it');
  });

  it('refuses to start in a second tab while the first plays on the save', async () => {
    const second = await browser.newPage();
    try {
      await second.goto(url, { waitUntil: 'load' });
      const text = await waitFor('the second tab to refuse', () => second.$eval('#failed',
        (element) => getComputedStyle(element).display !== 'none' && element.textContent), 20000);
      assert.match(text, /already open in another tab/);
    } finally {
      await second.close();
    }
    await page.bringToFront();
  });

  it('plays poker and lotto from the menu with every picture and sound in place', async () => {
    const home = [(await leftEdge(page)) + 100, 485];
    const nextGame = [430, 0];  // the carousel's right arrow
    await tap(page, ...home);
    await sleep(800);
    log.clear();
    await tap(page, ...nextGame);
    await sleep(600);
    await tap(page, 0, 0);  // the poker card
    await sleep(1200);
    await tap(page, 0, -400);  // DEAL
    await log.waitFor(/^cards = 5$/);
    await sleep(2500);  // the cards turn over
    assert.ok(await colourCount(page, await page.screenshot()) > 200, 'the poker table is drawn');

    await tap(page, ...home);
    await sleep(800);
    await tap(page, ...nextGame);
    await sleep(600);
    await tap(page, 0, 0);  // the lotto card
    await sleep(1200);
    await tap(page, -479, -296);  // ball 1
    await log.waitFor(/^selected /);
    assert.ok(await colourCount(page, await page.screenshot()) > 200, 'the lotto table is drawn');
    assert.equal(log.find(/^Missing |^Cannot load sound|page error/), undefined);
  });

  it('asks to be turned when the phone is held upright', async () => {
    const upright = { ...phone, width: phone.height, height: phone.width, isLandscape: false };
    log.clear();
    await page.setViewport(upright);
    // The game draws the hint over its dimmed screen, as the desktop window does.
    await log.waitFor(/^screen: \d+x\d+ upright: asking to turn the device$/);
    await sleep(300);
    const screen = await page.screenshot();
    if (shots) fs.writeFileSync(path.join(shots, 'page-upright.png'), screen);
    assert.ok(await colourCount(page, screen) > 20, 'the hint over the dimmed game is drawn');
    await page.setViewport(phone);
    await log.waitFor(/^screen: \d+x\d+: landscape, the hint is gone$/);
  });
});
