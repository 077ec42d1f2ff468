// Touch events on the canvas: those that can be cancelled are (no scrolling, zooming or emulated
// mouse events); one that cannot (a touchcancel) is left alone, with nothing logged.
import assert from "node:assert/strict";
import {test} from "node:test";

import {SWIPES, noErrors, openPhone, startGrid3, swipe, useBrowserAndSite} from "./helpers.mjs";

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
