// The web app after its first visit: every file in the service worker's cache, so the game loads
// and plays without the server; a new build's cache replaces the old one.
import assert from "node:assert/strict";
import {readdirSync, readFileSync, writeFileSync} from "node:fs";
import {join} from "node:path";
import {after, before, test} from "node:test";

import {SWIPES, controlled, launchBrowser, liveCircles, moved, noErrors, openPhone, startGrid3, startSite, swipe, until, waitReady} from "./helpers.mjs";

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

const cached = (page) =>
  page.evaluate(async () => {
    const out = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      out[name] = (await cache.keys()).map((r) => new URL(r.url).pathname).sort();
    }
    return out;
  });

test("after one visit the game loads and plays with the server stopped", async () => {
  const site = await startSite({copy: true});
  let stopped = false;
  try {
    const {context, page, errors, cdp} = await openPhone(browser, `${site.url}?seed=1`);
    await controlled(page);
    const caches = await cached(page);
    const names = Object.keys(caches);
    assert.equal(names.length, 1);
    assert.match(names[0], /^vintrel-[0-9a-f]{16}$/);
    // The worker's own script is kept by the browser with its registration; the compressed
    // copies are the server's, not the app's; the home screen's icons come with an install.
    const files = readdirSync(site.dir)
      .filter((f) => f !== "sw.js" && !/\.(br|gz)$/.test(f) && !/^icon-\d+\.png$/.test(f))
      .map((f) => `/${f}`);
    assert.deepEqual(caches[names[0]], ["/", ...files].sort(), "every file of the build is cached");

    await site.stop();
    stopped = true;
    await page.reload();
    await waitReady(page);
    assert.equal(await page.evaluate(() => document.fonts.check('bold 20px "Vintrel Sans"')), true);
    let s = await startGrid3(page);
    await swipe(cdp, ...SWIPES.up);
    s = await moved(page);
    assert.deepEqual(liveCircles(s)[0].position, [0, 1, 0]);
    noErrors(errors);
    await context.close();
  } finally {
    if (!stopped) await site.stop();
  }
});

test("a new build installs its own cache and deletes the old one", async () => {
  const site = await startSite({copy: true});
  try {
    const {context, page, errors} = await openPhone(browser, site.url);
    await controlled(page);
    const [old] = Object.keys(await cached(page));

    const sw = join(site.dir, "sw.js");
    writeFileSync(sw, readFileSync(sw, "utf8").replace(/const VERSION = "[0-9a-f]+"/, 'const VERSION = "0000000000000000"'));
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    // (waitForFunction would take the predicate's promise for a yes and reload mid-install.)
    await until(
      page,
      async () => {
        const names = await caches.keys();
        return names.length === 1 && names[0] === "vintrel-0000000000000000";
      },
      undefined,
      "the new build's cache alone",
    );
    assert.match(old, /^vintrel-[0-9a-f]{16}$/);
    assert.notEqual(old, "vintrel-0000000000000000");
    // The swap itself may fail a request the page had in flight on a busy machine; the page the
    // new build serves must load clean.
    errors.length = 0;
    await page.reload();
    await waitReady(page);
    noErrors(errors);
    await context.close();
  } finally {
    await site.stop();
  }
});
