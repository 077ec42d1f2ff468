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
import {inflateSync} from "node:zlib";

import {chromium} from "playwright-core";

import {serve} from "../../tools/serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
export const repo = resolve(here, "../..");
// The tests' build of the site (the players' one and the inspection code: window.vintrelState()
// and the rest), and the players' own, which has none of it.
export const siteDir = resolve(process.env.VINTREL_WEB_SITE ?? join(repo, "build/web/site-tests"));
export const playerSiteDir = resolve(process.env.VINTREL_PLAYER_SITE ?? join(dirname(siteDir), "site"));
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

// The site on 127.0.0.1 at a free port (`players`: the players' build); `copy` serves a scratch
// copy that a test may change;
// `onRequest` hears of every answer the server gives (see tools/serve.mjs).
export async function startSite({copy = false, onRequest, players = false} = {}) {
  let dir = players ? playerSiteDir : siteDir;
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
  await until(page, () => typeof window.vintrelState === "function", undefined, "the game's code to run");
  if (ready) await waitReady(page);
  return {context, page, errors, logs, cdp: await context.newCDPSession(page)};
}

export async function waitReady(page) {
  await until(page, () => typeof window.vintrelState === "function" && window.vintrelState().frame > 0, undefined, "the game's first frame");
}

// Polls `predicate` in the page from here rather than with page.waitForFunction, whose polling
// runs on the page's own animation frames and timers: a page on the hand clock never gives it
// one. A timeout says what the page shows, its message or how far its loading got.
export async function until(page, predicate, arg, what, timeout = 30000) {
  if (await poll(() => page.evaluate(predicate, arg).catch(() => false), timeout)) return;
  const seen = await page
    .evaluate(() => ({
      message: document.getElementById("trouble")?.hidden === false ? document.getElementById("trouble-text").textContent : null,
      firstLook: document.getElementById("first-look") !== null,
      fonts: document.fonts.status,
      worker: navigator.serviceWorker?.controller?.scriptURL ?? null,
      fetched: performance.getEntriesByType("resource").map((e) => `${e.name.replace(/^.*\//, "")} ${Math.round(e.responseEnd)} ms`),
    }))
    .catch((e) => `the page could not be read: ${e.message}`);
  assert.fail(`timed out waiting for ${what}; the page: ${JSON.stringify(seen)}`);
}

export const state = (page) => page.evaluate(() => window.vintrelState());

// Polls the game's state until `test` holds; fails with the last state seen.
export async function waitState(page, test, what, timeout = 15000) {
  let last;
  const met = await poll(async () => test((last = await state(page))) && last, timeout);
  if (!met) assert.fail(`timed out waiting for ${what}; last state: ${JSON.stringify(last).slice(0, 1500)}`);
  return met;
}

// What `read` gives once it is truthy, read every 20 ms; undefined after `timeout` ms.
async function poll(read, timeout) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await read();
    if (value) return value;
    if (Date.now() > end) return undefined;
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

// Frames come only when the test turns the clock: window.__frame(ms) runs the timers due by
// then (the loop's logic frames between drawn ones), each at its own time, and then the waiting
// frame callbacks with that time stamp; performance.now() reads the clock's time.
// window.__waiting() says how many frame callbacks and timers wait. Runs in the page.
export const handClock = () => {
  const waiting = [];
  const timers = [];
  let now = 0;
  let ids = 0;
  window.requestAnimationFrame = (callback) => waiting.push(callback);
  window.cancelAnimationFrame = () => {};
  performance.now = () => now;
  window.setTimeout = (callback, ms = 0, ...args) => {
    timers.push({id: ++ids, due: now + Math.max(0, ms), run: () => callback(...args)});
    return ids;
  };
  window.clearTimeout = (id) => {
    const at = timers.findIndex((t) => t.id === id);
    if (at >= 0) timers.splice(at, 1);
  };
  window.__frame = (ms) => {
    for (;;) {
      timers.sort((a, b) => a.due - b.due);
      if (timers.length === 0 || timers[0].due > ms) break;
      const timer = timers.shift();
      now = Math.max(now, timer.due);
      timer.run();
    }
    now = Math.max(now, ms);
    waiting.splice(0).forEach((callback) => callback(ms));
  };
  window.__waiting = () => waiting.length + timers.length;
  // The clock moves on between two animation frames: an event that comes now comes at `ms`.
  window.__clock = (ms) => {
    now = Math.max(now, ms);
  };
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

// The RGBA pixels of an 8-bit, non-interlaced PNG (what page.screenshot writes).
export function pixels(png) {
  const width = png.readUInt32BE(16);
  const height = png.readUInt32BE(20);
  const channels = {2: 3, 6: 4}[png[25]];
  assert.ok(png[24] === 8 && channels && png[28] === 0, "an 8-bit RGB(A) PNG");
  const parts = [];
  for (let at = 8; at < png.length; ) {
    const size = png.readUInt32BE(at);
    if (png.toString("latin1", at + 4, at + 8) === "IDAT") parts.push(png.subarray(at + 8, at + 8 + size));
    at += size + 12;
  }
  const raw = inflateSync(Buffer.concat(parts));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = prev[i];
      const c = i >= channels ? prev[i - channels] : 0;
      const p = a + b - c;
      const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predict = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[i] = (line[i] + predict) & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 4; ++k) out[(y * width + x) * 4 + k] = k < channels ? line[x * channels + k] : 255;
    }
    prev = line;
  }
  return {width, height, data: out};
}

// Pixels that differ by more than anti-aliasing would (a channel off by more than 48) from every
// pixel within `reach` pixels of them in the other picture: a picture that the compositor placed
// between pixels or scaled is off by a fraction of a pixel along its edges, which this forgives,
// while a piece missing or out of place is not.
export function differingNear(a, b, reach = 1) {
  assert.deepEqual([a.width, a.height], [b.width, b.height]);
  const {width, height} = a;
  const oneWay = (p, q) => {
    let count = 0;
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        const i = (y * width + x) * 4;
        let near = false;
        for (let dy = -reach; dy <= reach && !near; ++dy) {
          const yy = y + dy;
          if (yy < 0 || yy >= height) continue;
          for (let dx = -reach; dx <= reach && !near; ++dx) {
            const xx = x + dx;
            if (xx < 0 || xx >= width) continue;
            const j = (yy * width + xx) * 4;
            near = Math.abs(p.data[i] - q.data[j]) <= 48 && Math.abs(p.data[i + 1] - q.data[j + 1]) <= 48 &&
              Math.abs(p.data[i + 2] - q.data[j + 2]) <= 48;
          }
        }
        if (!near) ++count;
      }
    }
    return count;
  };
  return Math.max(oneWay(a, b), oneWay(b, a));
}
