// The saved progress in a real browser when its storage fails: quota exceeded, storage switched
// off (a private window), an item that cannot be read, a damaged or foreign item, a write that
// throws. The game says so on the console and on screen, keeps the progress in memory, and never
// writes a save it did not load or a partial one over a good one.
// Run by tests/web/run-browser-test SITE_DIR; CHROMIUM names the browser (default: chromium on PATH).
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { launch as launchIn, newProfile, open, servedSite, traceFrames, until } from './harness.mjs';

const key = '/libsdl/Quarnel/Skyvane/progress.db';
const goodItem = 'skyvane-store 1\ni Gold 500\ni MuteMusic 0\n';
const notices = {
  retrying: "Progress can't be saved right now. It is kept, and saved when it can be.",
  memoryOnly: "Progress can't be saved here. It lasts until the game closes.",
};

const served = servedSite();

// Before the page's own scripts: the save as it stands, and the storage fault to play.
function storageFault(cfg) {
  const realGet = Storage.prototype.getItem;
  const realSet = Storage.prototype.setItem;
  window.skyvaneItem = (k) => realGet.call(window.skyvaneRealStorage, k);
  window.skyvaneRealStorage = window.localStorage;
  if (cfg.item !== undefined && !sessionStorage.getItem('skyvane-seeded')) {
    realSet.call(localStorage, cfg.key, cfg.item);
    sessionStorage.setItem('skyvane-seeded', '1');
  }
  window.skyvaneWritesFail = !!cfg.write;
  if (cfg.write) {
    Storage.prototype.setItem = function (k, v) {
      if (k === cfg.key && window.skyvaneWritesFail) throw new DOMException('simulated', cfg.write);
      return realSet.call(this, k, v);
    };
  }
  if (cfg.read) {
    Storage.prototype.getItem = function (k) {
      if (k === cfg.key) throw new DOMException('simulated', cfg.read);
      return realGet.call(this, k);
    };
  }
  if (cfg.disabled) {
    Object.defineProperty(window, 'localStorage', {
      configurable: true,
      get() { throw new DOMException('The operation is insecure.', 'SecurityError'); },
    });
  }
}

async function launch(cfg) {
  const { context, page, log } = await launchIn(newProfile());
  await context.addInitScript(storageFault, { key, ...cfg });
  await open(page, served.url, ['--scene', 'MainMenu', '--trace', '/trace.jsonl']);
  return { context, page, log };
}

async function lastFrame(page, done, what, timeout = 120_000) {
  const end = Date.now() + timeout;
  for (;;) {
    const frame = (await traceFrames(page)).at(-1);
    if (frame && done(frame)) return frame;
    if (Date.now() > end) assert.fail(`timed out waiting for ${what}: ${JSON.stringify(frame)}`);
    await page.waitForTimeout(100);
  }
}

const lines = (log, fragment) => log.filter((l) => l.includes(fragment));

// The main menu's speaker button saves the progress (the mute flag) at once.
async function pressMute(page) {
  const frame = await lastFrame(page, (f) => f.buttons.some((b) => b.handler === 'MainMenuUI.BtnMute'), 'the mute button');
  const [x, y, w, h] = frame.buttons.find((b) => b.handler === 'MainMenuUI.BtnMute').rect;
  await page.touchscreen.tap(x + w / 2, y + h / 2);
}

for (const write of ['QuotaExceededError', 'UnknownError']) {
  test(`a save refused with ${write} keeps the good item, is said once and shown, and lands once storage takes it`, async () => {
    const { context, page, log } = await launch({ item: goodItem, write });
    try {
      await lastFrame(page, (f) => f.bank === 500, 'the saved gold');
      await pressMute(page);
      await until(() => lines(log, write).length > 0, 'the refused save on the console', log);
      await lastFrame(page, (f) => f.notice === notices.retrying, 'the notice on screen');
      await pressMute(page);
      await page.waitForTimeout(500);
      assert.equal(lines(log, write).length, 1, log.join('\n'));
      assert.match(lines(log, write)[0], /kept in memory/);
      assert.equal(await page.evaluate((k) => window.skyvaneItem(k), key), goodItem);

      await page.evaluate(() => { window.skyvaneWritesFail = false; });
      await pressMute(page);
      await until(() => lines(log, 'again; nothing was lost').length === 1, 'the save landing', log);
      await lastFrame(page, (f) => f.notice === null, 'the notice gone');
      const saved = await page.evaluate((k) => window.skyvaneItem(k), key);
      assert.match(saved, /^skyvane-store 1\n/);
      assert.match(saved, /\ni Gold 500\n/);
      assert.match(saved, /\ni MuteMusic 1\n/, 'three presses: muted');
    } finally {
      await context.close();
    }
  });
}

for (const [name, cfg, said] of [
  ['storage switched off', { item: goodItem, disabled: true }, 'no usable localStorage'],
  ['a save that cannot be read', { item: goodItem, read: 'SecurityError' }, 'cannot be read'],
]) {
  test(`with ${name} the game plays in memory, says so, and never writes the save`, async () => {
    const { context, page, log } = await launch(cfg);
    try {
      await until(() => lines(log, said).length === 1, 'the console line', log);
      await lastFrame(page, (f) => f.notice === notices.memoryOnly, 'the notice on screen');
      await pressMute(page);
      await page.waitForTimeout(500);
      assert.ok(!log.some((l) => /pageerror/.test(l)), log.join('\n'));
      assert.equal(await page.evaluate((k) => window.skyvaneItem(k), key), goodItem);
    } finally {
      await context.close();
    }
  });
}

for (const [name, item] of [['damaged', 'skyvane-store 1\ni Gold 5'], ['foreign', '{"Gold":5}']]) {
  test(`a ${name} item is kept aside and the game starts afresh`, async () => {
    const { context, page, log } = await launch({ item });
    try {
      await until(() => lines(log, 'damaged or not one of ours').length === 1, 'the console line', log);
      await lastFrame(page, (f) => f.bank === 0 && f.notice === null, 'a fresh start');
      assert.equal(await page.evaluate((k) => window.skyvaneItem(`${k}.corrupt-1`), key), item);
    } finally {
      await context.close();
    }
  });
}
