// The tutorial's first page says what it does: it tells how a game is played and waits for NEXT.
// A swipe and every arrow key leave it exactly as it was, and none of its words promise otherwise.
import assert from "node:assert/strict";
import {test} from "node:test";

import {H, W, run} from "./sim.mjs";

const PICTURE = `picture ${W} ${H}`;
const SWIPES = [
  ["touch 1 began 400 500", "frame", "touch 1 moved 270 500", "frame", "touch 1 ended 120 500", "frame 10"],
  ["touch 2 began 270 300", "frame", "touch 2 ended 270 700", "frame 10"],
];
const KEYS = ["left", "right", "up", "down"].flatMap((k) => [`key ${k}`, "frame 10"]);

// The dump without the clock, which the frames move on.
const still = ({frame, time, ...rest}) => rest;

for (const theme of ["dark", "light"]) {
  test(`${theme}: a swipe and the arrow keys leave the first page as it was; NEXT turns it`, () => {
    const lines = [`static MenuController.a ${theme === "light" ? 1 : 0}`, "scene Tut", "frame 30", PICTURE, "dump",
                   ...SWIPES.flat(), PICTURE, "dump", ...KEYS, PICTURE, "dump", "press NextScene", "frame",
                   "dump"];
    const [picture, dump, swiped, swipedDump, keyed, keyedDump, next] = run(lines);
    assert.equal(dump.tut.Isnext, false);
    assert.equal(dump.tut.caption, "NEXT");
    assert.deepEqual(swiped, picture, "a swipe changes nothing drawn");
    assert.deepEqual(still(swipedDump), still(dump), "nor anything of the game");
    assert.deepEqual(keyed, picture, "arrow keys change nothing drawn");
    assert.deepEqual(still(keyedDump), still(dump));
    assert.deepEqual([next.tut.Isnext, next.tut.Scene1, next.tut.Scene2], [true, false, true], "NEXT turns the page");

    // Its words: whatever speaks of swiping or the arrow keys says it of a game, not of this page.
    const texts = picture.picture.filter((i) => i.kind === "text").map((i) => i.text.replace(/\n/g, " "));
    const controls = texts.filter((t) => /swipe|arrow key/i.test(t));
    assert.ok(controls.length > 0, `the page tells the controls: ${JSON.stringify(texts)}`);
    for (const t of controls) assert.match(t, /^In a game\b/, "told as a game's, not as the page's");
    assert.ok(texts.includes("NEXT"), "the way on is NEXT");
  });
}
