#!/usr/bin/env node
// Minifies the page's scripts (an ES module each) in place: every first visit downloads them.
// Usage: node tools/web-minify.mjs FILE...
import {readFileSync, writeFileSync} from "node:fs";

import {minify} from "terser";

const files = process.argv.slice(2);
if (files.length === 0) {
  console.error("usage: node tools/web-minify.mjs FILE...");
  process.exit(2);
}
for (const file of files) {
  const source = readFileSync(file, "utf8");
  // Two passes fold what the first leaves; nothing outside a module reads its names.
  const {code} = await minify(source, {module: true, ecma: 2020, compress: {passes: 2}, mangle: true, format: {comments: false}});
  writeFileSync(file, code + "\n");
  console.log(`web-minify: ${file}: ${source.length} -> ${code.length} bytes`);
}
