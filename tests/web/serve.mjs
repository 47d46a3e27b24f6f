// A static server for the built site on a loopback port: the types a browser needs (WebAssembly
// streaming, the manifest, the service worker) and, for a browser that accepts them, the
// precompressed copies the build writes beside each file (NAME.br, NAME.gz).
//
//   node tests/web/serve.mjs SITE_DIR [PORT]     (make serve-web)
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json', '.ttf': 'font/ttf', '.svg': 'image/svg+xml',
};

// The best encoding the request accepts that has a copy on disk: brotli, then gzip.
async function pick(file, acceptEncoding) {
  const accepted = new Set(String(acceptEncoding || '').split(',').map((e) => e.trim().split(';')[0]).filter(Boolean));
  for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
    if (!accepted.has(encoding)) continue;
    try {
      if ((await stat(file + suffix)).isFile()) return { path: file + suffix, encoding };
    } catch { /* no copy in this encoding */ }
  }
  return { path: file, encoding: null };
}

// Each answer carries an ETag, so a browser asking again for what it has gets a 304, as from
// any static host. server.served lists every answer as { path, status, bytes } (the body as
// sent), for the tests that count what a visit downloads.
export function serveSite(root, { port = 0, host = '127.0.0.1' } = {}) {
  const base = resolve(root);
  const served = [];
  const server = createServer(async (req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    const file = normalize(join(base, path.endsWith('/') ? path + 'index.html' : path));
    if (file !== base && !file.startsWith(base.endsWith(sep) ? base : base + sep)) {
      res.writeHead(403).end();
      return;
    }
    try {
      const chosen = await pick(file, req.headers['accept-encoding']);
      const body = await readFile(chosen.path);
      const etag = `"${createHash('sha1').update(body).digest('base64url')}"`;
      if (String(req.headers['if-none-match'] || '').split(/\s*,\s*/).includes(etag)) {
        res.writeHead(304, { ETag: etag, 'Cache-Control': 'no-cache', Vary: 'Accept-Encoding' }).end();
        served.push({ path, status: 304, bytes: 0 });
        return;
      }
      const headers = {
        'Content-Type': types[extname(file)] || 'application/octet-stream',
        'Content-Length': body.length,
        // Always asked again: the service worker decides what is kept.
        'Cache-Control': 'no-cache',
        Vary: 'Accept-Encoding',
        ETag: etag,
      };
      if (chosen.encoding) headers['Content-Encoding'] = chosen.encoding;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
      served.push({ path, status: 200, bytes: req.method === 'HEAD' ? 0 : body.length });
    } catch {
      res.writeHead(404).end();
      served.push({ path, status: 404, bytes: 0 });
    }
  });
  server.served = served;
  return new Promise((resolveServer, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolveServer({ server, url: `http://${host}:${server.address().port}/` }));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1] || '').href) {
  const [site = 'build-web/site', port = '8080'] = process.argv.slice(2);
  const { url } = await serveSite(site, { port: Number(port) });
  console.log(`serving ${resolve(site)} at ${url}`);
}
