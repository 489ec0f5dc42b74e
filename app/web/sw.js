// The page's service worker: every file of this build cached on install, so a later visit starts (and plays)
// without the network. The hashed names never change content; a new build is a new worker with a new list,
// whose cache replaces the old one once it is complete.
var CACHE = 'pathsprint-/*@version@*/';
var FILES = /*@precache@*/ [];

self.addEventListener('install', function (e) {
  e.waitUntil(caches.open(CACHE).then(function (c) {
    return c.addAll(FILES);
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (e) {
  e.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) {
      return k.indexOf('pathsprint-') === 0 && k !== CACHE;
    }).map(function (k) {
      return caches.delete(k);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

self.addEventListener('fetch', function (e) {
  var req = e.request;
  if (req.method !== 'GET') return;
  var url = new URL(req.url);
  var scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin) return;
  // The page itself, whatever its query: the copy of this build.
  var page = req.mode === 'navigate' && (url.pathname === scope.pathname || url.pathname === scope.pathname + 'index.html');
  var key = page ? scope.href : req;
  e.respondWith(caches.open(CACHE).then(function (c) {
    return c.match(key, { ignoreSearch: page });
  }).then(function (hit) {
    return hit || fetch(req);
  }));
});
