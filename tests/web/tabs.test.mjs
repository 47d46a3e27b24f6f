// Two tabs of one browser profile share the save. One writes it; the other says the game is open
// in another tab, saves nothing, follows what the first saves, and takes over when it closes with
// the gold of both. A tab never writes values older than the save's. With the Web Locks API and
// with the lease item that stands in where a browser lacks it.
// Run by tests/web/run-browser-test SITE_DIR; CHROMIUM names the browser (default: chromium on PATH).
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { launch, newProfile, open, servedSite, traceFrames } from './harness.mjs';

const key = '/libsdl/Quarnel/Skyvane/progress.db';
const otherTab = 'The game is open in another tab. Progress made here is not saved while it is open.';
const args = ['--scene', 'MainMenu', '--trace', '/trace.jsonl'];

const served = servedSite();

// A browser without the Web Locks API (older Safari, some web views).
function withoutWebLocks() {
  Object.defineProperty(Navigator.prototype, 'locks', { configurable: true, get: () => undefined });
}

async function lastFrame(page, done, what, timeout = 90_000) {
  const end = Date.now() + timeout;
  for (;;) {
    const frame = (await traceFrames(page)).at(-1);
    if (frame && done(frame)) return frame;
    if (Date.now() > end) assert.fail(`timed out waiting for ${what}: ${JSON.stringify(frame)?.slice(0, 600)}`);
    await page.waitForTimeout(100);
  }
}

// A finger on the button's drawn place once it has come to rest, until the screen answers.
async function press(page, handler, answered = (f) => !f.buttons.some((b) => b.handler === handler)) {
  const rectOf = (f) => f.buttons.find((b) => b.handler === handler)?.rect;
  for (let attempt = 0; attempt < 5; ++attempt) {
    let rect = rectOf(await lastFrame(page, rectOf, handler));
    for (;;) {
      await page.waitForTimeout(300);
      const now = rectOf(await lastFrame(page, rectOf, handler));
      if (JSON.stringify(now) === JSON.stringify(rect)) break;
      rect = now;
    }
    const [x, y, w, h] = rect;
    await page.touchscreen.tap(x + w / 2, y + h / 2);
    try {
      return await lastFrame(page, answered, `${handler} answered`, 5_000);
    } catch {
      // pressed during a screen's entrance: again
    }
  }
  assert.fail(`${handler} never answered`);
}

// A rewarded video on the free-coins screen pays 100 gold and saves at once; back on the menu.
async function watchVideo(page) {
  const before = (await lastFrame(page, (f) => Number.isInteger(f.bank), 'the bank')).bank;
  await press(page, 'MainMenuUI.Btn_Bikes');
  await press(page, 'BikesUI.BtnAddCoin');
  await press(page, 'FreeCoinUI.Btn_WatchVideo');
  await lastFrame(page, (f) => f.bank === before + 100, 'the video paid');
  await press(page, 'FreeCoinUI.Btn_Back');
  await press(page, 'BikesUI.Btn_Back');
  return before + 100;
}

const saved = (page) => page.evaluate((k) => localStorage.getItem(k), key);
const savedInt = async (page, name) => {
  const m = new RegExp(`\\ni ${name} (-?\\d+)\\n`).exec((await saved(page)) || '');
  return m ? Number(m[1]) : undefined;
};

// The profile's save before any game page opens, written from a page of the same site.
async function seed(context, item) {
  const page = await context.newPage();
  await page.goto(`${served.url}manifest.webmanifest`);
  await page.evaluate(([k, v]) => localStorage.setItem(k, v), [key, item]);
  return page;
}

async function openTab(context, log, tab) {
  const page = await context.newPage();
  page.on('console', (m) => log.push(`${tab}: ${m.text()}`));
  page.on('pageerror', (e) => log.push(`${tab}: pageerror: ${e.message}`));
  await open(page, served.url, args);
  return page;
}

for (const [name, init] of [['Web Locks', null], ['no Web Locks', withoutWebLocks]]) {
  test(`with ${name}: the second tab saves nothing, says so, and takes over with both tabs' gold`, async () => {
    const { context } = await launch(newProfile());
    const log = [];
    try {
      if (init) await context.addInitScript(init);
      const site = await seed(context, 'skyvane-store 1\ni Gold 500\ni MuteMusic 0\n');
      const a = await openTab(context, log, 'A');
      await lastFrame(a, (f) => f.bank === 500 && f.buttons.length > 0, 'tab A on the menu');
      const b = await openTab(context, log, 'B');
      await lastFrame(b, (f) => f.bank === 500 && f.buttons.length > 0, 'tab B on the menu');

      // A banks; B presses mute, which today wrote B's whole save over A's gold.
      assert.equal(await watchVideo(a), 600);
      assert.equal(await savedInt(site, 'Gold'), 600);
      await press(b, 'MainMenuUI.BtnMute', () => true);
      await b.waitForTimeout(1000);
      assert.equal(await savedInt(site, 'Gold'), 600, 'A\'s gold survives B\'s save');
      assert.equal(await savedInt(site, 'MuteMusic'), 0, 'B wrote nothing');
      // B shows what A saved, and says why its own progress is not saved.
      let frame = await lastFrame(b, (f) => f.bank === 600, 'B showing A\'s gold', 15_000);
      assert.equal(frame.notice, otherTab);
      assert.equal((await lastFrame(a, (f) => f.bank === 600, 'A')).notice, null);

      // B's own video waits in memory, on top of what A saved.
      assert.equal(await watchVideo(b), 700);
      assert.equal(await savedInt(site, 'Gold'), 600);

      // A closes: B writes from now on, both tabs' gold and B's mute switch in the save.
      await a.close();
      frame = await lastFrame(b, (f) => f.notice === null, 'B taking over', 20_000);
      assert.equal(frame.bank, 700);
      assert.equal(await savedInt(site, 'Gold'), 700);
      assert.equal(await savedInt(site, 'MuteMusic'), 1);
      // And saves as the only tab does.
      await press(b, 'MainMenuUI.BtnMute', () => true);
      await b.waitForTimeout(1000);
      assert.equal(await savedInt(site, 'MuteMusic'), 0);
      // Said once, by B alone.
      assert.deepEqual(log.filter((l) => l.includes('open in another tab')).map((l) => l.slice(0, 2)), ['B:']);
      assert.ok(!log.some((l) => /pageerror/.test(l)), log.join('\n'));
    } catch (e) {
      e.message += '\n' + log.filter((l) => /storage/.test(l)).join('\n');
      throw e;
    } finally {
      await context.close();
    }
  });
}

test('a tab reads the save again when it comes into view or another writes it, and never writes older values', async () => {
  const { context } = await launch(newProfile());
  const log = [];
  try {
    const site = await seed(context, 'skyvane-store 1\ni Gold 500\ni MuteMusic 0\n');
    const a = await openTab(context, log, 'A');
    await lastFrame(a, (f) => f.bank === 500 && f.buttons.length > 0, 'the menu');
    // Another writer of the save (an older build in another tab): the storage event.
    await site.evaluate((k) => localStorage.setItem(k, 'skyvane-store 1\ni Gold 900\ni MuteMusic 0\n'), key);
    await lastFrame(a, (f) => f.bank === 900, 'the gold another tab saved', 15_000);
    // Written from the tab itself, behind the game's back: no event, but looking at it again.
    await a.evaluate((k) => {
      localStorage.setItem(k, 'skyvane-store 1\ni Gold 950\ni MuteMusic 0\n');
      document.dispatchEvent(new Event('visibilitychange'));
    }, key);
    await lastFrame(a, (f) => f.bank === 950, 'the gold read again on coming back', 15_000);
    // A write read behind it at once still lands under its own.
    await a.evaluate((k) => localStorage.setItem(k, 'skyvane-store 1\ni Gold 990\ni MuteMusic 0\n'), key);
    await press(a, 'MainMenuUI.BtnMute', () => true);
    await a.waitForTimeout(1000);
    assert.equal(await savedInt(site, 'Gold'), 990);
    assert.equal(await savedInt(site, 'MuteMusic'), 1);
    await lastFrame(a, (f) => f.bank === 990, 'the gold shown after the save');
  } finally {
    await context.close();
  }
});
