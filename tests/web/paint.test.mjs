// The canvas repaints only the rectangles that changed: after any run of frames it must show what
// a whole repaint of the last frame shows. Two phones play the same seeded game with the same
// touches, one painting every frame whole (?paint=whole); at each resting state of every scene
// their screenshots must match, up to anti-aliasing.
import assert from "node:assert/strict";
import {test} from "node:test";

import {SWIPES, differingNear, noErrors, openPhone, pixels, swipe, tap, useBrowserAndSite, waitIdle} from "./helpers.mjs";

const env = useBrowserAndSite();

async function press(page, operation) {
  await page.waitForFunction((op) => window.vintrelButtons().some((b) => b.operation === op), operation);
  await tap(page, operation);
}

test("each scene painted by changed rectangles looks as painted whole", async (t) => {
  const url = `${env.site.url}?seed=9`;
  const phones = [await openPhone(env.browser, url), await openPhone(env.browser, `${url}&paint=whole`)];
  const both = (step) => Promise.all(phones.map(step));
  const check = async (name) => {
    await both(({page}) => waitIdle(page));
    const [a, b] = await both(({page}) => page.screenshot().then(pixels));
    // A stale circle or marker left behind is thousands of pixels; anti-aliasing a few. Pieces
    // that slid rest as pictures moved by whole pixels, up to half a pixel from where painting
    // them puts them: their edges' anti-aliasing is off by a pixel (a few hundred along the
    // numbers' strokes).
    const off = differingNear(a, b);
    assert.ok(off <= 400, `${name}: ${off} pixels differ`);
  };
  const dirs = ["left", "up", "right", "down"];
  const swipes = (n) => both(async ({page, cdp}) => {
    for (let i = 0; i < n; ++i) {
      await swipe(cdp, ...SWIPES[dirs[i % 4]]);
      await page.waitForFunction((f) => window.vintrelState().frame > f + 1 || !window.vintrelLoopRunning(), await page.evaluate(() => window.vintrelState().frame));
    }
  });

  await check("the menu");
  await both(({page}) => press(page, "OpenHelp"));
  await check("the rules");
  await both(({page}) => press(page, "OnExitHelp"));
  await both(({page}) => press(page, "OnModeSwitch"));
  await check("the light menu");
  await both(({page}) => press(page, "FourStart"));
  await swipes(14);
  await check("a 4 x 4 game, light");
  await both(({page}) => press(page, "Home"));
  await both(({page}) => press(page, "OnModeSwitch"));
  await both(({page}) => press(page, "fThreStart"));
  await swipes(10);
  await check("a 3 x 3 game");
  await swipes(60);
  await check("a 3 x 3 game later, maybe over");
  await both(({page}) => press(page, "Home"));
  await both(({page}) => press(page, "OnHelp"));
  await check("the tutorial");
  await both(({page}) => press(page, "NextScene"));
  await check("the tutorial's next page");
  for (const {errors} of phones) noErrors(errors);
  await both(({context}) => context.close());
});

// While pieces slide, pop up, shrink and fade they float over the canvas as layers that the
// compositor places. Held at frames along a move, the page must show what a whole repaint of
// the same frame shows.
test("a frame in the middle of a move looks as painted whole", async () => {
  const {context, page, cdp, errors} = await openPhone(env.browser, `${env.site.url}?seed=9`);
  // Every picture handed to a canvas of the page has the size of the canvas's first: the browser
  // makes a canvas's buffers anew, slowly, when their size changes.
  await page.evaluate(() => {
    const sizes = new WeakMap();
    window.resized = [];
    const hand = ImageBitmapRenderingContext.prototype.transferFromImageBitmap;
    ImageBitmapRenderingContext.prototype.transferFromImageBitmap = function (bitmap) {
      const size = bitmap.width + "x" + bitmap.height;
      if (sizes.has(this) && sizes.get(this) !== size) window.resized.push(sizes.get(this) + " to " + size);
      sizes.set(this, size);
      return hand.call(this, bitmap);
    };
  });
  await press(page, "FourStart");
  await page.waitForFunction(() => window.vintrelState().scene === "Game");
  await waitIdle(page);
  const dirs = ["left", "up", "right", "down"];
  const after = [1, 3, 5, 9, 20, 45];
  let layered = 0;
  let tracked = 0;
  for (let i = 0; i < 12; ++i) {
    if (await page.evaluate(() => Boolean(window.vintrelState().board?.EndMSG))) break;
    await swipe(cdp, ...SWIPES[dirs[i % 4]]);
    // The move is made in the logic frame after the touch's end.
    const frame = await page.evaluate(() => window.vintrelState().frame);
    const wait = after[i % after.length];
    await page.waitForFunction((f) => window.vintrelState().frame >= f || !window.vintrelLoopRunning(), frame + wait);
    // A layer moving at a steady pace runs on a compositor animation; the hold ends them all.
    const animated = await page.evaluate(() => {
      const running = document.getAnimations().length;
      window.vintrelHold(true);
      return running;
    });
    if (animated > 0) ++tracked;
    // The hold stops the loop at its next frame; what shows then stays.
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    assert.equal(await page.evaluate(() => document.getAnimations().length), 0, `move ${i}: an animation ran on while held`);
    const layers = await page.evaluate(() => document.querySelectorAll(".layers canvas").length);
    if (layers > 0) ++layered;
    const shown = pixels(await page.screenshot());
    await page.evaluate(() => window.vintrelPaintWhole());
    const whole = pixels(await page.screenshot());
    // A piece missing, doubled or out of place is thousands of pixels; a picture placed between
    // pixels or scaled by the compositor is off by a pixel or two along the edges of its glyphs.
    const off = differingNear(shown, whole, 2);
    assert.ok(off <= 1000, `move ${i}, ${wait} frames in, ${layers} layers: ${off} pixels differ`);
    await page.evaluate(() => window.vintrelHold(false));
    await waitIdle(page);
  }
  assert.ok(layered >= 6, `only ${layered} of the held frames had layers`);
  assert.ok(tracked >= 2, `only ${tracked} of the held frames had layers on tracks`);
  assert.equal(await page.evaluate(() => document.getAnimations().length), 0, "an animation outlived the rest");
  assert.deepEqual(await page.evaluate(() => window.resized), [], "canvases given pictures of another size");
  noErrors(errors);
  await context.close();
});

// On a screen whose device pixel ratio makes canvas pixels fractions of a CSS pixel, every tile
// and every resting layer still covers its own pixels exactly: on whole device pixels, one canvas
// pixel each, so the compositor never resamples them. 400 CSS pixels at 2.625 are 1050 device
// pixels, in three columns of tiles 133 1/3 CSS pixels wide.
test("tiles and resting layers cover whole device pixels at a ratio of 2.625", async () => {
  const {context, page, cdp, errors} = await openPhone(env.browser, `${env.site.url}?seed=9`, {
    context: {viewport: {width: 400, height: 800}, deviceScaleFactor: 2.625},
  });
  await press(page, "FourStart");
  await page.waitForFunction(() => window.vintrelState().scene === "Game");
  const dirs = ["left", "up", "right", "down"];
  for (let i = 0; i < 4; ++i) {
    await swipe(cdp, ...SWIPES[dirs[i]]);
    await waitIdle(page);
  }
  const boxes = await page.evaluate(() =>
    [...document.querySelectorAll(".tiles canvas, .layers canvas")].map((c) => {
      const r = c.getBoundingClientRect();
      const ratio = devicePixelRatio;
      return {what: c.parentElement.className, x: r.x * ratio, y: r.y * ratio, w: r.width * ratio, h: r.height * ratio, width: c.width, height: c.height};
    }),
  );
  assert.ok(boxes.some((b) => b.what === "layers"), "pieces that slid rest as layers");
  const whole = (v) => Math.abs(v - Math.round(v)) < 0.005;
  for (const b of boxes) {
    const at = JSON.stringify(b);
    assert.ok(whole(b.x) && whole(b.y), `${at}: between device pixels`);
    assert.ok(Math.abs(b.w - b.width) < 0.005 && Math.abs(b.h - b.height) < 0.005, `${at}: resampled`);
  }
  noErrors(errors);
  await context.close();
});
