// The page's pictures and sounds arrive in packs (make_page.py): the menu's before the game
// starts, the tables' one after another while the menu shows. The scene is built at the start
// and finds every file: those of packs still on their way are empty until their pack lands,
// and the menu opens a table only once the packs of its part are in (FilesArrived in
// web_host.cpp asks casinoFilesArrived). Asking for a part that waits moves its packs ahead.
(function () {
  var page = Module.casinoPage;
  var root = '/assets/';
  var packs = page.packs;
  var state = {};  // pack name -> { bytes, done, started }
  packs.forEach(function (pack) {
    state[pack.name] = { bytes: 0, done: false, started: false, notBefore: 0 };
  });
  var kRetryMs = 3000;

  function mkdirs(path) {
    var parts = path.split('/').slice(0, -1);
    var at = '';
    parts.forEach(function (part) {
      at += '/' + part;
      if (!FS.analyzePath(at).exists) FS.mkdir(at);
    });
  }

  // The pack's bytes as they arrive, into one array of the size make_page.py wrote down.
  function download(pack, onBytes) {
    return fetch(pack.url, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error(pack.url + ': HTTP ' + response.status);
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (data) { return new Uint8Array(data); });
      }
      var data = new Uint8Array(pack.size);
      var reader = response.body.getReader();
      var at = 0;
      function next() {
        return reader.read().then(function (step) {
          if (step.done) return data;
          if (at + step.value.length > data.length) throw new Error(pack.url + ': too long');
          data.set(step.value, at);
          at += step.value.length;
          onBytes(at);
          return next();
        });
      }
      return next();
    }).then(function (data) {
      if (data.length !== pack.size) throw new Error(pack.url + ': cut short');
      return data;
    });
  }

  function unpack(pack, data) {
    pack.files.forEach(function (file) {
      FS.writeFile(root + file[0], data.subarray(file[1], file[1] + file[2]));
    });
  }

  // Downloads a pack and puts its files in place; started once, again after a failure.
  function load(pack) {
    var held = state[pack.name];
    if (held.started) return held.promise;
    if (Date.now() < held.notBefore) return Promise.reject(new Error('waiting to try again'));
    held.started = true;
    held.promise = download(pack, function (bytes) {
      held.bytes = bytes;
      if (pack === packs[0] && Module.onFirstPackProgress) Module.onFirstPackProgress(bytes);
    }).then(function (data) {
      // The menu's pack starts downloading with the page, before the file system is up.
      return pack === packs[0] ? fileSystemUp.then(function () { return data; }) : data;
    }).then(function (data) {
      unpack(pack, data);
      held.done = true;
      held.bytes = pack.size;
    }, function (error) {
      // A later pack tries again after a moment: a table waiting for it keeps its bar.
      held.started = false;
      held.bytes = 0;
      held.notBefore = Date.now() + kRetryMs;
      throw error;
    });
    return held.promise;
  }

  function loadRest(index) {
    if (index >= packs.length) {
      if (Module.onAllFilesArrived) Module.onAllFilesArrived();
      return;
    }
    load(packs[index]).then(function () {
      loadRest(index + 1);
    }, function (error) {
      err('page: the ' + packs[index].name + ' pack did not arrive (' + error.message +
          '); trying again');
      setTimeout(function () { loadRest(index); }, kRetryMs);
    });
  }

  // 0 to 1: how much of the packs of `part` ("slot", "poker", "lotto") is in.
  Module.casinoFilesArrived = function (part) {
    var names = page.parts[part] || [];
    var bytes = 0;
    var size = 0;
    names.forEach(function (name) {
      var pack = packs.filter(function (p) { return p.name === name; })[0];
      if (!pack) return;
      if (!state[name].started) load(pack).catch(function () {});
      bytes += state[name].bytes;
      size += pack.size;
    });
    var done = names.every(function (name) { return !state[name] || state[name].done; });
    return done ? 1 : Math.min(size ? bytes / size : 0, 0.99);
  };

  var fileSystemUp = new Promise(function (resolve) {
    Module.preRun = [].concat(Module.preRun || [], function () {
      packs.forEach(function (pack, index) {
        pack.files.forEach(function (file) {
          mkdirs(root + file[0]);
          if (index > 0) FS.writeFile(root + file[0], new Uint8Array(0));
        });
      });
      addRunDependency('casino-menu-files');
      resolve();
    });
  });
  load(packs[0]).then(function () {
    removeRunDependency('casino-menu-files');
  }, function (error) {
    if (Module.onFilesFailed) Module.onFilesFailed(error);
  });
  // main() has set up the frame loop: the first frame needs nothing more from the network.
  Module.postRun = [].concat(Module.postRun || [], function () {
    setTimeout(function () { loadRest(1); }, 0);
  });
})();
