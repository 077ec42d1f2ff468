// A game in progress survives the page going away: after a reload, and after the tab is closed and
// opened again (with the server gone too), the menu offers "Continue" with the same board, and
// Continue plays it on.
import assert from "node:assert/strict";
import {after, before, test} from "node:test";

import {KEYS, button, controlled, launchBrowser, liveCircles, moved, noErrors, openPhone, startGrid3, startSite, state, tap, waitIdle, waitReady, waitState} from "./helpers.mjs";

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

const board = (s) => liveCircles(s).map((c) => [c.position, c.Myvalue, c.tint]);

// A 3 x 3 game with a few moves made, at rest.
async function playSome(page) {
  await startGrid3(page);
  for (const dir of ["left", "up", "right"]) {
    await page.keyboard.press(KEYS[dir]);
    await moved(page);
  }
  await waitIdle(page);
  const s = await state(page);
  assert.equal(s.game.isGameclosed, false);
  assert.ok(s.kept["3"], "the game is kept");
  return s;
}

const focusedName = (page) => page.evaluate(() => document.activeElement?.getAttribute("aria-label") ?? "");

// The menu of a fresh page offers the game to touch, or to Tab and Enter under its name for screen
// readers; Continue opens it with the same board and score.
async function continueIt(page, before, how) {
  let s = await state(page);
  assert.equal(s.scene, "Menu", "the launch opens the menu");
  assert.equal(s.camera.background.join(), before.camera.background.join(), "in the dark theme");
  const name = `Continue 3 by 3, score ${before.game.Score}`;
  await button(page, "Continue3");
  await page.waitForFunction((n) => document.querySelector(`.a11y button[aria-label="${n}"]`), name);
  if (how === "touch") {
    await tap(page, "Continue3");
  } else {
    let i = 0;
    while ((await focusedName(page)) !== name) {
      assert.ok(++i < 15, `Tab never reached "${name}"`);
      await page.keyboard.press("Tab");
    }
    await page.keyboard.press("Enter");
  }
  s = await waitState(page, (n) => n.scene === "Game" && liveCircles(n).length > 0, "the continued game");
  assert.deepEqual(board(s), board(before));
  assert.equal(s.game.Score, before.game.Score);
  assert.equal(s.game.ScoreT.text, before.game.ScoreT.text);
  // It plays on.
  await page.keyboard.press(KEYS.down);
  s = await moved(page);
  assert.notDeepEqual(board(s), board(before));
}

test("after a reload the menu offers Continue with the same board", async () => {
  const site = await startSite();
  try {
    const {context, page, errors} = await openPhone(browser, `${site.url}?seed=5`);
    const before = await playSome(page);
    await page.reload();
    await waitReady(page);
    await continueIt(page, before, "keys");
    noErrors(errors);
    await context.close();
  } finally {
    await site.stop();
  }
});

test("a tab closed and opened again offers the same game, with the server gone", async () => {
  const site = await startSite({copy: true});
  let stopped = false;
  try {
    const {context, page, errors} = await openPhone(browser, `${site.url}?seed=6`);
    await controlled(page);
    const before = await playSome(page);
    await page.close();
    await site.stop();
    stopped = true;
    const again = await context.newPage();
    const moreErrors = [];
    again.on("pageerror", (e) => moreErrors.push(e.message));
    await again.goto(site.url);
    await waitReady(again);
    await continueIt(again, before, "touch");
    noErrors(errors);
    noErrors(moreErrors);
    await context.close();
  } finally {
    if (!stopped) await site.stop();
  }
});
