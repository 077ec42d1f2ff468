// Runs a vintrel-sim script and hands back its output lines: dumps and pictures, in order.
import assert from "node:assert/strict";
import {spawnSync} from "node:child_process";

export const W = 540;
export const H = 960;

export function run(lines) {
  const result = run.raw(lines);
  assert.equal(result.status, 0, result.stderr);
  return result.stdout.trim().split("\n").map((l) => JSON.parse(l));
}

// The finished process: status, stdout, stderr.
run.raw = (lines) => {
  const sim = process.env.VINTREL_SIM;
  assert.ok(sim, "VINTREL_SIM names the vintrel-sim binary");
  return spawnSync(sim, [], {input: lines.join("\n") + "\n", encoding: "utf8"});
};

// Screen pixels (from the bottom left) of a world point, for a camera of half height `size`.
export function pixelOf([x, y], size, w = W, h = H) {
  const ppu = Math.min(h / (2 * size), w / (2 * size * (9 / 16)));
  return [w / 2 + x * ppu, h / 2 + y * ppu];
}

export const itemsOf = (picture, id) => picture.picture.filter((i) => i.id === id);
export const circleOf = (picture, id) => itemsOf(picture, id).find((i) => i.kind === "circle");
