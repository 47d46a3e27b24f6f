// A dense phone screen: the 3D view is drawn at fewer pixels than the screen, into a canvas of
// its own that the page stretches under the screens' (which stay at device pixels); turning the
// phone gives the view the new shape.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { landscape, launch, newProfile, open, servedSite, traceFrames, until, waitForTrace } from './harness.mjs';
import { decodePng, pictureVariety } from './png.mjs';

const served = servedSite();

// The last "the 3D view at WxH for a screen of WxH" line for a screen of `screen` pixels.
function viewFor(log, [sw, sh]) {
  let found = null;
  for (const l of log) {
    const m = /render: the 3D view at (\d+)x(\d+) for a screen of (\d+)x(\d+)/.exec(l);
    if (m && Number(m[3]) === sw && Number(m[4]) === sh) found = [Number(m[1]), Number(m[2])];
  }
  return found;
}

// Below the screen on both sides, never above the pixel cap, and the screen's shape.
async function assertScaledView(log, screen, name) {
  await until(() => viewFor(log, screen), `the 3D view size in ${name}`, log);
  const [w, h] = viewFor(log, screen);
  assert.ok(w < screen[0] && h < screen[1] && w * h <= 1280 * 720, `${name} view ${w}x${h} for ${screen}`);
  assert.ok(Math.abs(w / h - screen[0] / screen[1]) < 0.01, `${name} view ${w}x${h} keeps the screen's shape`);
}

// The 3D view's canvas holds the view's pixels and lies exactly under the screens' canvas.
async function assertViewCanvas(page, log, screen, name) {
  // The scale may still move: the canvas follows the last size logged.
  await until(() => page.evaluate(([w, h]) => {
    const v = document.getElementById('view');
    return v.width === w && v.height === h;
  }, viewFor(log, screen)), `${name}: the view's canvas at the view's size`, log);
  const [view, top] = await page.evaluate(() => [document.getElementById('view'), Module.canvas]
    .map((c) => { const r = c.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; }));
  assert.deepEqual(view, top, `${name}: the view's canvas covers the screens' canvas`);
}

async function assertDraws(page, name) {
  const variety = pictureVariety(decodePng(await page.screenshot({ scale: 'css' })));
  assert.ok(variety.colours > 50 && variety.offBackground > 0.2, `${name} looks blank: ${JSON.stringify(variety)}`);
}

test('at 3 device pixels per CSS pixel the 3D view is drawn smaller than the screen, and follows it on turning', async () => {
  const { context, page, log } = await launch(newProfile(), { deviceScaleFactor: 3 });
  try {
    await open(page, served.url, ['--scene', 'Stage1', '--seed', '7', '--invulnerable', '--verbose', '--trace', '/trace.jsonl']);
    await waitForTrace(page, (f) => f.filter((x) => x.state === 'Game').length >= 3, 'the run');
    const canvas = () => page.evaluate(() => [Module.canvas.width, Module.canvas.height]);

    const tall = await canvas();
    assert.deepEqual(tall, [390 * 3, 844 * 3]);
    await assertScaledView(log, tall, 'portrait');
    await assertViewCanvas(page, log, tall, 'portrait');
    await assertDraws(page, 'portrait at DPR 3');

    await page.setViewportSize(landscape);
    await page.waitForFunction(() => Module.canvas.width > Module.canvas.height, null, { timeout: 30_000 });
    const wide = await canvas();
    assert.deepEqual(wide, [844 * 3, 390 * 3]);
    await assertScaledView(log, wide, 'landscape');
    await assertViewCanvas(page, log, wide, 'landscape');
    const seen = (await traceFrames(page)).length;
    await waitForTrace(page, (f) => f.length >= seen + 3, 'frames after turning');
    await assertDraws(page, 'landscape at DPR 3');
    assert.ok(!log.some((l) => /^pageerror|\[error\]|GL error/.test(l)), log.join('\n'));
  } finally {
    await context.close();
  }
});
