// scripts/web-site, which makes the site from what the link wrote and swaps it in: every file
// hashed into the worker, the worker renamed in last, what the new build lacks removed, and a
// file that did not change keeps its compressed copies instead of being compressed again.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

import { site } from './harness.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '../..');
const scratch = mkdtempSync(join(tmpdir(), 'skyvane-web-site-'));
after(() => rmSync(scratch, { recursive: true, force: true }));

// Runs the script with os.replace logged, so the order files went in is known.
function makeSite(link, out) {
  const program = `
import os, runpy, sys
real = os.replace
def logged(a, b):
    print("in:", os.path.basename(b))
    real(a, b)
os.replace = logged
sys.argv = sys.argv[1:]
runpy.run_path(sys.argv[0], run_name="__main__")
`;
  const printed = execFileSync('python3', ['-c', program, join(root, 'scripts/web-site'), link, out,
    join(root, 'app/web/sw.js'), join(link, 'icon-192.png'), join(link, 'icon-512.png')], { encoding: 'utf8' });
  return {
    order: printed.split('\n').filter((l) => l.startsWith('in: ')).map((l) => l.slice(4)),
    compressed: printed.match(/compressed anew: (.*)/)[1].split(', '),
  };
}

const sha = (data) => createHash('sha256').update(data).digest('hex');

test('the site is made whole beside the served one and swapped in, the worker last, compressing only what changed', () => {
  const link = join(scratch, 'link');
  const out = join(scratch, 'site');
  mkdirSync(link);
  writeFileSync(join(link, 'index.html'), '<!doctype html><p>@CODE_SIZE@ @DATA_SIZE@ @SCRIPT_SIZE@</p>');
  const script = (uuid) => 'console.log("game");\n'.repeat(50) + `({"package_uuid":"${uuid}"});\n`;
  writeFileSync(join(link, 'index.js'), script('538a3606-52f1-494a-9f65-e64a7493b349'));
  writeFileSync(join(link, 'index.wasm'), Buffer.alloc(4096, 7));
  writeFileSync(join(link, 'index.data'), 'assets'.repeat(100));
  for (const icon of ['icon-192.png', 'icon-512.png']) copyFileSync(join(site, icon), join(link, icon));

  const first = makeSite(link, out);
  assert.equal(first.order.at(-1), 'sw.js', first.order.join(' '));
  assert.ok(!existsSync(out + '.next'), 'no half-made site left beside it');
  const worker = readFileSync(join(out, 'sw.js'), 'utf8');
  const listed = JSON.parse(worker.match(/const FILES = (\{[\s\S]*?\});/)[1]);
  const files = ['icon-192.png', 'icon-512.png', 'index.data', 'index.html', 'index.js', 'index.wasm', 'manifest.webmanifest'];
  assert.deepEqual(Object.keys(listed).sort(), files);
  for (const f of files) {
    const data = readFileSync(join(out, f));
    assert.equal(listed[f], sha(data), `${f}'s hash`);
    assert.ok(brotliDecompressSync(readFileSync(join(out, f + '.br'))).equals(data), `${f}.br`);
    assert.ok(gunzipSync(readFileSync(join(out, f + '.gz'))).equals(data), `${f}.gz`);
  }
  assert.equal(readFileSync(join(out, 'index.html'), 'utf8'), `<!doctype html><p>4096 600 ${Buffer.byteLength(script('x'.repeat(36)))}</p>`);
  assert.doesNotMatch(readFileSync(join(out, 'index.js'), 'utf8'), /538a3606/, 'the package id made from the assets');
  assert.ok(first.compressed.includes('index.wasm'));

  // The next build changes the page only (the link's random package id aside); a file of the
  // old site it lacks goes.
  writeFileSync(join(link, 'index.js'), script('eb7f4231-1023-4ab3-bef5-508b4edce6a2'));
  writeFileSync(join(out, 'stale.js'), 'old');
  writeFileSync(join(link, 'index.html'), '<!doctype html><p>next @CODE_SIZE@</p>');
  const second = makeSite(link, out);
  assert.deepEqual(second.compressed.sort(), ['index.html', 'sw.js']);
  assert.equal(second.order.at(-1), 'sw.js');
  assert.ok(!existsSync(join(out, 'stale.js')));
  assert.ok(!readdirSync(out).some((f) => f.startsWith('stale.js')));
  const next = JSON.parse(readFileSync(join(out, 'sw.js'), 'utf8').match(/const FILES = (\{[\s\S]*?\});/)[1]);
  assert.equal(next['index.html'], sha(readFileSync(join(out, 'index.html'))));
  assert.equal(next['index.wasm'], listed['index.wasm']);
  assert.notEqual(readFileSync(join(out, 'sw.js'), 'utf8').match(/const CACHE = '([^']+)'/)[1],
    worker.match(/const CACHE = '([^']+)'/)[1], 'a new cache name');
});
