// The shop on a phone: with gems in the store, the first set is bought by
// touch, its button shows it bought, and the catalogue has grown.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { closePhone, command, locate, openPhone, poll, shot, until } from './browser.mjs';

let session, url, page, finger;

const state = () => command(page, 'state');
const tapUi = async (name) => finger.tap(await locate(page, `ui ${name}`));
const waitFor = (check, what, timeout) => poll(page, check, what, timeout);
const shown = async (name) => Boolean((await state()).shown?.[name]);

before(async () => {
  session = await openPhone();
  ({ url, page, finger } = session);
});

after(() => closePhone(session));

test('a set is bought by touch', async () => {
  await page.goto(url + '?seed=1');
  await until(page, () => window.tdStats?.scenes?.MainGame, null, { what: 'the game scene', timeout: 120000 });
  // Gems are read when the scene starts: store them, then start it again.
  await command(page, 'store set GEM 100000');
  await command(page, 'scene MainGame');
  await waitFor(() => shown('shopBtn'), 'the title screen is back');
  await page.waitForTimeout(1500);  // the fade-in
  const entries = (await state()).BuildManager.catalogueSize;

  await tapUi('shopBtn');
  await waitFor(() => shown('shopBtns0'), 'the shop is open');
  await page.waitForTimeout(500);  // the buttons pop in
  await shot(page, 'e2e-shop-1-page');
  await tapUi('shopBtns0');
  await waitFor(() => shown('buyBtn'), 'the confirmation is open');
  await shot(page, 'e2e-shop-2-confirm');
  await tapUi('buyBtn');
  await waitFor(async () => (await command(page, 'store get TypeActive19')).value === 1, 'the set is stored');
  await waitFor(async () => !(await shown('shopConfirmPanel')), 'the confirmation closes by itself', 10000);
  await shot(page, 'e2e-shop-3-bought');

  const s = await state();
  assert.equal(s.BuildManager.catalogueSize, entries + 5);
  assert.ok(s.GameManager.gem < 100000);
  assert.equal((await command(page, 'store get GEM')).value, s.GameManager.gem);
  assert.equal((await command(page, 'inspect shopBtns0')).Button.interactable, false);
});
