// A whole game in the page with the keyboard alone: Tab walks the buttons in reading order, Enter
// presses the focused one, the arrows play, and no pointer event is ever sent.
import assert from "node:assert/strict";
import {test} from "node:test";

import {KEYS, liveCircles, noErrors, openPhone, playToEnd, useBrowserAndSite, waitIdle, waitState} from "./helpers.mjs";

const env = useBrowserAndSite();

// Counts every pointer, mouse and touch event the page sees.
const countPointers = () => {
  window.__pointers = 0;
  for (const type of ["pointerdown", "pointerup", "mousedown", "mouseup", "touchstart", "touchend"]) {
    window.addEventListener(type, () => (window.__pointers += 1), true);
  }
};

async function tabs(page, n) {
  for (let i = 0; i < n; ++i) await page.keyboard.press("Tab");
}

test("a whole game with the keyboard alone: Tab to 3 by 3, Enter, arrows to the end, Tab to Home, Enter", async () => {
  // A seed whose game, played move by move, scores more than 10: the rate card comes too.
  const {context, page, errors} = await openPhone(env.browser, `${env.site.url}?seed=33`, {init: [countPointers]});
  await waitIdle(page);
  // The menu in reading order: sound and rules along the top, then the 3 x 3 grid.
  await tabs(page, 3);
  await page.keyboard.press("Enter");
  await waitState(page, (s) => s.scene === "Game" && s.board?.class === "Master3" && liveCircles(s).length === 1, "a 3 x 3 game");
  const s = await playToEnd(page, (dir) => page.keyboard.press(KEYS[dir]), {settle: true});
  assert.equal(s.game.rateui, true, "a good game ends on the rate card");
  // The rate card's Close and Rate, then Home.
  await tabs(page, 3);
  await page.keyboard.press("Enter");
  await waitState(page, (n) => n.scene === "Menu", "the menu");
  assert.equal(await page.evaluate(() => window.__pointers), 0, "no pointer event was sent");
  assert.match(await page.evaluate(() => window.vintrelRecording()), /press Home/, "the recording writes the press");
  noErrors(errors);
  await context.close();
});
