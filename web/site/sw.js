// Keeps the whole game in the browser's cache after one visit, so that it starts and plays offline.
// The build replaces VERSION with a hash of the files, so a new build replaces the old copy.
'use strict';

const VERSION = '@VERSION@';
const CACHE = 'curbside-' + VERSION;
const FILES = @FILES@;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.startsWith('curbside-') && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// Cache first (the files of one build never change), the network for anything else. The page's query
// (?script=...) does not make another page, and the site's address is its index page.
self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  const request = event.request.mode === 'navigate' ? 'index.html' : event.request;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(event.request);
    });
  }));
});
