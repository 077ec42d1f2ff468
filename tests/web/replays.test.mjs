// The games recorded by the desktop window and by the page (tests/replays/*.sim) replay in the web
// build's vintrel-sim.js to the dumps those builds wrote, byte for byte: the WebAssembly build
// plays exactly as the native ones do. scripts/refresh-replays records them again when the
// game's behaviour changes.
import assert from "node:assert/strict";
import {readFileSync, readdirSync} from "node:fs";
import {join} from "node:path";
import {test} from "node:test";

import {built, repo, runSim, wasmSim} from "./helpers.mjs";

const replays = join(repo, "tests/replays");

// A committed dump may predate the fields the dump gained later, at its end (the feedback's
// sounds and pulses, then the kept games): the rest must match it byte for byte.
function withoutLaterFields(dump, committed) {
  if (committed.includes('"kept":')) return dump;
  const kept = dump.replace(/,"kept":\{.*\}}\n$/, "}\n");
  if (committed.includes('"sounds":')) return kept;
  return kept.replace(/,"sounds":\[[^\]]*\],"haptics":\[[^\]]*\]}\n$/, "}\n");
}
const names = readdirSync(replays).filter((f) => f.endsWith(".sim")).map((f) => f.slice(0, -".sim".length));

test("the committed recordings are there", () => {
  assert.ok(names.includes("desktop-game") && names.includes("web-game"), `recordings: ${names.join(", ")}`);
});

for (const name of names) {
  test(`${name}.sim replays in vintrel-sim.js to ${name}.dump.json`, () => {
    assert.ok(built(wasmSim), `no driver at ${wasmSim.file}: build the web preset`);
    const script = readFileSync(join(replays, `${name}.sim`), "utf8");
    const expected = readFileSync(join(replays, `${name}.dump.json`), "utf8");
    assert.equal(withoutLaterFields(runSim(wasmSim, script + "dump\n"), expected), expected,
                 `${name}: stale dump? run scripts/refresh-replays`);
  });
}
