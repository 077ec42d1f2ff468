// Slides and nudges are drawn only: the game has a circle on its new cell at once, the picture
// eases it there over six frames, and a move that moves nothing shakes the board a little.
import assert from "node:assert/strict";
import {test} from "node:test";

import {H, W, circleOf, pixelOf, run} from "./sim.mjs";

const SIZE = 3;  // the 3 x 3 board's camera
const PICTURE = `picture ${W} ${H}`;

// One circle showing 3 in the middle of an otherwise empty 3 x 3 board; the next spawn draws 0.
const oneCircle = (extra = []) => [
  "scene Game", "board 3", "clear", ...extra, "place 0 0 3", "frame", "dump",
];

const between = (v, a, b) => v > Math.min(a, b) && v < Math.max(a, b);

for (const [name, input, cell] of [
  ["a key", ["key left"], [-1, 0]],
  ["a swipe", ["touch 1 began 300 500", "touch 1 ended 150 500"], [-1, 0]],
  ["a key up", ["key up"], [0, 1]],
]) {
  test(`after ${name} the circle slides to its new cell in six frames, the logic at once`, () => {
    const lines = [...oneCircle(), ...input, "draws 0", "frame", "dump"];
    for (let f = 1; f <= 6; ++f) lines.push(PICTURE, "frame");
    const out = run(lines);
    const [before, after] = out;
    const id = before.circles[0].id;
    assert.deepEqual(after.circles.find((c) => c.id === id).position.slice(0, 2), cell);
    const from = pixelOf([0, 0], SIZE);
    const to = pixelOf(cell, SIZE);
    const drawn = out.slice(2).map((p) => circleOf(p, id));
    // drawn[k] is k + 1 frames after the move's frame began: the move's own frame is drawn[0].
    for (const k of [0, 1, 2, 3]) {
      const axis = cell[0] !== 0 ? 0 : 1;
      const at = [drawn[k].x, drawn[k].y];
      assert.ok(between(at[axis], from[axis], to[axis]), `frame ${k + 1}: ${at} between ${from} and ${to}`);
      assert.equal(at[1 - axis], to[1 - axis]);
    }
    // Eased out: each step shorter than the one before.
    const gone = drawn.map((d) => Math.hypot(d.x - from[0], d.y - from[1]));
    const steps = gone.map((g, k) => g - (k > 0 ? gone[k - 1] : 0));
    for (let k = 1; k < 6; ++k) assert.ok(steps[k] < steps[k - 1], `eased out: ${steps}`);
    assert.deepEqual([drawn[5].x, drawn[5].y], to, "six frames after the move it sits on its cell");
  });
}

test("two frames after a move the circle is strictly between its cells, six frames after on its cell", () => {
  const out = run([...oneCircle(), "key left", "draws 0", "frame 2", PICTURE, "frame 4", PICTURE]);
  const id = out[0].circles[0].id;
  const [from, to] = [pixelOf([0, 0], SIZE), pixelOf([-1, 0], SIZE)];
  assert.ok(between(circleOf(out[1], id).x, from[0], to[0]));
  assert.deepEqual([circleOf(out[2], id).x, circleOf(out[2], id).y], to);
});

test("a circle that is created is drawn where it is from its first frame", () => {
  const lines = [...oneCircle(), "key left", "draws 0", "frame", "dump"];
  for (let f = 0; f < 7; ++f) lines.push(PICTURE, "frame");
  const out = run(lines);
  const old = new Set(out[0].circles.map((c) => c.id));
  const created = out[1].circles.filter((c) => !old.has(c.id));
  assert.equal(created.length, 1, "the move let one circle enter");
  const at = pixelOf(created[0].position, SIZE);
  for (const p of out.slice(2)) {
    const c = circleOf(p, created[0].id);
    assert.deepEqual([c.x, c.y], at);
  }
});

// The cells of the board where they are drawn: faint squares (buttons are opaque).
const cells = (p) => p.picture.filter((i) => i.kind === "rect" && i.w < W / 2 && i.color[3] < 0.5);

for (const [name, input, shift] of [
  ["a key", ["key left"], [-1, 0]],
  ["a swipe", ["touch 1 began 300 300", "touch 1 moved 300 420", "touch 1 ended 300 500"], [0, 1]],
]) {
  test(`${name} that moves nothing nudges the board towards it and back`, () => {
    // The one circle on the left edge cannot go left; a full column on the top cannot go up.
    const board = ["place -1 1 3", "place 0 1 3", "place 1 1 3"];
    const lines = ["scene Game", "board 3", "clear", ...board, "place -1 0 3", "frame", PICTURE, "dump"];
    lines.push(...input, "draws 0", "frame", "dump");
    for (let f = 0; f < 9; ++f) lines.push(PICTURE, "frame");
    const out = run(lines);
    const [rest, before, after] = out;
    assert.deepEqual(after.circles.slice(0, 4).map((c) => c.position), before.circles.map((c) => c.position),
                     "nothing moved");
    const base = cells(rest);
    assert.equal(base.length, 9);
    const pictures = out.slice(3);
    const offsets = pictures.map((p) => {
      const now = cells(p);
      return [now[0].x - base[0].x, now[0].y - base[0].y];
    });
    const along = offsets.map(([dx, dy]) => dx * shift[0] + dy * shift[1]);
    const across = offsets.map(([dx, dy]) => dx * shift[1] - dy * shift[0]);
    assert.ok(along.slice(0, 8).every((d) => d > 0), `towards the move: ${along}`);
    assert.ok(Math.max(...along) > 2 && Math.max(...along) < 12, `a few pixels: ${along}`);
    assert.ok(across.every((d) => d === 0));
    assert.deepEqual(offsets[8], [0, 0], "back in place after 0.15 s");
    // The whole board moves as one: every cell by the same amount.
    for (const p of pictures) {
      const now = cells(p);
      const d = [now[0].x - base[0].x, now[0].y - base[0].y];
      now.forEach((c, i) => {
        assert.ok(Math.abs(c.x - base[i].x - d[0]) < 1e-3 && Math.abs(c.y - base[i].y - d[1]) < 1e-3);
      });
    }
  });
}

test("a move that moves a circle does not nudge the board", () => {
  const out = run([...oneCircle(), PICTURE, "key left", "draws 0", "frame", PICTURE, "frame 2", PICTURE]);
  const base = cells(out[1]);
  for (const p of out.slice(2)) assert.deepEqual(cells(p), base);
});

test("reduced motion draws no in-between positions and no nudge", () => {
  const lines = ["motion reduced", ...oneCircle(), PICTURE, "key left", "draws 0", "frame"];
  for (let f = 0; f < 6; ++f) lines.push(PICTURE, "frame");
  lines.push("key left", "draws 0", "frame");  // now on the left edge: blocked
  for (let f = 0; f < 9; ++f) lines.push(PICTURE, "frame");
  const out = run(lines);
  const id = out[0].circles[0].id;
  const base = cells(out[1]);
  const to = pixelOf([-1, 0], SIZE);
  for (const p of out.slice(2)) {
    const c = circleOf(p, id);
    assert.deepEqual([c.x, c.y], to);
    assert.deepEqual(cells(p), base);
  }
});
