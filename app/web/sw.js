// The site's offline copy. Every file of one build lives in one cache named by the build's
// content hash, so a page and everything it loads always come from the same build. The build
// lists each file's SHA-256: a new build's worker commits its cache only once every file it
// fetched is the one listed, so a deploy caught halfway (a file still old, or cut short) fails
// the install, the old build keeps the page, and the next update check tries again. A new
// worker waits until the page asks it to take over (the menus' update button).
const CACHE = 'skyvane-@BUILD_HASH@';
const FILES = @FILES@;
// What a home screen shows but a start never loads: kept when the browser already fetched it,
// otherwise fetched (and checked) the first time it is asked for.
const LATER = @LATER@;
const PAGE = 'index.html';

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The response's file as one to keep, or a string saying why it is not this build's.
async function asListed(name, response) {
  if (!response.ok) return `HTTP ${response.status}`;
  const body = await response.arrayBuffer();
  if (hex(await crypto.subtle.digest('SHA-256', body)) !== FILES[name]) return `${body.byteLength} bytes of another build`;
  const type = response.headers.get('Content-Type');
  return new Response(body, { headers: type ? { 'Content-Type': type } : {} });
}

// One file as this build made it. The page's first load already brought every file into the
// HTTP cache, so that copy is tried first (no bytes again); then the network, past the HTTP
// cache, again after a pause or two while a deploy finishes.
async function fetchListed(name) {
  let last = 'no answer';
  // The page as its start asked for it ("./"), so the HTTP cache has it under that address.
  const url = name === PAGE ? './' : name;
  for (const [mode, wait] of [['force-cache', 0], ['reload', 0], ['reload', 1000], ['reload', 4000]]) {
    if (wait) await pause(wait);
    try {
      const kept = await asListed(name, await fetch(new Request(url, { cache: mode })));
      if (typeof kept !== 'string') return kept;
      last = kept;
    } catch (e) {
      last = e.message;
    }
  }
  throw new Error(`${name}: ${last}`);
}

// A file the HTTP cache holds as this build made it, or null.
async function alreadyFetched(name) {
  try {
    const kept = await asListed(name, await fetch(new Request(name, { cache: 'only-if-cached', mode: 'same-origin' })));
    return typeof kept === 'string' ? null : kept;
  } catch {
    return null;
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const needed = Object.keys(FILES).filter((name) => !LATER.includes(name));
    const later = (await Promise.all(LATER.map(async (name) => [name, await alreadyFetched(name)]))).filter(([, r]) => r);
    const names = needed.concat(later.map(([name]) => name));
    const responses = (await Promise.all(needed.map(fetchListed))).concat(later.map(([, r]) => r));
    // Nothing is put before every file checks out; a worker whose install failed never serves
    // its cache, which is dropped.
    const cache = await caches.open(CACHE);
    await Promise.all(names.map((name, i) => cache.put(name, responses[i].clone())));
    // "./" is the page as the home screen opens it.
    await cache.put('./', responses[names.indexOf(PAGE)].clone());
  })().catch(async (e) => {
    console.warn('offline copy: this build is not complete on the server yet: ' + e.message);
    await caches.delete(CACHE);
    throw e;
  }));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('skyvane-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's options ride in its query string; every one of them is the same page.
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
    if (hit) return hit;
    const name = new URL(request.url).pathname.split('/').pop();
    if (!LATER.includes(name)) return fetch(request);
    // Kept once it is this build's.
    const response = await fetchListed(name).catch(() => null);
    if (!response) return fetch(request);
    await cache.put(name, response.clone());
    return response;
  })());
});
