// Playing on a phone as a person would: taps, swipes and arrow keys, a game to its full board.
import assert from "node:assert/strict";
import {describe, test} from "node:test";

import {
  KEYS,
  SWIPES,
  button,
  handClock,
  liveCircles,
  moved,
  noErrors,
  openPhone,
  picture,
  pixels,
  playToEnd,
  positions,
  startGrid3,
  state,
  swipe,
  tap,
  useBrowserAndSite,
  waitIdle,
  waitReady,
  waitState,
} from "./helpers.mjs";

const env = useBrowserAndSite();

const DAY = [0.965, 0.953, 0.925, 1];

describe("on a phone", () => {
  test("a tap on 3 x 3 starts a game, and swipes move its circles", async () => {
    const {context, page, errors, cdp} = await openPhone(env.browser, `${env.site.url}?seed=1`);
    await waitIdle(page);
    await page.screenshot({path: picture("web-menu.png")});

    let s = await startGrid3(page);
    assert.deepEqual(liveCircles(s)[0].position, [0, 0, 0]);
    const first = liveCircles(s)[0].id;

    await swipe(cdp, ...SWIPES.left);
    s = await moved(page);
    const circle = s.circles.find((c) => c.id === first);
    assert.deepEqual(circle.position, [-1, 0, 0], "the first circle slid one cell to the left");
    assert.equal(circle.Myvalue, 2, "and counted down once");

    // A few more, so the picture shows a game under way.
    for (const dir of ["up", "right", "down"]) {
      const before = positions(s);
      await swipe(cdp, ...SWIPES[dir]);
      s = await moved(page);
      assert.notDeepEqual(positions(s), before, `the ${dir} swipe moved something`);
    }
    assert.ok(liveCircles(s).length >= 3);
    await waitIdle(page);
    await page.screenshot({path: picture("web-game.png")});
    noErrors(errors);
    await context.close();
  });

  test("a swipe too short to count moves nothing, and a swipe that starts on a button presses nothing", async () => {
    const {context, page, errors, cdp} = await openPhone(env.browser, `${env.site.url}?seed=2`);
    let s = await startGrid3(page);
    const start = positions(s);
    const first = liveCircles(s)[0].id;

    // 5 CSS pixels are 15 device pixels: under the boards' threshold of 20.
    await swipe(cdp, {x: 195, y: 422}, {x: 190, y: 422});
    s = await moved(page);
    assert.deepEqual(positions(s), start);

    const home = await button(page, "Home");
    await swipe(cdp, {x: home.x, y: home.y}, {x: home.x, y: home.y - 150});
    s = await moved(page);
    assert.equal(s.scene, "Game", "Home was not pressed");
    assert.deepEqual(s.circles.find((c) => c.id === first).position, [0, 1, 0], "the swipe moved the circle up instead");

    // A tap on the same button does press it.
    await tap(page, "Home");
    await waitState(page, (n) => n.scene === "Menu", "the menu after Home");
    noErrors(errors);
    await context.close();
  });

  test("arrow keys move the circles when released, and Escape leaves the game", async () => {
    const {context, page, errors} = await openPhone(env.browser, `${env.site.url}?seed=3`);
    let s = await startGrid3(page);
    const first = liveCircles(s)[0].id;

    await page.keyboard.down("ArrowRight");
    s = await moved(page);
    assert.deepEqual(s.circles.find((c) => c.id === first).position, [0, 0, 0], "a key held down does nothing yet");
    await page.keyboard.up("ArrowRight");
    s = await moved(page);
    assert.deepEqual(s.circles.find((c) => c.id === first).position, [1, 0, 0]);

    await page.keyboard.press(KEYS.down);
    s = await moved(page);
    assert.deepEqual(s.circles.find((c) => c.id === first).position, [1, -1, 0]);

    await page.keyboard.press("Escape");
    await waitState(page, (n) => n.scene === "Menu", "the menu after Escape");
    noErrors(errors);
    await context.close();
  });

  test("a full board ends the game; its best score survives a reload", async () => {
    const {context, page, errors, cdp} = await openPhone(env.browser, `${env.site.url}?seed=1`);
    await startGrid3(page);
    const s = await playToEnd(page, (dir) => swipe(cdp, ...SWIPES[dir]));
    assert.equal(s.board.EndMSG, true);
    assert.equal(liveCircles(s).length, 9);
    assert.ok(s.game.Score > 0, "some circles reached zero on the way");
    assert.equal(s.settings.HighScore3, s.game.Score);
    assert.equal(s.game.NewBestT.text, "COOL! NEW BEST!");
    assert.deepEqual(
      s.analytics.map((e) => e.event),
      ["start", "finish"],
    );

    await page.reload();
    await waitReady(page);
    let again = await state(page);
    assert.equal(again.settings.HighScore3, s.game.Score, "the best score was read back from the browser's storage");
    again = await startGrid3(page);
    assert.equal(again.game.HighScoreT.text, `Best \n${s.game.Score}`);
    noErrors(errors);
    await context.close();
  });

  test("the light theme chosen in the menu shows in the game", async () => {
    const {context, page, errors} = await openPhone(env.browser, `${env.site.url}?seed=4`);
    await tap(page, "OnModeSwitch");
    let s = await waitState(page, (n) => n.menu.Mode === "night", "the light theme");
    assert.deepEqual(s.camera.background, DAY);
    assert.equal(s.settings.a, 1);

    s = await startGrid3(page);
    assert.equal(s.game.inWhiteMode, true);
    assert.deepEqual(s.camera.background, DAY);
    await waitIdle(page);
    // What the player sees: the screen's corner pixel is the light background.
    const shot = pixels(await page.screenshot({clip: {x: 1, y: 1, width: 1, height: 1}}));
    assert.deepEqual([...shot.data.subarray(0, 3)], DAY.slice(0, 3).map((v) => Math.round(v * 255)));
    noErrors(errors);
    await context.close();
  });

  test("the canvas is as sharp as the screen and the page never scrolls or zooms", async () => {
    const {context, page, errors, cdp} = await openPhone(env.browser, `${env.site.url}?seed=5`);
    const look = await page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      const css = getComputedStyle(canvas);
      const body = getComputedStyle(document.body);
      return {
        width: canvas.width,
        height: canvas.height,
        touchAction: css.touchAction,
        bodyTouchAction: body.touchAction,
        overscroll: getComputedStyle(document.documentElement).overscrollBehaviorY,
        select: body.userSelect || body.webkitUserSelect,
        viewport: document.querySelector('meta[name="viewport"]').content,
        font: document.fonts.check('bold 20px "Vintrel Sans"'),
      };
    });
    assert.deepEqual([look.width, look.height], [390 * 3, 844 * 3]);
    assert.equal(look.touchAction, "none");
    assert.equal(look.bodyTouchAction, "none");
    assert.equal(look.overscroll, "none");
    assert.equal(look.select, "none");
    assert.match(look.viewport, /user-scalable=no/);
    assert.equal(look.font, true, "the web font is loaded");

    await startGrid3(page);
    await swipe(cdp, ...SWIPES.down);
    await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [{x: 100, y: 300, id: 1}, {x: 300, y: 300, id: 2}]});
    await cdp.send("Input.dispatchTouchEvent", {type: "touchMove", touchPoints: [{x: 40, y: 240, id: 1}, {x: 360, y: 360, id: 2}]});
    await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
    await moved(page);
    const view = await page.evaluate(() => ({y: window.scrollY, scale: window.visualViewport.scale}));
    assert.deepEqual(view, {y: 0, scale: 1});

    // Turned to landscape: the canvas follows, and taps still land on the buttons drawn.
    await page.setViewportSize({width: 844, height: 390});
    await page.waitForFunction(() => document.getElementById("canvas").width === 844 * 3);
    assert.equal(await page.evaluate(() => document.getElementById("canvas").height), 390 * 3);
    await tap(page, "Home");
    await waitState(page, (n) => n.scene === "Menu", "the menu after Home in landscape");
    noErrors(errors);
    await context.close();
  });

  // The page's frames come from a clock the test turns by hand, so what is compared is exact.
  async function playAtRate(hz) {
    const {context, page, errors} = await openPhone(env.browser, `${env.site.url}?seed=8`, {init: [handClock], ready: false});
    let ms = 0;
    const run = async (seconds) => {
      for (let i = 0; i < Math.round(seconds * hz); ++i) {
        ms += 1000 / hz;
        await page.evaluate((t) => window.__frame(t), ms);
      }
      return state(page);
    };
    const seen = [];
    await run(0.25);
    await tap(page, "fThreStart");
    seen.push(await run(0.5));
    for (const key of ["ArrowLeft", "ArrowUp", "ArrowRight", "ArrowDown"]) {
      await page.keyboard.press(key);
      seen.push(await run(0.1), await run(0.4));
    }
    seen.push(await run(2));
    const waiting = await page.evaluate(() => window.__waiting());
    noErrors(errors);
    await context.close();
    return {seen, waiting};
  }

  test("the game looks the same at 60 and at 120 Hz, and asks for no frames while nothing moves", async () => {
    const at60 = await playAtRate(60);
    const at120 = await playAtRate(120);
    assert.ok(liveCircles(at60.seen.at(-1)).length >= 4, "the moves were played");
    assert.ok(at60.seen.some((s) => liveCircles(s).some((c) => c.scale[0] < 0.9)), "a pop-up was caught midway");
    for (let i = 0; i < at60.seen.length; ++i) assert.deepEqual(at120.seen[i], at60.seen[i], `moment ${i}`);
    assert.deepEqual([at60.waiting, at120.waiting], [0, 0], "an idle game asks for no frames");
  });

  test("an input event starts the stopped loop again", async () => {
    // No audio: the audio context's rest is a timer of its own, not the loop's.
    const silent = () => delete window.AudioContext;
    const {context, page, errors} = await openPhone(env.browser, `${env.site.url}?seed=6`, {init: [handClock, silent], ready: false});
    const idle = async () => {
      for (let t = 16; await page.evaluate(() => window.__waiting() > 0); t += 16) await page.evaluate((ms) => window.__frame(ms), t);
    };
    await idle();
    await tap(page, "fThreStart");
    assert.equal(await page.evaluate(() => window.__waiting()), 1, "the tap asked for a frame");
    await idle();
    let s = await state(page);
    assert.equal(s.scene, "Game");
    await page.keyboard.press(KEYS.left);
    assert.equal(await page.evaluate(() => window.__waiting()), 1, "the key asked for a frame");
    await idle();
    s = await state(page);
    assert.deepEqual(liveCircles(s)[0].position, [-1, 0, 0]);
    noErrors(errors);
    await context.close();
  });
});

describe("with a mouse", () => {
  test("a click presses a button and a drag is a swipe", async () => {
    const context = await env.browser.newContext({viewport: {width: 800, height: 600}});
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    page.on("console", (m) => m.type() === "error" && errors.push(m.text()));
    await page.goto(`${env.site.url}?seed=7`);
    await waitReady(page);
    const b = await button(page, "fThreStart");
    await page.mouse.click(b.x, b.y);
    let s = await waitState(page, (n) => n.scene === "Game" && liveCircles(n).length === 1, "a game");
    const first = liveCircles(s)[0].id;

    await page.mouse.move(400, 300);
    await page.mouse.down();
    await page.mouse.move(400, 200, {steps: 5});
    await page.mouse.up();
    s = await moved(page);
    assert.deepEqual(s.circles.find((c) => c.id === first).position, [0, 1, 0]);
    noErrors(errors);
    await context.close();
  });
});
