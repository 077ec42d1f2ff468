#!/usr/bin/env node
// Prints the gzip size of every file of the web build and checks the code's budget: all .js and
// .wasm files together, gzipped, must stay under BUDGET kilobytes (1 KB = 1024 bytes).
//   node tools/payload.mjs [SITE_DIR] [--budget KB]     (defaults: build/web/site, 100)
import {readdirSync, readFileSync} from "node:fs";
import {extname, join, relative} from "node:path";
import {gzipSync} from "node:zlib";

const args = process.argv.slice(2);
let site = "build/web/site";
let budget = 100;
for (let i = 0; i < args.length; ++i) {
  if (args[i] === "--budget") budget = Number(args[++i]);
  else site = args[i];
}
if (!Number.isFinite(budget) || budget <= 0) {
  console.error("usage: node tools/payload.mjs [SITE_DIR] [--budget KB]");
  process.exit(2);
}

function walk(dir) {
  return readdirSync(dir, {withFileTypes: true}).flatMap((e) =>
    e.isDirectory() ? walk(join(dir, e.name)) : e.isFile() ? [join(dir, e.name)] : [],
  );
}

let files;
try {
  // The stored compressed copies are the same files again.
  files = walk(site)
    .filter((f) => !/\.(br|gz)$/.test(f))
    .sort();
} catch (e) {
  console.error(`payload: cannot read ${site}: ${e.message}`);
  process.exit(2);
}
const kb = (n) => (n / 1024).toFixed(1).padStart(8);
let code = 0;
let total = 0;
console.log(`${"file".padEnd(28)} ${"bytes".padStart(8)} ${"gzip KB".padStart(8)}`);
for (const file of files) {
  const bytes = readFileSync(file);
  const zipped = gzipSync(bytes, {level: 9}).length;
  total += zipped;
  if ([".js", ".mjs", ".wasm"].includes(extname(file))) code += zipped;
  console.log(`${relative(site, file).padEnd(28)} ${String(bytes.length).padStart(8)} ${kb(zipped)}`);
}
console.log(`${"all files".padEnd(28)} ${"".padStart(8)} ${kb(total)}`);
console.log(`${"code (js + wasm)".padEnd(28)} ${"".padStart(8)} ${kb(code)}   budget ${budget} KB`);
if (code > budget * 1024) {
  console.error(`payload: the code is ${(code / 1024).toFixed(1)} KB gzipped, over the budget of ${budget} KB`);
  process.exit(1);
}
