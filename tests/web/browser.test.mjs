// The browser build on a phone: headless Chromium with a touch screen, portrait and landscape.
// Run by tests/web/run-browser-test SITE_DIR; CHROMIUM names the browser (default: chromium on PATH).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { landscape, launch, newProfile, open as openAt, portrait, servedSite, setHidden, traceFrames, until, waitForTrace } from './harness.mjs';
import { decodePng, pictureVariety } from './png.mjs';

const artifacts = process.env.SKYVANE_WEB_ARTIFACTS || '';
const served = servedSite();

function gameUrl(args) {
  return `${served.url}?args=${args.join(',')}`;
}

const open = (page, args) => openAt(page, served.url, args);

async function assertDraws(page, name) {
  const shot = await page.screenshot();
  if (artifacts) writeFileSync(join(artifacts, `${name}.png`), shot);
  const png = decodePng(shot);
  const variety = pictureVariety(png);
  assert.ok(variety.colours > 50 && variety.offBackground > 0.2, `${name} looks blank: ${JSON.stringify(variety)}`);
}

// What the game itself reads from its saved progress: --print-store's lines in the console.
async function printedStore(page, log) {
  log.length = 0;
  await page.goto(gameUrl(['--print-store']));
  await page.waitForFunction(() => ['running', 'failed'].includes(document.body.dataset.state), null, { timeout: 120_000 });
  const end = Date.now() + 30_000;
  while (!log.some((l) => /^Gold=/.test(l)) && Date.now() < end) await page.waitForTimeout(100);
  return Object.fromEntries(log.filter((l) => /^[^\s=]+=/.test(l)).map((l) => l.split(/=(.*)/s).slice(0, 2)));
}

test('the page fills a phone screen and draws the run, in portrait and after turning to landscape', async () => {
  const { context, page, log } = await launch(newProfile(), { deviceScaleFactor: 2 });
  try {
    await open(page, ['--scene', 'Stage1', '--seed', '7', '--invulnerable', '--trace', '/trace.jsonl']);
    // Past the opening swing of the camera: the run itself, with its on-screen panels.
    await waitForTrace(page, (f) => f.filter((x) => x.state === 'Game').length >= 10, 'the run');
    const size = () => page.evaluate(() => [Module.canvas.width, Module.canvas.height, innerWidth, innerHeight, devicePixelRatio]);
    let [w, h, iw, ih, dpr] = await size();
    assert.deepEqual([w, h], [iw * dpr, ih * dpr], 'the canvas covers the portrait viewport at device resolution');
    await assertDraws(page, 'portrait');

    await page.setViewportSize(landscape);
    await page.waitForFunction(([lw, lh]) => Module.canvas.width === lw * devicePixelRatio && Module.canvas.height === lh * devicePixelRatio,
      [landscape.width, landscape.height], { timeout: 30_000 });
    const seen = (await traceFrames(page)).length;
    await waitForTrace(page, (f) => f.length >= seen + 5, 'frames after turning');
    await assertDraws(page, 'landscape');
    assert.ok(!log.some((l) => /^pageerror|\[error\]/.test(l)), log.join('\n'));
  } finally {
    await context.close();
  }
});

test('the progress is saved the moment the tab is hidden or the page closes', async () => {
  const { context, page, log } = await launch(newProfile());
  try {
    await open(page, ['--scene', 'Stage1', '--seed', '7', '--invulnerable', '--verbose', '--trace', '/trace.jsonl']);
    await waitForTrace(page, (f) => f.length >= 5, '5 frames');
    const saved = () => log.filter((l) => l.includes('page hidden or closing: progress saved')).length;
    // What a phone does when the player switches apps: the page turns hidden and gets no frame.
    await setHidden(page, true);
    await until(() => saved() === 1, 'the save on hiding', log);
    // Closing (here: leaving for another page) saves again, before the page is gone.
    await page.goto('about:blank');
    await until(() => saved() === 2, 'the save on closing', log);
  } finally {
    await context.close();
  }
});

test('a held touch on the right half of the screen steers the bike toward +x', async () => {
  const { context, page } = await launch(newProfile());
  try {
    await open(page, ['--scene', 'Stage1', '--seed', '7', '--invulnerable', '--trace', '/trace.jsonl']);
    // Steer once the run is under way and the bike is on the road.
    const start = await waitForTrace(page, (f) => f.length >= 30 && f.at(-1).state === 'Game' && f.at(-1).bike, 'the run');
    const cdp = await context.newCDPSession(page);
    const point = { x: Math.round(portrait.width * 0.8), y: Math.round(portrait.height * 0.6) };
    const pressedAt = start.frames.length;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    const held = await waitForTrace(page, (f) => f.length >= pressedAt + 30, '30 frames of holding');
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const before = start.frames.at(-1).bike.pos[0];
    const afterHold = held.frames.at(-1).bike.pos[0];
    assert.ok(afterHold > before + 0.5, `bike x went from ${before} to ${afterHold} while the right half was held`);
  } finally {
    await context.close();
  }
});

test('a lost run banks its gold, which a reload and a browser restart keep', async (t) => {
  const profile = newProfile();
  let { context, page, log } = await launch(profile);
  let expected;
  try {
    await open(page, ['--scene', 'Stage1', '--seed', '7', '--trace', '/trace.jsonl']);
    const lost = await waitForTrace(page, (f) => f.findIndex((x) => x.state === 'Lose') + 1, 'the run to be lost', 240_000);
    // A few frames on, the lose screen has banked the run.
    const settled = await waitForTrace(page, (f) => f.length >= lost.hit + 10 && f.at(-1), 'the lose screen');
    const { gold, score } = settled.hit;
    t.diagnostic(`run lost at frame ${lost.hit} with ${gold} gold and ${score} points`);
    assert.ok(Number.isInteger(gold) && score > 0, JSON.stringify(settled.hit));
    // Gold is what the run collected (a slow machine may collect none); the score always grows.
    expected = { Gold: String(gold), HighScore: String(score) };
    const store = await printedStore(page, log);
    assert.deepEqual({ Gold: store.Gold, HighScore: store.HighScore }, expected, 'after a reload');
  } finally {
    await context.close();
  }
  // The same profile in a new browser process.
  ({ context, page, log } = await launch(profile));
  try {
    const store = await printedStore(page, log);
    assert.deepEqual({ Gold: store.Gold, HighScore: store.HighScore }, expected, 'after a browser restart');
  } finally {
    await context.close();
  }
});
