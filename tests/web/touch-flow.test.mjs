// The menus as a thumb plays them in the browser: every step a touch on the button the trace
// shows, at the centre of its drawn rectangle, in English and in Persian.
// Run by tests/web/run-browser-test SITE_DIR; CHROMIUM names the browser (default: chromium on PATH).
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { launch, newProfile, open, servedSite, tapButton, waitForTrace } from './harness.mjs';

const served = servedSite();

// Each tap, then what the last frame must show once it has taken effect.
const steps = [
  ['StartUI.StartGame', (f) => f.screens.includes('LevelsUI')],
  ['LevelsUI.BtnBack', (f) => f.screens.includes('StartUI')],
  ['StartUI.StartGame', (f) => f.screens.includes('LevelsUI')],
  ['LevelsUI.BtnMainMenu', (f) => f.screens.includes('MainMenuUI')],
  ['MainMenuUI.Btn_Bikes', (f) => f.screens.includes('BikesUI')],
  ['BikesUI.BtnAddCoin', (f) => f.screens.includes('AddCoinUI')],
  ['FreeCoinUI.Btn_Back', (f) => f.screens.includes('BikesUI')],
  ['BikesUI.Btn_Back', (f) => f.screens.includes('MainMenuUI')],
  ['MainMenuUI.Btn_Stages', (f) => f.screens.includes('StagesUI')],
  ['StagesUI.BtnBack', (f) => f.screens.includes('MainMenuUI')],
  ['MainMenuUI.Btn_Play', (f) => f.scene === 'Stage1' && f.screens.includes('InGameUI')],
  ['InGameUI.BtnBack', (f) => f.scene === 'MainMenu' && f.screens.includes('MainMenuUI')],
];

for (const lang of ['EN', 'FA']) {
  test(`first start to a run and back, through the shops and free coins, by touch (${lang})`, async (t) => {
    const { context, page, log } = await launch(newProfile());
    try {
      await open(page, served.url, ['--language', lang, '--trace', '/trace.jsonl']);
      for (const [handler, shown] of steps) {
        const from = (await tapButton(page, handler)).length;
        await waitForTrace(page, (f) => f.length > from && shown(f.at(-1)), `what ${handler} opens`);
      }
      const last = (await waitForTrace(page, (f) => f.at(-1), 'a frame')).hit;
      assert.equal(last.lang, lang);
      t.diagnostic(`${steps.length} taps in ${lang}`);
      assert.ok(!log.some((l) => /^pageerror|\[error\]/.test(l)), log.join('\n'));
    } finally {
      await context.close();
    }
  });
}
