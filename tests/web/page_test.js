// Plays the built page in headless Chromium with a phone's touch screen: taps into the slot
// table, spins (the live region says the outcome), moves the focus ring with Tab, reloads, deals a poker hand, picks a lotto ball, and turns the phone upright;
// then the installed page: its manifest, a second visit from the cache, a start with the
// network off, a new build at the next start, and a table opened before its files arrived.
//   CASINO_PAGE_DIR=build/web/page node --test tests/web/page_test.js
// Needs puppeteer-core on NODE_PATH and Chromium at CHROMIUM (default /usr/bin/chromium). The
// page's build folder (default: the page folder's parent) holds what make_page.py made it from.
'use strict';

const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { PageServer } = require('../../scripts/web/page_server.js');

const pageDir = path.resolve(process.env.CASINO_PAGE_DIR || 'build/web/page');
const webBuildDir = path.resolve(process.env.CASINO_WEB_BUILD_DIR || path.dirname(pageDir));
const repository = path.join(__dirname, '..', '..');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
// A phone held sideways (the tables are landscape).
const phone = { width: 844, height: 390, deviceScaleFactor: 1, isMobile: true, hasTouch: true,
  isLandscape: true };
const seed = 7;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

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

// A page server on `dir` and a browser of its own with one phone-sized page: what each group
// of tests below plays on.
class Session {
  async start(dir) {
    this.server = await PageServer.onFreePort(dir);
    this.url = `${this.server.url}?seed=${seed}`;
    this.profileDir = fs.mkdtempSync(path.join(os.tmpdir(), 'casino-chromium-'));
    this.browser = await puppeteer.launch({ executablePath: chromium, headless: true,
      userDataDir: this.profileDir, args: ['--no-sandbox', '--enable-unsafe-swiftshader'] });
    this.page = await phonePage(this.browser);
    this.log = new Log(this.page);
    return this;
  }
  // Opens the page and waits for the game's first frame.
  async open() {
    this.log.clear();
    await this.page.goto(this.url, { waitUntil: 'load' });
    await this.log.waitFor(/^casino: first frame after/);
  }
  async stop() {
    if (this.browser) await this.browser.close();
    if (this.server) await this.server.stop();
    if (this.profileDir) fs.rmSync(this.profileDir, { recursive: true, force: true });
  }
}

async function phonePage(browserOrContext) {
  const page = await browserOrContext.newPage();
  await page.emulate({ viewport: phone,
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 Mobile Safari/537.36' });
  return page;
}

describe('the page on a phone', () => {
  const session = new Session();
  let browser;
  let page;
  let log;
  let url;
  const shots = process.env.CASINO_PAGE_SHOTS;
  const open = () => session.open();

  before(async () => {
    assert.ok(fs.existsSync(path.join(pageDir, 'build.json')), `no page built in ${pageDir}`);
    ({ browser, page, log, url } = await session.start(pageDir));
  });

  after(() => session.stop());

  let budgetAfterSpin;

  it('opens the slot table with a tap, takes a spin with a tap and shows the new budget', async () => {
    await open();
    // The sound device opens in the frame after the first one: wait for it, then, as a phone's
    // browser holds the sound until a tap (headless Chromium may not), hold it here.
    await waitFor('the sound device', () => page.evaluate(() => !!Module.SDL2?.audioContext), 5000);
    await page.evaluate(() => Module.SDL2.audioContext.suspend());
    log.clear();
    await tap(page, 0, 0);  // the slot card in the middle of the menu
    await log.waitFor(/^slot table: shown$/);
    assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'running',
      'the first tap starts the sound');
    const before = await settledBudget(page);

    await tap(page, 0, -400);  // SPIN
    const spin = await log.waitFor(/^spin: stake \d+ won \d+/);
    const [, stake, won] = /stake (\d+) won (\d+)/.exec(spin).map(Number);
    assert.notEqual(won, stake, `seed ${seed} must draw a spin that changes the budget`);
    await log.waitFor(/^spin: landed; budget \d+$/);
    // A screen reader's live region says the outcome in one sentence.
    await log.waitFor(/^reader: Spin: /);
    const reader = await page.$eval('#reader', (region) => ({
      role: region.getAttribute('role'), live: region.getAttribute('aria-live'),
      outcome: region.querySelector('#reader-outcome').textContent }));
    assert.equal(reader.role, 'status');
    assert.equal(reader.live, 'polite');
    assert.match(reader.outcome, /^Spin: (won [\d,]+|No win).*, budget [\d,]+$/);
    budgetAfterSpin = await settledBudget(page);
    assert.ok(!budgetAfterSpin.equals(before), 'the budget label changed');

    const screen = await page.screenshot();
    if (shots) fs.writeFileSync(path.join(shots, 'page-slot.png'), screen);
    assert.ok(await colourCount(page, screen) > 200, 'the screenshot shows the table, not a blank');
    assert.equal(log.find(/page error|Aborted|exception/i), undefined);
    // The page's cut-down assets still hold every picture and sound the table asks for.
    assert.equal(log.find(/^Missing |^Cannot load sound/), undefined);
  });

  it('moves the focus ring with Tab and names the button in the live region', async () => {
    log.clear();
    await page.keyboard.press('Tab');
    const first = await log.waitFor(/^reader: focus /);
    await page.keyboard.press('Tab');
    await waitFor('a second button', () => log.lines.filter((l) => /^reader: focus /.test(l)).length > 1,
      5000);
    const named = await page.$eval('#reader-focus', (part) => part.textContent);
    assert.ok(named.length > 0 && first.length > 0, 'the focused button has a name');
    assert.equal(log.find(/page error|Aborted|exception/i), undefined);
  });

  it('keeps the budget across a reload', async () => {
    await waitFor('the save to be stored', () => page.evaluate(() => !Module.saveStoring()), 10000);
    await open();
    log.clear();
    await tap(page, 0, 0);
    await log.waitFor(/^slot table: shown$/);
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

  it('draws at most 1920 x 1080 pixels on a dense screen, and taps land where things are drawn', async () => {
    const dense = { ...phone, deviceScaleFactor: 3 };  // 2532 x 1170 device pixels
    await page.setViewport(dense);
    try {
      await open();
      const canvas = await page.$eval('#canvas', (c) => ({ width: c.width, height: c.height,
        css: c.getBoundingClientRect().toJSON() }));
      assert.ok(canvas.width <= 1920 && canvas.height <= 1080,
        `the canvas is ${canvas.width} x ${canvas.height} pixels`);
      assert.ok(canvas.width >= 1900, `the canvas uses what it may: ${canvas.width} pixels wide`);
      assert.ok(Math.abs(canvas.width / canvas.height - canvas.css.width / canvas.css.height) < 0.01,
        'the browser scales it to the page without stretching');
      log.clear();
      await tap(page, 0, 0);  // the slot card, in CSS pixels
      await log.waitFor(/^slot table: shown$/);
    } finally {
      await page.setViewport(phone);
    }
  });
});

// Lays out a page from the build's own outputs, as the build does, with `webDir` for the page's
// sources; returns the build it names.
function makePage(webDir, out) {
  execFileSync('/usr/bin/python3', [path.join(repository, 'platform', 'web', 'make_page.py'),
    '--app', path.join(webBuildDir, 'app'), '--web', webDir,
    '--assets', path.join(webBuildDir, 'page-assets'), '--out', out], { stdio: 'ignore' });
  return JSON.parse(fs.readFileSync(path.join(out, 'build.json'), 'utf8')).build;
}

describe('the installed page', () => {
  const session = new Session();
  let server;
  let browser;
  let page;
  let log;
  let served;  // a copy of the page that a new build can be laid out into
  let firstBuild;
  const open = () => session.open();

  async function spinOnTheSlotTable() {
    log.clear();
    await tap(page, 0, 0);
    await log.waitFor(/^slot table: shown$/);
    await sleep(300);
    await tap(page, 0, -400);
    await log.waitFor(/^spin: landed; budget \d+$/);
    await tap(page, -860, 490);  // back to the menu
    await sleep(600);
  }

  before(async () => {
    served = fs.mkdtempSync(path.join(os.tmpdir(), 'casino-served-'));
    fs.cpSync(pageDir, served, { recursive: true });
    ({ server, browser, page, log } = await session.start(served));
  });

  after(async () => {
    await session.stop();
    if (served) fs.rmSync(served, { recursive: true, force: true });
  });

  it('can be installed: a manifest for a landscape full-screen app with its icons, and a service worker', async () => {
    await open();
    await log.waitFor(/^page: the game is kept for offline play/, 60000);
    firstBuild = await page.evaluate(() => casinoPage.build);
    const cdp = await page.createCDPSession();
    const { url: manifestUrl, data } = await cdp.send('Page.getAppManifest');
    assert.match(manifestUrl, /manifest\.webmanifest$/);
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, 'Casino');
    assert.equal(manifest.short_name, 'Casino');
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'landscape');
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    const icon = (sizes, purpose) => manifest.icons.find((i) => i.sizes === sizes && i.purpose === purpose);
    for (const [sizes, purpose] of [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']]) {
      const entry = icon(sizes, purpose);
      assert.ok(entry, `an icon ${sizes} for ${purpose}`);
      const picture = await page.evaluate(async (src) => {
        const image = new Image();
        image.src = src;
        await image.decode();
        return `${image.naturalWidth}x${image.naturalHeight}`;
      }, entry.src);
      assert.equal(picture, sizes, entry.src);
    }
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null),
      'the service worker has taken over the page');
    await cdp.detach();
  });

  it('transfers under 100 KB on a second visit, with the service worker and without', async () => {
    for (const bypass of [false, true]) {
      await page.setBypassServiceWorker(bypass);
      if (bypass) await open();  // the browser's own cache fills on a visit without the worker
      server.clear();
      await open();
      await spinOnTheSlotTable();
      const answers = server.answers();
      const bytes = answers.reduce((sum, answer) => sum + answer.bytes, 0);
      assert.ok(bytes < 100000, `${bytes} bytes with${bypass ? 'out' : ''} the service worker: ` +
        answers.map((a) => `${a.path} ${a.status} ${a.bytes}`).join(', '));
      assert.ok(!answers.some((a) => /\.[0-9a-f]{12}\.(wasm|pack)$/.test(a.path) && a.status === 200),
        'the game and its packs come from the cache');
    }
    await page.setBypassServiceWorker(false);
  });

  it('starts and plays a spin with the network off', async () => {
    await open();  // once more with the worker, so that it controls the page
    await server.stop();
    await page.setOfflineMode(true);
    try {
      await open();
      assert.equal(await page.evaluate(() => casinoPage.build), firstBuild);
      await spinOnTheSlotTable();
      assert.equal(log.find(/^Missing |^Cannot load|page error|Aborted/), undefined);
    } finally {
      await page.setOfflineMode(false);
      await server.start();
    }
  });

  it('starts a new build at the next start, never halfway through a session', async () => {
    await open();
    // The next build: the page's script differs, so every page file that names it does too.
    const web = fs.mkdtempSync(path.join(os.tmpdir(), 'casino-web-'));
    try {
      fs.cpSync(path.join(repository, 'platform', 'web'), web, { recursive: true });
      fs.appendFileSync(path.join(web, 'page.js'), '// the next build\n');
      const nextBuild = makePage(web, served);
      assert.notEqual(nextBuild, firstBuild);

      await spinOnTheSlotTable();  // the session that runs plays on with its own files
      assert.equal(await page.evaluate(() => casinoPage.build), firstBuild);
      await open();
      assert.equal(await page.evaluate(() => casinoPage.build), nextBuild, 'the next start');
      await spinOnTheSlotTable();
    } finally {
      fs.rmSync(web, { recursive: true, force: true });
    }
  });

  it('shows the loading bar of a table opened before its files arrived, then opens it', async () => {
    const context = await browser.createBrowserContext();
    try {
      const fresh = await phonePage(context);
      const freshLog = new Log(fresh);
      const held = [];
      await fresh.setRequestInterception(true);
      fresh.on('request', (request) => {
        if (/\/table\.[0-9a-f]{12}\.pack$/.test(request.url())) held.push(request);
        else request.continue();
      });
      await fresh.goto(session.url, { waitUntil: 'load' });
      await freshLog.waitFor(/^casino: first frame after/);
      await waitFor('the table pack to be asked for', () => held.length > 0, 20000);
      freshLog.clear();
      await tap(fresh, 0, 0);  // the slot card
      await freshLog.waitFor(/^menu: Fruit Slot waits for its files$/);
      await sleep(300);
      const waiting = await fresh.screenshot();
      if (process.env.CASINO_PAGE_SHOTS) {
        fs.writeFileSync(path.join(process.env.CASINO_PAGE_SHOTS, 'page-loading.png'), waiting);
      }
      assert.equal(freshLog.find(/^slot table: shown$/), undefined, 'the table waits');
      assert.ok(await colourCount(fresh, waiting) > 50, 'the menu shows under the loading panel');
      for (const request of held) request.continue();
      await freshLog.waitFor(/^menu: Fruit Slot's files arrived$/);
      await freshLog.waitFor(/^slot table: shown$/);
      await sleep(500);
      await tap(fresh, 0, -400);
      await freshLog.waitFor(/^spin: landed; budget \d+$/);
      assert.equal(freshLog.find(/^Missing |^Cannot load|page error|Aborted/), undefined);
    } finally {
      await context.close();
    }
  });
});
