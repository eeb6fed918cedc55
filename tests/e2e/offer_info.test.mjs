// An offer explains itself to a finger on a phone (360 x 640 CSS px, touch):
// held on a hand button, it opens the info card with the piece's name and
// opens no preview; a short tap afterwards still picks the offer.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { closePhone, command, locate, openPhone, poll, shot, until } from './browser.mjs';

let session, url, page, problems, finger;

const state = () => command(page, 'state');
const shown = async (name) => Boolean((await state()).shown?.[name]);
const tapUi = async (name) => finger.tap(await locate(page, `ui ${name}`));
const textOf = async (name) => (await command(page, `inspect ${name}`)).Text.text;
const waitFor = (check, what, timeout) => poll(page, check, what, timeout);
const waitShown = (name, timeout) => waitFor(() => shown(name), `${name} is shown`, timeout);

before(async () => {
  session = await openPhone();
  ({ url, page, problems, finger } = session);
});

after(() => closePhone(session));

test('a run starts with the build panel open', async () => {
  await page.goto(url + '?seed=1');  // the same hand every time
  await until(page, () => window.tdStats?.scenes?.MainGame, null, { what: 'the game scene', timeout: 120000 });
  await waitShown('gameStartBtn', 30000);
  await page.waitForTimeout(1500);  // the fade-in from black
  await tapUi('gameStartBtn');
  await waitFor(async () => (await state()).GameManager.gameStart, 'the run has started');
  await page.waitForTimeout(1200);  // the start layout drops in
  await tapUi('buildCanvasBtn');
  await waitShown('buildCanvas');
  await waitShown('roadAndTurretBtns0');
  assert.equal(await shown('offerInfoCard'), false, 'the card waits for a long press');
});

test('a long press on an offer opens its info card, and a tap still picks it', async () => {
  const at = await locate(page, 'ui roadAndTurretBtns0');
  await finger.send('touchStart', [{ x: at.x, y: at.y, id: 1 }]);
  await page.waitForTimeout(600);
  await finger.send('touchEnd', []);
  await waitShown('offerInfoCard', 5000);
  const name = await textOf('offerInfoName');
  assert.ok(name.trim().length > 0, 'the card names the piece');
  assert.ok((await textOf('offerInfoCost')).trim().length > 0, 'the card says what the piece costs');
  assert.equal(await shown('fixRoadBtn'), false, 'a long press opens no preview');
  await shot(page, 'offer-info-long-press');

  await finger.tap(at);
  await waitFor(() => shown('fixRoadBtn'), 'the preview appears', 5000);
  assert.equal(await shown('offerInfoCard'), false, 'a tap closes the card');
  assert.deepEqual(problems, []);
});
