// Loading the web app: a first visit fetches every file once and compressed (the service worker
// installs from the HTTP cache the page filled), the worker answers only the app's own files, and
// a page whose code cannot load or start says so with a retry instead of staying blank.
import assert from "node:assert/strict";
import {readFileSync} from "node:fs";
import {join} from "node:path";
import {after, before, test} from "node:test";

import {controlled, launchBrowser, noErrors, openPhone, siteDir, startSite, waitReady} from "./helpers.mjs";

// The files the build's worker caches, from its own list.
const FILES = Object.keys(JSON.parse(readFileSync(join(siteDir, "sw.js"), "utf8").match(/const FILES = (\{.*\});/)[1]));

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

test("a first visit fetches every file once, compressed, and the worker installs from the HTTP cache", async () => {
  const answers = [];
  const site = await startSite({onRequest: (a) => answers.push(a)});
  try {
    const {context, page, errors} = await openPhone(browser, site.url);
    await controlled(page);
    const cached = await page.evaluate(async () => {
      const [name] = await caches.keys();
      return (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname).sort();
    });
    assert.deepEqual(cached, ["/", ...FILES.map((f) => `/${f}`)].sort());

    const byPath = new Map();
    for (const a of answers) byPath.set(a.path, [...(byPath.get(a.path) ?? []), a]);
    for (const [path, list] of byPath) assert.equal(list.length, 1, `${path} was asked for ${list.length} times`);
    const page200 = (path) => byPath.get(path)?.[0];
    for (const path of ["/", ...FILES.filter((f) => f !== "index.html").map((f) => `/${f}`), "/sw.js"]) {
      assert.equal(page200(path)?.status, 200, `${path} was fetched`);
    }
    for (const path of ["/", "/app.js", "/vintrel.js", "/vintrel.wasm", "/sw.js", "/manifest.webmanifest"]) {
      assert.equal(page200(path).encoding, "br", `${path} came compressed`);
    }
    noErrors(errors);
    await context.close();
  } finally {
    await site.stop();
  }
});

test("under the worker, the app's files come from its cache and any other path gets the server's 404", async () => {
  const answers = [];
  const site = await startSite({onRequest: (a) => answers.push(a)});
  try {
    const {context, page} = await openPhone(browser, site.url);
    await controlled(page);
    answers.length = 0;
    const statuses = await page.evaluate(() =>
      Promise.all(["app.js", "missing.js", "vintrel.js.br", "sub/index.html"].map((f) => fetch(f).then((r) => r.status))),
    );
    assert.deepEqual(statuses, [200, 404, 200, 404]);
    const response = await page.goto(`${site.url}no/such/page`);
    assert.equal(response.status(), 404);
    assert.equal(await page.textContent("body"), "not found\n");
    assert.deepEqual(
      answers.filter((a) => a.path !== "/favicon.ico").map((a) => `${a.path} ${a.status}`).sort(),
      ["/missing.js 404", "/no/such/page 404", "/sub/index.html 404", "/vintrel.js.br 200"],
      "only the other paths reached the server",
    );
    await context.close();
  } finally {
    await site.stop();
  }
});

test("the players' build paints the game without the inspection code, fetching each file once and no home-screen icon", async () => {
  const answers = [];
  const site = await startSite({players: true, onRequest: (a) => answers.push(a)});
  try {
    const {context, page} = await phone();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    await page.goto(site.url);
    await page.waitForFunction(() => document.querySelector(".tiles canvas") && !document.getElementById("first-look"));
    await controlled(page);
    assert.deepEqual(await page.evaluate(() => Object.keys(window).filter((k) => k.startsWith("vintrel"))), []);
    const paths = answers.map((a) => a.path).filter((p) => p !== "/favicon.ico");
    assert.deepEqual(paths.filter((p, i) => paths.indexOf(p) !== i), [], "nothing fetched twice");
    assert.deepEqual(paths.filter((p) => p.endsWith(".png")), [], "the home screen's icons wait for an install");
    noErrors(errors);
    await context.close();
  } finally {
    await site.stop();
  }
});

// A phone page that need not start the game.
async function phone(init = []) {
  const context = await browser.newContext({viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true});
  const page = await context.newPage();
  for (const script of init) await page.addInitScript(script);
  return {context, page};
}

const NOT_LOADED = "Vintrel could not be loaded. Check the connection and retry.";
const shown = (page) => page.locator("#trouble").filter({visible: true});

test("a page whose code cannot load or start shows a message with a retry, not a blank screen", async (t) => {
  const site = await startSite();
  const cases = [
    {what: "vintrel.js cannot load", block: "**/vintrel.js", text: NOT_LOADED},
    {what: "app.js cannot load", block: "**/app.js", text: NOT_LOADED},
    {what: "vintrel.wasm cannot load", block: "**/vintrel.wasm", text: NOT_LOADED},
    {what: "vintrel.wasm is not found", block: "**/vintrel.wasm", status: 404, text: NOT_LOADED},
    {what: "vintrel.wasm is no wasm", block: "**/vintrel.wasm", body: "not a module", text: "Vintrel could not start in this browser."},
    {what: "no WebAssembly", init: [() => delete globalThis.WebAssembly], text: "This browser cannot run Vintrel: it has no WebAssembly."},
  ];
  try {
    for (const c of cases) {
      await t.test(c.what, async () => {
        const {context, page} = await phone(c.init);
        if (c.block) {
          await page.route(c.block, (route) =>
            c.status || c.body ? route.fulfill({status: c.status ?? 200, contentType: "application/wasm", body: c.body ?? ""}) : route.abort(),
          );
        }
        await page.goto(site.url);
        await shown(page).waitFor();
        assert.equal((await page.textContent("#trouble-text")).trim(), c.text);
        assert.equal(await page.locator("#trouble button").textContent(), "Retry");
        if (c.block) {
          // Once the file comes, the retry starts the game.
          await page.unroute(c.block);
          await page.click("#trouble button");
          await waitReady(page);
          assert.equal(await page.locator("#trouble").isVisible(), false);
        }
        await context.close();
      });
    }
    await t.test("in a sandboxed frame", async () => {
      const {context, page} = await phone();
      await page.route(`${site.url}frame.html`, (route) =>
        route.fulfill({contentType: "text/html", body: `<iframe sandbox="allow-scripts" src="${site.url}"></iframe>`}),
      );
      await page.goto(`${site.url}frame.html`);
      const frame = page.frameLocator("iframe");
      await frame.locator("#trouble").filter({visible: true}).waitFor();
      await context.close();
    });
  } finally {
    await site.stop();
  }
});
