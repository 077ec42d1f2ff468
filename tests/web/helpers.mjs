// Shared pieces of the browser tests: Debian's chromium through playwright-core, the site on a
// loopback port, a phone, and the game's state as the page reports it (window.vintrelState(), the
// same JSON as the vintrel-sim dump).
import assert from "node:assert/strict";
import {spawnSync} from "node:child_process";
import {accessSync, constants, cpSync, existsSync, mkdirSync, mkdtempSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {delimiter, dirname, join, resolve} from "node:path";
import {fileURLToPath} from "node:url";
import {after, before} from "node:test";

import {chromium} from "playwright-core";

import {serve} from "../../tools/serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
export const repo = resolve(here, "../..");
export const siteDir = resolve(process.env.VINTREL_WEB_SITE ?? join(repo, "build/web/site"));
// Pictures the tests take, beside the site (never inside it: the site is what gets served).
export const pictureDir = join(dirname(siteDir), "test-pictures");

export const WEB_LINK = "https://play.google.com/store/apps/details?id=com.vintrel.game";
export const MARKET_LINK = "market://details?id=com.vintrel.game";

export function findChromium() {
  const candidates = [process.env.CHROMIUM_PATH, process.env.CHROME_PATH].filter(Boolean);
  for (const dir of (process.env.PATH ?? "").split(delimiter).filter(Boolean)) {
    for (const name of ["chromium", "chromium-browser", "google-chrome-stable", "google-chrome"]) {
      candidates.push(join(dir, name));
    }
  }
  for (const file of candidates) {
    try {
      accessSync(file, constants.X_OK);
      return file;
    } catch {}
  }
  throw new Error("no chromium found: install Debian's chromium or set CHROMIUM_PATH");
}

export function launchBrowser() {
  return chromium.launch({
    executablePath: findChromium(),
    args: [
      "--headless",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
    ],
  });
}

// The site on 127.0.0.1 at a free port; `copy` serves a scratch copy that a test may change;
// `onRequest` hears of every answer the server gives (see tools/serve.mjs).
export async function startSite({copy = false, onRequest} = {}) {
  let dir = siteDir;
  if (copy) {
    dir = mkdtempSync(join(tmpdir(), "vintrel-site-"));
    cpSync(siteDir, dir, {recursive: true, preserveTimestamps: true});
  }
  const site = await serve(dir, 0, {onRequest});
  return {
    ...site,
    dir,
    async stop() {
      await site.close();
      if (copy) rmSync(dir, {recursive: true, force: true});
    },
  };
}

// A phone: 390 x 844 CSS pixels at 3 device pixels each, a touch screen. `init` runs in the page
// before its own scripts. Console errors and uncaught exceptions are collected in `errors`.
// Unless `ready` is false, it waits for the game's first frame.
export async function openPhone(browser, url, {init = [], context: options = {}, ready = true} = {}) {
  const context = await browser.newContext({
    viewport: {width: 390, height: 844},
    deviceScaleFactor: 3,
    hasTouch: true,
    isMobile: true,
    ...options,
  });
  const page = await context.newPage();
  const errors = [];
  const logs = [];
  page.on("console", (m) => {
    logs.push(m.text());
    if (m.type() === "error") errors.push(m.text());
  });
  page.on("pageerror", (e) => errors.push(e.message));
  // The recorders a test reads back: what the page handed to the share sheet and to window.open.
  await page.addInitScript(() => {
    window.__shared = [];
    window.__opened = [];
    window.__analytics = [];
    window.open = (url, target, features) => {
      window.__opened.push({url, target, features});
      return null;
    };
    window.addEventListener("vintrel:analytics", (e) => window.__analytics.push(e.detail));
  });
  for (const script of init) await page.addInitScript(script);
  await page.goto(url);
  await page.waitForFunction(() => typeof window.vintrelState === "function");
  if (ready) await waitReady(page);
  return {context, page, errors, logs, cdp: await context.newCDPSession(page)};
}

export async function waitReady(page) {
  await page.waitForFunction(() => typeof window.vintrelState === "function" && window.vintrelState().frame > 0);
}

export const state = (page) => page.evaluate(() => window.vintrelState());

// Polls the game's state until `test` holds; fails with the last state seen.
export async function waitState(page, test, what, timeout = 15000) {
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    last = await state(page);
    if (test(last)) return last;
    if (Date.now() > end) {
      assert.fail(`timed out waiting for ${what}; last state: ${JSON.stringify(last).slice(0, 1500)}`);
    }
    await new Promise((r) => setTimeout(r, 20));
  }
}

// Waits until the frame loop has stopped asking for frames: nothing animates any more.
export async function waitIdle(page) {
  await page.waitForFunction(() => !window.vintrelLoopRunning(), null, {timeout: 15000});
}

export async function button(page, operation) {
  const buttons = await page.evaluate(() => window.vintrelButtons());
  const found = buttons.find((b) => b.operation === operation);
  assert.ok(found, `no active button ${operation}; there are ${buttons.map((b) => b.operation).join(", ")}`);
  return found;
}

export async function tap(page, operation) {
  const b = await button(page, operation);
  await page.touchscreen.tap(b.x, b.y);
}

// A finger drawn across the screen with real touch events, in CSS pixels.
export async function swipe(cdp, from, to, steps = 6) {
  const point = (t) => [{x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1}];
  await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: point(0)});
  for (let i = 1; i <= steps; ++i) await cdp.send("Input.dispatchTouchEvent", {type: "touchMove", touchPoints: point(i / steps)});
  await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
}

// Swipes across the middle of the phone's screen.
const centre = {x: 195, y: 422};
const reach = 120;
export const SWIPES = {
  left: [centre, {x: centre.x - reach, y: centre.y}],
  right: [centre, {x: centre.x + reach, y: centre.y}],
  up: [centre, {x: centre.x, y: centre.y - reach}],
  down: [centre, {x: centre.x, y: centre.y + reach}],
};

export const KEYS = {left: "ArrowLeft", right: "ArrowRight", up: "ArrowUp", down: "ArrowDown"};

export const liveCircles = (s) => (s.board?.cirlces ?? []).filter((c) => c.tag === "circle" && c.active);
export const positions = (s) =>
  liveCircles(s)
    .map((c) => `${c.id}@${c.position[0]},${c.position[1]}`)
    .sort();

// The state once the game has taken everything sent to the page so far: two logic frames later (a
// touch that began and ended between two frames ends in the second), or at once when the loop is
// idle: every input event starts the loop before its handler returns, so an idle loop has seen it.
export async function moved(page) {
  const after = await page.evaluate(() => window.vintrelState().frame);
  await page.waitForFunction((f) => window.vintrelState().frame > f + 1 || !window.vintrelLoopRunning(), after, {
    timeout: 15000,
  });
  return state(page);
}

// Plays moves (cycling through `pattern`) until the board is full; each move waits until the game
// has taken it, as a player's next swipe follows what they saw. With `settle`, each move also
// waits until every animation is over: the game then plays the same on every run of a seed.
export async function playToEnd(page, move, {pattern = ["left", "right", "up", "down"], settle = false, limit = 400} = {}) {
  let s = await state(page);
  for (let i = 0; i < limit && !s.board.EndMSG; ++i) {
    await move(pattern[i % pattern.length]);
    s = await moved(page);
    if (settle) {
      await waitIdle(page);
      s = await state(page);
    }
  }
  assert.ok(s.board.EndMSG, `the board was not full after ${limit} moves`);
  return waitIdle(page).then(() => state(page));
}

export async function startGrid3(page) {
  await tap(page, "fThreStart");
  return waitState(page, (s) => s.scene === "Game" && s.board?.class === "Master3" && liveCircles(s).length === 1, "a 3 x 3 game");
}

// Frames come only when the test turns the clock: window.__frame(ms) runs the waiting frame
// callbacks with that time stamp, window.__waiting() says how many there are. Runs in the page.
export const handClock = () => {
  const waiting = [];
  window.requestAnimationFrame = (callback) => waiting.push(callback);
  window.cancelAnimationFrame = () => {};
  window.__frame = (ms) => waiting.splice(0).forEach((callback) => callback(ms));
  window.__waiting = () => waiting.length;
};

export function picture(name) {
  mkdirSync(pictureDir, {recursive: true});
  return join(pictureDir, name);
}

// Waits until the service worker is installed and controls the page.
export async function controlled(page) {
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
}

export function noErrors(errors) {
  assert.deepEqual(errors, [], "the page logged errors");
}

// The headless driver: the web build's own (vintrel-sim.js beside the site, run by node) and the
// native one (build/dev, or VINTREL_SIM), which replay the same scripts. `file` may be missing.
const simJs = process.env.VINTREL_SIM_JS ?? join(dirname(siteDir), "vintrel-sim.js");
export const wasmSim = {name: "vintrel-sim.js", file: simJs, command: process.execPath, args: ["--no-experimental-fetch", simJs]};
const simBin = process.env.VINTREL_SIM ?? join(repo, "build/dev/vintrel-sim");
export const nativeSim = {name: "native vintrel-sim", file: simBin, command: simBin, args: []};
export const built = (sim) => existsSync(sim.file);

// What `sim` prints for `script`; fails with the driver's complaint and the script.
export function runSim(sim, script) {
  const run = spawnSync(sim.command, sim.args, {input: script, encoding: "utf8", maxBuffer: 64 << 20});
  assert.equal(run.status, 0, `${sim.name} failed: ${run.error ?? ""}${run.stderr}\nscript:\n${script}`);
  return run.stdout;
}

// One browser and one served site for the tests of a file: `env.browser` and `env.site` once the
// file's tests run.
export function useBrowserAndSite() {
  const env = {};
  before(async () => {
    env.browser = await launchBrowser();
    env.site = await startSite();
  });
  after(async () => {
    await env.browser?.close();
    await env.site?.stop();
  });
  return env;
}
