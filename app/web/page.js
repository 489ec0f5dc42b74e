// The page side of the browser build, run before the game's module starts: the window.pathsprint hook,
// the saves folder kept in IndexedDB, pointers, the page's lifecycle, sound, full screen and the storage
// grant on the first touch, new tabs and the share sheet. The player's page takes no arguments from its
// address: a link can never choose a script or touch the saves.
var psHook = (window.pathsprint = {
  state: 'loading',
  pending: null,
  result: null,
  firstFrame: null,
  firstMenuFrame: null,
  frames: 0,
  racing: false,
});
Module.psHook = psHook;
Module.arguments = ['--content', '/content', '--data-dir', '/data'].concat(Module.arguments || []);

Module.canvas = document.getElementById('canvas');
Module.print = function (text) {
  console.log(text);
};
Module.printErr = function (text) {
  console.error(text);
};

// The game's entry points answer only once the game runs (the hook's state has left 'loading').
function psGameRuns() {
  return psHook.state === 'running' || psHook.state === 'waiting-input';
}

Module.psSetPending = function (pending) {
  psHook.pending = pending;
};
Module.psFrameDrawn = function () {
  if (psHook.firstFrame === null) {
    psHook.firstFrame = performance.now();
    Module.psLoaded();
  }
  psHook.frames++;
};
Module.psFirstMenuFrame = function () {
  if (psHook.firstMenuFrame === null) psHook.firstMenuFrame = performance.now();
};

// The saves folder /data lives in memory and is copied to IndexedDB after every commit (psSync). A copy
// is asynchronous: what the game committed is in the browser's storage once the copy under way and the
// one after it have finished, a few milliseconds later.
var psStore = { usable: false, busy: false, again: false, waiters: [], stamp: 0, reported: false };

// IndexedDB copies a file only when its time has changed; two commits within one millisecond must still
// both be copied.
function psStampSaves() {
  var now = Date.now();
  psStore.stamp = Math.max(now, psStore.stamp + 1);
  FS.readdir('/data').forEach(function (name) {
    if (name.indexOf('prefs.db') === 0) FS.utime('/data/' + name, psStore.stamp, psStore.stamp);
  });
}

// The database stays open only while a copy runs: WebKit holds a connection left open by a page it keeps in
// its back-forward cache, and the next page's copies would wait on it for ever.
function psCloseSaves() {
  var db = IDBFS.dbs['/data'];
  if (!db) return;
  delete IDBFS.dbs['/data'];
  db.close();
}

Module.psSync = function (done) {
  if (done) psStore.waiters.push(done);
  if (!psStore.usable) {
    var w = psStore.waiters;
    psStore.waiters = [];
    w.forEach(function (f) {
      f();
    });
    return;
  }
  if (psStore.busy) {
    psStore.again = true;
    return;
  }
  psStore.busy = true;
  psStampSaves();
  FS.syncfs(false, function (err) {
    psStore.busy = false;
    psCloseSaves();
    if (err && !psStore.reported) {
      psStore.reported = true;
      console.error('pathsprint: the saves could not be written to the browser\'s storage: ' + err);
    }
    if (psStore.again) {
      psStore.again = false;
      Module.psSync();
      return;
    }
    var w = psStore.waiters;
    psStore.waiters = [];
    w.forEach(function (f) {
      f();
    });
  });
};

Module.psFinish = function (passed, exitCode, message) {
  // A game that ends before its first frame could not start: the page says so, not only the console.
  if (!passed && psHook.firstFrame === null) Module.psFail(/WebGL/.test(message) ? 'webgl' : 'start', message);
  Module.psSync(function () {
    psHook.result = { passed: passed, exitCode: exitCode, message: message };
    psHook.state = 'done';
  });
};

function psNoStorage() {
  Module.psNotice('This browser does not let the game keep its progress (private browsing or storage turned ' +
    'off): play on, but nothing is kept when the page closes. Allow site data to keep it.');
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  addRunDependency('pathsprint-saves');
  var ready = function () {
    removeRunDependency('pathsprint-saves');
  };
  try {
    FS.mount(IDBFS, {}, '/data');
  } catch (e) {
    console.error('pathsprint: this browser keeps no saves (' + e + '); play goes on without them');
    psNoStorage();
    ready();
    return;
  }
  FS.syncfs(true, function (err) {
    if (err) {
      // The store stays in memory for this visit, as on a desktop whose saves folder cannot be used.
      console.error('pathsprint: the browser\'s storage cannot be opened (' + err + '); play goes on ' +
        'without keeping saves this visit');
      FS.unmount('/data');
      psNoStorage();
    } else {
      psStore.usable = true;
    }
    psCloseSaves();
    ready();
  });
});

// Browsers start an audio context only after a gesture: any touch or key may be the first.
function psResumeSound() {
  Module.psSound.onGesture();
}

// The first touch of a visit (a gesture, as browsers ask): full screen unless the player chose otherwise or
// the page already fills the screen as an installed app, and a request that the saves not be evicted.
var psFirstTouch = true;
function psOnFirstTouch() {
  if (!psFirstTouch) return;
  psFirstTouch = false;
  var root = document.documentElement;
  if (Module.psWantsFullscreen() && document.fullscreenEnabled && !document.fullscreenElement &&
    root.requestFullscreen && !matchMedia('(display-mode: fullscreen)').matches) {
    root.requestFullscreen({ navigationUI: 'hide' }).catch(function () {
      // refused (an iframe, a browser setting): the game plays in the page as it is
    });
  }
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persisted().then(function (kept) {
      if (!kept) return navigator.storage.persist();
    }).catch(function () {});
  }
}

// Pointers: mouse, fingers and pens alike; each finger is its own pointer, so one can hold while another
// taps. The page never scrolls, zooms or selects text over the canvas (CSS touch-action and user-select,
// and no default action here).
(function () {
  var canvas = Module.canvas;
  var send = function (down, e) {
    if (!psGameRuns()) return;
    var r = canvas.getBoundingClientRect();
    Module._ps_pointer(down ? 1 : 0, e.pointerId, e.pointerType === 'mouse' ? 1 : 0, e.clientX - r.left,
      e.clientY - r.top);
  };
  canvas.addEventListener('pointerdown', function (e) {
    if (e.pointerType === 'mouse' && e.button !== 0) return;
    e.preventDefault();
    psResumeSound();
    psOnFirstTouch();
    if (canvas.setPointerCapture) {
      try {
        canvas.setPointerCapture(e.pointerId);
      } catch (ignored) {
        // a pointer already gone has nothing to capture
      }
    }
    send(true, e);
  });
  var up = function (e) {
    if (e.pointerType === 'mouse' && e.button !== 0) return;
    e.preventDefault();
    // A finger's lift, not its touch, is the gesture Firefox and Safari let start sound.
    if (e.type === 'pointerup') psResumeSound();
    send(false, e);
  };
  canvas.addEventListener('pointerup', up);
  canvas.addEventListener('pointercancel', up);
  canvas.addEventListener('contextmenu', function (e) {
    e.preventDefault();
  });
  window.addEventListener('keydown', psResumeSound, true);
})();

// The safe area (notches, rounded corners, system bars) in CSS pixels, read from env(safe-area-inset-*)
// through a probe element, whenever the viewport changes size or turns.
function psInsets() {
  if (!psGameRuns()) return;
  var s = getComputedStyle(document.getElementById('safe-area'));
  Module._ps_insets(parseFloat(s.paddingLeft) || 0, parseFloat(s.paddingRight) || 0,
    parseFloat(s.paddingBottom) || 0, parseFloat(s.paddingTop) || 0);
}
Module.psInsets = psInsets;
window.addEventListener('resize', psInsets);
window.addEventListener('orientationchange', psInsets);

// Leaving the page (closing the tab, navigating, the phone putting the browser away) freezes and saves,
// as a hidden tab does; the browser may show the page again from its cache.
window.addEventListener('pagehide', function () {
  if (psGameRuns()) Module._ps_page_hidden(1);
});
window.addEventListener('pageshow', function (e) {
  if (e.persisted && psGameRuns()) Module._ps_page_hidden(0);
});

// A lost WebGL context comes back only when its loss is claimed; the game freezes meanwhile and rebuilds
// what it draws with once it is back (web_game.cpp).
Module.canvas.addEventListener('webglcontextlost', function (e) {
  e.preventDefault();
});

// The screen stays awake while a race runs; released when it is paused, frozen or hidden (the browser
// releases it itself in a hidden tab, and the game is frozen there).
var psWake = { lock: null, asking: false };
Module.psRacing = function (racing) {
  psHook.racing = racing;
  if (racing && !psWake.lock && !psWake.asking && navigator.wakeLock) {
    psWake.asking = true;
    navigator.wakeLock.request('screen').then(function (lock) {
      psWake.asking = false;
      psWake.lock = lock;
      lock.addEventListener('release', function () {
        if (psWake.lock === lock) psWake.lock = null;
      });
      if (!psHook.racing) Module.psRacing(false);
    }, function () {
      psWake.asking = false;
    });
  } else if (!racing && psWake.lock) {
    var lock = psWake.lock;
    psWake.lock = null;
    lock.release().catch(function () {});
  }
};

// Phones whose browser has it; the browser itself refuses before the page's first touch.
Module.psVibrate = function (ms) {
  if (navigator.vibrate) navigator.vibrate(ms);
};

// The options card's fullscreen: the whole page, as on the first tap, and the loader's choice for the next
// visit's first tap follows it. The browser may refuse (an iframe); the card reads what holds.
Module.psIsFullscreen = function () {
  return !!document.fullscreenElement;
};
Module.psSetFullscreen = function (on) {
  var choice = document.getElementById('fullscreen-choice');
  if (choice && choice.checked !== on) {
    choice.checked = on;
    choice.dispatchEvent(new Event('change'));
  }
  var root = document.documentElement;
  if (on && !document.fullscreenElement && root.requestFullscreen) {
    root.requestFullscreen({ navigationUI: 'hide' }).catch(function () {});
  } else if (!on && document.fullscreenElement) {
    document.exitFullscreen().catch(function () {});
  }
};

Module.psOpenTab = function (url) {
  var tab = window.open(url, '_blank');
  if (tab) tab.opener = null;
};

// The share sheet where the browser has one; else the text goes to the clipboard. True for the sheet.
Module.psShare = function (subject, body) {
  if (navigator.share) {
    navigator.share({ title: subject, text: body }).catch(function () {
      // the player closed the sheet: nothing to do
    });
    return true;
  }
  if (navigator.clipboard) navigator.clipboard.writeText(body).catch(function () {});
  return false;
};

