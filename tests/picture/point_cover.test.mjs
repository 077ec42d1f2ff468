// The "+1" marker never covers what the player reads: over whole scripted games on every grid, in
// both themes, no marker item is painted over a circle's number or a score label it overlaps, at
// any frame of any marker's life.
import assert from "node:assert/strict";
import {spawn} from "node:child_process";
import {test} from "node:test";

import {H, W} from "./sim.mjs";

const GAMES = 20;
const MOVE_FRAMES = 8;
const LIFE_FRAMES = 70;  // a marker lives a second; a little more, to see each one go
const DIRS = ["left", "up", "right", "down"];

// A world text has only its line height: its width is taken generously from its characters.
function boxOf(item) {
  const w = item.kind === "text" && !item.w ? item.h * 0.7 * [...item.text].length : item.w;
  return {x0: item.x - w / 2, x1: item.x + w / 2, y0: item.y - item.h / 2, y1: item.y + item.h / 2};
}

const overlap = (a, b) => a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;

// What must stay readable: every circle's number (a world text sharing its id with a disc), the
// score labels, and a new best.
function readables(items) {
  const discs = new Set(items.filter((i) => i.kind === "circle").map((i) => i.id));
  return items.filter(
      (i) => i.kind === "text" && i.text !== "+1" &&
             (/^(Score|Best)\n/.test(i.text) || i.text === "COOL! NEW BEST!" || (discs.has(i.id) && !i.w)));
}

// Each marker item painted after a readable text it overlaps, as "what over what".
export function covers(items) {
  const markers = new Set(items.filter((i) => i.kind === "text" && i.text === "+1").map((i) => i.id));
  const found = [];
  for (const r of readables(items)) {
    if (markers.has(r.id)) continue;
    const at = items.indexOf(r);
    const box = boxOf(r);
    for (const m of items.slice(at + 1)) {
      if (markers.has(m.id) && overlap(boxOf(m), box)) found.push(`${m.kind} of marker ${m.id} over "${r.text}"`);
    }
  }
  return found;
}

function moves(game) {
  let r = game * 7919 + 17;
  return Array.from({length: 120}, () => {
    r = (r * 1103515245 + 12345) % 2147483648;
    return DIRS[(r >> 16) % 4];
  });
}

function start(grid, theme, game) {
  return [`seed ${game + 1}`, `static MenuController.ModeNum ${grid}`, `static MenuController.a ${theme === "light" ? 1 : 0}`,
          "scene Game", "frame"];
}

// The driver's output lines, however long (a game's pictures run to megabytes).
function runAsync(lines) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.env.VINTREL_SIM, [], {stdio: ["pipe", "pipe", "pipe"]});
    let out = "", err = "";
    child.stdout.setEncoding("utf8").on("data", (d) => (out += d));
    child.stderr.setEncoding("utf8").on("data", (d) => (err += d));
    child.on("error", reject);
    child.on("close", (status) => (status === 0 ? resolve(out.trim().split("\n").map((l) => JSON.parse(l)))
                                                : reject(new Error(`vintrel-sim ${status}: ${err}`))));
    child.stdin.end(lines.join("\n") + "\n");
  });
}

// One game played to its end, pictured at every frame from its first move until its last marker
// has gone; what covered what, the points scored and the markers seen.
async function playGame(grid, theme, game) {
  const keys = moves(game);
  // First the game alone, to learn the move that fills the board.
  const probe = start(grid, theme, game);
  for (const k of keys) probe.push(`key ${k}`, `frame ${MOVE_FRAMES}`, "dump");
  const dumps = await runAsync(probe);
  const last = dumps.findIndex((d) => d.game.isGameclosed);
  assert.ok(last >= 0, `grid ${grid} ${theme} game ${game}: the board filled`);

  const lines = start(grid, theme, game);
  for (const k of keys.slice(0, last + 1)) {
    lines.push(`key ${k}`);
    for (let f = 0; f < MOVE_FRAMES; ++f) lines.push("frame", `picture ${W} ${H}`);
  }
  for (let f = 0; f < LIFE_FRAMES; ++f) lines.push("frame", `picture ${W} ${H}`);
  lines.push("dump");
  const out = await runAsync(lines);
  const end = out.pop();
  const problems = [];
  const seen = new Map();
  out.forEach((p, frame) => {
    for (const c of covers(p.picture)) problems.push(`frame ${frame}: ${c}`);
    for (const i of p.picture) {
      if (i.kind === "text" && i.text === "+1") seen.set(i.id, (seen.get(i.id) ?? 0) + 1);
    }
  });
  return {problems, score: end.game.Score, points: end.game.points.length, seen};
}

test("a marker painted over a number it overlaps is a cover; one painted beneath is not", () => {
  const number = {kind: "text", id: 4, x: 100, y: 100, w: 0, h: 60, text: "2"};
  const disc = {kind: "circle", id: 4, x: 100, y: 100, w: 120, h: 120};
  const mark = [{kind: "circle", id: 9, x: 100, y: 140, w: 60, h: 60}, {kind: "text", id: 9, x: 100, y: 140, w: 0, h: 30, text: "+1"}];
  const label = {kind: "text", id: 2, x: 100, y: 150, w: 200, h: 100, text: "Score\n3"};
  assert.equal(covers([disc, number, ...mark]).length, 2);
  assert.deepEqual(covers([...mark, disc, number, label]), []);
  assert.equal(covers([label, ...mark]).length, 2);
  assert.deepEqual(covers([disc, number, {...mark[0], y: 400}, {...mark[1], y: 400}]), [], "apart");
});

for (const grid of [3, 4, 5]) {
  for (const theme of ["dark", "light"]) {
    test(`grid ${grid}, ${theme}: over ${GAMES} games no "+1" covers a number or a label`, async () => {
      const results = [];
      for (let g = 0; g < GAMES; g += 4) {
        results.push(...await Promise.all([g, g + 1, g + 2, g + 3].map((i) => playGame(grid, theme, i))));
      }
      let points = 0;
      for (const [i, r] of results.entries()) {
        assert.deepEqual(r.problems.slice(0, 5), [], `game ${i}`);
        // Every point's marker was pictured through its life.
        assert.equal(r.seen.size, r.score, `game ${i}: a marker for every point`);
        for (const [id, frames] of r.seen) assert.ok(frames >= 55, `game ${i}: marker ${id} seen ${frames} frames`);
        points += r.score;
      }
      assert.ok(points >= GAMES, `the games scored: ${points} points`);
    });
  }
}
