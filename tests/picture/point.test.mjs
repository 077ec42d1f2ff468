// The point marker: its "+1" fades out on both themes, and it is drawn above the dying circle,
// clear of the circle's number, rising from there. The marker itself stays what the game made.
import assert from "node:assert/strict";
import {test} from "node:test";

import {H, W, pixelOf, run} from "./sim.mjs";

const SIZE = 3;

for (const theme of ["dark", "light"]) {
  test(`on the ${theme} theme the "+1" fades, rising from above the dying circle's number`, () => {
    const lines = [`static MenuController.a ${theme === "light" ? 1 : 0}`, "scene Game", "board 3", "clear",
                   "place 0 0 1", "frame", "key left", "draws 0", "frame 2", "dump"];
    for (let f = 0; f < 50; f += 5) lines.push(`picture ${W} ${H}`, "frame 5");
    lines.push("dump");
    const out = run(lines);
    const [start, ...pictures] = out;
    const end = pictures.pop();
    assert.equal(start.game.points.length, 1, "the death made one marker");
    const dead = start.circles.find((c) => c.tag === "dead");
    const [cx, cy] = pixelOf(dead.position, SIZE);
    const marks = pictures.map((p) => p.picture.find((i) => i.kind === "text" && i.text === "+1"));
    assert.ok(marks.every(Boolean), "the +1 shows all along");
    const number = pictures[0].picture.find((i) => i.kind === "text" && i.text === "0");
    assert.ok(number, "the dying circle still shows its 0 at first");
    // Clear of the number: the marker's line starts above the number's line.
    assert.ok(marks[0].y - marks[0].h / 2 >= number.y + number.h / 2, `${marks[0].y} over ${number.y}`);
    assert.equal(marks[0].x, cx);
    assert.ok(marks[0].y > cy);
    for (let k = 1; k < marks.length; ++k) {
      assert.ok(marks[k].color[3] < marks[k - 1].color[3], `fading: ${marks.map((m) => m.color[3])}`);
      assert.ok(marks[k].y >= marks[k - 1].y, "rising");
    }
    assert.ok(marks.at(-1).color[3] < 0.3);
    // The game's marker is as it was: where the circle died, rising by the same steps.
    const [px, py, pz] = start.game.points[0].position;
    assert.deepEqual([px, Math.fround(py), pz], [dead.position[0], Math.fround(dead.position[1] + 1 / 30), 0]);
    assert.ok(end.game.points.length <= 1);
  });
}
