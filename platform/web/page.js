// The page around the game: loading progress, the game's log on the console, sound and full
// screen on the player's taps, and the service worker that keeps the page for offline play.
// casino.js (loaded after this) picks up `Module`; `casinoPage` (index.html, written by
// make_page.py) names this build's files.
'use strict';

var Module = (function () {
  var page = casinoPage;
  var loading = document.getElementById('loading');
  var status = document.getElementById('status');
  var bar = document.querySelector('#bar > div');

  // The page's own words in the browser's language, from the game's catalogues (make_page.py
  // puts the page's messages of each into casinoPage.texts); {0}, {1} take `parts`.
  var language = ((navigator.languages && navigator.languages[0]) || navigator.language || 'en')
    .slice(0, 2).toLowerCase();
  var query = new URLSearchParams(location.search);
  if (/^[a-z][a-z]$/.test(query.get('lang') || '')) language = query.get('lang');
  function tr(english, parts) {
    var texts = (page.texts || {})[language] || {};
    var said = texts[english] || english;
    return said.replace(/\{(\d)\}/g, function (whole, k) {
      return parts && parts[k] !== undefined ? parts[k] : whole;
    });
  }

  function fail(text) {
    var failed = document.getElementById('failed');
    failed.textContent = text;
    failed.style.display = 'flex';
  }

  function decimal(value) {
    var text = value.toFixed(1);
    return language === 'de' ? text.replace('.', ',') : text;
  }
  status.textContent = tr('Loading the casino…');

  // Before the first frame the game needs its code and the menu's pack: the bar counts both.
  var firstBytes = { wasm: 0, pack: 0 };
  var firstTotal = page.wasmSize + page.packs[0].size;
  function showLoading(what, bytes) {
    firstBytes[what] = bytes;
    var done = firstBytes.wasm + firstBytes.pack;
    bar.style.width = Math.min(100, 100 * done / firstTotal).toFixed(1) + '%';
    status.textContent = tr('Loading the casino… {0} of {1} MB',
      [decimal(done / 1048576), decimal(firstTotal / 1048576)]);
  }

  // A response body passed on as it arrives, counting its bytes.
  function counted(response, onBytes) {
    if (!response.body || !response.body.getReader) return response;
    var reader = response.body.getReader();
    var bytes = 0;
    var body = new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (step) {
          if (step.done) {
            controller.close();
            return;
          }
          bytes += step.value.length;
          onBytes(bytes);
          controller.enqueue(step.value);
        });
      },
    });
    return new Response(body, { headers: response.headers });
  }

  // The wasm is compiled while it downloads; the bar shows how far it has come.
  function instantiateWasm(imports, receive) {
    fetch(page.wasm, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error(page.wasm + ': HTTP ' + response.status);
      var body = counted(response, function (bytes) { showLoading('wasm', bytes); });
      if (WebAssembly.instantiateStreaming) {
        return WebAssembly.instantiateStreaming(body, imports);
      }
      return body.arrayBuffer().then(function (code) {
        return WebAssembly.instantiate(code, imports);
      });
    }).then(function (result) {
      receive(result.instance, result.module);
    }).catch(function (error) {
      fail(tr('The casino could not load ({0}). Reload the page to try again.', [error.message]));
    });
    return {};  // the exports come later, through receive
  }

  // Browsers start sound only from a tap or a key; SDL's own listener waits for touchstart,
  // which some phones do not count. Every tap tries again while the sound is suspended.
  function startSound() {
    var sdl = Module.SDL2;
    var context = sdl && sdl.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  ['pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, startSound, true);
  });

  // A tap asks for full screen where the browser allows it (phones and tablets only: on a
  // desktop a click is a click).
  document.addEventListener('pointerup', function (event) {
    var root = document.documentElement;
    if (event.pointerType !== 'touch' || document.fullscreenElement || !root.requestFullscreen) {
      return;
    }
    root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock) {
        screen.orientation.lock('landscape').catch(function () {});
      }
    }).catch(function () {});
  }, true);

  // ?seed=N replays the same draws (as the desktop's --seed does); ?time=URL asks another
  // world-time service (the game checks the address); for tests and bug reports.
  function queryArguments() {
    var seed = query.get('seed');
    var time = query.get('time');
    var lang = query.get('lang');
    return (seed && /^\d+$/.test(seed) ? ['--seed', seed] : [])
      .concat(time ? ['--time-service', time] : [])
      .concat(lang === 'de' || lang === 'en' ? ['--lang', lang] : []);
  }

  // The phone's safe area (notch, rounded corners) in CSS pixels, left, top, right, bottom:
  // the game keeps its buttons inside it (web_driver.cpp reads Module.safeAreaInsets). A
  // hidden probe padded by env(safe-area-inset-*) measures it; the viewport's
  // viewport-fit=cover lets the insets be more than 0.
  var safeProbe = document.createElement('div');
  safeProbe.style.cssText = 'position: fixed; visibility: hidden; pointer-events: none; ' +
    'padding: env(safe-area-inset-top) env(safe-area-inset-right) ' +
    'env(safe-area-inset-bottom) env(safe-area-inset-left);';
  document.body.appendChild(safeProbe);
  function measureSafeArea() {
    var style = getComputedStyle(safeProbe);
    return ['paddingLeft', 'paddingTop', 'paddingRight', 'paddingBottom']
      .map(function (side) { return parseFloat(style[side]) || 0; });
  }
  function remeasureSafeArea() { Module.safeAreaInsets = measureSafeArea(); }
  window.addEventListener('resize', remeasureSafeArea);
  // Some phones report the new insets only a moment after they turn.
  window.addEventListener('orientationchange', function () { setTimeout(remeasureSafeArea, 300); });

  // Once every file has arrived the service worker keeps them, so the next start needs no
  // network (and a new build is fetched at the start after it is served). Browsers offer it
  // only to https pages and to this machine's own addresses.
  function keepForOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').then(function () {
      return navigator.serviceWorker.ready;
    }).then(function () {
      console.log('page: the game is kept for offline play (build ' + page.build + ')');
    }).catch(function (error) {
      console.log('page: no offline copy: ' + error.message);
    });
  }

  var canvas = document.getElementById('canvas');

  // The canvas's pixels per CSS pixel (pixel_ratio.js hands it to SDL): the screen's density,
  // but never more than 1920 x 1080 pixels (1080 x 1920 upright) in all. The browser scales
  // the canvas to the page, so a phone at ratio 3 does not draw 2532 x 1170 pixels through
  // WebGL every frame; taps are mapped from CSS pixels and land where things are drawn.
  function canvasPixelRatio() {
    var ratio = window.devicePixelRatio || 1;
    var box = canvas.getBoundingClientRect();
    var wide = Math.max(box.width, box.height);
    var high = Math.min(box.width, box.height);
    if (wide > 0 && high > 0) ratio = Math.min(ratio, 1920 / wide, 1080 / high);
    return ratio;
  }
  canvas.addEventListener('webglcontextlost', function (event) {
    event.preventDefault();
    fail(tr('The graphics stopped working. Reload the page to play on.'));
  }, false);

  return {
    canvas: canvas,
    canvasPixelRatio: canvasPixelRatio,
    safeAreaInsets: measureSafeArea(),
    casinoPage: page,
    // The save folder is mounted from IndexedDB by save_files.js, the assets arrive in /assets
    // (page_files.js), and the log goes to the console.
    arguments: ['--data-dir', '/save', '--asset-dir', '/assets', '--log', 'stderr']
      .concat(queryArguments()),
    print: function (text) { console.log(text); },
    printErr: function (text) { console.log(text); },
    instantiateWasm: instantiateWasm,
    locateFile: function (name) { return name === 'casino.wasm' ? page.wasm : name; },
    onFirstPackProgress: function (bytes) { showLoading('pack', bytes); },
    onFilesFailed: function (error) {
      fail(tr('The casino could not load its pictures ({0}). Reload the page to try again.',
              [error.message]));
    },
    onAllFilesArrived: keepForOffline,
    onRuntimeInitialized: function () { loading.classList.add('done'); },
    onAbort: function (what) { fail(tr('The game stopped: {0}. Reload the page to play on.', [what])); },
    onSaveInUse: function () {
      loading.classList.add('done');
      fail(tr('The casino is already open in another tab. Close it, then reload this page.'));
    },
  };
})();
