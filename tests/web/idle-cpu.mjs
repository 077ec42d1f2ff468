#!/usr/bin/env node
// Processor time of the whole browser (every process chromium starts: the page's renderer, the
// GPU and audio services) while the page sits idle in a 4 x 4 game, from /proc/PID/stat of every
// process under this one: after a tap on the game's button (which makes the page's audio context)
// and a few seconds for the start to settle; and first, for the browser's own floor, a blank
// page's. Prints figures, checks none.
//   node tests/web/idle-cpu.mjs [SITE_DIR] [--seconds N] [--each]     (defaults: build/web/site-tests, 30)
//   --each: each process's share too
import {readFileSync, readdirSync} from "node:fs";

import {launchBrowser, siteDir as builtSite} from "./helpers.mjs";
import {serve} from "../../tools/serve.mjs";

const args = process.argv.slice(2);
let site = builtSite;
let seconds = 30;
let each = false;
for (let i = 0; i < args.length; ++i) {
  if (args[i] === "--seconds") seconds = Number(args[++i]);
  else if (args[i] === "--each") each = true;
  else site = args[i];
}

const HZ = 100; // clock ticks a second on Linux
// User and system ticks of every process that descends from `root`.
function ticksBelow(root) {
  const parent = new Map();
  const kinds = new Map();
  const ticks = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parent.set(Number(name), Number(fields[1]));
      ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));
      kinds.set(Number(name), (readFileSync(`/proc/${name}/cmdline`, "utf8").match(/--type=([a-z-]+)/) ?? [, "browser"])[1]);
    } catch {
      // gone meanwhile
    }
  }
  const below = (pid) => {
    for (let p = parent.get(pid); p !== undefined; p = parent.get(p)) if (p === root) return true;
    return false;
  };
  let total = 0;
  const pids = new Map();
  for (const [pid, t] of ticks) {
    if (below(pid)) {
      total += t;
      pids.set(pid, {kind: kinds.get(pid), ticks: t});
    }
  }
  return {total, pids};  // a process that ended meanwhile takes its ticks with it: none should
}

// CPU of the whole browser over `seconds`, in ms a second, and each process's share.
async function measure(what) {
  const start = ticksBelow(process.pid);
  const t0 = performance.now();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const end = ticksBelow(process.pid);
  const wall = (performance.now() - t0) / 1000;
  if (each) {
    for (const [pid, p] of end.pids) {
      const used = p.ticks - (start.pids.get(pid)?.ticks ?? 0);
      if (used > 0) console.log(`  ${p.kind.padEnd(12)} ${((used * 1000) / HZ / wall).toFixed(1)} ms/s`);
    }
  }
  const ms = ((end.total - start.total) * 1000) / HZ / wall;
  console.log(`${what.padEnd(26)} ${ms.toFixed(1)} ms/s of CPU across ${end.pids.size} browser processes (${wall.toFixed(0)} s)`);
}

const PHONE = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true, serviceWorkers: "block"};
const browser = await launchBrowser();
const server = await serve(site, 0);
try {
  console.log(`idle cpu: ${site}`);
  // The browser's own floor: a page with one line of text, tapped once.
  const bare = await browser.newContext(PHONE);
  const blank = await bare.newPage();
  await blank.route("**/blank.html", (route) => route.fulfill({contentType: "text/html", body: "<!doctype html><title>blank</title><p>blank"}));
  await blank.goto(`${server.url}blank.html`);
  await blank.touchscreen.tap(100, 100);
  await new Promise((r) => setTimeout(r, 3000));
  await measure("a blank page");
  await bare.close();

  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await page.goto(`${server.url}?seed=7`);
  await page.waitForFunction(() => typeof window.vintrelState === "function" && window.vintrelState().frame > 0);
  const b = (await page.evaluate(() => window.vintrelButtons())).find((x) => x.operation === "FourStart");
  await page.touchscreen.tap(b.x, b.y);
  await page.waitForFunction(() => window.vintrelState().scene === "Game" && !window.vintrelLoopRunning(), null, {timeout: 15000});
  await new Promise((r) => setTimeout(r, 3000));
  await measure("idle in a 4 x 4 game");
  await context.close();
} finally {
  await browser.close();
  await server.close();
}
