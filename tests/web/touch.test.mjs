// Touch events on the canvas: those that can be cancelled are (no scrolling, zooming or emulated
// mouse events); one that cannot (a touchcancel) is left alone, with nothing logged.
import assert from "node:assert/strict";
import {test} from "node:test";

import {SWIPES, moved, noErrors, openPhone, positions, startGrid3, state, swipe, useBrowserAndSite, waitIdle} from "./helpers.mjs";

const env = useBrowserAndSite();

// What each touch event reached the window with, after the canvas's handlers.
const watchTouches = () => {
  window.__touches = [];
  for (const type of ["touchstart", "touchmove", "touchend", "touchcancel"]) {
    window.addEventListener(type, (e) => window.__touches.push(`${type} ${e.cancelable} ${e.defaultPrevented}`));
  }
};

test("touch events are cancelled only where they can be", async () => {
  const {context, page, errors, logs, cdp} = await openPhone(env.browser, `${env.site.url}?seed=1`, {init: [watchTouches]});
  await startGrid3(page);
  await page.evaluate(() => (window.__touches.length = 0));
  await swipe(cdp, ...SWIPES.left, 1);
  await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [{x: 195, y: 422, id: 2}]});
  await cdp.send("Input.dispatchTouchEvent", {type: "touchCancel", touchPoints: []});
  await page.waitForFunction(() => window.__touches.length >= 5);
  assert.deepEqual(await page.evaluate(() => window.__touches), [
    "touchstart true true",
    "touchmove true true",
    "touchend true true",
    "touchstart true true",
    "touchcancel false false",
  ]);
  assert.deepEqual(
    logs.filter((l) => /cancel/i.test(l)),
    [],
    "nothing logged about cancelling",
  );
  noErrors(errors);
  await context.close();
});

// The game acts on a touch's two ends alone: a finger resting on the screen runs no frames (no
// battery spent on a still picture), and its swipe still moves the circles when it lifts.
test("a held finger lets the loop rest, and its swipe still moves", async () => {
  const {context, page, errors, cdp} = await openPhone(env.browser, `${env.site.url}?seed=1`);
  await startGrid3(page);
  const before = positions(await state(page));
  const [from, to] = SWIPES.left;
  await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [{...from, id: 1}]});
  await cdp.send("Input.dispatchTouchEvent", {type: "touchMove", touchPoints: [{...to, id: 1}]});
  await waitIdle(page);
  const resting = (await state(page)).frame;
  await new Promise((r) => setTimeout(r, 200));
  assert.equal((await state(page)).frame, resting, "no logic frames while the finger rests");
  await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
  const after = await moved(page);
  assert.notDeepEqual(positions(after), before, "the swipe moved the circles");
  noErrors(errors);
  await context.close();
});
