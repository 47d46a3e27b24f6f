// The site as a web app: its manifest and icons, the precompressed files the server sends, and
// the offline copy the service worker keeps, one cache per build.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createHash } from 'node:crypto';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

import { launch, newProfile, open, pollPage, servedSite, site, traceFrames, waitForTrace, waitRunning } from './harness.mjs';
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
    // Linked once the game draws.
    await open(page, served.url, []);
    await page.waitForFunction(() => document.body.dataset.firstFrame, null, { timeout: 60_000 });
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

// The worker as the build wrote it, its cache name and its files' hashes.
function readWorker(dir) {
  const text = readFileSync(join(dir, 'sw.js'), 'utf8');
  return { text, cache: text.match(/const CACHE = '([^']+)'/)[1] };
}

// The next build in a folder of its own: the page changed (so its hash and the build's), every
// other file the same. Its compressed copies of what changed are dropped, as they would be stale.
function nextBuild(from, marker) {
  const dir = mkdtempSync(join(tmpdir(), 'skyvane-next-'));
  copies.push(dir);
  cpSync(from, dir, { recursive: true });
  let { text, cache } = readWorker(dir);
  const edits = { 'index.html': (t) => t.replace('</body>', `<!-- ${marker} --></body>`), 'index.js': (t) => `${t}// ${marker}\n` };
  for (const [name, edit] of Object.entries(edits)) {
    const before = readFileSync(join(from, name));
    const after = Buffer.from(edit(before.toString('utf8')));
    writeFileSync(join(dir, name), after);
    const oldHash = createHash('sha256').update(before).digest('hex');
    assert.ok(text.includes(oldHash), `the worker lists ${name} by its hash`);
    text = text.replace(oldHash, createHash('sha256').update(after).digest('hex'));
  }
  writeFileSync(join(dir, 'sw.js'), text.replace(cache, cache + marker));
  for (const name of ['index.html', 'index.js', 'sw.js']) {
    for (const suffix of ['.br', '.gz']) rmSync(join(dir, name + suffix), { force: true });
  }
  return { dir, cache: cache + marker };
}

// Asks for an update check and waits for the new worker's install to settle: 'installed' (it
// waits), 'redundant' (it failed) or 'none' (no new worker).
function checkForUpdate(page) {
  return page.evaluate(async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    await reg.update();
    const w = reg.installing || reg.waiting;
    if (!w) return 'none';
    if (w.state === 'installing') {
      await new Promise((done) => w.addEventListener('statechange', () => { if (w.state !== 'installing') done(); }));
    }
    return w.state;
  });
}

test('a deploy caught halfway leaves the installed copy on the old build; the whole one is offered on the menus and a tap takes it', async () => {
  const copy = mkdtempSync(join(tmpdir(), 'skyvane-site-'));
  copies.push(copy);
  cpSync(site, copy, { recursive: true });
  const { server: own, url } = await serveSite(copy);
  const old = readWorker(copy).cache;
  const next = nextBuild(site, 'next');
  const { context, page, log } = await launch(newProfile());
  try {
    await open(page, url, ['--scene', 'MainMenu', '--trace', '/trace.jsonl']);
    assert.deepEqual(await offlineReady(page), [old]);

    // Half deployed: the new worker and page are up, the new code not yet (cut to nothing).
    for (const name of ['sw.js', 'index.html']) {
      cpSync(join(next.dir, name), join(copy, name));
      for (const suffix of ['.br', '.gz']) rmSync(join(copy, name + suffix), { force: true });
    }
    writeFileSync(join(copy, 'index.js'), '');
    for (const suffix of ['.br', '.gz']) rmSync(join(copy, 'index.js' + suffix), { force: true });
    assert.equal(await checkForUpdate(page), 'redundant', 'a worker whose files fail their hashes never installs');
    assert.deepEqual(await page.evaluate(() => caches.keys()), [old], 'and leaves no cache behind');
    assert.equal(await page.evaluate(() => Module.updateWaiting), false);
    // The next start plays the old build, whole, from its cache.
    await page.reload();
    await waitRunning(page);
    await page.waitForFunction(() => document.body.dataset.firstFrame, null, { timeout: 60_000 });
    assert.ok(!(await page.content()).includes('<!-- next -->'), 'the old page');

    // The deploy completes: the next check installs the new build, which waits to be asked.
    cpSync(next.dir, copy, { recursive: true });
    assert.equal(await checkForUpdate(page), 'installed');
    assert.deepEqual((await page.evaluate(() => caches.keys())).sort(), [old, next.cache].sort());
    await pollPage(page, () => Module.updateWaiting === true, null, 'the page to see the waiting build');
    // The main menu offers it; a tap at its drawn place reloads into the new build.
    const { hit } = await waitForTrace(page, (frames) => frames.at(-1)?.buttons.find((b) => b.handler === 'UpdateOffer.BtnUpdate'),
      'the update button');
    assert.ok((await traceFrames(page)).at(-1).texts.includes('NEW VERSION \u2014 TAP TO UPDATE'));
    const [x, y, w, h] = hit.rect;
    await Promise.all([page.waitForEvent('load', { timeout: 60_000 }), page.touchscreen.tap(x + w / 2, y + h / 2)]);
    await waitRunning(page);
    assert.ok((await page.content()).includes('<!-- next -->'), 'the new page');
    await pollPage(page, async (name) => {
      const keys = await caches.keys();
      return keys.length === 1 && keys[0] === name;
    }, next.cache, 'the old cache gone');
    assert.ok(!log.some((l) => /^pageerror/.test(l)), log.join('\n'));
  } finally {
    own.close();
    await context.close();
  }
});

test('the first visit downloads each file once: the offline copy is made from what the start already fetched', async () => {
  const { server: own, url } = await serveSite(site);
  const { context, page } = await launch(newProfile());
  try {
    await page.goto(url);
    await waitRunning(page);
    await page.waitForFunction(() => document.body.dataset.firstFrame, null, { timeout: 60_000 });
    const total = () => own.served.reduce((n, r) => n + r.bytes, 0);
    const beforeFrame = total();
    await offlineReady(page);
    await page.waitForTimeout(500);
    const counts = {};
    for (const r of own.served) if (r.status === 200) counts[r.path] = (counts[r.path] || 0) + 1;
    const all = total();
    assert.ok(all <= 1.15 * beforeFrame,
      `${all} bytes in all against ${beforeFrame} before the first frame: ${JSON.stringify(counts)}`);
    for (const [path, n] of Object.entries(counts)) assert.equal(n, 1, `${path} served ${n} times: ${JSON.stringify(counts)}`);
    // Nothing asked for that the site lacks (a favicon.ico before the icon is linked).
    assert.deepEqual(own.served.filter((r) => r.status === 404).map((r) => r.path), []);
  } finally {
    own.close();
    await context.close();
  }
});
