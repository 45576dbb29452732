// The page around the game: loading progress, the game's log on the console, sound and full
// screen on the player's taps. casino.js (loaded after this) picks up `Module`.
'use strict';

var Module = (function () {
  var loading = document.getElementById('loading');
  var status = document.getElementById('status');
  var bar = document.querySelector('#bar > div');

  function fail(text) {
    var failed = document.getElementById('failed');
    failed.textContent = text;
    failed.style.display = 'flex';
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
    var page = document.documentElement;
    if (event.pointerType !== 'touch' || document.fullscreenElement || !page.requestFullscreen) {
      return;
    }
    page.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock) {
        screen.orientation.lock('landscape').catch(function () {});
      }
    }).catch(function () {});
  }, true);

  // ?seed=N replays the same draws (as the desktop's --seed does); ?time=URL asks another
  // world-time service (the game checks the address); for tests and bug reports.
  function queryArguments() {
    var query = new URLSearchParams(location.search);
    var seed = query.get('seed');
    var time = query.get('time');
    return (seed && /^\d+$/.test(seed) ? ['--seed', seed] : [])
      .concat(time ? ['--time-service', time] : []);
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

  var canvas = document.getElementById('canvas');
  canvas.addEventListener('webglcontextlost', function (event) {
    event.preventDefault();
    fail('The graphics stopped working. Reload the page to play on.');
  }, false);

  return {
    canvas: canvas,
    safeAreaInsets: measureSafeArea(),
    // The save folder is mounted from IndexedDB by save_files.js, the assets are preloaded
    // into /assets, and the log goes to the console.
    arguments: ['--data-dir', '/save', '--asset-dir', '/assets', '--log', 'stderr']
      .concat(queryArguments()),
    print: function (text) { console.log(text); },
    printErr: function (text) { console.log(text); },
    setStatus: function (text) {
      // "Downloading data... (done/total)" while the assets load, "" when they are in.
      var parts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (parts) {
        var done = Number(parts[1]);
        var total = Number(parts[2]);
        bar.style.width = (100 * done / total).toFixed(1) + '%';
        status.textContent = 'Loading the casino… ' + (done / 1048576).toFixed(1) + ' of ' +
          (total / 1048576).toFixed(1) + ' MB';
      }
    },
    onRuntimeInitialized: function () { loading.classList.add('done'); },
    onAbort: function (what) { fail('The game stopped: ' + what + '. Reload the page to play on.'); },
    onSaveInUse: function () {
      loading.classList.add('done');
      fail('The casino is already open in another tab. Close it, then reload this page.');
    },
  };
})();
