#!/usr/bin/env node
// Writes the site's service worker from its template: every file of the site with the start of
// its SHA-256 (the worker checks what it caches against it), and a version that is a hash of all
// names and contents, so any change to the build renames the cache. The compressed copies
// (.br, .gz) are the server's business, not files of the app.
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

const names = walk(site)
  .map((f) => relative(site, f).split(sep).join("/"))
  .filter((f) => f !== "sw.js" && !f.startsWith(".") && !/\.(br|gz)$/.test(f))
  .sort();
const files = {};
const version = createHash("sha256");
for (const name of names) {
  const bytes = readFileSync(join(site, name));
  files[name] = createHash("sha256").update(bytes).digest("hex").slice(0, 16);
  version.update(name + "\0" + files[name] + "\0");
}
const hash = version.digest("hex").slice(0, 16);
const text = readFileSync(template, "utf8")
  .replace('"@VERSION@"', JSON.stringify(hash))
  .replace("@FILES@", JSON.stringify(files));
writeFileSync(join(site, "sw.js"), text);
console.log(`sw.js: ${names.length} files, version ${hash}`);
