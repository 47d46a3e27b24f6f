// The site as a web app: its manifest and icons, the precompressed files the server sends, and
// the offline copy the service worker keeps, one cache per build.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

import { launch, newProfile, open, pollPage, servedSite, site, waitRunning } from './harness.mjs';
import { decodePng, pictureVariety } from './png.mjs';
import { serveSite } from './serve.mjs';

const served = servedSite();
const copies = [];

after(() => {
  for (const c of copies) rmSync(c, { recursive: true, force: true });
});

function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    request(url, { headers }, (res) => {
      const parts = [];
      res.on('data', (d) => parts.push(d));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    }).on('error', reject).end();
  });
}

test('the manifest names the app and its icons, which are the game drawn at each size', async () => {
  const { context, page } = await launch(newProfile());
  try {
    await page.goto(served.url);
    const head = await page.evaluate(() => ({
      manifest: document.querySelector('link[rel=manifest]')?.href,
      theme: document.querySelector('meta[name=theme-color]')?.content,
      touchIcon: document.querySelector('link[rel=apple-touch-icon]')?.href,
    }));
    assert.ok(head.manifest && head.theme && head.touchIcon, JSON.stringify(head));
    const res = await get(head.manifest);
    assert.equal(res.status, 200);
    assert.match(res.headers['content-type'], /^application\/manifest\+json/);
    const manifest = JSON.parse(res.body.toString());
    assert.ok(manifest.name && manifest.short_name, 'names');
    assert.ok(['fullscreen', 'standalone'].includes(manifest.display), manifest.display);
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/i);
    assert.match(manifest.background_color, /^#[0-9a-f]{6}$/i);
    assert.equal(manifest.theme_color, head.theme);

    const icons = new Map(manifest.icons.map((i) => [`${i.sizes} ${i.purpose}`, i]));
    const drawn = [...manifest.icons.map((i) => [i.sizes, new URL(i.src, head.manifest).href]), ['192x192', head.touchIcon]];
    for (const size of ['192x192', '512x512']) {
      for (const purpose of ['any', 'maskable']) assert.ok(icons.has(`${size} ${purpose}`), `${size} ${purpose}`);
    }
    for (const [sizes, url] of drawn) {
      const icon = await get(url);
      assert.equal(icon.status, 200, url);
      assert.equal(icon.headers['content-type'], 'image/png');
      const png = decodePng(icon.body);
      assert.equal(`${png.width}x${png.height}`, sizes, url);
      const variety = pictureVariety(png);
      assert.ok(variety.colours > 50 && variety.offBackground > 0.2, `${url} looks blank: ${JSON.stringify(variety)}`);
    }
  } finally {
    await context.close();
  }
});

test('each file goes out brotli- or gzip-compressed where the browser takes it, as the same bytes', async () => {
  for (const name of ['index.wasm', 'index.data', 'index.js', 'index.html', 'sw.js']) {
    const plain = readFileSync(join(site, name));
    const cases = [
      { accept: 'gzip, deflate, br', encoding: 'br', decode: brotliDecompressSync },
      { accept: 'gzip', encoding: 'gzip', decode: gunzipSync },
      { accept: '', encoding: undefined, decode: (b) => b },
    ];
    for (const c of cases) {
      const res = await get(served.url + name, c.accept ? { 'Accept-Encoding': c.accept } : {});
      assert.equal(res.status, 200, name);
      assert.equal(res.headers['content-encoding'], c.encoding, `${name} for "${c.accept}"`);
      assert.ok(c.decode(res.body).equals(plain), `${name} as ${c.encoding} is the file`);
      if (c.encoding === 'br') assert.ok(res.body.length < plain.length, `${name} is smaller compressed`);
    }
  }
  const wasm = await get(served.url + 'index.wasm', { 'Accept-Encoding': 'br' });
  assert.equal(wasm.headers['content-type'], 'application/wasm');
});

// The worker has taken the page and filled its cache: what an offline start needs.
async function offlineReady(page) {
  await pollPage(page, async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    return !!(reg && reg.active && navigator.serviceWorker.controller);
  }, null, 'the offline copy');
  return page.evaluate(() => caches.keys());
}

test('after one visit the game starts and draws with the server gone', async () => {
  const { server: own, url } = await serveSite(site);
  const { context, page, log } = await launch(newProfile());
  try {
    await open(page, url, ['--scene', 'Stage1', '--seed', '7', '--invulnerable']);
    const names = await offlineReady(page);
    const hash = readFileSync(join(site, 'sw.js'), 'utf8').match(/const CACHE = '([^']+)'/)[1];
    assert.deepEqual(names, [hash], 'one cache, named by the build');
    own.closeAllConnections();
    await new Promise((r) => own.close(r));

    await page.reload();
    await waitRunning(page);
    await page.waitForFunction(() => document.body.dataset.firstFrame, null, { timeout: 60_000 });
    await page.waitForTimeout(1500);
    const png = decodePng(await page.screenshot());
    const variety = pictureVariety(png);
    assert.ok(variety.colours > 50 && variety.offBackground > 0.2, `offline start looks blank: ${JSON.stringify(variety)}`);
    assert.ok(!log.some((l) => /^pageerror/.test(l)), log.join('\n'));
  } finally {
    own.close();
    await context.close();
  }
});

test('a new build fills a cache of its own and, once it takes over, the old cache is gone', async () => {
  const copy = mkdtempSync(join(tmpdir(), 'skyvane-site-'));
  copies.push(copy);
  cpSync(site, copy, { recursive: true });
  const { server: own, url } = await serveSite(copy);
  const profile = newProfile();
  try {
    let { context, page } = await launch(profile);
    let first;
    const second = 'next';
    try {
      await open(page, url, []);
      [first] = await offlineReady(page);
      // The next build: other contents, so another hash; its worker lists the same files.
      const worker = readFileSync(join(copy, 'sw.js'), 'utf8');
      writeFileSync(join(copy, 'sw.js'), worker.replace(first, first + second));
      for (const suffix of ['.br', '.gz']) rmSync(join(copy, 'sw.js' + suffix));
      // The next start under the installed copy finds the new worker.
      await page.reload();
      await waitRunning(page);
      // The running page keeps its build; the new one waits, its cache filled, the old kept.
      await pollPage(page, async () => !!(await navigator.serviceWorker.getRegistration())?.waiting, null, 'the new worker');
      assert.deepEqual((await page.evaluate(() => caches.keys())).sort(), [first, first + second].sort());
      const held = await page.evaluate(async (name) => (await (await caches.open(name)).keys()).length, first + second);
      assert.ok(held >= 5, `the new cache holds the whole site (${held} files)`);
    } finally {
      await context.close();
    }

    ({ context, page } = await launch(profile));
    try {
      await open(page, url, []);
      await pollPage(page, async (name) => {
        const keys = await caches.keys();
        return keys.length === 1 && keys[0] === name;
      }, first + second, 'the old cache gone');
    } finally {
      await context.close();
    }
  } finally {
    own.close();
  }
});
