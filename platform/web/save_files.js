// The save folder of the page lives in the browser's IndexedDB: it is loaded before the game
// starts, and copied back each time the game reports a landed write (one copy at a time; a
// write during a copy asks for one more). Without IndexedDB the game plays on, unsaved.
// Nothing is copied back before the load has finished, nor after a load that failed: either
// would store a fresh save over the player's.
var casinoSaveLoaded = false;

Module.preRun = [].concat(Module.preRun || [], function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('casino-save');
  function load() {
    FS.syncfs(true, function (error) {
      if (error) {
        err('casino: cannot load the save from the browser storage (' + error +
            '); this visit plays without saving');
      }
      casinoSaveLoaded = !error;
      removeRunDependency('casino-save');
    });
  }
  // One game owns a save at a time: a second tab would copy its own rounds over the first's.
  // The lock lasts as long as the page; where the browser has no Web Locks (a page that is
  // not https or localhost) the game starts unguarded.
  if (!(navigator.locks && navigator.locks.request)) {
    load();
    return;
  }
  // A reload may ask before the page it replaces has let go: one more try after a moment.
  function claim(triesLeft) {
    navigator.locks.request('casino-save', { ifAvailable: true }, function (lock) {
      if (lock) {
        load();
        return new Promise(function () {});
      }
      if (triesLeft > 0) {
        setTimeout(function () { claim(triesLeft - 1); }, 1500);
      } else {
        err('casino: the game is open in another tab of this browser; this one does not start');
        if (Module.onSaveInUse) Module.onSaveInUse();
      }
      return undefined;  // without the save loaded the game never starts here
    });
  }
  claim(1);
});

(function () {
  var copying = false;
  var again = false;
  Module.keepDataFiles = function keep() {
    if (!casinoSaveLoaded) return;
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) err('casino: cannot store the save in the browser storage: ' + error);
      if (again) {
        again = false;
        keep();
      } else if (Module.onSaveStored) {
        Module.onSaveStored(error);
      }
    });
  };
  Module.saveStoring = function () {
    return copying;
  };
  // A tab put away may be closed without notice: one more copy then costs nothing.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.keepDataFiles();
  });
})();
