// Away and back in a phone's browser: a run whose tab is hidden holds, behind a "tap to
// continue" prompt, until the first touch; a menu goes on by itself.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { launch, newProfile, open, portrait, setHidden, servedSite, until, waitForTrace } from './harness.mjs';

const served = servedSite();

const prompt = 'TAP TO CONTINUE';
const still = (a, b) => a.score === b.score && JSON.stringify(a.bike?.pos) === JSON.stringify(b.bike?.pos) && a.time === b.time;

test('a run hidden and shown again holds until a touch, then goes on from one frame later', async () => {
  const { context, page, log } = await launch(newProfile());
  try {
    await open(page, served.url, ['--scene', 'Stage1', '--seed', '7', '--invulnerable', '--verbose', '--trace', '/trace.jsonl']);
    const riding = await waitForTrace(page, (f) => f.filter((x) => x.state === 'Game').length >= 20, 'the ride');
    await setHidden(page, true);
    await until(() => log.some((l) => l.includes('the run holds until a touch')), 'the hold', log);
    // A hidden tab gets no frames; back in front, frames come again but the ride stays put.
    await page.waitForTimeout(500);
    await setHidden(page, false);
    const shownAt = (await waitForTrace(page, (f) => f.length, 'a frame')).frames.length;
    const held = await waitForTrace(page, (f) => f.length >= shownAt + 30 && f, '30 frames back');
    const since = held.frames.slice(riding.frames.length);
    const firstHeld = since.findIndex((x) => x.dt === 0);
    assert.ok(firstHeld >= 0, 'the run held');
    const holding = since.slice(firstHeld);
    assert.ok(holding.every((x) => still(x, holding[0]) && x.dt === 0),
      `nothing moves while held: ${JSON.stringify(holding.map((x) => [x.frame, x.score, x.bike?.pos, x.dt]))}`);
    assert.ok(holding.slice(1).every((x) => x.texts.includes(prompt)), 'the prompt shows');

    const cdp = await context.newCDPSession(page);
    const point = { x: Math.round(portrait.width * 0.5), y: Math.round(portrait.height * 0.5) };
    const tappedAt = (await waitForTrace(page, (f) => f.length, 'a frame')).frames.length;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const resumed = await waitForTrace(page, (f) => f.length >= tappedAt + 30 && f, 'the ride again');
    const after = resumed.frames.slice(tappedAt);
    const firstMoving = after.findIndex((x) => x.dt > 0);
    assert.ok(firstMoving >= 0, 'the ride goes on');
    // One nominal frame, in the whole 1/4096 s ticks a measured step is counted in, with the
    // remainder of the steps before carried: 68 or 69 ticks.
    assert.ok(Math.abs(after[firstMoving].dt - 1 / 60) < 1 / 4096, `the first frame back counts one frame: ${after[firstMoving].dt}`);
    assert.ok(after.slice(firstMoving).every((x) => !x.texts.includes(prompt)), 'the prompt is gone');
    assert.ok(resumed.frames.at(-1).score > holding[0].score, 'the score counts again');
    assert.equal(resumed.frames.at(-1).scene, 'Stage1', 'the tap pressed no button');
    assert.ok(resumed.frames.at(-1).state === 'Game', resumed.frames.at(-1).state);
  } finally {
    await context.close();
  }
});

test('a menu hidden and shown again goes on without a prompt', async () => {
  const { context, page, log } = await launch(newProfile());
  try {
    await open(page, served.url, ['--scene', 'StartMenu', '--verbose', '--trace', '/trace.jsonl']);
    await waitForTrace(page, (f) => f.length >= 10, 'the menu');
    await setHidden(page, true);
    await until(() => log.some((l) => l.includes('page hidden or closing: progress saved')), 'the save', log);
    await setHidden(page, false);
    const back = (await waitForTrace(page, (f) => f.length, 'a frame')).frames.length;
    const later = await waitForTrace(page, (f) => f.length >= back + 20 && f, '20 frames back');
    const frames = later.frames.slice(back);
    assert.ok(frames.every((x) => x.dt > 0 && !x.texts.includes(prompt)), 'the menu moves on');
    assert.ok(!log.some((l) => l.includes('the run holds')), log.join('\n'));
  } finally {
    await context.close();
  }
});
