// The site's offline copy. Every file of one build lives in one cache named by the build's
// content hash, so a page and everything it loads always come from the same build. The build
// lists each file's SHA-256: a new build's worker commits its cache only once every file it
// fetched is the one listed, so a deploy caught halfway (a file still old, or cut short) fails
// the install, the old build keeps the page, and the next update check tries again. A new
// worker waits until the page asks it to take over (the menus' update button).
const CACHE = 'skyvane-@BUILD_HASH@';
const FILES = @FILES@;
const PAGE = 'index.html';

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// One file as this build made it. The page's first load already brought every file into the
// HTTP cache, so that copy is tried first (no bytes again); then the network, past the HTTP
// cache, again after a pause or two while a deploy finishes.
async function fetchListed(name) {
  let last = 'no answer';
  for (const [mode, wait] of [['force-cache', 0], ['reload', 0], ['reload', 1000], ['reload', 4000]]) {
    if (wait) await pause(wait);
    try {
      const response = await fetch(new Request(name, { cache: mode }));
      if (!response.ok) {
        last = `HTTP ${response.status}`;
        continue;
      }
      const body = await response.arrayBuffer();
      if (hex(await crypto.subtle.digest('SHA-256', body)) === FILES[name]) {
        const type = response.headers.get('Content-Type');
        return new Response(body, { headers: type ? { 'Content-Type': type } : {} });
      }
      last = `${body.byteLength} bytes of another build`;
    } catch (e) {
      last = e.message;
    }
  }
  throw new Error(`${name}: ${last}`);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const names = Object.keys(FILES);
    const responses = await Promise.all(names.map(fetchListed));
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
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: request.mode === 'navigate' }))
    .then((hit) => hit || fetch(request)));
});
