// Installed to the home screen the game must start without a network: the
// service worker keeps every file of it.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, phone, siteDir, until } from './browser.mjs';
import { serve } from './serve.mjs';

let server, url, browser, context, page, problems;

before(async () => {
  ({ server, url } = await serve(siteDir));
  browser = await launch();
  ({ context, page, problems } = await phone(browser, { serviceWorkers: 'allow' }));
});

after(async () => {
  await browser?.close();
  server?.close();
});

test('the manifest makes it installable', async () => {
  await page.goto(url);
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    return (await fetch(link.href)).json();
  });
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'portrait');
  const sizes = manifest.icons.map((i) => i.sizes);
  assert.ok(sizes.includes('192x192') && sizes.includes('512x512'));
  for (const icon of manifest.icons) {
    const ok = await page.evaluate(async (src) => (await fetch(src)).ok, new URL(icon.src, url).href);
    assert.ok(ok, icon.src);
  }
});

test('after one visit the game starts offline', async () => {
  await until(page, () => navigator.serviceWorker.ready.then(() => true), null, { what: 'the service worker', timeout: 60000 });
  await until(page, async () => {
    const cache = await caches.open('td-v1');
    return (await cache.keys()).length >= 5;
  }, null, { what: 'the files in the cache', timeout: 60000 });
  await context.setOffline(true);
  await page.reload();
  await until(page, () => window.tdStats?.scenes?.MainGame, null, { what: 'the game scene offline', timeout: 120000 });
  await context.setOffline(false);
  const failed = problems.filter((p) => !/Failed to load resource|ERR_INTERNET_DISCONNECTED/.test(p));
  assert.deepEqual(failed, []);
});
