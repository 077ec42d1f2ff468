// Cards and labels on the screens, through the driver's picture: the rate card hides the end
// message until it goes, the end offers the menu's share, the menu shows the bests, the rules card
// follows the theme, as the tutorial does.
import assert from "node:assert/strict";
import {test} from "node:test";

import {H, W, run} from "./sim.mjs";

const PICTURE = `picture ${W} ${H}`;
const texts = (p) => p.picture.filter((i) => i.kind === "text").map((i) => i.text);

// Eleven points, then a full board: the game ends with the rate card up.
function endWithRateCard() {
  const lines = ["static MenuController.ModeNum 3", "scene Game"];
  for (let i = 0; i < 11; ++i) lines.push("clear", "place 0 0 1", "key left", "draws 0", "frame 3");
  lines.push("clear");
  for (const x of [-1, 0, 1]) for (const y of [-1, 0, 1]) lines.push(`place ${x} ${y} 9`);
  lines.push("frame 3");
  return lines;
}

test("the rate card is opaque over a dimmed board, with the end message hidden until it goes", () => {
  const out = run([...endWithRateCard(), "dump", PICTURE, "press CloseRateUI", "frame", "dump", PICTURE]);
  const [ended, withCard, closed, withoutCard] = out;
  assert.equal(ended.board.EndMSG, true);
  assert.equal(ended.game.rateui, true);
  assert.equal(closed.game.rateui, false);
  assert.ok(!texts(withCard).includes("BOARD FULL"), "the end message is hidden under the card");
  assert.ok(texts(withCard).includes("Enjoying Vintrel?"));
  const rects = withCard.picture.filter((i) => i.kind === "rect");
  const dim = rects.findIndex((r) => r.w >= W && r.h >= H && r.color[3] > 0.2 && r.color[3] < 1);
  const card = rects.findIndex((r) => r.w < W && r.w > W / 2 && r.h > H / 5);
  assert.ok(dim > 0 && card > dim, "the card comes after the dim layer");
  assert.equal(rects[card].color[3], 1, "opaque");
  assert.ok(texts(withoutCard).includes("BOARD FULL"), "the end message shows again");
  assert.ok(texts(withoutCard).includes("Tap \u21BB to play again"));
});

test("the end of a game offers the menu's share, with the menu's text", () => {
  const out = run(["scene Menu", "press OnAndroidTextSharingClick", "frame", "dump", ...endWithRateCard(),
                   "press CloseRateUI", "press OnAndroidTextSharingClick", "frame", "dump"]);
  const [menu, game] = out;
  assert.equal(menu.shares.length, 1);
  assert.deepEqual(game.shares, [menu.shares[0], menu.shares[0]]);
});

test("no share button on the game screen before the end", () => {
  const result = run.raw(["scene Game", "board 3", "frame", "press OnAndroidTextSharingClick"]);
  assert.equal(result.status, 2);
});

test("the menu shows the best of each grid played, none for one never played", () => {
  const [p] = run(["set HighScore3 12", "set HighScore5 7", "scene Menu", "frame", PICTURE]);
  const t = texts(p);
  assert.ok(t.includes("BEST 12") && t.includes("BEST 7"));
  assert.equal(t.filter((s) => s.startsWith("BEST")).length, 2);
  // Each on its own button.
  const buttons = p.picture.filter((i) => i.kind === "text" && /^\d \u00D7 \d$/.test(i.text));
  for (const [best, grid] of [["BEST 12", "3 \u00D7 3"], ["BEST 7", "5 \u00D7 5"]]) {
    const label = p.picture.find((i) => i.text === best);
    const button = buttons.find((i) => i.text === grid);
    assert.ok(Math.abs(label.y - button.y) < button.h / 2, `${best} on ${grid}`);
  }
});

for (const light of [0, 1]) {
  test(`the rules card and the tutorial follow the ${light ? "light" : "dark"} theme`, () => {
    const out = run([`static MenuController.a ${light}`, "scene Menu", "frame", "press OpenHelp", "frame", PICTURE,
                     "scene Tut", "frame", PICTURE]);
    const [help, tut] = out;
    const lum = ([r, g, b]) => 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const card = help.picture.find((i) => i.kind === "rect" && i.h > H / 2 && i.w < W);
    const rules = help.picture.find((i) => i.text === "At zero it scores a point.\nA full board ends the game.");
    assert.equal(lum(card.color) > 0.5, light === 1, "the card");
    assert.equal(lum(rules.color) < 0.5, light === 1, "its text");
    assert.equal(lum(tut.picture[0].color) > 0.5, light === 1, "the tutorial's background");
    const title = tut.picture.find((i) => i.text === "HOW TO PLAY");
    assert.equal(lum(title.color) < 0.5, light === 1, "the tutorial's title");
  });
}

test("in a landscape window the score labels stand level either side of the board", () => {
  const [p] = run(["static MenuController.ModeNum 3", "scene Game", "frame", "picture 1920 1080"]);
  const cells = p.picture.filter((i) => i.kind === "rect" && i.color[3] < 0.5 && i.w < 1920 / 2);
  const left = Math.min(...cells.map((c) => c.x - c.w / 2));
  const right = Math.max(...cells.map((c) => c.x + c.w / 2));
  const [score, best] = ["Score \n0", "Best \n0"].map((t) => p.picture.find((i) => i.text === t.replace(" \n", "\n")));
  assert.ok(score && best, "both labels drawn");
  assert.ok(score.x + score.w / 2 < left, `the score at ${score.x}, the board from ${left}`);
  assert.ok(best.x - best.w / 2 > right, `the best at ${best.x}, the board to ${right}`);
  assert.equal(score.y, best.y, "level with each other");
});
