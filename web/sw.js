// The page's service worker: keeps one build of the page's files in a cache of its own, so that
// after the first visit the game starts without the network.
//
// web/stamp_site.py writes the build's version (a hash of every file) and the file list, each
// with its SHA-256, into the copy in the site. So:
// - a new build is a new worker (its script differs), which fills a new cache while the old
//   worker goes on serving the old one. The page asks for a new worker at every start and, once
//   it is installed, offers it to the player; a tap sends "take-over", and the new worker
//   activates (the page reloads on it). Without the tap it takes over at the next visit after
//   every page of the old build has closed, never halfway through one;
// - every file is fetched with its hash as the request's integrity: a server that is halfway
//   through an upload cannot hand the new cache a file of another build; the install then fails
//   and the old build stays;
// - each file is first taken from the HTTP cache, whatever its age, where the page has just
//   downloaded it (the integrity proves it is this build's), and only otherwise from the
//   network, past the HTTP cache ('reload'): a host that sends no validators costs no second
//   download, and a host whose one-second timestamps make a stale copy look current cannot
//   make the install fail again and again;
// - the page itself is fetched as the scope's folder, the address the player opens;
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

// The copy of `url` that is this build's: the HTTP cache's if it has one with the right hash,
// else the network's.
function fetchOfBuild(url, integrity) {
  return fetch(url, { cache: 'force-cache', integrity })
    .then((response) => (response.ok ? response : Promise.reject(new Error('not cached'))))
    .catch(() => fetch(url, { cache: 'reload', integrity }));
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(FILES.map(([name, integrity]) => {
    const url = new URL(name, scope);
    // A host that serves no folder's page: the file by its name.
    const fetched = url.pathname === indexPath
      ? fetchOfBuild(scope, integrity).catch(() => fetchOfBuild(url, integrity))
      : fetchOfBuild(url, integrity);
    return fetched.then((response) => {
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

// The player tapped the page's offer of this build.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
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
