// The test page's own part (test.html only, never the player's page), run before the loader: the address's
// query as the game's arguments (`script=NAME` a packed scenario, `seed=N`, `race=N`), `fresh=1` empties the
// saves first, and no full screen on the first touch (the page resizing between asking for a touch and the
// touch would move the control it asked for). Console errors and page errors are kept in
// window.pathsprintTest.problems for a driver that cannot hear the console, and every Web Audio source the
// game starts in window.pathsprintTest.sound (with its context, to see it run).
var Module = { arguments: [], preRun: [] };
(function () {
  var sound = { started: [], context: null };
  var kept = (window.pathsprintTest = { problems: [], sound: sound }).problems;
  // Each source with the gain it plays through (its voice's own GainNode), read when the driver asks.
  var connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (to) {
    if (this instanceof AudioBufferSourceNode && to instanceof GainNode) this.psGain = to.gain;
    return connect.apply(this, arguments);
  };
  var start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function () {
    sound.context = this.context;
    sound.started.push({ loop: this.loop, loopEnd: this.loopEnd, duration: this.buffer.duration,
      channels: this.buffer.numberOfChannels, rate: this.buffer.sampleRate, gain: this.psGain });
    return start.apply(this, arguments);
  };
  var error = console.error.bind(console);
  console.error = function () {
    kept.push('console error: ' + Array.prototype.join.call(arguments, ' '));
    error.apply(null, arguments);
  };
  window.addEventListener('error', function (e) {
    kept.push('page error: ' + e.message);
  });
  window.addEventListener('unhandledrejection', function (e) {
    kept.push('page error: ' + (e.reason && e.reason.message ? e.reason.message : e.reason));
  });
  var query = new URLSearchParams(location.search);
  var name = query.get('script');
  if (name !== null) {
    // Only a plain name: the query must not reach outside the scripts folder.
    if (!/^[A-Za-z0-9_.-]+$/.test(name) || name.indexOf('..') >= 0) {
      Module.arguments.push('--script', '');
    } else {
      var file = '/scripts/' + name + '.script';
      Module.arguments.push('--script', file);
      var text = fetch('scripts/' + name + '.script').then(function (r) {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.text();
      });
      Module.preRun.push(function () {
        addRunDependency('test-script');
        text.then(function (t) {
          FS.mkdir('/scripts');
          FS.writeFile(file, t);
        }).catch(function (e) {
          console.error('test page: no script ' + name + ': ' + e);
        }).then(function () {
          removeRunDependency('test-script');
        });
      });
    }
  }
  if (query.get('seed') !== null) Module.arguments.push('--seed', query.get('seed'));
  if (query.get('race') !== null) Module.arguments.push('--race', query.get('race'));
  // The saves' IndexedDB database is named after their folder; its files are one object store, emptied now,
  // before the page opens it (a delete of the whole database waits in WebKit on a page of its back-forward
  // cache for ever). A database not there yet is not made.
  if (query.get('fresh') === '1') {
    var emptied = new Promise(function (done) {
      var req = indexedDB.open('/data');
      req.onupgradeneeded = function () {
        req.transaction.abort();
      };
      req.onerror = done;
      req.onsuccess = function () {
        var db = req.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) {
          db.close();
          done();
          return;
        }
        var t = db.transaction('FILE_DATA', 'readwrite');
        t.objectStore('FILE_DATA').clear();
        t.oncomplete = t.onerror = t.onabort = function () {
          db.close();
          done();
        };
      };
    });
    Module.preRun.push(function () {
      addRunDependency('test-fresh');
      emptied.then(function () {
        removeRunDependency('test-fresh');
      });
    });
  }
  localStorage.setItem('pathsprint.fullscreen', 'off');
})();
