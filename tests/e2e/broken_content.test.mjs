// Content that loads but cannot build the game scene stops the game: the page
// shows the file + JSON pointer message instead of a half-built game. The
// packaged content (td.data) is served with one value broken in place.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { launch, phone, shot, siteDir, until } from './browser.mjs';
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

// td.data with content/buildings.json's popup "moveSpeed" turned into a
// string of the same length, so the package's offsets still hold.
async function brokenPackage() {
  const data = await readFile(join(siteDir, 'td.data'));
  const popup = data.indexOf('"popup"');
  const at = data.indexOf('"moveSpeed": 1,', popup);
  assert.ok(popup >= 0 && at > popup, 'the popup of content/buildings.json is in td.data');
  const broken = Buffer.from(data);
  broken.write('"moveSpeed":"",', at);
  return broken;
}

test('a scene the content cannot build shows the message, not a half-built game', async () => {
  const body = await brokenPackage();
  const { context, page } = await phone(browser);
  try {
    await page.route('**/td.data', (route) => route.fulfill({ body, contentType: 'application/octet-stream' }));
    await page.goto(`${url}?seed=1`);
    const wanted = 'content/buildings.json: /popup/moveSpeed: expected a number, found ""';
    await until(page, (w) => document.getElementById('status')?.textContent === w, wanted,
                { what: 'the message on the page', timeout: 120000 });
    await shot(page, 'e2e-broken-content');
    assert.equal(await page.evaluate(() => document.getElementById('loading').classList.contains('done')), false);
    assert.equal(await page.evaluate(() => 'MainGame' in window.tdStats.scenes), false, 'the broken scene was drawn');
    const state = JSON.parse(await page.evaluate(() => window.td.command('state')));
    assert.equal(state.GameManager, undefined, 'a half-built game is left running');
  } finally {
    await context.close();
  }
});
