// The site's load on a phone's network, measured in headless Chromium: bytes transferred before
// the game's first frame and the time from asking for the page to that frame, over a link
// throttled to 9 Mb/s down with 150 ms round trips, with an empty cache each time; then once
// over slow 3G (400 kb/s, 2 s round trips), with when the loading bar first moved.
//
//   node bench-load.mjs SITE_DIR OUT_DIR [RUNS]     (make bench-web; writes OUT_DIR/bench_web_load.json)
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { launch, newProfile, removeProfiles } from './harness.mjs';
import { serveSite } from './serve.mjs';

const [site, out, runsArg = '5'] = process.argv.slice(2);
if (!site || !out) {
  console.error('usage: node bench-load.mjs SITE_DIR OUT_DIR [RUNS]');
  process.exit(2);
}
const fast = { downloadMbps: 9, uploadMbps: 9, rttMs: 150 };
const slow = { downloadMbps: 0.4, uploadMbps: 0.4, rttMs: 2000 };
const describe = (p) => `${p.downloadMbps} Mb/s, ${p.rttMs} ms round trip`;

async function once(url, profile) {
  const { context, page } = await launch(newProfile());
  try {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: profile.rttMs,
      downloadThroughput: (profile.downloadMbps * 1e6) / 8, uploadThroughput: (profile.uploadMbps * 1e6) / 8,
    });
    // Bytes on the wire (headers and encoded bodies) of every response done before the frame.
    let bytes = 0;
    let counting = true;
    cdp.on('Network.loadingFinished', (e) => { if (counting) bytes += e.encodedDataLength; });
    const started = Date.now();
    // When the bar first shows any progress, by the page's clock.
    await page.addInitScript(() => {
      const watch = () => {
        const fill = document.getElementById('fill');
        if (!fill) return requestAnimationFrame(watch);
        new MutationObserver(() => {
          if (document.body && !document.body.dataset.barMoved && parseFloat(fill.style.width) > 0) document.body.dataset.barMoved = String(performance.now());
        }).observe(fill, { attributes: true });
      };
      watch();
    });
    await page.goto(url, { waitUntil: 'commit' });
    // Over slow 3G the page's body may not have arrived yet when polling starts.
    await page.waitForFunction(() => document.body?.dataset.firstFrame || document.body?.dataset.state === 'failed',
      null, { timeout: 120_000, polling: 20 });
    const wall = Date.now() - started;
    counting = false;
    // The page's own clock from its navigation start, when it has one.
    const firstFrame = await page.evaluate(() => Number(document.body?.dataset.firstFrame) || null);
    const barMoved = await page.evaluate(() => Number(document.body?.dataset.barMoved) || null);
    if (await page.evaluate(() => document.body.dataset.state === 'failed')) throw new Error('the game failed to start');
    return { bytes, first_frame_ms: firstFrame ?? wall, wall_ms: wall, bar_moved_ms: barMoved };
  } finally {
    await context.close();
  }
}

const { server, url } = await serveSite(site);
try {
  const runs = [];
  for (let i = 0; i < Number(runsArg); ++i) {
    const r = await once(url, fast);
    console.log(`load ${i + 1}: ${(r.bytes / 1000).toFixed(0)} KB before the first frame, first frame at ${r.first_frame_ms.toFixed(0)} ms`);
    runs.push(r);
  }
  const s = await once(url, slow);
  console.log(`slow 3G: first frame at ${s.first_frame_ms.toFixed(0)} ms, the bar moved at ${s.bar_moved_ms?.toFixed(0)} ms`);
  mkdirSync(out, { recursive: true });
  writeFileSync(join(out, 'bench_web_load.json'), JSON.stringify({
    profile: describe(fast), runs, slow: { profile: describe(slow), runs: [s] },
  }, null, 2) + '\n');
} finally {
  server.close();
  removeProfiles();
}
