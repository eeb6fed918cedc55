// Every screen a player meets, on a phone (360 x 640 CSS px, touch), saved as
// artifacts/screens/NN-name.png: the title and its panels, each guide page,
// the shop, the load screen, and a run with its panels from the first build
// to the clear and the fail. The game's commands bring each state about
// quickly; each screen is checked to show what its name says, with no page
// error on the way.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { artifacts, closePhone, command, locate, openPhone, placePiece, poll, until } from './browser.mjs';

let session, url, page, problems, finger;
const screensDir = join(artifacts, 'screens');
let shots = 0;

const state = () => command(page, 'state');
const shownIn = (s, name) => Boolean(s.shown?.[name]);
const shown = async (name) => shownIn(await state(), name);
const waitFor = (check, what, timeout) => poll(page, check, what, timeout);
const waitShown = (name, timeout) => waitFor(() => shown(name), `${name} is shown`, timeout);
const run = async (...lines) => {
  for (const line of lines) await command(page, line);
};
const textOf = async (name) => (await command(page, `inspect ${name}`)).Text.text;
const spriteOf = async (name) => (await command(page, `inspect ${name}`)).Image.sprite;

// Saves the next numbered screen once every object of `showing` is shown,
// and checks nothing went wrong on the page so far.
async function screen(name, showing, settle = 400) {
  for (const n of showing) await waitShown(n, 20000);
  await page.waitForTimeout(settle);
  const s = await state();
  for (const n of showing) assert.ok(shownIn(s, n), `${name}: ${n} is still shown`);
  const file = join(screensDir, `${String(++shots).padStart(2, '0')}-${name}.png`);
  await page.screenshot({ path: file });
  assert.deepEqual(problems, [], `${name}: no page errors`);
  return s;
}

// Back to the title with a fresh scene, as the menu buttons leave it.
async function title() {
  await waitShown('gameStartBtn', 30000);
  await page.waitForTimeout(1500);  // the fade-in from black
}

before(async () => {
  mkdirSync(screensDir, { recursive: true });
  session = await openPhone();
  ({ url, page, problems, finger } = session);
});

after(() => closePhone(session));

test('the title and its panels', async () => {
  await page.goto(url + '?seed=1');  // the same hands every time
  await until(page, () => window.tdStats?.scenes?.MainGame, null, { what: 'the game scene', timeout: 120000 });
  // A player past the guided first run, with gems to spend.
  await run('store set TutorialDone 1', 'store set GEM 100000', 'scene MainGame');
  await title();
  await screen('title', ['gameStartBtn', 'shopBtn', 'guideBtn']);

  await run('press lodBtn');
  await screen('level-select', ['lodChangePanel', 'lodBtns0', 'lodBtns2']);
  await run('press lodExitBtn');

  await run('press optionBtn');
  await screen('options', ['optionPanel', 'moveSpeedPlusBtn', 'hapticsActiveBtn']);
  await run('press optionExitBtn');
});

test('every guide page with its pictures', async () => {
  await run('press guideBtn');
  const pages = Number((await textOf('totalImgText')).replace(/\D/g, ''));
  assert.ok(pages >= 6, `the guide has its pages (${pages})`);
  for (let i = 0; i < pages; i++) {
    await screen(`guide-${i + 1}`, ['guidePanel', `guideImgs${i}`, `guidePicture${i}_0`, `guideText${i}`]);
    assert.equal(await textOf('curImgText'), String(i + 1));
    assert.ok((await spriteOf(`guidePicture${i}_0`)).length > 0, `page ${i + 1} pictures something`);
    const s = await state();
    for (let j = 0; j < pages; j++) if (j !== i) assert.ok(!shownIn(s, `guideImgs${j}`), `only page ${i + 1} is shown`);
    await run('press nextPageBtn');
  }
  await run('press guideExitBtn');
});

test('upgrades, achievements, the shop and the load screen', async () => {
  await run('press upgStatsBtn');
  await screen('upgrades', ['upgStatsPanel', 'upgStatsExitBtn']);
  await run('press upgStatsExitBtn');

  await run('press achievementsBtn');
  await screen('achievements', ['achievementsPanel', 'achievementsExitBtn']);
  await run('press achievementsExitBtn');

  // Shop index 24, the level-2 market, is the second button of page two; the
  // run below places one of its pieces.
  await run('press shopBtn');
  await screen('shop', ['shopPanel', 'shopBtns0']);
  // An opened page sets itself up in its first frame, before the next press.
  await run('press shopRightBtn', 'frames 1');
  await waitShown('shopBtns5');
  await run('press shopBtns5');
  await screen('shop-confirm', ['shopConfirmPanel', 'buyBtn', 'cancelBtn']);
  await run('press buyBtn');
  await waitFor(async () => (await command(page, 'store get TypeActive24')).value === 1, 'the set is bought');
  await run('press shopExitBtn');

  await run('press loadBtn');
  await screen('load-screen', ['newLoadCanvas', 'loadBtns0', 'loadExitBtn']);
  assert.equal(await textOf('roundTexts0'), 'No File.');
  await run('press loadExitBtn');
});

// The market set's piece that, dragged from the board's centre to cell (51, 51),
// stands the market on that cell; the free arrow tower of Easy stands on (49, 51).
const PIECE = 101;
const MARKET = { x: 51, z: 51 };
const TOWER = { x: 49, z: 51 };

test('a run: the HUD, the build panel, an offer, its preview', async () => {
  await run('press gameStartBtn');
  await waitFor(async () => (await state()).GameManager.gameStart, 'the run has started');
  await page.waitForTimeout(1500);  // the start layout drops in
  await screen('run-hud', ['mainCanvas', 'startWaveBtn', 'goldText', 'buildCanvasBtn']);

  await run('press buildCanvasBtn');
  await screen('build-panel', ['buildCanvas', 'roadAndTurretBtns0', 'rerollBtn']);

  const at = await locate(page, 'ui roadAndTurretBtns0');
  await finger.send('touchStart', [{ x: at.x, y: at.y, id: 1 }]);
  await page.waitForTimeout(600);
  await finger.send('touchEnd', []);
  await screen('offer-card', ['offerInfoCard', 'offerInfoName']);
  assert.ok((await textOf('offerInfoName')).trim().length > 0, 'the card names the offer');

  await finger.tap(at);
  await screen('preview', ['moveCanvas', 'fixRoadBtn']);
  assert.ok(!(await shown('offerInfoCard')), 'the tap closed the card');
  await run('press cancelPreRoadBtn');
  await waitShown('buildCanvas');
});

test('a run: the turret, building, enemy and upgrade panels', async () => {
  // Reroll the hand until it offers the market piece, then place it.
  await placePiece(page, PIECE, MARKET, (s) => s.GameManager.lv2BlackMarket === 1, 'the market stands');

  await finger.tap(await locate(page, `cell ${TOWER.x} ${TOWER.z}`));
  const t = await screen('turret-panel', ['turretCanvas']);
  assert.match(t.GameManager.selectedObject, /^Turret/);

  await finger.tap(await locate(page, `cell ${MARKET.x} ${MARKET.z}`));
  const b = await screen('building-panel', ['buildingCanvas', 'marketText']);
  assert.equal(b.GameManager.selectedObject, 'BlackMarket2');
  await waitFor(async () => !(await shown('buildingCanvas')), 'the building panel closes by itself', 10000);

  await run('press enemyCanvasBtn');
  await screen('enemy-panel', ['enemyCanvas']);
  await run('press enemyCanvasBtn');
  await waitFor(async () => !(await shown('enemyCanvas')), 'the enemy panel closes');

  await run('press upgradeCanvasBtn');
  await screen('upgrade-panel', ['upgradeCanvas', 'groupImg0']);
  await run('press upgradeCanvasBtn');
  await waitFor(async () => !(await shown('upgradeCanvas')), 'the upgrade panel closes');
});

test('a run: pause, save, and the saved slot on the load screen', async () => {
  await run('press pauseBtn');
  await screen('pause', ['pauseCanvas', 'resumeBtn', 'saveBtn']);
  await run('press saveBtn');
  await waitFor(async () => (await command(page, 'store get HaveSaveFile0')).value === 1, 'the run is saved');
  await run('press pauseMenuBtn');
  await title();

  await run('press loadBtn');
  await screen('save-slots', ['newLoadCanvas', 'loadBtns0']);
  assert.notEqual(await textOf('roundTexts0'), 'No File.');
  await run('press loadBtns0');
  await waitFor(async () => (await state()).GameManager.gameStart, 'the saved run resumes', 60000);
  await waitShown('startWaveBtn', 30000);
});

// Plays one wave to its end, the game's clock run by the commands.
async function playWave() {
  await run('press startWaveBtn');
  await waitFor(async () => (await state()).GameManager.waveIsStart, 'the wave starts', 5000);
  for (let i = 0; i < 10 && (await state()).GameManager.waveIsStart; i++) await run('step 10');
  assert.equal((await state()).GameManager.waveIsStart, false, 'the wave ends');
}

test('a run: the black market and the clear', async () => {
  await run('set GameManager health 1000');
  for (let w = 0; w < 6 && !(await shown('blackMarketCanvas')); w++) await playWave();
  await screen('black-market', ['blackMarketCanvas', 'blackMarketDoneBtn']);
  await run('press blackMarketDoneBtn');
  await waitFor(async () => !(await shown('blackMarketCanvas')), 'the market closes');

  // The next wave is the last one.
  const wave = (await state()).WaveSpawner.currentWave;
  await run(`set WaveSpawner finalWave ${wave + 1}`);
  await run('press startWaveBtn');
  for (let i = 0; i < 10 && !(await shown('clearCanvas')); i++) await run('step 10');
  const s = await screen('clear-panel', ['clearCanvas', 'clearMenuBtn'], 1500);
  assert.equal(s.GameManager.gameOver, true);
  await run('press clearMenuBtn');
  await title();
});

test('a run: the fail', async () => {
  await run('press gameStartBtn');
  await waitFor(async () => (await state()).GameManager.gameStart, 'the run has started');
  await waitShown('startWaveBtn');
  // A late wave against the start layout leaks, and one leak is the end.
  await run('set GameManager health 1', 'set WaveSpawner currentWave 20', 'press startWaveBtn');
  for (let i = 0; i < 10 && !(await shown('failCanvas')); i++) await run('step 10');
  const s = await screen('fail-panel', ['failCanvas', 'failMenuBtn'], 1500);
  assert.equal(s.GameManager.gameFail, true);
});
