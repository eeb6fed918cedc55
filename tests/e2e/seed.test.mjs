// "?seed=N" in the address pins the random stream: two visits with the same
// seed draw the same first hand, another seed draws another.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { command, launch, phone, siteDir, until } from './browser.mjs';
import { serve } from './serve.mjs';

let server, url, browser;

before(async () => {
  ({ server, url } = await serve(siteDir));
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

// The turrets of the first hand of a run started on a fresh visit.
async function firstHand(seed) {
  const { context, page } = await phone(browser);
  try {
    await page.goto(`${url}?seed=${seed}`);
    await until(page, () => window.tdStats?.scenes?.MainGame, null, { what: 'the game scene', timeout: 120000 });
    await command(page, 'press gameStartBtn');
    await until(page, () => JSON.parse(window.td.command('state')).GameManager.gameStart, null,
                { what: 'the run has started' });
    return (await command(page, 'state')).BuildManager.handTurretNum;
  } finally {
    await context.close();
  }
}

test('the page seed decides the random stream', async () => {
  const first = await firstHand(3);
  assert.equal(first.length, 4);
  assert.deepEqual(await firstHand(3), first);
  assert.notDeepEqual(await firstHand(4), first);
});
