// The page as assistive technology reads it, through Chromium's accessibility tree: every text and
// named button of each screen over the canvas in reading order, the board as a grid of cells that
// say their numbers, and a whole game played with the keyboard alone.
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

// What a reader goes through, in the tree's order: "# a heading", a paragraph's text, "[a button]"
// and "<the board's grid>"; the grid's cells in `cells`.
async function readerTree(cdp) {
  const {nodes} = await cdp.send("Accessibility.getFullAXTree");
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const kids = (n) => (n.childIds ?? []).filter((id) => byId.has(id)).map((id) => byId.get(id));
  const text = (n) => (n.role?.value === "StaticText" ? n.name?.value ?? "" : kids(n).map(text).join(""));
  const items = [];
  const cells = [];
  const walk = (n) => {
    const role = n.ignored ? "" : n.role?.value;
    if (role === "heading") return items.push(`# ${text(n)}`);
    if (role === "paragraph") return items.push(text(n));
    if (role === "button") return items.push(`[${n.name.value}]`);
    if (role === "gridcell") return cells.push(n.name.value);
    if (role === "grid") items.push(`<${n.name.value}>`);
    kids(n).forEach(walk);
  };
  walk(nodes.find((n) => !n.parentId));
  return {items, cells};
}

// The screen as the tree reads it, once the layer has caught up with the canvas: `items` in order.
async function expectReading(page, cdp, items, what) {
  const end = Date.now() + 5000;
  let tree = await readerTree(cdp);
  while (JSON.stringify(tree.items) !== JSON.stringify(items) && Date.now() < end) {
    await new Promise((r) => setTimeout(r, 50));
    tree = await readerTree(cdp);
  }
  assert.deepEqual(tree.items, items, `${what}: what a reader goes through`);
  return tree;
}

// Every line of text the canvas paints, in CSS pixels, its middle (the canvas's own fillText calls
// while the page paints its frame whole: no text a layer keeps is missed).
const recordPaintedText = () => {
  for (const proto of [CanvasRenderingContext2D.prototype, OffscreenCanvasRenderingContext2D.prototype]) {
    const fill = proto.fillText;
    proto.fillText = function (text, x, y, ...rest) {
      if (window.__painted) {
        const size = parseFloat(/([\d.]+)px/.exec(this.font)[1]);
        const w = this.measureText(text).width;
        const left = this.textAlign === "left" ? x : this.textAlign === "right" ? x - w : x - w / 2;
        const dpr = window.devicePixelRatio;
        window.__painted.push({text, x: (left + w / 2) / dpr, y: (y - 0.35 * size) / dpr});
      }
      return fill.call(this, text, x, y, ...rest);
    };
  }
};

// Each line the canvas paints is in the layer where it is painted: in a text's box (the text
// holds it), a button's (its caption: the button has a name) or a board cell's (the cell says
// it); and each of the layer's texts is just the lines painted in its box, the board's aside.
async function expectPaintedInLayer(page, what) {
  const {painted, layer} = await page.evaluate(() => {
    window.__painted = [];
    window.vintrelPaintWhole();
    const painted = window.__painted;
    window.__painted = null;
    const layer = [...document.querySelectorAll(".a11y p, .a11y h1, .a11y button, .a11y [role=gridcell]")].map((el) => {
      const r = el.getBoundingClientRect();
      const kind = el.tagName === "BUTTON" ? "button" : el.tagName === "DIV" ? "cell" : "text";
      return {kind, said: el.textContent || el.getAttribute("aria-label"), x: r.x, y: r.y, w: r.width, h: r.height};
    });
    return {painted, layer};
  });
  const inside = (p, b) => p.x >= b.x - 1 && p.x <= b.x + b.w + 1 && p.y >= b.y - 1 && p.y <= b.y + b.h + 1;
  const words = (t) => t.replace(/\s+/g, " ").trim();
  const lines = [...new Map(painted.filter((p) => words(p.text)).map((p) => [`${p.text}@${Math.round(p.x)},${Math.round(p.y)}`, p])).values()];
  assert.ok(lines.length > 0, `${what}: the canvas painted texts`);
  for (const line of lines) {
    const at = layer.filter((b) => inside(line, b));
    const found = at.some(
      (b) => (b.kind === "text" && b.said.includes(words(line.text))) || b.kind === "button" || (b.kind === "cell" && b.said.endsWith(`: ${line.text}`)),
    );
    assert.ok(found, `${what}: "${line.text}" painted at ${Math.round(line.x)},${Math.round(line.y)} is in the layer there: ${JSON.stringify(at)}`);
  }
  // A board number may be painted under a card's text (the card covers it): its cell says it.
  const inCell = (line) => layer.some((b) => b.kind === "cell" && inside(line, b) && b.said.endsWith(`: ${line.text}`));
  for (const b of layer.filter((l) => l.kind === "text")) {
    const own = words(lines.filter((l) => inside(l, b) && !inCell(l)).map((l) => l.text).join(" "));
    assert.equal(b.said, own, `${what}: the layer's text is what the canvas paints in its box`);
  }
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

  test("every screen's texts and buttons are in the tree in reading order, where the canvas paints them", async () => {
    // A seed whose game, played move by move, scores more than 10: the rate card comes too.
    const {context, page, errors, cdp} = await openPhone(env.browser, `${env.site.url}?seed=33`, {init: [recordPaintedText]});
    const screen = async (items, what) => {
      await waitIdle(page);
      const tree = await expectReading(page, cdp, items, what);
      await expectPaintedInLayer(page, what);
      return tree;
    };
    const menu = ["[Sound on]", "[Rules]", "# VINTREL", "Slide the circles to zero", "[3 by 3 grid]", "[4 by 4 grid]", "[5 by 5 grid]", "Swipe or use the arrow keys", "[How to play]", "[Light theme]", "[Share]"];
    await screen(menu, "the menu");

    await tap(page, "OpenHelp");
    const rules = await screen(
      ["[Close]", "3", "\u2192", "2", "1", "Every swipe slides each circle one cell and counts it down.", "0", "At zero it scores a point. A full board ends the game.", "[Tutorial]"],
      "the rules card",
    );
    assert.match(rules.items.join(" "), /Every swipe slides each circle one cell and counts it down\..*At zero it scores a point\. A full board ends the game\./, "the rules read from the tree alone");
    await tap(page, "OnExitHelp");
    await screen(menu, "the menu again");

    await tap(page, "OnHelp");
    await waitState(page, (s) => s.scene === "Tut", "the tutorial");
    await screen(["# HOW TO PLAY", "Slide the circles", "3", "\u2190 \u2192 \u2191 \u2193", "In a game, swipe or press an arrow key: every circle with room ahead slides one cell.", "[Next]"], "the tutorial's first page");
    await tap(page, "NextScene");
    await screen(
      ["# COUNT DOWN", "3", "2", "1", "0", "Each slide counts a circle down. At zero it vanishes: one point. A new circle enters after every move.", "A full board ends the game.", "[OK]"],
      "the tutorial's second page",
    );
    await tap(page, "NextScene");
    await waitState(page, (s) => s.scene === "Menu", "the menu");

    await tap(page, "fThreStart");
    await waitState(page, (s) => s.scene === "Game" && liveCircles(s).length === 1, "a game");
    const game = await screen(["Score 0", "Best 0", "<3 by 3 board>", "[Home]", "[Play again]"], "the game");
    assert.equal(game.cells.length, 9);
    assert.equal(game.cells.filter((c) => !c.endsWith(": empty")).length, 1, "one circle on the board");

    const s = await playToEnd(page, (dir) => page.keyboard.press(KEYS[dir]), {settle: true});
    assert.equal(s.game.rateui, true, "a good game ends on the rate card");
    const header = [`Score ${s.game.Score}`, `Best ${s.game.Score}`, "COOL! NEW BEST!"];
    const top = [...header, "<3 by 3 board>"];
    await screen([...top, "[Close]", "# Enjoying Vintrel?", "Rate it in the store \u2605", "[Rate]", "[Home]", "[Play again]", "[Share]"], "the rate card");
    await tap(page, "CloseRateUI");
    const end = await screen([...header, "# BOARD FULL", "Tap \u21BB to play again", "<3 by 3 board>", "[Home]", "[Play again]", "[Share]"], "the end");
    assert.ok(end.cells.every((c) => !c.endsWith(": empty")), "the full board's cells say their numbers");
    await tap(page, "Home");
    await waitState(page, (n) => n.scene === "Menu", "the menu");
    const at = menu.indexOf("[3 by 3 grid]") + 1;
    await screen([...menu.slice(0, at), `BEST ${s.game.Score}`, ...menu.slice(at)], "the menu with a best, on its grid's button");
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

  test("in forced-colours mode every button keeps a visible outline and the layer's texts stay unseen", async () => {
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
    const inks = await page.evaluate(() => [...document.querySelectorAll(".a11y p, .a11y h1")].map((t) => getComputedStyle(t).color));
    assert.ok(inks.length > 0 && inks.every((c) => c === "rgba(0, 0, 0, 0)"), `the canvas draws the texts, the layer none of them: ${inks}`);
    await page.emulateMedia({forcedColors: "none"});
    const plain = await page.evaluate(() => getComputedStyle(document.querySelector(".a11y button")).outlineStyle);
    assert.equal(plain, "none", "outside forced colours the canvas draws the buttons");
    noErrors(errors);
    await context.close();
  });
});
