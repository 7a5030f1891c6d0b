// The page's files kept for playing without a network. The build writes the
// list of its files with their SHA-256 and a hash of them all (the build's
// name) into this file, so each build has a cache of its own, and a worker
// installs only when every file of its build is cached with the right bytes:
// a server part-way through an update makes the install fail, and the page
// goes on with the build it has. A new worker waits until no tab of the
// game is open, so a page never loads files of two builds; the next visit
// then runs the new build, and its cache replaces the old one. Saves are in
// IndexedDB, untouched here.
'use strict';
const build = '@BUILD@';
const files = @FILES@;  // [path, sha256] of every file of the page
const cacheName = 'tessarine-' + build;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

async function fetchChecked(cache, path, sha) {
  const response = await fetch(path, {cache: 'no-store'});
  if (!response.ok) throw new Error(path + ': ' + response.status);
  const bytes = await response.clone().arrayBuffer();
  if (hex(await crypto.subtle.digest('SHA-256', bytes)) !== sha)
    throw new Error(path + ' is not the file of build ' + build);
  await cache.put(path, response);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    try {
      await Promise.all(files.map(([path, sha]) => fetchChecked(cache, path, sha)));
    } catch (e) {
      await caches.delete(cacheName);
      throw e;
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('tessarine-') && name !== cacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const scope = new URL(self.registration.scope);
    const page = url.pathname === scope.pathname ? 'index.html' : request;
    return (await cache.match(page, {ignoreSearch: true})) || fetch(request);
  })());
});
