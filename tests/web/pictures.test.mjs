// The page's pictures in docs/images are what the web build draws now: scripts/pictures makes them
// again in a scratch folder and compares.
import assert from "node:assert/strict";
import {spawnSync} from "node:child_process";
import {join} from "node:path";
import {test} from "node:test";

import {repo, siteDir} from "./helpers.mjs";

test("the README's pictures of the page are current", () => {
  const run = spawnSync(join(repo, "scripts/pictures"), ["--check", "--only", "web", "--site", siteDir], {
    cwd: repo,
    encoding: "utf8",
    timeout: 120000,
  });
  assert.equal(run.status, 0, `${run.stdout}${run.stderr}${run.error ?? ""}`);
});
