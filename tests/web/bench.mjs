#!/usr/bin/env node
// The web build's costs on a phone, in one run of Debian's chromium (390 x 844 CSS pixels at 3x,
// touch, software raster): bytes sent on a first visit and a reload, first contentful paint on
// loopback and on a slow link, main-thread time and frames drawn per move over swipes on 4 x 4,
// and the time from a touch's end to the frame that shows its move. Prints figures, checks none.
// The bytes and the first paint are the players' build's; the moves, which read the game's state,
// are the tests' build's (the same game with the inspection code beside it).
//   node tests/web/bench.mjs [SITE_DIR] [--players DIR] [--swipes N]
//   (defaults: build/web/site-tests, its sibling site/, 100; an older build with one site: give it twice)
import {launchBrowser, SWIPES, playerSiteDir, siteDir as builtSite} from "./helpers.mjs";
import {serve} from "../../tools/serve.mjs";

const args = process.argv.slice(2);
let site = builtSite;
let players = null;
let swipes = 100;
for (let i = 0; i < args.length; ++i) {
  if (args[i] === "--swipes") swipes = Number(args[++i]);
  else if (args[i] === "--players") players = args[++i];
  else site = args[i];
}
players ??= site === builtSite ? playerSiteDir : site;
// The slow links: 150 ms round trip, 1.6 Mbit/s both ways; 400 ms, 400 kbit/s.
const SLOW = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8};
const SLOWER = {offline: false, latency: 400, downloadThroughput: 400e3 / 8, uploadThroughput: 400e3 / 8};
const PHONE = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true};

// Counts, in the page, the animation frames in which anything was drawn on a canvas (the game
// paints on offscreen canvases and hands the pictures to the page's: its frame, a layer's
// picture), a frame being one value of the document timeline's time; and when each touch ended.
// `onFrame` is called at the first drawing of each frame, or at its first compositor animation
// started (a frame that only slides pieces draws nothing).
const instrument = () => {
  const seen = {frames: 0, last: null, shown: null, touchEnds: [], onFrame: null};
  window.__bench = seen;
  const mark = (drawn) => {
    const now = document.timeline.currentTime;
    if (drawn && now !== seen.last) {
      seen.last = now;
      ++seen.frames;
    }
    if (now !== seen.shown) {
      seen.shown = now;
      if (seen.onFrame) seen.onFrame();
    }
  };
  for (const proto of [CanvasRenderingContext2D.prototype, OffscreenCanvasRenderingContext2D.prototype]) {
    for (const name of ["fillRect", "fill", "fillText", "drawImage", "putImageData", "clearRect"]) {
      const call = proto[name];
      proto[name] = function (...a) {
        mark(true);
        return call.apply(this, a);
      };
    }
  }
  const animate = Element.prototype.animate;
  Element.prototype.animate = function (...a) {
    mark(false);
    return animate.apply(this, a);
  };
  window.addEventListener("touchend", (e) => seen.touchEnds.push(e.timeStamp), {capture: true, passive: true});
};

async function openSite(url) {
  const sockets = new Set();
  const answers = [];
  const s = await serve(url, 0, {onRequest: (a) => answers.push(a)});
  s.server.on("connection", (socket) => sockets.add(socket));
  let base = 0;
  const sent = () => [...sockets].reduce((n, socket) => n + socket.bytesWritten, 0);
  return {
    ...s,
    answers,
    reset() {
      base = sent();
      answers.length = 0;
    },
    bytes: () => sent() - base,
  };
}

// Waits for the loop to rest, looking five times a second: each look is a task on the page's
// main thread that the figures would count as the game's (at 25 ms, a sixth of a move's time).
const idle = (page) =>
  page.evaluate(
    () =>
      new Promise((done) => {
        const check = () => (!window.vintrelLoopRunning() ? done() : setTimeout(check, 200));
        check();
      }),
  );
const ready = (page) => page.waitForFunction(() => typeof window.vintrelState === "function" && window.vintrelState().frame > 0, null, {polling: 50});
// The players' build says nothing of its state: its first frame is its canvas's first tile.
const shown = (page) => page.waitForFunction(() => document.querySelector(".tiles canvas") !== null, null, {polling: 50});

async function firstVisitAndReload(browser, server) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  server.reset();
  await page.goto(server.url);
  await shown(page);
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {polling: 50});
  await new Promise((r) => setTimeout(r, 1500));
  await new Promise((r) => setTimeout(r, 500));
  const first = server.bytes();
  const counts = new Map();
  for (const a of server.answers) counts.set(a.path, (counts.get(a.path) ?? 0) + 1);
  const twice = [...counts].filter(([, n]) => n > 1).map(([p, n]) => `${p} x${n}`);
  server.reset();
  await page.reload();
  await shown(page);
  await new Promise((r) => setTimeout(r, 1500));
  await new Promise((r) => setTimeout(r, 500));
  const reload = server.bytes();
  const reloadAsked = server.answers.map((a) => `${a.path} ${a.status}`);
  await context.close();

  // The same reload with no worker: what the server's validators save.
  const bare = await browser.newContext({...PHONE, serviceWorkers: "block"});
  const p2 = await bare.newPage();
  await p2.goto(server.url);
  await shown(p2);
  await new Promise((r) => setTimeout(r, 1500));
  server.reset();
  await p2.reload();
  await shown(p2);
  await new Promise((r) => setTimeout(r, 1500));
  await new Promise((r) => setTimeout(r, 300));
  const bareReload = server.bytes();
  await bare.close();
  return {first, twice, reload, reloadAsked, bareReload};
}

async function firstPaint(browser, server, network) {
  const context = await browser.newContext({...PHONE, serviceWorkers: "block"});
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", {cacheDisabled: true});
  if (network) await cdp.send("Network.emulateNetworkConditions", network);
  await page.goto(server.url);
  await shown(page);
  const fcp = await page.evaluate(
    () =>
      new Promise((done) => {
        new PerformanceObserver((list) => {
          const e = list.getEntries().find((x) => x.name === "first-contentful-paint");
          if (e) done(e.startTime);
        }).observe({type: "paint", buffered: true});
      }),
  );
  await context.close();
  return fcp;
}

const metric = async (cdp, name) => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === name).value;

async function tapOperation(page, operation) {
  await page.waitForFunction((op) => window.vintrelButtons().some((b) => b.operation === op), operation, {polling: 50});
  const b = (await page.evaluate(() => window.vintrelButtons())).find((x) => x.operation === operation);
  await page.touchscreen.tap(b.x, b.y);
}

async function swipeOnce(cdp, dir) {
  const [from, to] = SWIPES[dir];
  const point = (t) => [{x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1}];
  await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: point(0)});
  for (let i = 1; i <= 4; ++i) await cdp.send("Input.dispatchTouchEvent", {type: "touchMove", touchPoints: point(i / 4)});
  await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
}

// Swipes on 4 x 4, each after the last one's animations are over; a full board starts a new game.
async function play(browser, server) {
  const context = await browser.newContext({...PHONE, serviceWorkers: "block"});
  const page = await context.newPage();
  await page.addInitScript(instrument);
  const cdp = await context.newCDPSession(page);
  await page.goto(`${server.url}?seed=7`);
  await ready(page);
  await tapOperation(page, "FourStart");
  await page.waitForFunction(() => window.vintrelState().scene === "Game", null, {polling: 50});
  await idle(page);
  await cdp.send("Performance.enable");

  const dirs = ["left", "up", "right", "down"];
  let busy = 0;
  let frames = 0;
  for (let i = 0; i < swipes; ++i) {
    if (await page.evaluate(() => Boolean(window.vintrelState().board?.EndMSG))) {
      await tapOperation(page, "Relaod");
      await idle(page);
    }
    const t0 = await metric(cdp, "TaskDuration");
    const f0 = await page.evaluate(() => window.__bench.frames);
    await swipeOnce(cdp, dirs[i % 4]);
    await idle(page);
    busy += (await metric(cdp, "TaskDuration")) - t0;
    const drawn = (await page.evaluate(() => window.__bench.frames)) - f0;
    frames += drawn;
    if (process.env.VINTREL_BENCH_MOVES) console.log(`move ${i}: ${drawn} frames drawn`);
  }

  // The latency, in swipes of its own: the state is read at the first drawing (or animation
  // started) of each frame after a touch's end until a frame shows the game's circles moved; the
  // time is taken before reading it, which costs a state dump of its own.
  const latencies = [];
  for (let i = 0; i < Math.min(swipes, 40); ++i) {
    if (await page.evaluate(() => Boolean(window.vintrelState().board?.EndMSG))) {
      await tapOperation(page, "Relaod");
      await idle(page);
    }
    await page.evaluate(() => {
      const b = window.__bench;
      const where = () => JSON.stringify(window.vintrelState().circles.map((c) => c.position));
      const before = where();
      b.result = new Promise((done) => {
        // A swipe's own timer: a late one must not end the next swipe's watch.
        const check = () => {
          const now = performance.now();
          if (b.touchEnds.length === 0 || where() === before) return;
          clearTimeout(timer);
          b.onFrame = null;
          done(now - b.touchEnds.at(-1));
        };
        const timer = setTimeout(() => {
          if (b.onFrame === check) b.onFrame = null;
          done(null);
        }, 1000);
        b.onFrame = check;
      });
      b.touchEnds.length = 0;
    });
    await swipeOnce(cdp, dirs[i % 4]);
    const ms = await page.evaluate(() => window.__bench.result);
    if (ms !== null) latencies.push(ms);
    await idle(page);
  }
  await context.close();
  latencies.sort((a, b) => a - b);
  const at = (q) => latencies[Math.min(latencies.length - 1, Math.floor(q * latencies.length))];
  return {busyPerMove: (busy * 1000) / swipes, framesPerMove: frames / swipes, median: at(0.5), p90: at(0.9), samples: latencies.length};
}

const browser = await launchBrowser();
const server = await openSite(site);
const playerServer = await openSite(players);
try {
  const visit = await firstVisitAndReload(browser, playerServer);
  const fcpLoop = await firstPaint(browser, playerServer, null);
  const fcpSlow = await firstPaint(browser, playerServer, SLOW);
  const fcpSlower = await firstPaint(browser, playerServer, SLOWER);
  const moves = await play(browser, server);
  const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
  console.log(`web bench: ${site} (players: ${players})`);
  console.log(`first visit            ${kb(visit.first)} sent (${visit.twice.length ? "fetched twice: " + visit.twice.join(", ") : "no file fetched twice"})`);
  console.log(`reload, worker         ${kb(visit.reload)} sent (${visit.reloadAsked.join(", ") || "nothing asked"})`);
  console.log(`reload, no worker      ${kb(visit.bareReload)} sent`);
  console.log(`first paint, loopback  ${fcpLoop.toFixed(0)} ms`);
  console.log(`first paint, slow link ${fcpSlow.toFixed(0)} ms (150 ms RTT, 1.6 Mbit/s)`);
  console.log(`first paint, slower    ${fcpSlower.toFixed(0)} ms (400 ms RTT, 400 kbit/s)`);
  console.log(`per move on 4 x 4      ${moves.busyPerMove.toFixed(1)} ms main thread, ${moves.framesPerMove.toFixed(1)} frames drawn (${swipes} swipes)`);
  console.log(`touch end to frame     median ${moves.median?.toFixed(1)} ms, p90 ${moves.p90?.toFixed(1)} ms (${moves.samples} swipes)`);
} finally {
  await browser.close();
  await server.close();
  await playerServer.close();
}
