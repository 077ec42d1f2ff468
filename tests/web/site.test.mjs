// tools/web-sw.mjs and tools/web-compress.mjs take the build's list of files, not whatever is in
// the site folder: a file an older build left there must not reach the worker's cache, nor the
// deployed site.
import assert from "node:assert/strict";
import {execFileSync, spawnSync} from "node:child_process";
import {createHash} from "node:crypto";
import {mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {dirname, join} from "node:path";
import {fileURLToPath} from "node:url";
import {afterEach, beforeEach, test} from "node:test";

const repo = join(dirname(fileURLToPath(import.meta.url)), "../..");
const SW = join(repo, "tools/web-sw.mjs");
const COMPRESS = join(repo, "tools/web-compress.mjs");
const TEMPLATE = join(repo, "apps/web/sw.js.in");
const LISTED = ["index.html", "app.js", "vintrel.js", "vintrel.wasm", "DejaVuSans-Bold.woff2"];

let site;
beforeEach(() => {
  site = mkdtempSync(join(tmpdir(), "vintrel-site-"));
  // Every file compresses well, so a copy is written for any file the tool takes.
  for (const name of LISTED) writeFileSync(join(site, name), `${name} `.repeat(200));
  // What an older build left: its font, the copies of it, and a folder of its own.
  writeFileSync(join(site, "DejaVuSans-Bold.ttf"), "ttf ".repeat(200));
  writeFileSync(join(site, "DejaVuSans-Bold.ttf.br"), "old");
  writeFileSync(join(site, "app.js.gz"), "stale copy");
  mkdirSync(join(site, "old"));
  writeFileSync(join(site, "old/page.html"), "old");
});
afterEach(() => rmSync(site, {recursive: true, force: true}));

const sha = (name) => createHash("sha256").update(readFileSync(join(site, name))).digest("hex").slice(0, 16);

test("the worker lists exactly the build's files and the folder ends up holding only them", () => {
  execFileSync("node", [SW, site, TEMPLATE, ...LISTED]);
  const files = JSON.parse(readFileSync(join(site, "sw.js"), "utf8").match(/const FILES = (\{.*\});/)[1]);
  assert.deepEqual(files, Object.fromEntries([...LISTED].sort().map((name) => [name, sha(name)])));

  execFileSync("node", [COMPRESS, site, ...LISTED, "sw.js"]);
  const kept = [...LISTED, "sw.js"].flatMap((name) => [name, name + ".br", name + ".gz"]);
  assert.deepEqual(readdirSync(site).sort(), kept.sort());
  assert.notEqual(readFileSync(join(site, "app.js.gz"), "utf8"), "stale copy");
});

test("a listed file that is missing fails the tool, naming it, and leaves the folder alone", () => {
  const before = readdirSync(site).sort();
  const missing = [...LISTED, "icon-192.png"];
  for (const args of [
    [SW, site, TEMPLATE, ...missing],
    [COMPRESS, site, ...missing],
    [COMPRESS, site, ...LISTED, "../outside.js"],
  ]) {
    const run = spawnSync("node", args, {encoding: "utf8"});
    assert.equal(run.status, 1, args.join(" "));
    assert.match(run.stderr, /(icon-192\.png|outside\.js) is not a file of the site/);
    assert.deepEqual(readdirSync(site).sort(), before);
  }
});
