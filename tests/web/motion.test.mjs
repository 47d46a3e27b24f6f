// Reduced motion from the browser: a page whose browser reports prefers-reduced-motion starts
// the game with reduced motion on; one that does not starts with it off, as before.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { launch, newProfile, open, servedSite, waitForTrace } from './harness.mjs';

const served = servedSite();

for (const reducedMotion of ['reduce', 'no-preference']) {
  test(`a browser with prefers-reduced-motion: ${reducedMotion} starts the game so`, async () => {
    const { context, page } = await launch(newProfile(), { reducedMotion });
    try {
      await open(page, served.url, ['--scene', 'MainMenu', '--trace', '/trace.jsonl']);
      const { frames } = await waitForTrace(page, (f) => f.length >= 5, 'five frames');
      assert.equal(frames.at(-1).reducedMotion, reducedMotion === 'reduce');
    } finally {
      await context.close();
    }
  });
}
