#!/usr/bin/env node
// Writes the site's service worker from its template: the build's files with the start of each
// one's SHA-256 (the worker checks what it caches against it), and a version that is a hash of all
// names and contents, so any change to the build renames the cache. Only the files named are
// listed: anything else in the folder (a file an older build left, the .br/.gz copies) is not the
// app's, and the worker would download it on every first visit.
// Usage: node tools/web-sw.mjs SITE_DIR TEMPLATE FILE...   (FILE: a name inside SITE_DIR)
import {createHash} from "node:crypto";
import {readFileSync, statSync, writeFileSync} from "node:fs";
import {join, relative, resolve, sep} from "node:path";

const [site, template, ...listed] = process.argv.slice(2);
if (!site || !template || listed.length === 0) {
  console.error("usage: node tools/web-sw.mjs SITE_DIR TEMPLATE FILE...");
  process.exit(2);
}

const names = [...new Set(listed)].sort();
for (const name of names) {
  const path = resolve(site, name);
  const inside = !relative(site, path).split(sep).includes("..");
  if (!inside || name === "sw.js" || !statSync(path, {throwIfNoEntry: false})?.isFile()) {
    console.error(`web-sw: ${name} is not a file of the site ${site}`);
    process.exit(1);
  }
}
const files = {};
const version = createHash("sha256");
for (const name of names) {
  const bytes = readFileSync(join(site, name));
  files[name] = createHash("sha256").update(bytes).digest("hex").slice(0, 16);
  version.update(name + "\0" + files[name] + "\0");
}
const hash = version.digest("hex").slice(0, 16);
// The template's comment lines are for its readers: every visit would download them.
const text = readFileSync(template, "utf8")
  .split("\n")
  .filter((line) => !/^\s*\/\//.test(line))
  .join("\n")
  .replace('"@VERSION@"', JSON.stringify(hash))
  .replace("@FILES@", JSON.stringify(files));
writeFileSync(join(site, "sw.js"), text);
console.log(`sw.js: ${names.length} files, version ${hash}`);
