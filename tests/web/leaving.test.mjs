// Leaving and coming back in a browser: the phone's back button is the game's back key, store
// links open the store's web page, and quitting ends in a page that plays again.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { launch, newProfile, open, servedSite, waitForTrace, waitRunning } from './harness.mjs';

const served = servedSite();

const has = (frame, handler) => frame.buttons.some((b) => b.handler === handler);
const button = (frame, handler) => frame.buttons.find((b) => b.handler === handler);

async function tap(cdp, rect) {
  const point = { x: rect[0] + rect[2] / 2, y: rect[1] + rect[3] / 2 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function nextFrameWith(page, done, what) {
  const from = (await waitForTrace(page, (f) => f.length, 'a frame')).frames.length;
  return (await waitForTrace(page, (f) => f.slice(from).find(done), what)).hit;
}

test('the back button presses the back of the screen on top, as Escape does', async () => {
  const { context, page } = await launch(newProfile());
  try {
    await open(page, served.url, ['--scene', 'StartMenu', '--trace', '/trace.jsonl']);
    await waitForTrace(page, (f) => f.at(-1) && has(f.at(-1), 'StartUI.StartGame'), 'the start screen');
    // The start screen's back asks the rate question; the question's back closes it.
    await page.goBack();
    await nextFrameWith(page, (x) => has(x, 'RateQuestionUI.BtnClose'), 'the rate question');
    await page.goBack();
    const closed = await nextFrameWith(page, (x) => !has(x, 'RateQuestionUI.BtnClose'), 'the question closed');
    assert.ok(has(closed, 'StartUI.StartGame'), JSON.stringify(closed.buttons));
    // Still the game's page, however often back was pressed.
    assert.match(page.url(), /args=--scene,StartMenu/);
    await page.keyboard.press('Escape');
    await nextFrameWith(page, (x) => has(x, 'RateQuestionUI.BtnClose'), 'the rate question by Escape');
  } finally {
    await context.close();
  }
});

test('RATE opens the store web page; QUIT ends in a page that plays again', async () => {
  const { context, page, log } = await launch(newProfile());
  try {
    await page.addInitScript(() => {
      window.opened = [];
      window.open = (url) => { window.opened.push(url); return null; };
    });
    await open(page, served.url, ['--scene', 'StartMenu', '--trace', '/trace.jsonl']);
    await waitForTrace(page, (f) => f.at(-1) && has(f.at(-1), 'StartUI.StartGame'), 'the start screen');
    const cdp = await context.newCDPSession(page);
    await page.goBack();
    let question = await nextFrameWith(page, (x) => has(x, 'RateQuestionUI.BtnRate'), 'the rate question');
    await tap(cdp, button(question, 'RateQuestionUI.BtnRate').rect);
    await page.waitForFunction(() => window.opened.length > 0, null, { timeout: 30_000 });
    assert.deepEqual(await page.evaluate(() => window.opened),
      ['https://play.google.com/store/apps/details?id=com.quarnel.skyvane']);

    question = await nextFrameWith(page, (x) => has(x, 'RateQuestionUI.BtnExit'), 'QUIT on show');
    await tap(cdp, button(question, 'RateQuestionUI.BtnExit').rect);
    await page.waitForFunction(() => document.body.dataset.state === 'ended', null, { timeout: 30_000 });
    assert.ok(await page.isVisible('text=Thanks for riding'), 'the end page shows');
    assert.ok(!(await page.isVisible('#canvas')), 'no frozen canvas');
    // Back on the end page stays on it, with nothing to press behind it.
    await page.goBack();
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'ended');

    await page.goForward().catch(() => {});
    await page.tap('#again');
    await waitRunning(page);
    await waitForTrace(page, (f) => f.at(-1) && has(f.at(-1), 'StartUI.StartGame'), 'the start screen again');
    assert.ok(!log.some((l) => /^pageerror/.test(l)), log.join('\n'));
  } finally {
    await context.close();
  }
});
