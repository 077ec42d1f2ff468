#!/usr/bin/env node
// Writes the site's service worker from its template: the list of every file of the site and a
// version that is a hash of their names and contents, so any change to the build renames the cache.
// Usage: node tools/web-sw.mjs SITE_DIR TEMPLATE
import {createHash} from "node:crypto";
import {readdirSync, readFileSync, writeFileSync} from "node:fs";
import {join, relative, sep} from "node:path";

const [site, template] = process.argv.slice(2);
if (!site || !template) {
  console.error("usage: node tools/web-sw.mjs SITE_DIR TEMPLATE");
  process.exit(2);
}

function walk(dir) {
  return readdirSync(dir, {withFileTypes: true}).flatMap((e) =>
    e.isDirectory() ? walk(join(dir, e.name)) : e.isFile() ? [join(dir, e.name)] : [],
  );
}

const files = walk(site)
  .map((f) => relative(site, f).split(sep).join("/"))
  .filter((f) => f !== "sw.js" && !f.startsWith("."))
  .sort();
const hash = createHash("sha256");
for (const f of files) {
  hash.update(f + "\0");
  hash.update(readFileSync(join(site, f)));
  hash.update("\0");
}
const version = hash.digest("hex").slice(0, 16);
const text = readFileSync(template, "utf8")
  .replace('"@VERSION@"', JSON.stringify(version))
  .replace("@FILES@", JSON.stringify(files));
writeFileSync(join(site, "sw.js"), text);
console.log(`sw.js: ${files.length} files, version ${version}`);
