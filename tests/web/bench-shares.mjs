// Where a page frame's time goes: frames a second of a run (as bench-frames.mjs plays it) with
// one part of the frame's GL work skipped at a time, by wrapping the WebGL calls before the game
// starts. Parts are told apart by the canvas a call draws into: the 3D view has its own (#view),
// the screens are SDL's (#canvas).
//   noscreens  the screens (every draw into the screens' canvas)
//   no3d       the 3D view (every draw into its canvas)
//   nodepth    the 3D view's canvas without a depth buffer: its cost, not a right picture
// Modes join with '+'; a list of them with ','.
//
//   node bench-shares.mjs SITE_DIR [MODES] [RUNS] [DPRS]   e.g. . none,noscreens,no3d 2 1,3
import { launch, newProfile, open, pageFrameRate, portrait, removeProfiles } from './harness.mjs';
import { serveSite } from './serve.mjs';

const [site, modesArg = 'none', runsArg = '1', dprsArg = '1,3'] = process.argv.slice(2);
if (!site) {
  console.error('usage: node bench-shares.mjs SITE_DIR [MODES] [RUNS] [DPRS]');
  process.exit(2);
}
const warmUpMs = 6000;
const measureMs = 6000;

// Runs in the page before its scripts.
function skip(mode) {
  const modes = new Set(mode.split('+'));
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, attrs) {
    if (type === 'webgl2' && this.id === 'view' && modes.has('nodepth')) attrs = { ...attrs, depth: false };
    return getContext.call(this, type, attrs);
  };
  const P = WebGL2RenderingContext.prototype;
  const skipped = (gl) => (gl.canvas.id === 'view' ? modes.has('no3d') : modes.has('noscreens'));
  for (const name of ['drawArrays', 'drawElements', 'drawElementsInstanced']) {
    const call = P[name];
    P[name] = function (...a) {
      return skipped(this) ? undefined : call.apply(this, a);
    };
  }
}

async function once(url, dpr, mode) {
  const { context, page } = await launch(newProfile(), { viewport: portrait, deviceScaleFactor: dpr });
  try {
    await context.addInitScript(skip, mode);
    await open(page, url, ['--scene', 'Stage1', '--seed', '7', '--invulnerable']);
    await page.waitForTimeout(warmUpMs);
    return await pageFrameRate(page, measureMs);
  } finally {
    await context.close();
  }
}

const { server, url } = await serveSite(site);
try {
  const dprs = dprsArg.split(',').map(Number);
  for (let i = 0; i < Number(runsArg); ++i) {
    for (const mode of modesArg.split(',')) {
      const fps = [];
      for (const dpr of dprs) fps.push(await once(url, dpr, mode));
      console.log(`${mode}: ${fps.map((f, k) => `${f.toFixed(1)} fps at DPR ${dprs[k]}`).join(', ')}`);
    }
  }
} finally {
  server.close();
  removeProfiles();
}
