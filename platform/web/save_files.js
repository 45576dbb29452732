// The save folder of the page lives in the browser's IndexedDB: it is loaded before the game
// starts, and copied back each time the game reports a landed write (one copy at a time; a
// write during a copy asks for one more). Without IndexedDB the game plays on, unsaved.
Module.preRun = [].concat(Module.preRun || [], function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('casino-save');
  FS.syncfs(true, function (error) {
    if (error) err('casino: cannot load the save from the browser storage: ' + error);
    removeRunDependency('casino-save');
  });
});

(function () {
  var copying = false;
  var again = false;
  Module.keepDataFiles = function keep() {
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
})();
