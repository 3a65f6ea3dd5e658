// The page's service worker: keeps one build of the page's files in a cache of its own, so that
// after the first visit the game starts without the network.
//
// web/stamp_site.py writes the build's version (a hash of every file) and the file list, each
// with its SHA-256, into the copy in the site. So:
// - a new build is a new worker (its script differs), which fills a new cache while the old
//   worker goes on serving the old one; it takes over at the next visit after every page of the
//   old build has closed (no skipWaiting), so a page is served by one worker, from one cache,
//   from its first file to its last;
// - every file is fetched with its hash as the request's integrity: a server that is halfway
//   through an upload cannot hand the new cache a file of another build; the install then fails
//   and the old build stays;
// - once the new worker is active the older caches are deleted.
'use strict';

const VERSION = '@VERSION@';
const FILES = /*@FILES@*/[];
const CACHE = 'rebirth-road-' + VERSION;
const PREFIX = 'rebirth-road-';

// The site's files by path, relative to the worker's scope (its folder).
const scope = new URL(self.registration.scope);
const paths = new Set(FILES.map(([name]) => new URL(name, scope).pathname));
const indexPath = new URL('index.html', scope).pathname;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(FILES.map(([name, integrity]) => {
    const url = new URL(name, scope);
    // no-cache: the HTTP cache's copy only if the server confirms it is current.
    return fetch(url, { cache: 'no-cache', integrity }).then((response) => {
      if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
      return cache.put(url, response);
    });
  }))).catch((error) => {
    // Nothing of a failed install is kept: the next visit tries again from scratch.
    return caches.delete(CACHE).then(() => { throw error; });
  }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((keys) => Promise.all(
    keys.filter((key) => key.startsWith(PREFIX) && key !== CACHE).map((key) => caches.delete(key))))
    // The first visit's page was loaded from the network, of this same build: take it over so
    // that it can be told apart from a page with no worker at all.
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin) return;
  // The page itself under any query (?scene=NAME) or as the bare folder; the other files by path.
  let path = url.pathname;
  if (request.mode === 'navigate' && (path === scope.pathname || path === indexPath)) {
    path = indexPath;
  } else if (!paths.has(path)) {
    return;
  }
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(new URL(path, scope)))
    .then((cached) => cached || fetch(request)));
});
