// A short run on a phone: the web build in Debian's chromium with a 360 x 640
// touch viewport. Every step is played with touches on the page; the game's
// automation commands (window.td.command) only read the state to check it.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { closePhone, command, locate, openPhone, poll, shot, until } from './browser.mjs';

let session, url, page, problems, finger;

const state = () => command(page, 'state');
const shown = async (name) => Boolean((await state()).shown?.[name]);
const tapUi = async (name) => finger.tap(await locate(page, `ui ${name}`));
const waitFor = (check, what, timeout) => poll(page, check, what, timeout);
const waitShown = (name, timeout) => waitFor(() => shown(name), `${name} is shown`, timeout);

before(async () => {
  session = await openPhone();
  ({ url, page, problems, finger } = session);
});

after(() => closePhone(session));

test('the title screen appears', async () => {
  await page.goto(url + '?seed=1');  // the same hand every time
  await until(page, () => window.tdStats?.scenes?.MainGame, null, { what: 'the game scene', timeout: 120000 });
  await waitShown('gameStartBtn', 30000);
  // The fade-in from black is over when the start button is drawn unveiled.
  await page.waitForTimeout(1500);
  await shot(page, 'e2e-1-title');
  const s = await state();
  assert.equal(s.scene, 'MainGame');
  assert.equal(s.GameManager.gameStart, false);
});

test('Easy is chosen on the level panel', async () => {
  await tapUi('lodBtn');
  await waitShown('lodChangePanel');
  await tapUi('lodBtns0');
  await page.waitForTimeout(400);
  if (await shown('lodChangePanel')) await tapUi('lodExitBtn');
  await waitFor(async () => !(await shown('lodChangePanel')), 'the level panel closes');
  const gm = (await state()).GameManager;
  assert.equal(gm.lodIndex, 0);
  assert.equal(gm.isSpecialMode, false);
});

test('a run starts', async () => {
  await tapUi('gameStartBtn');
  await waitFor(async () => (await state()).GameManager.gameStart, 'the run has started');
  await waitShown('startWaveBtn');
  await page.waitForTimeout(1200);  // the start layout drops in
  await shot(page, 'e2e-2-run');
});

// Pieces the player has placed: turrets and buildings count, roads extend a path.
const placedCount = (s) => s.GameManager.buildTCount + s.GameManager.buildBCount +
  Object.values(s.WaveSpawner).filter(Array.isArray).reduce((n, path) => n + path.length, 0);
test('the build panel opens and a piece is dragged into place by touch', async () => {
  await tapUi('buildCanvasBtn');
  await waitShown('buildCanvas');
  await shot(page, 'e2e-3-build-panel');
  const candidates = [[51, 52], [49, 52], [51, 51], [49, 53], [51, 53], [50, 54], [48, 52], [52, 52], [51, 50], [49, 50],
                      [48, 51], [52, 51], [50, 55], [49, 54], [51, 54], [48, 53], [52, 53]];
  let placed = false;
  for (let attempt = 0; attempt < 3 && !placed; attempt++) {
    for (let i = 0; i < 4 && !placed; i++) {
      if (!(await shown('buildCanvas'))) await tapUi('buildCanvasBtn');
      if (!(await shown(`roadAndTurretBtns${i}`))) continue;
      await tapUi(`roadAndTurretBtns${i}`);
      if (!(await waitFor(() => shown('fixRoadBtn'), 'the preview appears', 5000).catch(() => false))) continue;
      let b = (await state()).BuildManager;
      let at = { x: b.wsPosX, z: b.wsPosZ };
      for (const [x, z] of candidates) {
        // Grab the preview where it stands and drag it over the target cell.
        await finger.drag(await locate(page, `cell ${at.x} ${at.z}`), await locate(page, `cell ${x} ${z}`));
        await page.waitForTimeout(350);
        b = (await state()).BuildManager;
        at = { x: b.wsPosX, z: b.wsPosZ };
        if (b.preCanBuild && at.x === x && at.z === z) break;
      }
      if (b.preCanBuild) {
        await shot(page, 'e2e-4-preview');
        const before = await state();
        await tapUi('fixRoadBtn');
        placed = await waitFor(async () => {
          const s = await state();
          return placedCount(s) > placedCount(before);
        }, 'the piece is fixed', 5000).catch(() => false);
        if (!placed) {
          const s = await state();
          console.log('not fixed', JSON.stringify({ shown: s.shown, pre: s.BuildManager.pre, can: s.BuildManager.preCanBuild, gm: { preObj: s.GameManager.preObj, b: s.GameManager.buildBCount, t: s.GameManager.buildTCount, c: s.GameManager.canBuildCount, m: s.GameManager.mineral, g: s.GameManager.gas } }));
        }
      } else {
        await tapUi('cancelPreRoadBtn');
        await page.waitForTimeout(300);
      }
    }
    if (!placed && (await shown('rerollBtn'))) await tapUi('rerollBtn');
  }
  assert.ok(placed, 'no offered piece could be placed on the candidate cells');
  await page.waitForTimeout(800);
  await shot(page, 'e2e-5-placed');
  if (await shown('buildCanvas')) await tapUi('buildCanvasBtn');
});

// The first live object of a pool, by the numbered name (EnemyA#0, EnemyA#1 ...).
const liveEnemy = async (pool) => {
  for (let i = 0; ; i++) {
    const e = await command(page, `inspect ${pool}#${i}`).catch(() => null);
    if (!e) return null;
    if (e.active && !e.EnemyMove.isDead) return { name: `${pool}#${i}`, position: e.position };
  }
};
const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

test('a wave starts, enemies walk and turrets fire', async () => {
  await waitShown('startWaveBtn');
  await tapUi('startWaveBtn');
  await waitFor(async () => (await state()).GameManager.waveIsStart, 'the wave has started');
  const walking = await waitFor(async () => {
    const s = await state();
    return s.WaveSpawner.enemyCount > 0 && s;
  }, 'enemies are out', 30000);
  // An enemy of the wave's first kind, found by its pool name, walks on.
  const enemy = await liveEnemy(`Enemy${walking.WaveSpawner.roundWave[0]}`);
  assert.ok(enemy, 'no live enemy of the wave in its pool');
  await page.waitForTimeout(700);
  const later = await command(page, `inspect ${enemy.name}`);
  assert.ok(!later.active || distance(later.position, enemy.position) > 0.1,
    `${enemy.name} stands at ${JSON.stringify(later.position)}`);
  await shot(page, 'e2e-6-wave');
  await tapUi('fastModeBtn');  // 2x, stored as the play speed
  // Turrets firing shows as kills or as health the base never lost to some enemies.
  const fought = await waitFor(async () => {
    const gm = (await state()).GameManager;
    return gm.killCount > 0 && gm;
  }, 'a turret has killed an enemy', 90000);
  // Each enemy is counted once: no more kills than the wave sent down its roads.
  const sent = walking.WaveSpawner.roundWave.length * walking.WaveSpawner.roadCount;
  assert.ok(fought.killCount <= sent, `${fought.killCount} kills of ${sent} enemies`);
  await shot(page, 'e2e-7-fight');
});

// How many colours a sample of the frame just drawn holds: read in the frame
// hook, while the drawing buffer still holds the picture.
const pictureColours = () => page.evaluate(() => new Promise((done) => {
  window.tdOnFrame = () => {
    window.tdOnFrame = null;
    const canvas = document.getElementById('canvas');
    const gl = canvas.getContext('webgl2');
    const colours = new Set();
    const px = new Uint8Array(4);
    for (let y = 0.05; y < 1; y += 0.1)
      for (let x = 0.05; x < 1; x += 0.1) {
        gl.readPixels(Math.floor(x * canvas.width), Math.floor(y * canvas.height), 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, px);
        colours.add(px.join(','));
      }
    done(colours.size);
  };
}));
const run = (s) => ({ GameManager: s.GameManager, WaveSpawner: s.WaveSpawner, BuildManager: s.BuildManager });

test('a lost WebGL context pauses the run, which plays on once it is back', async () => {
  assert.equal((await state()).GameManager.gameStart, true);
  assert.ok(await pictureColours() > 10, 'the run is drawn before the loss');
  if (!(await state()).GameManager.waveIsStart) {
    await tapUi('startWaveBtn');
    await waitFor(async () => (await state()).GameManager.waveIsStart, 'the next wave has started');
  }
  const lost = await page.evaluate(() => new Promise((done) => {
    const canvas = document.getElementById('canvas');
    canvas.addEventListener('webglcontextlost', () => done(JSON.parse(window.td.command('state'))), { once: true });
    window.tdLoseContext = canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
    window.tdLoseContext.loseContext();
  }));
  assert.equal(lost.GameManager.waveIsStart, true, 'the loss comes mid-wave');
  await page.waitForTimeout(1000);
  const paused = await state();
  assert.equal(paused.frame, lost.frame, 'the game waits while the context is lost');
  assert.equal(paused.scene, 'MainGame');
  const restored = await page.evaluate(() => new Promise((done) => {
    const canvas = document.getElementById('canvas');
    canvas.addEventListener('webglcontextrestored', () => done(JSON.parse(window.td.command('state'))), { once: true });
    window.tdLoseContext.restoreContext();
  }));
  // The run stands as it was lost: wave, resources and board.
  assert.deepEqual(run(restored), run(lost));
  await waitFor(async () => (await state()).frame > restored.frame + 30, 'frames run again');
  assert.ok(await pictureColours() > 10, 'the run is drawn again after the restore');
  const after = await state();
  assert.equal(after.GameManager.gameStart, true);
  assert.equal(after.GameManager.gameOver, false);
  assert.ok(after.GameManager.gold >= lost.GameManager.gold);
  assert.equal(placedCount(after), placedCount(lost));
  await shot(page, 'e2e-7b-restored');
});

test('a cancelled touch does not press the button under it', async () => {
  const at = await locate(page, 'ui pauseBtn');
  await finger.send('touchStart', [{ x: at.x, y: at.y, id: 1 }]);
  await page.waitForTimeout(150);
  await finger.send('touchCancel', []);
  await page.waitForTimeout(400);
  const s = await state();
  assert.equal(s.GameManager.gamePaused, false, 'the cancelled touch paused the run');
  assert.ok(!s.shown.pauseCanvas);
});

test('pause and resume, also when the tab is hidden', async () => {
  await tapUi('pauseBtn');
  await waitShown('pauseCanvas');
  let s = await state();
  assert.equal(s.GameManager.gamePaused, true);
  const frozen = s.time?.game ?? s.gameTime;
  await page.waitForTimeout(600);
  s = await state();
  assert.equal(s.time?.game ?? s.gameTime, frozen, 'game time runs on while paused');
  await shot(page, 'e2e-8-paused');
  await tapUi('resumeBtn');
  await waitFor(async () => !(await state()).GameManager.gamePaused, 'the game resumes');

  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await waitFor(async () => (await state()).GameManager.gamePaused, 'hiding the tab pauses the run');
  await page.evaluate(() => {
    delete document.hidden;
    delete document.visibilityState;
  });
  assert.ok(await shown('pauseCanvas'));
  await tapUi('resumeBtn');
  await waitFor(async () => !(await state()).GameManager.gamePaused, 'the game resumes again');
});

test('reloading the page keeps the stored values', async () => {
  const speed = await command(page, 'store get PlaySpeed');
  assert.equal(speed.value, 1, 'the 2x play speed was stored (speed index 1)');
  const marker = 1000 + Math.floor(Math.random() * 9000);  // a value no earlier run left behind
  assert.deepEqual(await command(page, 'store get E2EMarker'), { key: 'E2EMarker', value: null });
  await command(page, `store set E2EMarker ${marker}`);
  await page.waitForTimeout(500);  // a frame commits the store
  await page.reload();
  await until(page, () => window.tdStats?.scenes?.MainGame, null, { what: 'the game scene again', timeout: 120000 });
  await waitShown('gameStartBtn', 30000);
  assert.deepEqual(await command(page, 'store get E2EMarker'), { key: 'E2EMarker', value: marker });
  assert.deepEqual(await command(page, 'store get PlaySpeed'), speed);
});

test('a resized window is drawn and touched at its new size', async () => {
  const canvasSize = () => page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return [canvas.width, canvas.height];
  });
  const resizeTo = async (width, height) => {
    await page.setViewportSize({ width, height });
    await waitFor(async () => {
      const [w, h] = await canvasSize();
      return w === width * 2 && h === height * 2;
    }, `the canvas at ${width} x ${height}`, 10000);
  };
  await resizeTo(412, 780);
  // A tap lands on the button where the new layout puts it.
  await tapUi('lodBtn');
  await waitShown('lodChangePanel', 5000);
  await tapUi('lodExitBtn');
  await waitFor(async () => !(await shown('lodChangePanel')), 'the level panel closes');
  await resizeTo(360, 640);
});

test('the page logged no error', () => {
  assert.deepEqual(problems, []);
});
