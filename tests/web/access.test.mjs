// The page as assistive technology reads it, through Chromium's accessibility tree: named buttons
// over the canvas in the focus ring's order, the board as a grid of cells that say their numbers,
// and a whole game played with the keyboard alone.
import assert from "node:assert/strict";
import {describe, test} from "node:test";

import {KEYS, liveCircles, moved, noErrors, openPhone, playToEnd, state, tap, useBrowserAndSite, waitIdle, waitState} from "./helpers.mjs";

const env = useBrowserAndSite();

// The tree's live nodes of a role, with their names (and pressed state).
async function axNodes(cdp, role) {
  const {nodes} = await cdp.send("Accessibility.getFullAXTree");
  return nodes
    .filter((n) => !n.ignored && n.role?.value === role)
    .map((n) => {
      const pressed = (n.properties ?? []).find((p) => p.name === "pressed");
      return {name: n.name?.value ?? "", ...(pressed ? {pressed: pressed.value.value} : {})};
    });
}

// The screen's buttons in the tree, once the layer has caught up with the canvas: `names`, each a
// button. (A card's backdrop, which closes it on a tap, is not one: the card has a close button.)
async function expectButtons(page, cdp, names) {
  await page.waitForFunction(
    (want) => [...document.querySelectorAll(".a11y button")].map((b) => b.getAttribute("aria-label")).join("|") === want,
    names.join("|"),
  );
  const buttons = await axNodes(cdp, "button");
  assert.deepEqual(buttons.map((b) => b.name), names, "the tree's buttons");
}

// Records every pointer, mouse and touch event the page sees.
const countPointers = () => {
  window.__pointers = 0;
  for (const type of ["pointerdown", "pointerup", "mousedown", "mouseup", "touchstart", "touchend", "click"]) {
    window.addEventListener(
      type,
      (e) => {
        // A keyboard's click on a focused button comes with no pointer (detail 0).
        if (type === "click" && e.detail === 0) return;
        window.__pointers += 1;
      },
      true,
    );
  }
};

// What the live region says, as the tree has it: the text under its one "status" node.
async function liveText(cdp) {
  const {nodes} = await cdp.send("Accessibility.getFullAXTree");
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const live = nodes.filter((n) => !n.ignored && n.role?.value === "status");
  assert.equal(live.length, 1, "one live region");
  const words = [];
  const walk = (n) => {
    if (n.role?.value === "StaticText") words.push(n.name?.value ?? "");
    else for (const id of n.childIds ?? []) if (byId.has(id)) walk(byId.get(id));
  };
  walk(live[0]);
  return words.join("").replace(/\u00a0/g, "").trim();
}

async function expectSaid(page, cdp, words) {
  await page.waitForFunction((w) => document.getElementById("a11y-live").textContent.trim() === w, words);
  assert.equal(await liveText(cdp), words);
}

const focusedName = (page) => page.evaluate(() => document.activeElement?.getAttribute("aria-label") ?? "");

async function tabTo(page, name, limit = 12) {
  for (let i = 0; i < limit; ++i) {
    await page.keyboard.press("Tab");
    await page.waitForFunction(() => document.activeElement?.closest(".a11y"));
    if ((await focusedName(page)) === name) return;
  }
  assert.fail(`Tab never reached "${name}"`);
}

describe("for screen readers", () => {
  test("every button of every screen has a role and a name, and the page says what it is", async () => {
    const {context, page, errors, cdp} = await openPhone(env.browser, `${env.site.url}?seed=1`);
    assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
    assert.equal(await page.title(), "Vintrel");
    assert.deepEqual(await axNodes(cdp, "image"), [{name: "Vintrel"}], "the canvas is an image named Vintrel");

    await expectButtons(page, cdp, ["Sound on", "Rules", "3 by 3 grid", "4 by 4 grid", "5 by 5 grid", "How to play", "Light theme", "Share"]);
    assert.deepEqual((await axNodes(cdp, "button")).find((b) => b.name === "Light theme").pressed, "false");
    await tap(page, "OnSoundSwitch");
    await page.waitForFunction(() => document.querySelector('[aria-label="Sound off"]'));
    await tap(page, "OnModeSwitch");
    await page.waitForFunction(() => document.querySelector('[aria-label="Light theme"]')?.getAttribute("aria-pressed") === "true");
    await tap(page, "OpenHelp");
    await expectButtons(page, cdp, ["Close", "Tutorial"]);
    await tap(page, "OnHelp");
    await waitState(page, (s) => s.scene === "Tut", "the tutorial");
    await expectButtons(page, cdp, ["Next"]);
    await tap(page, "NextScene");
    await expectButtons(page, cdp, ["OK"]);
    await tap(page, "NextScene");
    await waitState(page, (s) => s.scene === "Menu", "the menu");
    await tap(page, "fThreStart");
    await waitState(page, (s) => s.scene === "Game" && liveCircles(s).length === 1, "a game");
    await expectButtons(page, cdp, ["Home", "Play again"]);
    noErrors(errors);
    await context.close();
  });

  test("the board is a grid whose cells name their numbers", async () => {
    const {context, page, errors, cdp} = await openPhone(env.browser, `${env.site.url}?seed=1`);
    await tap(page, "fThreStart");
    let s = await waitState(page, (n) => n.scene === "Game" && liveCircles(n).length === 1, "a game");
    await page.keyboard.press(KEYS.left);
    s = await moved(page);
    await waitIdle(page);
    s = await state(page);
    const expected = [];
    for (let row = 1; row <= 3; ++row) {
      for (let column = 1; column <= 3; ++column) {
        const circle = liveCircles(s).find((c) => c.position[0] === column - 2 && c.position[1] === 2 - row);
        expected.push(`row ${row}, column ${column}: ${circle ? circle.text : "empty"}`);
      }
    }
    assert.ok(expected.some((name) => !name.endsWith("empty")), "some cell holds a circle");
    const grids = await axNodes(cdp, "grid");
    assert.deepEqual(grids, [{name: "3 by 3 board"}]);
    await page.waitForFunction(
      (names) => [...document.querySelectorAll("[role=gridcell]")].map((c) => c.getAttribute("aria-label")).join("|") === names.join("|"),
      expected,
    );
    assert.deepEqual((await axNodes(cdp, "gridcell")).map((c) => c.name), expected);
    noErrors(errors);
    await context.close();
  });

  test("the live region says the score and best at the start, each point, and the end", async () => {
    const {context, page, errors, cdp} = await openPhone(env.browser, `${env.site.url}?seed=1`);
    await tap(page, "fThreStart");
    let s = await waitState(page, (n) => n.scene === "Game" && liveCircles(n).length === 1, "a game");
    await expectSaid(page, cdp, "Score 0. Best 0.");
    const pattern = ["left", "right", "up", "down"];
    for (let i = 0; i < 400 && s.game.Score === 0 && !s.board.EndMSG; ++i) {
      await page.keyboard.press(KEYS[pattern[i % 4]]);
      s = await moved(page);
    }
    assert.ok(s.game.Score > 0, "the game scored");
    if (!s.game.isGameclosed) {
      await waitIdle(page);
      s = await state(page);
      if (!s.game.isGameclosed) await expectSaid(page, cdp, `Score ${s.game.Score}`);
    }
    s = await playToEnd(page, (dir) => page.keyboard.press(KEYS[dir]));
    const end = `Board full. Score ${s.game.Score}.`;
    await page.waitForFunction((w) => document.getElementById("a11y-live").textContent.startsWith(w), end);
    assert.ok((await liveText(cdp)).startsWith(end), "the end is said with its score");
    noErrors(errors);
    await context.close();
  });

  test("a whole game with the keyboard alone: Tab to 3 by 3, Enter, arrows to the end, Tab to Home, Enter", async () => {
    // A seed whose game, played move by move, scores more than 10: the rate card comes too.
    const {context, page, errors, cdp} = await openPhone(env.browser, `${env.site.url}?seed=33`, {init: [countPointers]});
    await waitIdle(page);
    await tabTo(page, "3 by 3 grid");
    await page.keyboard.press("Enter");
    await waitState(page, (s) => s.scene === "Game" && s.board?.class === "Master3" && liveCircles(s).length === 1, "a 3 x 3 game");
    let s = await playToEnd(page, (dir) => page.keyboard.press(KEYS[dir]), {settle: true});
    assert.equal(s.game.rateui, true, "a good game ends on the rate card");
    await expectButtons(page, cdp, ["Close", "Rate", "Home", "Play again", "Share"]);
    await tabTo(page, "Home");
    await page.keyboard.press("Enter");
    await waitState(page, (n) => n.scene === "Menu", "the menu");
    assert.equal(await page.evaluate(() => window.__pointers), 0, "no pointer event was sent");
    noErrors(errors);
    await context.close();
  });

  test("in forced-colours mode every button keeps a visible outline", async () => {
    const {context, page, errors} = await openPhone(env.browser, `${env.site.url}?seed=1`);
    await page.emulateMedia({forcedColors: "active"});
    await page.waitForFunction(() => document.querySelectorAll(".a11y button").length > 0);
    const outlines = await page.evaluate(() =>
      [...document.querySelectorAll(".a11y button")].map((b) => {
        const style = getComputedStyle(b);
        return {name: b.getAttribute("aria-label"), style: style.outlineStyle, width: parseFloat(style.outlineWidth)};
      }),
    );
    for (const o of outlines) assert.ok(o.style !== "none" && o.width >= 1, `${o.name} has an outline: ${JSON.stringify(o)}`);
    await page.emulateMedia({forcedColors: "none"});
    const plain = await page.evaluate(() => getComputedStyle(document.querySelector(".a11y button")).outlineStyle);
    assert.equal(plain, "none", "outside forced colours the canvas draws the buttons");
    noErrors(errors);
    await context.close();
  });
});
