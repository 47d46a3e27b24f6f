// Shared runs: a lost run's SHARE link, opened in a fresh browser profile, plays the same run and
// changes nothing saved; a damaged link says so and the game opens as usual.
// Run by tests/web/run-browser-test SITE_DIR; CHROMIUM names the browser (default: chromium on PATH).
import { test } from 'node:test';
import assert from 'node:assert/strict';

import {
  launch as launchIn, newProfile, servedSite, tapButton, waitForTrace as waitForTraceIn, waitRunning,
} from './harness.mjs';

const served = servedSite();

// A profile of its own each time: a shared link must play in a browser that never saw the game.
const launch = () => launchIn(newProfile());

async function open(page, url) {
  await page.goto(url);
  await waitRunning(page);
}

// A run to its loss takes minutes of software WebGL.
const waitForTrace = (page, done, what) => waitForTraceIn(page, done, what, 240_000);

const lostAt = (frames) => frames.findIndex((f) => f.state === 'Lose') + 1;
// What makes a run the same run: its clock, its bike and its score, frame by frame.
const ride = (frames) => frames.map((f) => [f.frame, f.time, f.dt, f.state, f.bike?.pos, f.score, f.gold]);

test("a lost run's SHARE link plays the same run in a fresh profile and saves nothing there", async (t) => {
  let link;
  let original;
  {
    const { context, page, log } = await launch();
    try {
      await open(page, `${served.url}?args=--scene,Stage1,--seed,7,--trace,/trace.jsonl`);
      const lost = await waitForTrace(page, lostAt, 'the run to be lost');
      original = lost.frames.slice(0, lost.hit);
      const share = await waitForTrace(page, (f) => f.at(-1)?.buttons?.find((b) => b.handler === 'ReplayButtons.Share'),
        'the SHARE button');
      const [x, y, w, h] = share.hit.rect;
      await page.touchscreen.tap(x + w / 2, y + h / 2);
      await page.waitForFunction(() => location.hash.startsWith('#replay='), null, { timeout: 30_000 });
      link = await page.evaluate(() => location.href);
      // With no share sheet here the page copies the link, and the button says so.
      const sheet = await page.evaluate(() => !!navigator.share);
      t.diagnostic(sheet ? 'the page has a share sheet' : 'the page copied the link');
      if (!sheet) await waitForTrace(page, (f) => f.at(-1)?.texts?.includes('LINK COPIED'), 'LINK COPIED on the button');
      assert.ok(!log.some((l) => /^pageerror|\[error\]/.test(l)), log.join('\n'));
    } finally {
      await context.close();
    }
  }
  t.diagnostic(`run lost at frame ${original.length}; its link is ${link.length} characters`);
  const url = new URL(link);
  url.search = '?args=--trace,/trace.jsonl';

  const { context, page, log } = await launch();
  try {
    await open(page, url.href);
    const played = await waitForTrace(page, lostAt, 'the replay to reach the loss');
    assert.deepEqual(ride(played.frames.slice(0, played.hit)), ride(original));
    const race = await waitForTrace(page, (f) => f.at(-1)?.buttons?.find((b) => b.handler === 'ReplayButtons.Race'),
      'the offer to race the run as a ghost');
    assert.equal(race.frames.at(-1).bank, 0, 'the replayed loss banked nothing');
    const saved = await page.evaluate(() => Object.keys(localStorage).map((k) => localStorage.getItem(k)).join('\n'));
    assert.ok(!/Gold|HighScore|BestRun_/.test(saved), `nothing of the run was saved: ${saved.slice(0, 400)}`);
    // RACE GHOST by touch: the same stage again, a live run.
    const from = (await tapButton(page, 'ReplayButtons.Race')).length;
    await waitForTrace(page, (f) => f.length > from && f.at(-1).scene === 'Stage1' && f.at(-1).state === 'GoBehind',
      'the race to start');
    assert.ok(!log.some((l) => /^pageerror|\[error\]/.test(l)), log.join('\n'));
  } finally {
    await context.close();
  }
});

// Everything by touch: PLAY on the main menu starts a recorded run; WATCH REPLAY on its lose
// screen plays that run to the same end and banks nothing; its lose screen says REPLAY and
// SHARE there puts a run in the link.
test('a run begun by a touch on PLAY is recorded, and WATCH REPLAY by touch plays it and banks nothing', async (t) => {
  const { context, page, log } = await launch();
  try {
    await open(page, `${served.url}?args=--scene,MainMenu,--seed,7,--trace,/trace.jsonl`);
    const before = (await tapButton(page, 'MainMenuUI.Btn_Play')).length;
    const lost = await waitForTrace(page, (f) => {
      const i = f.findIndex((x, n) => n >= before && x.state === 'Lose');
      return i >= 0 && f[i + 2]?.buttons?.some((b) => b.handler === 'ReplayButtons.WatchReplay') && i + 1;
    }, 'the run to be lost and offer its replay');
    const start = lost.frames.findIndex((f, n) => n >= before && f.scene === 'Stage1');
    const original = lost.frames.slice(start, lost.hit);
    const bank = lost.frames[lost.hit + 1].bank;

    const from = (await tapButton(page, 'ReplayButtons.WatchReplay')).length;
    const played = await waitForTrace(page, (f) => {
      const s = f.findIndex((x, n) => n >= from && x.state !== 'Lose');
      const i = s < 0 ? -1 : f.findIndex((x, n) => n > s && x.state === 'Lose');
      return i >= 0 && f.length > i + 3 && [s, i + 1];
    }, 'the replay to reach the loss');
    const [s, end] = played.hit;
    // What makes it the same run: its clock, its steps, its bike and its score, frame by frame.
    const same = (frames) => frames.map((f) => [f.time, f.dt, f.state, f.bike?.pos, f.score, f.gold]);
    assert.deepEqual(same(played.frames.slice(s, end)), same(original));
    const shown = played.frames[end + 2];
    assert.ok(shown.texts.includes('REPLAY'), `its lose screen says it is a replay: ${shown.texts}`);
    assert.equal(shown.bank, bank, 'the replay banked nothing');
    t.diagnostic(`run of ${original.length} frames, score ${original.at(-1).score}, played again by touch`);

    await tapButton(page, 'ReplayButtons.Share');
    await page.waitForFunction(() => location.hash.startsWith('#replay='), null, { timeout: 30_000 });
    assert.ok(!log.some((l) => /^pageerror|\[error\]/.test(l)), log.join('\n'));
  } finally {
    await context.close();
  }
});

test('a damaged or hostile replay link says so, and the game opens as usual', async () => {
  const { context, page, log } = await launch();
  try {
    for (const fragment of ['#replay=not!base64', '#replay=U0tWUgF4nA', `#replay=${'A'.repeat(1_500_000)}`]) {
      await page.goto('about:blank'); // a fresh document each time, not a jump within the page
      await open(page, `${served.url}?args=--trace,/trace.jsonl${fragment}`);
      await page.waitForFunction(() => document.getElementById('notice')?.textContent.includes('cannot be played'), null,
        { timeout: 30_000 });
      await waitForTrace(page, (f) => f.at(-1)?.scene === 'Splash' || f.at(-1)?.scene === 'StartMenu', 'the usual start');
      assert.equal(await page.evaluate(() => location.hash), '', 'the link is dropped from the address');
    }
    assert.ok(!log.some((l) => /^pageerror/.test(l)), log.join('\n'));
  } finally {
    await context.close();
  }
});
