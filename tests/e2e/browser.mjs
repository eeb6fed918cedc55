// Debian's chromium driven by playwright-core, with WebGL2 on the software
// rasteriser, as a phone: a portrait viewport with touch.
import { chromium, devices } from 'playwright-core';
import { existsSync, mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from './serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const repoRoot = resolve(here, '..', '..');
export const artifacts = join(repoRoot, 'artifacts');
export const siteDir = join(process.env.TD_WEB_BUILD_DIR || join(repoRoot, 'build', 'web'), 'site');

export const CHROMIUM_ARGS = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                              '--autoplay-policy=no-user-gesture-required'];

export async function launch() {
  return chromium.launch({ executablePath: process.env.TD_CHROMIUM || '/usr/bin/chromium', args: CHROMIUM_ARGS });
}

// A 360 x 640 CSS-pixel phone at pixel ratio 2.
export async function phone(browser, options = {}) {
  const context = await browser.newContext({
    viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
    userAgent: devices['Pixel 5']?.userAgent, serviceWorkers: 'block', ...options,
  });
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  return { context, page, problems };
}

// The web build served on localhost and opened on a phone with a finger: what
// a touch test's `before` sets up. Close it with `closePhone` in `after`.
export async function openPhone(options = {}) {
  if (!existsSync(join(siteDir, 'td.wasm'))) throw new Error(`no web build in ${siteDir}`);
  const { server, url } = await serve(siteDir);
  const browser = await launch();
  const { page, problems } = await phone(browser, options);
  return { server, url, browser, page, problems, finger: new Finger(page) };
}

export async function closePhone(session) {
  await session?.browser?.close();
  session?.server?.close();
}

export function shot(page, name) {
  mkdirSync(artifacts, { recursive: true });
  return page.screenshot({ path: join(artifacts, `${name}.png`) });
}

// Polls a browser-side condition.
export async function until(page, fn, arg, { timeout = 60000, what = 'condition' } = {}) {
  try {
    await page.waitForFunction(fn, arg, { timeout, polling: 100 });
  } catch (e) {
    throw new Error(`timed out waiting for ${what}: ${e.message.split('\n')[0]}`);
  }
}

// The game's automation commands; the printed JSON parsed (or null).
export async function command(page, line) {
  const out = await page.evaluate((l) => window.td.command(l), line);
  if (!out) return null;
  const value = JSON.parse(out);
  if (value && value.error) throw new Error(`"${line}": ${value.error}`);
  return value;
}

// Asks `check` every 150 ms until it gives something truthy, and returns that;
// throws naming `what` once `timeout` ms have passed.
export async function poll(page, check, what, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting until ${what}`);
    await page.waitForTimeout(150);
  }
}

export const locate = (page, what) => page.evaluate((w) => window.td.locate(w), what);

// Rerolls the open build panel's hand until it offers catalogue entry `piece`,
// drags that piece's preview from the board's centre to `cell`, fixes it once
// it fits and waits for `placed(state)`; then closes the build panel and lets
// the piece drop in.
export async function placePiece(page, piece, cell, placed, what) {
  const state = () => command(page, 'state');
  const shown = async (name) => Boolean((await state()).shown?.[name]);
  let slot = -1;
  for (let i = 0; i < 200 && slot < 0; i++) {
    await command(page, 'set GameManager gold 20');
    await command(page, 'press rerollBtn');
    slot = (await state()).BuildManager.handTurretNum.indexOf(piece);
  }
  if (slot < 0) throw new Error(`no reroll offered entry ${piece}`);
  await command(page, `press roadAndTurretBtns${slot}`);
  await poll(page, () => shown('fixRoadBtn'), 'the preview appears', 5000);
  await command(page, `dragcell 50 50 ${cell.x} ${cell.z}`);
  await poll(page, async () => (await state()).BuildManager.preCanBuild, 'the piece fits');
  await command(page, 'press fixRoadBtn');
  await poll(page, async () => placed(await state()), what);
  await command(page, 'press buildCanvasBtn');
  await poll(page, async () => !(await shown('buildCanvas')), 'the build panel closes');
  await page.waitForTimeout(800);
}

// Touch input through the DevTools protocol, as a finger on a phone gives it.
export class Finger {
  constructor(page) { this.page = page; }
  async client() { return (this.cdp ??= await this.page.context().newCDPSession(this.page)); }
  async send(type, points) {
    await (await this.client()).send('Input.dispatchTouchEvent', { type, touchPoints: points });
  }
  async tap({ x, y }) {
    await this.send('touchStart', [{ x, y, id: 1 }]);
    await this.page.waitForTimeout(60);
    await this.send('touchEnd', []);
  }
  async drag(from, to, steps = 12, stepMs = 40) {
    await this.send('touchStart', [{ x: from.x, y: from.y, id: 1 }]);
    for (let i = 1; i <= steps; i++) {
      const t = i / steps;
      await this.page.waitForTimeout(stepMs);
      await this.send('touchMove', [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1 }]);
    }
    await this.page.waitForTimeout(stepMs);
    await this.send('touchEnd', []);
  }
}
