// The page records every game: window.vintrelRecording() is a vintrel-sim script that the web
// build's driver (under node) and the native one replay to the page's very dump, byte for byte.
// With VINTREL_REPLAY_OUT=DIR the recording and the dump are kept there as web-game.sim and
// web-game.dump.json (scripts/refresh-replays does so).
import assert from "node:assert/strict";
import {writeFileSync} from "node:fs";
import {join} from "node:path";
import {test} from "node:test";

import {
  KEYS,
  SWIPES,
  built,
  liveCircles,
  moved,
  nativeSim,
  noErrors,
  openPhone,
  runSim,
  startGrid3,
  swipe,
  tap,
  useBrowserAndSite,
  waitIdle,
  waitState,
  wasmSim,
} from "./helpers.mjs";

const env = useBrowserAndSite();

test("a game played on the phone replays from its recording to the same dump", async (t) => {
  assert.ok(built(wasmSim), `no driver at ${wasmSim.file}: build the web preset`);
  // A best score from an earlier visit: the game shows it, so the recording must carry it.
  const {context, page, errors, cdp} = await openPhone(env.browser, `${env.site.url}?seed=31`, {
    init: [() => localStorage.setItem("vintrel:HighScore3", "25")],
  });
  await waitIdle(page);
  await tap(page, "OnModeSwitch");
  await waitState(page, (s) => s.menu?.Mode === "night", "the light theme");
  await startGrid3(page);

  // Swipes, keys, a two-finger touch and a mouse drag; some before the last move has settled.
  const moves = async (count) => {
    const dirs = ["left", "up", "right", "down"];
    for (let i = 0; i < count; ++i) {
      const dir = dirs[(i * 3) % 4];
      if (i % 5 === 1) {
        await page.keyboard.press(KEYS[dir]);
      } else if (i % 5 === 3) {
        const [from, to] = SWIPES[dir];
        const points = (p, q) => [{x: p.x, y: p.y, id: 1}, {x: q.x, y: q.y, id: 2}];
        await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: points(from, {x: 60, y: 700})});
        await cdp.send("Input.dispatchTouchEvent", {type: "touchMove", touchPoints: points(to, {x: 64, y: 705})});
        await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
      } else if (i % 5 === 4) {
        const [from, to] = SWIPES[dir];
        await page.mouse.move(from.x, from.y);
        await page.mouse.down();
        await page.mouse.move(to.x, to.y, {steps: 4});
        await page.mouse.up();
      } else {
        await swipe(cdp, ...SWIPES[dir], 2 + (i % 4));
      }
      await moved(page);
      if (i % 3 === 0) await waitIdle(page);
    }
  };
  await moves(10);
  await waitIdle(page);
  await tap(page, "Relaod");
  await waitState(page, (s) => s.scene === "Game" && liveCircles(s).length === 1, "a new game after the reload");
  await moves(8);
  await page.keyboard.press("Escape");  // the game's Home button
  await waitState(page, (s) => s.scene === "Menu", "the menu after Escape");
  await waitIdle(page);
  await startGrid3(page);
  await moves(5);
  await waitIdle(page);

  // One evaluation, so no frame runs between the two.
  const {script, dump} = await page.evaluate(() => ({script: window.vintrelRecording(), dump: window.vintrelStateText()}));
  for (const line of ["set HighScore3 25\n", "seed 31\n", "press OnModeSwitch\n", "press fThreStart\n", "press Relaod\n", "press Home\n", "key "]) {
    assert.ok(script.includes(line), `no ${JSON.stringify(line)} in the recording:\n${script}`);
  }
  assert.ok(/touch -1 began /.test(script) && /touch \d+ moved /.test(script), "touches and the mouse are recorded");
  assert.ok(JSON.parse(dump).circles.length > 3, "the last game got under way");

  if (process.env.VINTREL_REPLAY_OUT) {
    writeFileSync(join(process.env.VINTREL_REPLAY_OUT, "web-game.sim"), script);
    writeFileSync(join(process.env.VINTREL_REPLAY_OUT, "web-game.dump.json"), dump + "\n");
  }
  for (const sim of [wasmSim, nativeSim]) {
    if (!built(sim)) {
      t.diagnostic(`${sim.name} not replayed: no ${sim.file}`);
      continue;
    }
    assert.equal(runSim(sim, script + "dump\n"), dump + "\n", `${sim.name} replays the recording to another dump`);
  }
  noErrors(errors);
  await context.close();
});
