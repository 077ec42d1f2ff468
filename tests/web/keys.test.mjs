// Key releases on the page, with frames on a clock the test turns: each acts in the logic frame of
// the time it came, where the game reads each key once in its own order; none is lost, none acts
// on a scene loaded after it; and input that waits is taken by the very next animation frame.
import assert from "node:assert/strict";
import {test} from "node:test";

import {
  built,
  button,
  handClock,
  liveCircles,
  noErrors,
  openPhone,
  runSim,
  state,
  tap,
  useBrowserAndSite,
  waitIdle,
  waitState,
  wasmSim,
} from "./helpers.mjs";

const env = useBrowserAndSite();

// A phone whose animation frames come when the test says, at `hz`, in a started game of `grid`.
async function gameOnHandClock(seed, grid, hz) {
  const phone = await openPhone(env.browser, `${env.site.url}?seed=${seed}`, {init: [handClock], ready: false});
  const {page} = phone;
  let ms = 0;
  phone.frame = async () => page.evaluate((t) => window.__frame(t), (ms += 1000 / hz));
  phone.frames = async (n) => {
    for (let i = 0; i < n; ++i) await phone.frame();
  };
  phone.now = () => ms;
  phone.runTo = async (t) => {
    while (ms + 1000 / hz <= t) await phone.frame();
    await page.evaluate((at) => window.__clock(at), t);
  };
  await phone.frames(hz / 2);
  const start = {3: "fThreStart", 4: "FourStart", 5: "FiveStart"}[grid];
  const b = await button(page, start);
  await page.touchscreen.tap(b.x, b.y);
  await phone.frames(hz);
  const s = await state(page);
  assert.equal(s.scene, "Game");
  assert.equal(liveCircles(s).length, 1);
  return phone;
}

const keyLines = (script) => script.split("\n").filter((l) => l.startsWith("key ")).map((l) => l.slice(4));
const KEY = {left: "ArrowLeft", right: "ArrowRight", up: "ArrowUp", down: "ArrowDown"};

test("two releases before one frame are read in that frame in the game's order, as the driver reads them", async () => {
  const {context, page, errors, frame} = await gameOnHandClock(5, 3, 60);
  const first = liveCircles(await state(page))[0].id;
  const at = async () => (await state(page)).circles.find((c) => c.id === first).position;
  await page.keyboard.press("ArrowUp");
  await page.keyboard.press("ArrowLeft");
  await frame();
  assert.deepEqual(await at(), [-1, 1, 0], "left, then up");
  const {script, dump} = await page.evaluate(() => ({script: window.vintrelRecording(), dump: window.vintrelStateText()}));
  assert.match(script, /\nkey left\nkey up\nframe\n/);
  if (built(wasmSim)) {
    assert.equal(runSim(wasmSim, script + "dump\n"), dump + "\n", "the recording replays");
    const asGiven = script.replace("key left\nkey up\n", "key up\nkey left\n");
    assert.equal(runSim(wasmSim, asGiven + "dump\n"), dump + "\n", "the driver given up, then left");
  }
  noErrors(errors);
  await context.close();
});

test("20 releases, one every 30 ms, make 20 moves in the order given", async () => {
  const order = ["left", "up", "up", "right", "down", "left", "left", "down", "right", "up",
                 "down", "down", "left", "right", "right", "up", "left", "down", "up", "right"];
  // A 60 Hz screen, and a slow one on which an animation frame runs several logic frames: the
  // releases between two are spread over them by the time they came.
  for (const hz of [60, 20]) {
    const {context, page, errors, frames, runTo, now} = await gameOnHandClock(12, 5, hz);
    const start = now();
    for (let i = 0; i < order.length; ++i) {
      await runTo(start + 30 * i);
      await page.keyboard.press(KEY[order[i]]);
    }
    await frames(hz);
    const {script, dump} = await page.evaluate(() => ({script: window.vintrelRecording(), dump: window.vintrelStateText()}));
    assert.deepEqual(keyLines(script), order, `${hz} Hz: the keys the game got, one a frame`);
    assert.doesNotMatch(script, /key \w+\nkey /, `${hz} Hz: never two in one frame`);
    if (built(wasmSim)) assert.equal(runSim(wasmSim, script + "dump\n"), dump + "\n", `${hz} Hz: the recording replays`);
    noErrors(errors);
    await context.close();
  }
});

test("200 releases of one key, 20 ms apart, each reach the game", async () => {
  const {context, page, errors, frames, runTo, now} = await gameOnHandClock(3, 4, 60);
  const start = now();
  for (let i = 0; i < 200; ++i) {
    await runTo(start + 20 * i);
    await page.keyboard.press("ArrowLeft");
  }
  await frames(60);
  const {script, dump} = await page.evaluate(() => ({script: window.vintrelRecording(), dump: window.vintrelStateText()}));
  assert.equal(keyLines(script).length, 200, "200 keys in the recording");
  if (built(wasmSim)) assert.equal(runSim(wasmSim, script + "dump\n"), dump + "\n", "the recording replays");
  noErrors(errors);
  await context.close();
});

test("releases that come together are all read, each key once a frame", async () => {
  const {context, page, errors, frames} = await gameOnHandClock(7, 4, 60);
  for (const k of ["left", "up", "right", "down", "left", "up"]) await page.keyboard.press(KEY[k]);
  await frames(10);
  const script = await page.evaluate(() => window.vintrelRecording());
  assert.match(script, /\nkey left\nkey right\nkey up\nkey down\nframe\nkey left\nkey up\nframe\n/);
  assert.equal(keyLines(script).length, 6);
  noErrors(errors);
  await context.close();
});

test("no release acts on a scene loaded after it", async () => {
  // Play again is tapped and left released three times in one go: one a frame, the touch's
  // beginning and its end (which presses the button and reloads at the frame's end); the third is
  // the old game's, and goes with it.
  const {context, page, errors, frames} = await gameOnHandClock(8, 4, 60);
  const fresh = liveCircles(await state(page)).map((c) => c.position);
  const b = await button(page, "Relaod");
  await page.touchscreen.tap(b.x, b.y);
  for (let i = 0; i < 3; ++i) await page.keyboard.press("ArrowLeft");
  await frames(30);
  const s = await state(page);
  assert.deepEqual(liveCircles(s).map((c) => c.position), fresh, "the new game's board did not move");
  const {script, dump} = await page.evaluate(() => ({script: window.vintrelRecording(), dump: window.vintrelStateText()}));
  assert.match(script, /press Relaod\n/);
  assert.equal(keyLines(script).length, 2);
  if (built(wasmSim)) assert.equal(runSim(wasmSim, script + "dump\n"), dump + "\n", "the recording replays");
  noErrors(errors);
  await context.close();
});

test("a key release or a touch's end is taken by the next animation frame, even at 120 Hz", async () => {
  const {context, page, errors, cdp, frame} = await gameOnHandClock(9, 4, 120);
  // Shortly after a move the pop-up animates: the loop runs, and at 120 Hz every other animation
  // frame would run no logic frame. Both phases are tried, inputs 50 ms apart as a player's.
  const after50ms = async (phase) => {
    for (let i = 0; i < 6 + phase; ++i) await frame();
  };
  for (const phase of [0, 1, 0, 1]) {
    await page.keyboard.press("ArrowLeft");
    await after50ms(phase);
    const before = await state(page);
    assert.ok(await page.evaluate(() => window.vintrelLoopRunning()), "the loop runs");
    await page.keyboard.press(phase ? "ArrowDown" : "ArrowUp");
    await frame();
    const after = await state(page);
    assert.ok(after.frame > before.frame, `phase ${phase}: a logic frame ran`);
    assert.notDeepEqual(liveCircles(after).map((c) => c.position), liveCircles(before).map((c) => c.position), `phase ${phase}: the key moved the board`);
  }
  for (const phase of [0, 1]) {
    await page.keyboard.press("ArrowRight");
    await after50ms(phase);
    await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [{x: 195, y: 420, id: 1}]});
    await cdp.send("Input.dispatchTouchEvent", {type: "touchMove", touchPoints: [{x: 195, y: 300, id: 1}]});
    await after50ms(0);  // the touch is seen to begin
    const before = await state(page);
    await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
    await frame();
    const after = await state(page);
    assert.ok(after.frame > before.frame, `touch, phase ${phase}: a logic frame ran`);
    assert.notDeepEqual(liveCircles(after).map((c) => c.position), liveCircles(before).map((c) => c.position), `touch, phase ${phase}: the swipe moved the board`);
  }
  noErrors(errors);
  await context.close();
});

test("Escape goes back as on the desktop: the rules card closes, the tutorial leaves for the menu", async () => {
  const {context, page, errors} = await openPhone(env.browser, `${env.site.url}?seed=4`);
  await waitIdle(page);
  await tap(page, "OpenHelp");
  await waitState(page, (s) => s.menu?.helpOverlay && Object.values(s.menu.helpOverlay).some((shown) => shown), "the rules card");
  await page.keyboard.press("Escape");
  await waitState(page, (s) => Object.values(s.menu.helpOverlay).every((shown) => !shown), "the card closed");
  await waitIdle(page);
  await tap(page, "OnHelp");
  await waitState(page, (s) => s.scene === "Tut", "the tutorial");
  await page.keyboard.press("Escape");
  await waitState(page, (s) => s.scene === "Menu", "the menu after Escape");
  await waitIdle(page);
  const {script, dump} = await page.evaluate(() => ({script: window.vintrelRecording(), dump: window.vintrelStateText()}));
  assert.match(script, /press OnExitHelp\n/);
  assert.match(script, /press OnHelp\n(.*\n)*scene Menu\n/);
  if (built(wasmSim)) assert.equal(runSim(wasmSim, script + "dump\n"), dump + "\n", "the recording replays");
  noErrors(errors);
  await context.close();
});

test("the phone's back goes back as Escape does, and the page keeps no stale entry", async () => {
  const {context, page, errors} = await openPhone(env.browser, `${env.site.url}?seed=4`);
  const site = page.url();
  // history.back() is asynchronous: an entry taken off goes a moment later.
  const entry = async (want, what) => {
    await page.waitForFunction((w) => (history.state?.vintrel === 1) === w, want, {timeout: 5000}).catch(() => {});
    assert.equal(await page.evaluate(() => history.state?.vintrel === 1), want, what);
  };
  const cardShown = (s) => Object.values(s.menu?.helpOverlay ?? {}).some((shown) => shown);
  const back = async (scene, what) => {
    await page.goBack();
    await waitState(page, (s) => s.scene === scene && !cardShown(s), what);
    await waitIdle(page);
    assert.equal(page.url(), site, `${what}: still on the site`);
    await entry(false, `${what}: the game's entry is gone`);
  };
  await waitIdle(page);
  await entry(false, "the menu has no entry");
  await tap(page, "OpenHelp");
  await waitState(page, cardShown, "the rules card");
  await waitIdle(page);
  await entry(true, "the card has an entry");
  await back("Menu", "back closes the card");
  await tap(page, "OnHelp");
  await waitState(page, (s) => s.scene === "Tut", "the tutorial");
  await waitIdle(page);
  await back("Menu", "back leaves the tutorial");
  await tap(page, "fThreStart");
  await waitState(page, (s) => s.scene === "Game", "a game");
  await waitIdle(page);
  await back("Menu", "back leaves the game");
  // The game closing the card or leaving its scene by itself takes the entry off as well.
  await tap(page, "OpenHelp");
  await waitState(page, cardShown, "the rules card again");
  await waitIdle(page);
  await tap(page, "OnExitHelp");
  await waitState(page, (s) => !cardShown(s), "the card closed by its button");
  await waitIdle(page);
  await entry(false, "no entry after the card's button");
  await tap(page, "fThreStart");
  await waitState(page, (s) => s.scene === "Game", "a game again");
  await waitIdle(page);
  await entry(true, "the game has an entry");
  await tap(page, "Home");
  await waitState(page, (s) => s.scene === "Menu", "home");
  await waitIdle(page);
  await entry(false, "no entry after Home");
  assert.equal(page.url(), site);
  const {script, dump} = await page.evaluate(() => ({script: window.vintrelRecording(), dump: window.vintrelStateText()}));
  if (built(wasmSim)) assert.equal(runSim(wasmSim, script + "dump\n"), dump + "\n", "the recording replays");
  noErrors(errors);
  await context.close();
});
