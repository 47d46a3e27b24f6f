// Frames a second of a run in the page on a phone-sized screen (390x844 CSS pixels) at 1 and at
// 3 device pixels per CSS pixel, side by side in headless Chromium on its software WebGL: the
// pairs alternate so a change in the machine's load falls on both.
//
//   node bench-frames.mjs SITE_DIR OUT_DIR [PAIRS]     (make bench-web; writes OUT_DIR/bench_web_frames.json)
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { launch, newProfile, open, pageFrameRate, portrait, removeProfiles } from './harness.mjs';
import { serveSite } from './serve.mjs';

const [site, out, pairsArg = '3'] = process.argv.slice(2);
if (!site || !out) {
  console.error('usage: node bench-frames.mjs SITE_DIR OUT_DIR [PAIRS]');
  process.exit(2);
}
// Past the opening camera swing, and long enough for the 3D view's scale to settle.
const warmUpMs = 6000;
const measureMs = 8000;

async function once(url, dpr) {
  const { context, page } = await launch(newProfile(), { viewport: portrait, deviceScaleFactor: dpr });
  try {
    await open(page, url, ['--scene', 'Stage1', '--seed', '7', '--invulnerable']);
    await page.waitForTimeout(warmUpMs);
    const fps = await pageFrameRate(page, measureMs);
    if (await page.evaluate(() => document.body.dataset.state !== 'running')) throw new Error('the game stopped');
    return fps;
  } finally {
    await context.close();
  }
}

const { server, url } = await serveSite(site);
try {
  const doc = { viewport: `${portrait.width}x${portrait.height}`, measure_ms: measureMs, dpr1_fps: [], dpr3_fps: [] };
  for (let i = 0; i < Number(pairsArg); ++i) {
    const one = await once(url, 1);
    const three = await once(url, 3);
    console.log(`frames ${i + 1}: ${one.toFixed(1)} fps at DPR 1, ${three.toFixed(1)} at DPR 3 (${(three / one).toFixed(2)}x)`);
    doc.dpr1_fps.push(one);
    doc.dpr3_fps.push(three);
  }
  mkdirSync(out, { recursive: true });
  writeFileSync(join(out, 'bench_web_frames.json'), JSON.stringify(doc, null, 2) + '\n');
} finally {
  server.close();
  removeProfiles();
}
