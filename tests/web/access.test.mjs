// The page without sight or touch: the shown screen's buttons are real HTML buttons a screen
// reader reads, named in the player's language in the order drawn; a keyboard alone rides a
// run and comes back; the page's language, zoom, description and the system's reduced motion.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { launch, newProfile, open, servedSite, traceFrames, until, waitForTrace } from './harness.mjs';

const served = servedSite();
const languages = join(dirname(fileURLToPath(import.meta.url)), '../../content/assets/Languages');

// The sheet's own texts (logical order, unshaped), by key. Shaping drops the zero-width
// non-joiner, which changes no letter a reader speaks.
function sheet(file) {
  const xml = readFileSync(join(languages, file), 'utf8');
  return Object.fromEntries([...xml.matchAll(/<entry name="([^"]+)">([^<]*)<\/entry>/g)]
    .map((m) => [m[1], m[2].replaceAll('\u200c', '')]));
}
const sheets = { EN: sheet('EN_Main.xml'), FA: sheet('rtl/FA_Main.xml') };

const mirrored = (page) => page.evaluate(() => [...document.querySelectorAll('#mirror button')].map((b) => b.textContent));
const focusedName = (page) => page.evaluate(() => (document.activeElement?.closest('#mirror') ? document.activeElement.textContent : null));

for (const [language, tag, dir] of [['EN', 'en', 'ltr'], ['FA', 'fa', 'rtl']]) {
  test(`in ${language} the main menu's buttons are named for a screen reader and a keyboard alone rides a run and comes back`, async () => {
    const { context, page, log } = await launch(newProfile());
    try {
      await open(page, served.url, ['--scene', 'MainMenu', '--language', language, '--trace', '/trace.jsonl']);
      const texts = sheets[language];
      await until(async () => (await mirrored(page)).includes(texts.PLAY), 'the mirrored buttons', log, 30_000);
      assert.deepEqual(await page.evaluate(() => [document.documentElement.lang, document.documentElement.dir]), [tag, dir]);
      // The accessible tree: every drawn button, by its caption, in the order drawn.
      for (const key of ['PLAY', 'BIKES', 'STAGES', 'EXIT', 'RATE', 'SOUND']) {
        assert.equal(await page.getByRole('button', { name: texts[key], exact: true }).count(), 1, `${key}: ${await mirrored(page)}`);
      }
      const names = await mirrored(page);
      assert.ok(names.indexOf(texts.PLAY) < names.indexOf(texts.BIKES), names.join(' | '));
      const frame = (await traceFrames(page)).at(-1);
      assert.equal(names.length, frame.buttons.length, 'one HTML button a drawn one');

      // Tab (the game's focus, which the page's follows) to PLAY, then Enter.
      for (let i = 0; i < names.length && (await focusedName(page)) !== texts.PLAY; ++i) {
        await page.keyboard.press('Tab');
        await page.waitForTimeout(150);
      }
      assert.equal(await focusedName(page), texts.PLAY);
      const ring = (await traceFrames(page)).at(-1).buttons.find((b) => b.focused);
      assert.equal(ring?.handler, 'MainMenuUI.Btn_Play', 'the game draws its focus on the same button');
      await page.keyboard.press('Enter');
      await waitForTrace(page, (frames) => frames.at(-1)?.screens.includes('InGameUI'), 'the run');
      // Escape pauses the run; its first button takes the focus, and Tab reaches its MENU.
      await page.waitForTimeout(500);
      await page.keyboard.press('Escape');
      await waitForTrace(page, (frames) => frames.at(-1)?.screens.includes('PauseUI'), 'the pause dialog');
      await until(async () => (await focusedName(page)) === texts.RESUME, 'RESUME focused', log);
      await page.keyboard.press('Tab');
      await until(async () => (await focusedName(page)) === texts.MENU, 'MENU focused', log);
      await page.keyboard.press('Enter');
      // Back on the menus the keyboard's focus carries on.
      await waitForTrace(page, (frames) => frames.at(-1)?.screens.includes('MainMenuUI'), 'the main menu again');
      await until(async () => (await focusedName(page)) !== null, 'a focused button on the menu', log);
    } finally {
      await context.close();
    }
  });
}

test('the page lets readers zoom, describes itself, and tells the game of reduced motion', async () => {
  const { context, page, log } = await launch(newProfile(), { reducedMotion: 'reduce' });
  try {
    await open(page, served.url, ['--scene', 'MainMenu', '--verbose', '--trace', '/trace.jsonl']);
    const head = await page.evaluate(() => ({
      viewport: document.querySelector('meta[name=viewport]').content,
      description: document.querySelector('meta[name=description]')?.content || '',
      touchAction: getComputedStyle(document.getElementById('canvas')).touchAction,
      canvasHidden: document.getElementById('canvas').getAttribute('aria-hidden'),
    }));
    assert.doesNotMatch(head.viewport, /user-scalable\s*=\s*no|maximum-scale/);
    assert.ok(head.description.length > 50, head.description);
    assert.equal(head.touchAction, 'none', 'touches on the canvas stay the game\'s when the page may zoom');
    assert.equal(head.canvasHidden, 'true');
    const { hit } = await waitForTrace(page, (frames) => frames.at(-1), 'a frame');
    assert.equal(hit.reducedMotion, true);
    await until(async () => log.some((l) => /reduced motion: on/.test(l)), 'the log line', log);
  } finally {
    await context.close();
  }
});
