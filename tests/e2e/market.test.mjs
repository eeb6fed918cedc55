// The building panel of a market on a phone: the level-2 market set is bought
// and one of its pieces placed through the game's commands, then a finger taps
// the market's cell and the panel shows its countdown.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { closePhone, command, locate, openPhone, placePiece, poll, shot, until } from './browser.mjs';

let session, url, page, finger;

const state = () => command(page, 'state');
const shown = async (name) => Boolean((await state()).shown?.[name]);
const waitFor = (check, what, timeout) => poll(page, check, what, timeout);
const run = async (...lines) => {
  for (const line of lines) await command(page, line);
};

// The market set's piece that, dragged from the board's centre to cell (51, 51),
// stands the market on that cell.
const PIECE = 101;
const CELL = { x: 51, z: 51 };

before(async () => {
  session = await openPhone();
  ({ url, page, finger } = session);
});

after(() => closePhone(session));

test('a tapped market shows its panel', async () => {
  await page.goto(url + '?seed=1');
  await until(page, () => window.tdStats?.scenes?.MainGame, null, { what: 'the game scene', timeout: 120000 });
  await run('store set GEM 100000', 'scene MainGame');
  await waitFor(() => shown('shopBtn'), 'the title screen is back');

  // Shop index 24, the level-2 market, is the second button of page two.
  // An opened panel sets itself up (Start) in its first frame, which must come
  // before the next press: a frame is stepped after each.
  await run('press shopBtn', 'frames 1');
  await waitFor(() => shown('shopBtns0'), 'the shop is open');
  await run('press shopRightBtn', 'frames 1');
  await waitFor(() => shown('shopBtns5'), 'page two is shown');
  await run('press shopBtns5', 'frames 1');
  await waitFor(() => shown('buyBtn'), 'the confirmation is open');
  await run('press buyBtn');
  await waitFor(async () => (await command(page, 'store get TypeActive24')).value === 1, 'the set is stored');
  await run('press shopExitBtn', 'press gameStartBtn');
  await waitFor(() => shown('startWaveBtn'), 'the run has started');

  // Reroll the hand until it offers the piece, then place it.
  await run('press buildCanvasBtn');
  await waitFor(() => shown('rerollBtn'), 'the build panel is open');
  await placePiece(page, PIECE, CELL, (s) => s.GameManager.lv2BlackMarket === 1, 'the level-2 market stands');
  await shot(page, 'e2e-market-1-placed');

  // A real tap on the market's cell selects it.
  await finger.tap(await locate(page, `cell ${CELL.x} ${CELL.z}`));
  await waitFor(() => shown('buildingCanvas'), 'the building panel is open', 5000);
  await page.waitForTimeout(300);
  await shot(page, 'e2e-market-2-panel');
  const s = await state();
  assert.equal(s.GameManager.selectedObject, 'BlackMarket2');
  const text = (await command(page, 'inspect marketText')).Text.text;
  assert.match(text, /Market Open/);
  assert.equal((await command(page, 'inspect card4thOpenText')).active, true);

  // It closes by itself after a few seconds.
  await waitFor(async () => !(await shown('buildingCanvas')), 'the building panel closes by itself', 10000);
});
