// The page on phones and a tablet with a notch and a home indicator emulated: every screen's
// buttons stay out of the safe-area insets and 8 CSS pixels from every edge. At the end, in both
// themes, the end's texts read at 4.5 : 1 on what lies behind them and the final board's numbers at
// 3 : 1, measured from the page's pixels.
import assert from "node:assert/strict";
import {test} from "node:test";

import {KEYS, noErrors, openPhone, pixels, playToEnd, startGrid3, state, tap, useBrowserAndSite, waitState} from "./helpers.mjs";

const env = useBrowserAndSite();

const PORTRAIT = {top: 47, left: 0, right: 0, bottom: 0};
const LANDSCAPE = {top: 0, left: 47, right: 47, bottom: 21};
const SHAPES = [
  {w: 390, h: 844, insets: PORTRAIT},
  {w: 320, h: 568, insets: PORTRAIT},
  {w: 844, h: 390, insets: LANDSCAPE},
  {w: 820, h: 1180, insets: PORTRAIT},
];
const EDGE = 8;

// Each shape in turn, its insets emulated before the resize that makes the page measure them.
async function checkEveryShape(page, cdp, screen) {
  for (const s of SHAPES) {
    await cdp.send("Emulation.setSafeAreaInsetsOverride", {insets: s.insets});
    await page.setViewportSize({width: s.w, height: s.h});
    await page.waitForFunction((w) => document.querySelector("#canvas").width === w * devicePixelRatio, s.w);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    // A layer as large as the screen (the dim around a card, which closes it) is no target.
    const buttons = (await page.evaluate(() => window.vintrelButtons())).filter((b) => b.w < s.w || b.h < s.h);
    assert.ok(buttons.length > 0, `${screen}: no buttons`);
    const keep = {
      left: Math.max(s.insets.left, EDGE),
      top: Math.max(s.insets.top, EDGE),
      right: s.w - Math.max(s.insets.right, EDGE),
      bottom: s.h - Math.max(s.insets.bottom, EDGE),
    };
    for (const b of buttons) {
      const box = {left: b.x - b.w / 2, top: b.y - b.h / 2, right: b.x + b.w / 2, bottom: b.y + b.h / 2};
      const where = `${screen} at ${s.w}x${s.h}: ${b.operation} ${JSON.stringify(box)}`;
      const e = 0.01;
      assert.ok(box.left >= keep.left - e && box.top >= keep.top - e && box.right <= keep.right + e && box.bottom <= keep.bottom + e,
                `${where} reaches into ${JSON.stringify(keep)}`);
    }
  }
}

test("every screen keeps its buttons inside the safe area at every shape", async () => {
  // A first shape unlike any below, so that each of them is a resize the page measures.
  const {context, page, errors, cdp} = await openPhone(env.browser, `${env.site.url}?seed=1`, {
    context: {viewport: {width: 500, height: 500}},
  });
  try {
    await checkEveryShape(page, cdp, "menu");
    await tap(page, "OpenHelp");
    await waitState(page, (s) => s.menu?.helpOverlay?.showHelpSc, "the rules card");
    await checkEveryShape(page, cdp, "rules card");
    await tap(page, "OnExitHelp");
    await waitState(page, (s) => s.menu?.Menu, "the menu again");
    await tap(page, "OnHelp");
    await waitState(page, (s) => s.scene === "Tut", "the tutorial");
    await checkEveryShape(page, cdp, "tutorial");
    await tap(page, "NextScene");
    await waitState(page, (s) => s.tut?.Isnext, "the tutorial's second page");
    await checkEveryShape(page, cdp, "tutorial's second page");
    await tap(page, "NextScene");
    await waitState(page, (s) => s.scene === "Menu", "the menu after the tutorial");
    await startGrid3(page);
    await checkEveryShape(page, cdp, "game");
    const end = await playUntilRated(page);
    await checkEveryShape(page, cdp, "rate card");
    assert.ok(end.game.rateui);
    await tap(page, "CloseRateUI");
    await waitState(page, (s) => !s.game.rateui, "the rate card gone");
    await checkEveryShape(page, cdp, "end");
    noErrors(errors);
  } finally {
    await context.close();
  }
});

// Games until one ends with the rate card up (more than ten points).
async function playUntilRated(page) {
  for (let game = 0; game < 5; ++game) {
    const s = await playToEnd(page, (dir) => page.keyboard.press(KEYS[dir]), {settle: true});
    if (s.game.rateui) return s;
    await tap(page, "Relaod");
    await waitState(page, (t) => t.scene === "Game" && !t.board?.EndMSG && t.frame > s.frame, "a new game");
  }
  assert.fail("no game in five ended with the rate card");
}

// WCAG's contrast of two 8-bit sRGB colours.
function luminance([r, g, b]) {
  const lin = (c) => (c / 255 <= 0.04045 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
const contrast = (a, b) => {
  const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
  return (x + 0.05) / (y + 0.05);
};

// In a box of the picture: its most common colour (what lies behind), and the colour that
// stands out most from it (the core of a glyph drawn there).
function frontAndBack(pic, box) {
  const counts = new Map();
  const at = (x, y) => {
    const i = (y * pic.width + x) * 4;
    return [pic.data[i], pic.data[i + 1], pic.data[i + 2]];
  };
  for (let y = box.top; y < box.bottom; ++y) {
    for (let x = box.left; x < box.right; ++x) {
      const key = at(x, y).join(",");
      counts.set(key, (counts.get(key) ?? 0) + 1);
    }
  }
  const back = [...counts.entries()].sort((a, b) => b[1] - a[1])[0][0].split(",").map(Number);
  let front = back;
  for (const key of counts.keys()) {
    const c = key.split(",").map(Number);
    if (contrast(c, back) > contrast(front, back)) front = c;
  }
  return {front, back, ratio: contrast(front, back)};
}

for (const light of [false, true]) {
  test(`the end reads in the ${light ? "light" : "dark"} theme: its texts at 4.5 : 1, the board's numbers at 3 : 1`, async (t) => {
    const {context, page, errors} = await openPhone(env.browser, `${env.site.url}?seed=3`);
    try {
      if (light) {
        await tap(page, "OnModeSwitch");
        await waitState(page, (s) => s.statics["MenuController.a"] === 1, "the light theme");
      }
      await startGrid3(page);
      let s = await playToEnd(page, (dir) => page.keyboard.press(KEYS[dir]), {settle: true});
      if (s.game.rateui) {
        await tap(page, "CloseRateUI");
        s = await waitState(page, (t) => !t.game.rateui, "the rate card gone");
      }
      const dpr = await page.evaluate(() => devicePixelRatio);
      const pic = pixels(await page.screenshot());
      // The final board's numbers: the middle of each cell of the readers' grid.
      const cells = await page.evaluate(() =>
        [...document.querySelectorAll("[role=gridcell]")].map((e) => {
          const r = e.getBoundingClientRect();
          return {x: r.x, y: r.y, w: r.width, h: r.height};
        }));
      assert.equal(cells.length, 9);
      let least = Infinity;
      for (const c of cells) {
        const box = {
          left: Math.round((c.x + c.w * 0.3) * dpr),
          right: Math.round((c.x + c.w * 0.7) * dpr),
          top: Math.round((c.y + c.h * 0.3) * dpr),
          bottom: Math.round((c.y + c.h * 0.7) * dpr),
        };
        const {ratio, front, back} = frontAndBack(pic, box);
        assert.ok(ratio >= 3, `a number of the final board at ${ratio.toFixed(2)} : 1 (${front} on ${back})`);
        least = Math.min(least, ratio);
      }
      t.diagnostic(`the board's numbers: at least ${least.toFixed(2)} : 1`);
      least = Infinity;
      // The end's texts: each line of text over the board's top (the header, where they stand on
      // their plate), read against the plate.
      const boardTop = Math.round(Math.min(...cells.map((c) => c.y)) * dpr);
      const lines = textLines(pic, 0, boardTop);
      assert.ok(lines.length >= 4, `the header's lines of text: ${lines.length}`);
      for (const line of lines) {
        const {ratio, front, back} = frontAndBack(pic, line);
        assert.ok(ratio >= 4.5, `a line of the end's texts at ${ratio.toFixed(2)} : 1 (${front} on ${back})`);
        least = Math.min(least, ratio);
      }
      t.diagnostic(`${lines.length} lines of the end's texts: at least ${least.toFixed(2)} : 1`);
      assert.ok(s.board.EndMSG);
      noErrors(errors);
    } finally {
      await context.close();
    }
  });
}

// The lines of text on the plate over the board (the header): the plate is the commonest colour
// down the middle column; a row holds text where, between its first and last pixel of the plate,
// some pixel stands out from the plate. Each line's box spans those pixels.
function textLines(pic, top, bottom) {
  const key = (x, y) => {
    const i = (y * pic.width + x) * 4;
    return pic.data[i] * 65536 + pic.data[i + 1] * 256 + pic.data[i + 2];
  };
  const rgb = (k) => [k >> 16, (k >> 8) & 255, k & 255];
  const middle = new Map();
  for (let y = top; y < bottom; ++y) middle.set(key(pic.width >> 1, y), (middle.get(key(pic.width >> 1, y)) ?? 0) + 1);
  const plate = [...middle.entries()].sort((a, b) => b[1] - a[1])[0][0];
  const lines = [];
  let line = null;
  for (let y = top; y < bottom; ++y) {
    let first = -1, last = -1;
    for (let x = 0; x < pic.width; ++x) {
      if (key(x, y) !== plate) continue;
      if (first < 0) first = x;
      last = x;
    }
    let left = -1, right = -1;
    for (let x = first + 1; first >= 0 && x < last; ++x) {
      if (contrast(rgb(key(x, y)), rgb(plate)) < 1.5) continue;  // the glyphs' soft edges
      if (left < 0) left = x;
      right = x + 1;
    }
    if (left < 0) {
      if (line) lines.push(line);
      line = null;
      continue;
    }
    if (!line) line = {top: y, bottom: y + 1, left, right};
    line.bottom = y + 1;
    line.left = Math.min(line.left, left);
    line.right = Math.max(line.right, right);
  }
  if (line) lines.push(line);
  // A box a few rows high is a plate's rounded corner, not a line of text.
  return lines.filter((l) => l.bottom - l.top >= 6);
}
