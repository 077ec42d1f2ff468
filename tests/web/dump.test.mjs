// The page's window.vintrelState() is the headless driver's dump: a game played in the browser,
// written down as a driver script and replayed by vintrel-sim (the web build's own, under node),
// ends in the very same state.
import assert from "node:assert/strict";
import {test} from "node:test";

import {built, button, handClock, noErrors, openPhone, runSim, state, useBrowserAndSite, wasmSim} from "./helpers.mjs";

const env = useBrowserAndSite();

// The page runs one logic frame per 60 Hz frame of the hand-turned clock.
test("a game played in the page replays in vintrel-sim to the same dump", async () => {
  assert.ok(built(wasmSim), `no driver at ${wasmSim.file}: build the web preset`);
  const seed = 11;
  const {context, page, errors, cdp} = await openPhone(env.browser, `${env.site.url}?seed=${seed}`, {init: [handClock], ready: false});
  let ms = 0;
  const frames = async (n) => {
    for (let i = 0; i < n; ++i) await page.evaluate((t) => window.__frame(t), (ms += 1000 / 60));
  };
  const script = [`seed ${seed}`, "scene Menu"];
  let simFrame = 0;
  // Keys released before a frame all reach the game in it, as the driver's `key` lines before a
  // `frame` do.
  const keys = [];
  const catchUp = async () => {
    const now = (await state(page)).frame;
    if (keys.length > 0 && simFrame < now) {
      script.push(...keys.splice(0).map((k) => `key ${k}`), "frame 1");
      simFrame += 1;
    }
    if (now > simFrame) script.push(`frame ${now - simFrame}`);
    simFrame = now;
  };
  // A tap presses its button just before the frame in which the touch ends; the scene it asks
  // for is there after that frame.
  const pressBy = async (operation, done) => {
    await catchUp();
    const b = await button(page, operation);
    await page.touchscreen.tap(Math.round(b.x), Math.round(b.y));
    let s;
    for (let i = 0; i < 10 && !done((s = await state(page))); ++i) await frames(1);
    assert.ok(done(s), `${operation} took effect`);
    script.push(`frame ${s.frame - 1 - simFrame}`, `press ${operation}`, "frame 1");
    simFrame = s.frame;
  };
  const key = async (name, dir) => {
    await catchUp();
    await page.keyboard.press(name);
    keys.push(dir);
  };
  const swipe = async (from, to) => {
    await catchUp();
    await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [{...from, id: 1}]});
    await cdp.send("Input.dispatchTouchEvent", {type: "touchMove", touchPoints: [{x: (from.x + to.x) / 2, y: (from.y + to.y) / 2, id: 1}]});
    await cdp.send("Input.dispatchTouchEvent", {type: "touchMove", touchPoints: [{...to, id: 1}]});
    await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
    // Canvas pixels, from the bottom left: 3 to a CSS pixel on this 844 CSS pixels tall phone.
    const px = (p) => `${p.x * 3} ${(844 - p.y) * 3}`;
    script.push(`touch 0 began ${px(from)}`, "frame 1", `touch 0 ended ${px(to)}`);
    await frames(1);
    simFrame += 1;
  };

  await frames(3);
  await pressBy("OnModeSwitch", (s) => s.menu?.Mode === "night");
  await frames(5);
  await pressBy("fThreStart", (s) => s.scene === "Game");
  await frames(20);
  await key("ArrowLeft", "left");
  await frames(7);
  await swipe({x: 195, y: 420}, {x: 195, y: 300});
  await frames(40);
  await key("ArrowRight", "right");
  await key("ArrowDown", "down");
  await frames(3);
  await swipe({x: 300, y: 420}, {x: 120, y: 430});
  await frames(90);
  await catchUp();
  script.push("dump");

  const inPage = await state(page);
  const replayed = JSON.parse(runSim(wasmSim, script.join("\n") + "\n").trim().split("\n").at(-1));
  assert.ok(inPage.circles.length >= 4, "the game got under way");
  assert.deepEqual(inPage, replayed, `script:\n${script.join("\n")}`);
  noErrors(errors);
  await context.close();
});
