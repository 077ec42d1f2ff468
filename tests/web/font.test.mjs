// The web font is a subset of DejaVu Sans Bold: every text the scenes draw must come out of it
// exactly as out of the full font (a glyph missing from the subset would be drawn with another
// font, with other widths).
import assert from "node:assert/strict";
import {readFileSync} from "node:fs";
import {dirname, join} from "node:path";
import {test} from "node:test";

import {SWIPES, noErrors, openPhone, siteDir, swipe, tap, useBrowserAndSite, waitIdle, waitState} from "./helpers.mjs";

const env = useBrowserAndSite();
const FULL_FONT = process.env.VINTREL_WEB_FONT ?? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// What the build found in the game's texts.
const BUILD_CHARS = readFileSync(join(dirname(siteDir), "font-chars.txt"), "utf8").replace(/\n$/, "");

// Records every text drawn on a canvas.
const recordTexts = () => {
  window.__texts = new Set();
  // The game paints on offscreen canvases; the page's 2D ones are the test's own.
  for (const proto of [CanvasRenderingContext2D.prototype, OffscreenCanvasRenderingContext2D.prototype]) {
    const fillText = proto.fillText;
    proto.fillText = function (text, ...rest) {
      window.__texts.add(String(text));
      return fillText.call(this, text, ...rest);
    };
  }
};

// Taps a button once it is on screen.
async function press(page, operation) {
  await page.waitForFunction((op) => window.vintrelButtons().some((b) => b.operation === op), operation);
  await tap(page, operation);
}

test("the subset font draws every text of every scene as the full font does", async () => {
  const {context, page, errors, cdp} = await openPhone(env.browser, `${env.site.url}?seed=4`, {init: [recordTexts]});
  // Every scene and overlay: the menu in both themes, the rules, the tutorial's pages, a game to its end.
  await press(page, "OpenHelp");
  await press(page, "OnExitHelp");
  await press(page, "OnModeSwitch");
  await press(page, "OnHelp");
  await waitState(page, (s) => s.scene === "Tut", "the tutorial");
  for (let i = 0; i < 6; ++i) {
    await waitIdle(page);
    const next = (await page.evaluate(() => window.vintrelButtons())).find((b) => b.operation === "NextScene");
    if (!next) break;
    await page.touchscreen.tap(next.x, next.y);
  }
  await page.goto(`${env.site.url}?seed=4`);
  await press(page, "fThreStart");
  await waitState(page, (s) => s.scene === "Game", "a game");
  for (let i = 0; i < 400; ++i) {
    const s = await page.evaluate(() => window.vintrelState());
    if (s.board?.EndMSG) break;
    await swipe(cdp, ...SWIPES[["left", "up", "right", "down"][i % 4]]);
    await page.waitForFunction((f) => window.vintrelState().frame > f + 1, s.frame);
  }
  await waitIdle(page);
  const drawn = await page.evaluate(() => [...window.__texts]);
  assert.ok(drawn.some((t) => t.includes("VINTREL")) && drawn.some((t) => /^\d+$/.test(t)), `texts drawn: ${drawn}`);

  const font = readFileSync(FULL_FONT).toString("base64");
  const report = await page.evaluate(
    async ({font, texts}) => {
      const bytes = Uint8Array.from(atob(font), (c) => c.charCodeAt(0));
      const full = new FontFace("Full Font", bytes, {weight: "700"});
      await full.load();
      document.fonts.add(full);
      const ctx = document.createElement("canvas").getContext("2d");
      const width = (family, text) => {
        ctx.font = `bold 64px ${family}`;
        return ctx.measureText(text).width;
      };
      const chars = [...new Set(texts.join(""))].filter((c) => c.trim() !== "");
      const wrong = [];
      // A glyph the subset lacks comes from the fallback font: two quite different fallbacks
      // cannot both match the full font by chance.
      for (const fallback of ["monospace", "serif"]) {
        for (const text of [...texts, ...chars]) {
          const got = width(`"Vintrel Sans", ${fallback}`, text);
          const want = width(`"Full Font", ${fallback}`, text);
          if (Math.abs(got - want) > 0.01) wrong.push(`${JSON.stringify(text)} with ${fallback}: ${got} != ${want}`);
        }
      }
      return {chars: chars.length, wrong};
    },
    {font, texts: [...drawn, BUILD_CHARS]},
  );
  assert.deepEqual(report.wrong, []);
  assert.ok(report.chars > 40, `only ${report.chars} characters checked`);
  noErrors(errors);
  await context.close();
});
