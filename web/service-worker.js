// The page's files kept for playing without a network. The build writes the
// list of its files with their SHA-256, and a hash of that list and of this
// worker (the build's name), into this file, so each build has a cache of its
// own, and a worker installs only when every file of its build arrived with
// the right bytes: a server part-way through an update makes the install
// fail, and the page goes on with the build it has.
// An installed worker takes over at once: every page that starts after it (a
// reload, the next visit) runs its build, while a page already running goes
// on with the files of the build it started with, so that no page mixes two
// builds and none is reloaded under the player. An older build's cache goes
// once no page of it is open. Saves are in IndexedDB, untouched here.
'use strict';
const build = '@BUILD@';
const files = @FILES@;  // [path, sha256] of every file of the page
// The caches of this copy of the game (another copy on the same host, under
// another path, keeps its own).
const prefix = 'tessarine ' + self.registration.scope + ' ';
const cacheName = prefix + build;
// Which build each open page started on: {current: the cache of pages that
// start now, pages: {client id: [cache name, when noted (ms)]}, old: caches
// of earlier builds}, kept in a cache of its own so that it outlives the
// worker's process.
const recordName = prefix + 'pages';

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// The file as the build has it, or an error. Kept as a response of its own:
// a response the server reached by a redirect would be refused as a page ("a
// redirected response was used for a request whose redirect mode is not
// follow"), and an opaque one (status 0) is not ok.
async function fetchChecked(path, sha) {
  const response = await fetch(path, {cache: 'no-store'});
  if (!response.ok) throw new Error(path + ': ' + (response.status || response.type));
  const bytes = await response.arrayBuffer();
  if (hex(await crypto.subtle.digest('SHA-256', bytes)) !== sha)
    throw new Error(path + ' is not the file of build ' + build);
  const type = response.headers.get('Content-Type');
  return new Response(bytes, {headers: type ? {'Content-Type': type} : {}});
}

let record = null;  // a promise of the record, read once per start of the worker
function readRecord() {
  if (!record) {
    record = (async () => {
      try {
        const stored = await caches.match('pages', {cacheName: recordName});
        if (stored) return await stored.json();
      } catch (e) {
        // an unreadable record is none
      }
      return {current: '', pages: {}, old: []};
    })();
  }
  return record;
}
// Stores the record; false where it was left alone. Only the worker taking
// over writes over another build's: a worker that a newer one replaced
// while it was still busy leaves the newer record (and its caches) as they
// are.
let writing = Promise.resolve();
function keepRecord(value, takingOver = false) {
  writing = writing.then(async () => {
    const cache = await caches.open(recordName);
    if (!takingOver) {
      const stored = await cache.match('pages');
      const current = stored && (await stored.json()).current;
      if (current && current !== cacheName) return false;
    }
    await cache.put('pages', new Response(JSON.stringify(value)));
    return true;
  }).catch(() => false);
  return writing;
}

// Forgets the pages that were closed and deletes the earlier builds' caches
// that no open page uses. A page noted in the last 10 s stays: one that is
// still starting may not be listed yet.
async function tidy(value, takingOver = false) {
  const now = Date.now();
  for (const [id, [, since]] of Object.entries(value.pages)) {
    if (now - since > 10000 && !(await self.clients.get(id))) delete value.pages[id];
  }
  const used = new Set(Object.values(value.pages).map(([name]) => name));
  const unused = value.old.filter((name) => !used.has(name));
  value.old = value.old.filter((name) => used.has(name));
  if (!(await keepRecord(value, takingOver))) return;
  for (const name of unused) await caches.delete(name);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const responses = await Promise.all(files.map(([path, sha]) => fetchChecked(path, sha)));
    // A cache of this name that exists already may be another worker's: a
    // failure here leaves it as it is.
    const made = !(await caches.has(cacheName));
    try {
      const cache = await caches.open(cacheName);
      await Promise.all(files.map(([path], i) => cache.put(path, responses[i])));
    } catch (e) {
      if (made) await caches.delete(cacheName);
      throw e;
    }
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const value = await readRecord();
    // Caches named before the record was kept: the one of them is the build
    // that ran until now.
    const unnamed = (await caches.keys()).filter((name) => name.startsWith('tessarine-'));
    const previous = value.current || (unnamed.length === 1 ? unnamed[0] : '');
    if (previous && previous !== cacheName) {
      // The pages the last worker served (this one controls them now) go on
      // with its build.
      const now = Date.now();
      for (const client of await self.clients.matchAll({type: 'all'})) {
        if (!value.pages[client.id]) value.pages[client.id] = [previous, now];
      }
    }
    for (const name of [previous, ...unnamed]) {
      if (name && name !== cacheName && !value.old.includes(name)) value.old.push(name);
    }
    value.current = cacheName;
    await tidy(value, true);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== location.origin) return;
  const starting = request.mode === 'navigate';
  event.respondWith((async () => {
    const value = await readRecord();
    const started = !starting && value.pages[event.clientId];
    const scope = new URL(self.registration.scope);
    const file = url.pathname === scope.pathname ? 'index.html' : request;
    const cached = await caches.match(file, {cacheName: started ? started[0] : cacheName,
                                             ignoreSearch: true});
    return cached || fetch(request);
  })());
  if (starting) {
    event.waitUntil((async () => {
      const value = await readRecord();
      if (event.resultingClientId) value.pages[event.resultingClientId] = [cacheName, Date.now()];
      await tidy(value);
    })());
  }
});
