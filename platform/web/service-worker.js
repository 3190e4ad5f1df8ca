// SPDX-License-Identifier: GPL-3.0-or-later
// The page's service worker: it keeps every file of one build in a cache of that build's own, so that
// a later visit starts without the network. The page itself is asked of the network first (a new build
// is taken at the next load), then of the cache when there is no answer; every other file is the
// cache's, named with its build (?v=...), so a page never mixes the files of two builds.
// The build's version and its files are filled in when the site is made (StampSite.cmake).
'use strict';

const BUILD = '@FREECELL_BUILD@';
const CACHE_PREFIX = 'tolvane-freecell-';
const CACHE = CACHE_PREFIX + BUILD;
const FILES = [@FREECELL_SITE_FILES@];
// A network that gives no answer by then is taken for none: the cached page starts.
const PAGE_PATIENCE_MS = 4000;

const pageAddress = () => new URL('./', self.registration.scope).href;

self.addEventListener('install', (event) => {
  // Taken at once: the page asks for files by build, so an older page still finds its own in the cache
  // of its build until this one is ready, and a newer page finds none of the older worker's.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The network's answer within the patience, else nothing.
function fromNetwork(request) {
  return new Promise((resolve) => {
    const timer = setTimeout(() => resolve(null), PAGE_PATIENCE_MS);
    fetch(request).then((response) => {
      clearTimeout(timer);
      resolve(response.ok ? response : null);
    }, () => {
      clearTimeout(timer);
      resolve(null);
    });
  });
}

async function page(request) {
  const fresh = await fromNetwork(request);
  const cache = await caches.open(CACHE);
  if (fresh !== null) {
    // Whatever its address asks (?game=N), the page is one file.
    cache.put(pageAddress(), fresh.clone()).catch(() => {});
    return fresh;
  }
  return (await cache.match(pageAddress())) || (await caches.match(pageAddress())) || Response.error();
}

async function file(request) {
  return (await caches.match(request)) || fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(request.mode === 'navigate' ? page(request) : file(request));
});
