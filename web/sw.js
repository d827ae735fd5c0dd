// sw.js -- the offline copy of the site. Its cache is named by the content hash
// of the build (written in by web/stamp_site.py), so a new build installs a new
// worker whose cache replaces the old one whole.
"use strict";

var CACHE = "eggwalk-@BUILD_HASH@";
// Everything the game needs before its first level; the level tracks join the
// cache as the page fetches them.
var SITE = @SITE_FILES@;

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(SITE);
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf("eggwalk-") == 0 && name != CACHE;
    }).map(function (name) {
      return caches.delete(name);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

// From the cache when it holds the file, else from the network, kept for next
// time when it arrives whole.
self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method != "GET" || new URL(request.url).origin != self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (cached) {
      if (cached) return cached;
      return fetch(request).then(function (response) {
        if (response.ok && response.status == 200) cache.put(request, response.clone());
        return response;
      });
    });
  }));
});
