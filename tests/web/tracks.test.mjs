// A layer's track reaches the compositor as few keyframes, each with a cubic easing: played the
// way the browser plays them, the keyframes must put the layer within a hair of every placement
// of the track. No browser: the page's library is read as the toolchain reads it.
import assert from "node:assert/strict";
import {readFileSync} from "node:fs";
import {test} from "node:test";

const library = {};
new Function("mergeInto", "LibraryManager", readFileSync(new URL("../../src/platform/web/library_web.js", import.meta.url), "utf8"))(
  (_, functions) => Object.assign(library, functions),
  {library: {}},
);
const trackKeys = library.$vwTrackKeys;
const HAIR = [0.02, 0.02, 0.02 / 256, 1 / 1024];

// Where the keyframes put each channel at logic frame f: the easing's x control points at 1/3 and
// 2/3 make its time run evenly, so its progress at t is the curve's y at t.
function played(keys, p, f, channel) {
  let i = 0;
  while (i + 1 < keys.length && keys[i + 1].frame <= f) ++i;
  const from = keys[i];
  if (i + 1 === keys.length) return p[4 * from.frame + channel];
  const to = keys[i + 1];
  const m = from.easing.match(/^cubic-bezier\(([^,]+),([^,]+),([^,]+),([^,]+)\)$/);
  assert.ok(m, `easing ${from.easing}`);
  const [x1, y1, x2, y2] = m.slice(1).map(Number);
  assert.ok(Math.abs(x1 - 1 / 3) < 1e-12 && Math.abs(x2 - 2 / 3) < 1e-12, `easing ${from.easing}: uneven time`);
  const t = (f - from.frame) / (to.frame - from.frame);
  const gone = 3 * (1 - t) * (1 - t) * t * y1 + 3 * (1 - t) * t * t * y2 + t * t * t;
  const a = p[4 * from.frame + channel];
  return a + (p[4 * to.frame + channel] - a) * gone;
}

function track(frames, at) {
  const p = new Float32Array(4 * (frames + 1));
  for (let f = 0; f <= frames; ++f) p.set(at(f), 4 * f);
  return p;
}

function assertPlayedWithinHair(p, frames, keys, name) {
  assert.equal(keys[0].frame, 0, `${name}: starts at its first frame`);
  assert.equal(keys.at(-1).frame, frames, `${name}: ends at its last frame`);
  for (let f = 0; f <= frames; ++f) {
    for (let i = 0; i < 4; ++i) {
      const off = Math.abs(played(keys, p, f, i) - p[4 * f + i]);
      assert.ok(off <= HAIR[i] * 1.001, `${name}: frame ${f}, channel ${i} off by ${off}`);
    }
  }
}

test("steady and eased tracks need a keyframe for each stretch of one curve", () => {
  const slideEase = (f) => 1 - (1 - Math.min(1, f / 6)) ** 3;
  const cases = [
    // A growing circle, its corner moving with its scale; the pace speeds up.
    {name: "a growth", frames: 60, most: 2, at: (f) => {
      const s = 0.19 + f * (0.0115 + ((f + 1) / 2) * 0.0004);
      return [600 - 700 * s, 1000 - 700 * s, 3 * s, 1];
    }},
    {name: "a slide, then standing where it landed", frames: 90, most: 3, at: (f) => [100 + 200 * slideEase(f), 50, 1, 1]},
    {name: "the rest of a slide begun two frames before", frames: 90, most: 3, at: (f) => [100 + 200 * slideEase(f + 2), 50, 1, 1]},
    {name: "standing still", frames: 30, most: 2, at: () => [12.5, 40.25, 0.75, 0.5]},
    {name: "a rise that turns at frame 20", frames: 40, most: 3, at: (f) => [10, 300 - 4 * Math.min(f, 20) - 0.5 * Math.max(0, f - 20), 1, 1]},
  ];
  for (const {name, frames, most, at} of cases) {
    const p = track(frames, at);
    const keys = trackKeys(p, frames, HAIR);
    assertPlayedWithinHair(p, frames, keys, name);
    assert.ok(keys.length <= most, `${name}: ${keys.length} keyframes`);
  }
});

test("any track, however it bends, is played within a hair", () => {
  let seed = 7;
  const random = () => (seed = (Math.imul(seed, 1664525) + 1013904223) >>> 0) / 2 ** 32;
  for (let n = 0; n < 200; ++n) {
    const frames = 1 + Math.floor(random() * 90);
    // Waves of every pace on each channel, and jumps of a few pixels here and there: a track the
    // game's steps drifted from.
    const waves = [0, 1, 2, 3].map((i) => ({size: i === 2 ? 1 : 100, pace: 1 / (2 + 20 * random())}));
    const jumps = new Map([...Array(3)].map(() => [Math.floor(random() * frames), 5 * random()]));
    let jumped = 0;
    const p = track(frames, (f) => {
      jumped += jumps.get(f) ?? 0;
      return waves.map((w) => w.size * Math.sin(f * w.pace) + jumped);
    });
    assertPlayedWithinHair(p, frames, trackKeys(p, frames, HAIR), `random track ${n}`);
  }
});
