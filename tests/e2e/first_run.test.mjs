// A first-time player on a phone (360 x 640 CSS px at pixel ratio 3, touch):
// the guided first run from launch to the end of the first wave, then the
// page hidden between waves, reloaded, and the saved run continued from the
// title with the same board and resources. Screenshots of every screen of
// the guide go to artifacts/.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { closePhone, command, locate, openPhone, poll, shot, until } from './browser.mjs';

let session, url, page, problems, finger;

const state = () => command(page, 'state');
const shown = async (name) => Boolean((await state()).shown?.[name]);
const tapUi = async (name) => finger.tap(await locate(page, `ui ${name}`));
const guideStep = async () => (await command(page, 'inspect FirstRunGuide')).FirstRunGuide.step;
const stored = async (key) => (await command(page, `store get ${key}`)).value;
const waitFor = (check, what, timeout) => poll(page, check, what, timeout);
const waitShown = (name, timeout) => waitFor(() => shown(name), `${name} is shown`, timeout);
const waitStep = (step, what) => waitFor(async () => (await guideStep()) === step, `the guide shows: ${what}`);
const titleReady = async () => {
  await until(page, () => window.tdStats?.scenes?.MainGame, null, { what: 'the game scene', timeout: 120000 });
  await waitShown('gameStartBtn', 30000);
  await page.waitForTimeout(1500);  // the fade-in from black
};
// What a resumed run must give back: resources, counters and every road.
const runSummary = (s) => ({
  gold: s.GameManager.gold, mineral: s.GameManager.mineral, gas: s.GameManager.gas, health: s.GameManager.health,
  canBuildCount: s.GameManager.canBuildCount, lodIndex: s.GameManager.lodIndex,
  roads: Object.keys(s.WaveSpawner).filter((k) => k.startsWith('wayPoints')).sort()
    .map((k) => s.WaveSpawner[k].map((p) => p.map((v) => Math.round(v * 100) / 100))),
});

before(async () => {
  session = await openPhone({ deviceScaleFactor: 3 });
  ({ url, page, problems, finger } = session);
});

after(() => closePhone(session));

test('a first launch has no Exit and no guide on the title', async () => {
  await page.goto(url + '?seed=1');
  await titleReady();
  assert.equal(await shown('exitBtn'), false, 'a browser tab cannot close itself');
  assert.equal(await shown('continueBtn'), false, 'nothing is saved yet');
  assert.equal(await shown('guideCoachMark'), false);
  await shot(page, 'guide-0-title');
});

test('the guide walks the first build phase on the player\'s own touches', async () => {
  await tapUi('gameStartBtn');
  await waitFor(async () => (await state()).GameManager.gameStart, 'the run has started');
  await waitStep(0, 'open the build panel');
  await page.waitForTimeout(1200);  // the start layout drops in
  await shot(page, 'guide-1-open-build');
  await page.waitForTimeout(1000);
  assert.equal(await guideStep(), 0, 'time alone moved the guide on');

  await tapUi('buildCanvasBtn');
  await waitStep(1, 'pick an offer');
  await shot(page, 'guide-2-pick-offer');

  // Cells beside the start layout's road ends, where a piece may fit.
  const candidates = [[50, 54], [50, 55], [51, 52], [49, 52], [51, 51], [49, 53], [51, 53], [48, 52], [52, 52],
                      [51, 50], [49, 50], [49, 54], [51, 54]];
  let fits = false;
  for (let attempt = 0; attempt < 3 && !fits; attempt++) {
    for (let i = 0; i < 4 && !fits; i++) {
      if (!(await shown('buildCanvas'))) await tapUi('buildCanvasBtn');
      if (!(await shown(`roadAndTurretBtns${i}`))) continue;
      await tapUi(`roadAndTurretBtns${i}`);
      if (!(await waitFor(() => shown('fixRoadBtn'), 'the preview appears', 5000).catch(() => false))) continue;
      let b = (await state()).BuildManager;
      if (!b.preCanBuild) {
        assert.equal(await guideStep(), 2, 'a red preview asks to be dragged');
        if (attempt === 0 && i === 0) await shot(page, 'guide-3-drag-preview');
      }
      let at = { x: b.wsPosX, z: b.wsPosZ };
      for (const [x, z] of candidates) {
        if (b.preCanBuild) break;
        await finger.drag(await locate(page, `cell ${at.x} ${at.z}`), await locate(page, `cell ${x} ${z}`));
        await page.waitForTimeout(350);
        b = (await state()).BuildManager;
        at = { x: b.wsPosX, z: b.wsPosZ };
      }
      fits = b.preCanBuild;
      if (!fits) {
        await tapUi('cancelPreRoadBtn');
        await waitStep(1, 'pick an offer again');
      }
    }
    if (!fits && (await shown('rerollBtn'))) await tapUi('rerollBtn');
  }
  assert.ok(fits, 'no offered piece fitted any candidate cell');
  await waitStep(3, 'fix the preview');
  await shot(page, 'guide-4-fix');

  await tapUi('fixRoadBtn');
  await waitStep(4, 'close the build panel');
  await shot(page, 'guide-5-close-build');
  await tapUi('buildCanvasBtn');
  await waitStep(5, 'start the wave');
  await shot(page, 'guide-6-start-wave');
  assert.equal(await stored('TutorialDone'), null);

  await tapUi('startWaveBtn');
  await waitStep(6, 'try the speed button');
  await page.waitForTimeout(800);
  await shot(page, 'guide-7-speed');
  await tapUi('fastModeBtn');
  await waitStep(-1, 'nothing: it is done');
  assert.equal(await shown('guideCoachMark'), false);
  await waitFor(async () => (await stored('TutorialDone')) === 1, 'the guide is stored as done');
});

test('the first wave ends', async () => {
  await waitFor(async () => {
    const gm = (await state()).GameManager;
    return gm.gameStart && !gm.waveIsStart && !gm.gameOver;
  }, 'the first wave is over', 240000);
  await shot(page, 'guide-8-wave-over');
});

let before_ = null;
test('hiding the page between waves saves the run', async () => {
  before_ = runSummary(await state());
  assert.equal(await stored('HaveSaveFile0'), null);
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await waitFor(async () => (await state()).GameManager.gamePaused, 'hiding the page pauses the run');
  // Saved before the page could be ended: no frame after the hide is needed.
  assert.equal(await stored('HaveSaveFile0'), 1);
  assert.equal(await stored('Gold0'), before_.gold);
  await page.evaluate(() => {
    delete document.hidden;
    delete document.visibilityState;
  });
  await shot(page, 'guide-9-hidden-paused');
});

test('after a reload the title continues the saved run with the same board and resources', async () => {
  await page.reload();
  await titleReady();
  assert.ok(await shown('continueBtn'), 'the title offers to continue');
  assert.equal(await shown('guideCoachMark'), false, 'the guide does not come back once done');
  await shot(page, 'guide-10-continue');
  await tapUi('continueBtn');
  await waitFor(async () => {
    const s = await state();
    return s.GameManager.gameStart && !s.shown?.loadingBarCanvas;
  }, 'the saved run is back', 60000);
  // The paths are walked again over the frames after the board is back.
  const same = (s) => JSON.stringify(runSummary(s)) === JSON.stringify(before_);
  await waitFor(async () => same(await state()), 'the paths are rebuilt', 10000).catch(() => false);
  const s = await state();
  assert.equal(s.GameManager.isLoaded, true);
  assert.equal(s.GameManager.indexOfSaveAndLoad, 0);
  assert.deepEqual(runSummary(s), before_);
  await page.waitForTimeout(1200);
  await shot(page, 'guide-11-continued');
});

test('the page logged no error', () => {
  assert.deepEqual(problems, []);
});
