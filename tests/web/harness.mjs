// What the browser suites share: the system's Chromium on a phone's touch screen, a profile of
// its own per launch, the game's page and its trace.
import { after, before } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';

import { serveSite } from './serve.mjs';

export const site = resolve(process.env.SKYVANE_SITE || 'build-web/site');
export const portrait = { width: 390, height: 844 };
export const landscape = { width: 844, height: 390 };

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

// A closed network: no background traffic, no first-run or update checks. WebGL 2 on the CPU.
export const chromiumArgs = [
  '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
];

const profiles = [];
export function newProfile() {
  const dir = mkdtempSync(join(tmpdir(), 'skyvane-profile-'));
  profiles.push(dir);
  return dir;
}
export function removeProfiles() {
  for (const p of profiles.splice(0)) rmSync(p, { recursive: true, force: true });
}

// Gameplay runs at one device pixel per CSS pixel unless asked: software WebGL keeps more
// frames a second so.
// `reducedMotion: 'reduce'` is a browser whose player asked the system for less motion.
export async function launch(profile, { viewport = portrait, deviceScaleFactor = 1, reducedMotion = 'no-preference' } = {}) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), headless: true, args: chromiumArgs,
    viewport, deviceScaleFactor, isMobile: true, hasTouch: true, reducedMotion,
  });
  const page = context.pages()[0] || (await context.newPage());
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push(`pageerror: ${e.message}`));
  return { context, page, log };
}

export function gameUrl(baseUrl, args) {
  return args.length ? `${baseUrl}?args=${args.join(',')}` : baseUrl;
}

// Until the page's game runs (or says it failed to), then that it runs.
export async function waitRunning(page, timeout = 120_000) {
  await page.waitForFunction(() => ['running', 'failed'].includes(document.body.dataset.state), null, { timeout });
  assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
}

export async function open(page, baseUrl, args) {
  await page.goto(gameUrl(baseUrl, args));
  await waitRunning(page);
}

// The trace's frames so far, read from the module's file system.
export async function traceFrames(page, path = '/trace.jsonl') {
  const text = await page.evaluate((p) => {
    try { return Module.FS.readFile(p, { encoding: 'utf8' }); } catch { return ''; }
  }, path);
  return text.split('\n').filter((l) => l.endsWith('}')).map((l) => JSON.parse(l));
}

export async function waitForTrace(page, done, what, timeout = 120_000) {
  const end = Date.now() + timeout;
  for (;;) {
    const frames = await traceFrames(page);
    const hit = done(frames);
    if (hit) return { frames, hit };
    if (Date.now() > end) assert.fail(`timed out waiting for ${what} (trace has ${frames.length} frames)`);
    await page.waitForTimeout(100);
  }
}

// A finger on the button the trace shows for `handler`, at the centre of its drawn rectangle
// (the page's pixels are the canvas's at a pixel ratio of 1), once it has been drawn whole in two
// frames (a screen's entrance grows its buttons in from nothing); the frames up to the tap.
export async function tapButton(page, handler, timeout = 120_000) {
  const find = (frame) => frame?.buttons?.find((b) => b.handler === handler);
  const shown = await waitForTrace(page, (f) => {
    const now = find(f.at(-1));
    const before = find(f.at(-2));
    const drawn = (b) => b && b.rect[2] > 0 && b.rect[3] > 0;
    return drawn(now) && drawn(before) && now;
  }, `the button ${handler}`, timeout);
  const [x, y, w, h] = shown.hit.rect;
  await page.touchscreen.tap(x + w / 2, y + h / 2);
  return shown.frames;
}

// Console lines arrive on their own time: poll for them, bounded.
export async function until(done, what, log, timeout = 15_000) {
  const end = Date.now() + timeout;
  while (!(await done())) {
    if (Date.now() > end) assert.fail(`timed out waiting for ${what}:\n${log.join('\n')}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// What a phone does when the player switches apps: the page turns hidden (or back) and says so.
export async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Until `fn` (run in the page, async allowed) returns something truthy, which it returns.
export async function pollPage(page, fn, arg, what, timeout = 60_000) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await page.evaluate(fn, arg);
    if (value) return value;
    if (Date.now() > end) assert.fail(`timed out waiting for ${what}`);
    await page.waitForTimeout(200);
  }
}

// The built site on a server of the suite's own for its tests (served.url once they run); the
// suite's browser profiles go with it at the end.
// The page's animation frames a second over `ms`: the game draws one in each, so a slow frame
// delays the next.
export function pageFrameRate(page, ms) {
  return page.evaluate((ms) => new Promise((done) => {
    let frames = 0;
    let start = 0;
    const tick = (t) => {
      if (!start) start = t;
      else ++frames;
      if (t - start >= ms) done((frames * 1000) / (t - start));
      else requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  }), ms);
}

export function servedSite() {
  const served = { url: '' };
  let server;
  before(async () => {
    ({ server, url: served.url } = await serveSite(site));
  });
  after(() => {
    server?.close();
    removeProfiles();
  });
  return served;
}
