// The canvas repaints only the rectangles that changed: after any run of frames it must show what
// a whole repaint of the last frame shows. Two phones play the same seeded game with the same
// touches, one painting every frame whole (?paint=whole); at each resting state of every scene
// their screenshots must match, up to anti-aliasing.
import assert from "node:assert/strict";
import {test} from "node:test";
import {inflateSync} from "node:zlib";

import {SWIPES, noErrors, openPhone, swipe, tap, useBrowserAndSite, waitIdle} from "./helpers.mjs";

const env = useBrowserAndSite();

// The RGBA pixels of an 8-bit, non-interlaced PNG (what page.screenshot writes).
function pixels(png) {
  const width = png.readUInt32BE(16);
  const height = png.readUInt32BE(20);
  const channels = {2: 3, 6: 4}[png[25]];
  assert.ok(png[24] === 8 && channels && png[28] === 0, "an 8-bit RGB(A) PNG");
  const parts = [];
  for (let at = 8; at < png.length; ) {
    const size = png.readUInt32BE(at);
    if (png.toString("latin1", at + 4, at + 8) === "IDAT") parts.push(png.subarray(at + 8, at + 8 + size));
    at += size + 12;
  }
  const raw = inflateSync(Buffer.concat(parts));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = prev[i];
      const c = i >= channels ? prev[i - channels] : 0;
      const p = a + b - c;
      const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predict = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[i] = (line[i] + predict) & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 4; ++k) out[(y * width + x) * 4 + k] = k < channels ? line[x * channels + k] : 255;
    }
    prev = line;
  }
  return {width, height, data: out};
}

// Pixels that differ by more than anti-aliasing would (a channel off by more than 48).
function differing(a, b) {
  assert.deepEqual([a.width, a.height], [b.width, b.height]);
  let count = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    for (let k = 0; k < 3; ++k) {
      if (Math.abs(a.data[i + k] - b.data[i + k]) > 48) {
        ++count;
        break;
      }
    }
  }
  return count;
}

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
    const off = differing(a, b);
    // A stale circle or marker left behind is thousands of pixels; anti-aliasing a few.
    assert.ok(off <= 50, `${name}: ${off} pixels differ`);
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
