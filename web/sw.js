// Keeps the whole site in a cache named by its build, so the game starts with no
// network. A new build's worker fills a cache of its own and drops the old one;
// the page in front of it keeps the build it started with until it is reloaded.
"use strict";
const CACHE = "niblo-@NIBLO_SITE_HASH@";
const FILES = [@NIBLO_SITE_FILES@];

self.addEventListener("install", event => {
  // Checked with the server: a file the HTTP cache kept from the last build would
  // go into this build's cache.
  event.waitUntil(caches.open(CACHE)
    .then(cache => cache.addAll(FILES.map(file => new Request(file, { cache: "no-cache" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(name => name.startsWith("niblo-") && name !== CACHE)
      .map(name => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", event => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== location.origin) return;
  // The folder's own address is its index.html; the page's query (?bot=1) is for
  // the page, not another file.
  const asked = url.pathname.endsWith("/") ? url.pathname + "index.html" : url.pathname;
  event.respondWith(caches.open(CACHE)
    .then(cache => cache.match(asked, { ignoreSearch: true }))
    .then(kept => kept || fetch(request)));
});
