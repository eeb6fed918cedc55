// The web build's numbers, in headless chromium (software WebGL2):
//   - what the browser downloads, raw and gzip-compressed;
//   - time from navigation to the first frame, to the first frame of the game
//     scene and to the title screen being drawn unveiled (its fade-in done);
//   - frame times of a busy Hard wave (four roads, 40 turrets, 152 enemies),
//     with the draw calls and triangles of those frames beside the work.
// Usage: node bench/web_bench.mjs [SITE_DIR]   (default build/web/site)
// Needs the npm packages of tests/e2e (npm ci there). Prints one JSON report.
import { readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { command, launch, phone, siteDir, until } from '../tests/e2e/browser.mjs';
import { serve } from '../tests/e2e/serve.mjs';

const site = process.argv[2] || siteDir;
const median = (a) => {
  const s = [...a].sort((x, y) => x - y);
  return s.length ? (s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2) : NaN;
};
const pct = (a, p) => [...a].sort((x, y) => x - y)[Math.min(a.length - 1, Math.floor(a.length * p))];
const round = (v, d = 1) => Math.round(v * 10 ** d) / 10 ** d;

const { server, url } = await serve(site);
const browser = await launch();
const { page, problems } = await phone(browser);
const fetched = new Set();
page.on('request', (r) => {
  const path = new URL(r.url()).pathname.replace(/^\//, '') || 'index.html';
  fetched.add(path);
});

// Load and title.
await page.goto(url);
await until(page, () => window.tdStats?.scenes?.MainGame, null, { what: 'the game scene', timeout: 180000 });
await until(page, () => {
  const f = JSON.parse(window.td.command('inspect SceneFader'));
  const img = f.Image || Object.values(f).find((c) => c && c.color);
  return JSON.parse(window.td.command('state')).shown?.gameStartBtn && img && img.color[3] <= 0.001;
}, null, { what: 'the title screen without its fade', timeout: 60000 }).catch(() => {});
const boot = await page.evaluate(() => ({
  firstFrame: Math.min(...Object.values(window.tdStats.scenes)),
  gameScene: window.tdStats.scenes.MainGame,
  titleShown: performance.now(),
}));

// Download size of what the page fetched.
let raw = 0, gzip = 0;
const files = {};
for (const f of fetched) {
  try {
    const bytes = readFileSync(join(site, f));
    const z = gzipSync(bytes, { level: 9 }).length;
    files[f] = { raw: bytes.length, gzip: z };
    raw += bytes.length;
    gzip += z;
  } catch {}
}

// A busy Hard wave, drawn at every display frame (?uncapped) so the frame
// time is what the work takes, not the game's 30 fps cap. Hard is unlocked
// through the store, as clearing Normal would.
const press = (name) => command(page, `press ${name}`);
await command(page, 'store set LodClear 2');
await command(page, 'frames 1');
await page.reload();
await until(page, () => window.tdStats?.scenes?.MainGame && JSON.parse(window.td.command('state')).shown?.gameStartBtn, null,
  { what: 'the title again', timeout: 180000 });
await press('lodBtn');
await command(page, 'frames 2');
await press('lodBtns2');
await command(page, 'frames 2');
if ((await command(page, 'state')).shown?.lodChangePanel) await press('lodExitBtn');
await command(page, 'frames 2');
// The scene is built for the remembered level.
await page.goto(url + '?uncapped');
await until(page, () => window.tdStats?.scenes?.MainGame && JSON.parse(window.td.command('state')).shown?.gameStartBtn, null,
  { what: 'the title at Hard', timeout: 180000 });
await press('gameStartBtn');
await until(page, () => JSON.parse(window.td.command('state')).GameManager.gameStart, null, { what: 'the run', timeout: 60000 });
await page.waitForTimeout(1500);
const layout = await page.evaluate(() => window.td.stress('12 40'));
const ws = (await command(page, 'state')).WaveSpawner;
// Sturdy kinds that live through the turrets for a while, but not the Hard
// final boss (that one at the base ends the run): 38 a road, 152 in all.
const heavy = 'IH'.repeat(19);
const waves = (await command(page, 'inspect WaveSpawner')).WaveSpawner?.waves ?? ws.waves;
waves[1] = heavy;
await command(page, `set WaveSpawner waves ${JSON.stringify(waves)}`);
// The spawn interval the wave walks at is inGameBetweenTime (set from
// betweenWaveTime only as the run's levels change): both at one spawn tick.
await command(page, 'set WaveSpawner betweenWaveTime 0.05');
await command(page, 'set WaveSpawner inGameBetweenTime 0.05');
// The base must outlast the whole wave.
await command(page, 'set GameManager maxHealth 100000');
await command(page, 'set GameManager health 100000');
await page.waitForTimeout(1500);
await press('startWaveBtn');
let peak = 0;
// The whole wave on the board, or no figures at all: a timed-out wait must
// not measure a thinner (or empty) board.
const stated = heavy.length * 4;
await until(page, (n) => JSON.parse(window.td.command('state')).WaveSpawner.enemyCount >= n, stated,
  { what: `${stated} enemies on the board`, timeout: 120000 }).catch(async (e) => {
  const ws = (await command(page, 'state')).WaveSpawner;
  throw new Error(`${e.message} (${ws.enemyCount} on the board, spawning ${ws.isMakeState})`);
});
await page.evaluate(() => {
  for (const list of ['work', 'frames', 'draws', 'triangles']) window.tdStats[list].length = 0;
});
const sampleUntil = Date.now() + 8000;
for (let i = 0; Date.now() < sampleUntil; i++) {
  peak = Math.max(peak, (await command(page, 'state')).WaveSpawner.enemyCount);
  if (i === 6) await page.screenshot({ path: join(process.cwd(), 'artifacts', 'bench-hard-wave.png') }).catch(() => {});
  await page.waitForTimeout(500);
}
const survived = !(await command(page, 'state')).GameManager.gameOver;
if (!survived) throw new Error('the base fell during the measured wave');
const frames = await page.evaluate(() => ({
  work: [...window.tdStats.work], frames: [...window.tdStats.frames],
  draws: [...window.tdStats.draws], triangles: [...window.tdStats.triangles],
}));

const report = {
  download: { rawBytes: raw, gzipBytes: gzip, rawMB: round(raw / 1048576, 2), gzipMB: round(gzip / 1048576, 2), files },
  bootMs: { firstFrame: round(boot.firstFrame), gameScene: round(boot.gameScene), titleUnveiled: round(boot.titleShown) },
  hardWave: {
    layout, peakEnemies: peak, survived, frames: frames.frames.length,
    medianFrameMs: round(median(frames.frames)), p90FrameMs: round(pct(frames.frames, 0.9)),
    medianWorkMs: round(median(frames.work), 2), p90WorkMs: round(pct(frames.work, 0.9), 2),
    medianDrawCalls: median(frames.draws), medianTriangles: median(frames.triangles),
  },
  problems,
};
console.log(JSON.stringify(report, null, 1));
await browser.close();
server.close();
