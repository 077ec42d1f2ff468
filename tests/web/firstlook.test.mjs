// The page paints the menu's first look in HTML before the game's code has come, and the game's
// first frame takes over with no jump: every button of the first look has the box the game gives
// it, and the two pictures are the same but for the texts' anti-aliasing, at every window shape,
// with a phone's notch and home indicator too.
import assert from "node:assert/strict";
import {test} from "node:test";

import {differingNear, noErrors, picture, pixels, useBrowserAndSite, waitIdle} from "./helpers.mjs";

const env = useBrowserAndSite();

const SHAPES = [
  {name: "phone", width: 390, height: 844},
  {name: "small phone", width: 320, height: 568},
  {name: "landscape", width: 844, height: 390},
  {name: "tablet", width: 820, height: 1180},
  {name: "phone with a notch", width: 390, height: 844, insets: {top: 47, left: 0, right: 0, bottom: 34}},
  {name: "landscape with a notch", width: 844, height: 390, insets: {top: 0, left: 47, right: 47, bottom: 21}},
  // 5:4 as a window, but its safe area is narrower: the portrait layout.
  {name: "squarish with side insets", width: 1000, height: 800, insets: {top: 0, left: 60, right: 60, bottom: 0}},
];

for (const shape of SHAPES) {
  const size = `${shape.width}x${shape.height}${shape.insets ? "-inset" : ""}`;
  const where = `${shape.name} ${shape.width} x ${shape.height}${shape.insets ? ` inset ${JSON.stringify(shape.insets)}` : ""}`;
  test(`the first look is the menu's first frame, ${where}`, async () => {
    // The game's script waits until the first look has been seen.
    let release;
    const held = new Promise((r) => (release = r));
    const context = await env.browser.newContext({viewport: {width: shape.width, height: shape.height}, deviceScaleFactor: 2, hasTouch: true, isMobile: true});
    const page = await context.newPage();
    if (shape.insets) {
      const cdp = await context.newCDPSession(page);
      await cdp.send("Emulation.setSafeAreaInsetsOverride", {insets: shape.insets});
    }
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    page.on("console", (m) => m.type() === "error" && errors.push(m.text()));
    await page.route("**/vintrel.js", async (route) => {
      await held;
      await route.continue();
    });
    await page.goto(env.site.url);
    await page.waitForFunction(() => document.fonts.check('700 20px "Vintrel Sans"') && document.getElementById("first-look"));
    await page.evaluate(() => document.fonts.ready);
    const look = await page.evaluate(() =>
      [...document.querySelectorAll("#first-look .t")].map((e) => {
        const r = e.getBoundingClientRect();
        return {x: r.x + r.width / 2, y: r.y + r.height / 2, w: r.width, h: r.height};
      }),
    );
    const before = pixels(await page.screenshot({path: picture(`first-look-${size}.png`)}));
    release();
    await page.waitForFunction(() => typeof window.vintrelState === "function" && window.vintrelState().frame > 0);
    await waitIdle(page);
    await page.waitForFunction(() => !document.getElementById("first-look"));
    const buttons = await page.evaluate(() => window.vintrelButtons());
    const after = pixels(await page.screenshot({path: picture(`first-frame-${size}.png`)}));

    assert.equal(look.length, buttons.length, "a box in the first look for every button");
    const near = (a, b) => Math.abs(a - b) <= 1;
    for (const b of buttons) {
      const box = look.find((l) => near(l.x, b.x) && near(l.y, b.y));
      assert.ok(box, `the first look has ${b.operation}'s box at ${b.x}, ${b.y}: ${JSON.stringify(look)}`);
      assert.ok(near(box.w, b.w) && near(box.h, b.h), `${b.operation}: ${JSON.stringify(box)} against ${JSON.stringify(b)}`);
    }
    // Texts drawn by the page and by the canvas differ at their edges by a pixel or two.
    const off = differingNear(before, after, 2);
    assert.ok(off < before.width * before.height * 0.002, `${off} pixels differ between the first look and the first frame`);
    noErrors(errors);
    await context.close();
  });
}
