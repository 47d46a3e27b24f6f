// The site's offline copy. Every file of one build lives in one cache named by the build's
// content hash, so a page and everything it loads always come from the same build: a new
// build's worker fills its own cache, and only once it takes over are older caches deleted.
const CACHE = 'skyvane-@BUILD_HASH@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  // Straight from the network, past the HTTP cache: a stale file would mix two builds.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' })))));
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
