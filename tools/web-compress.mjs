#!/usr/bin/env node
// Writes FILE.br and FILE.gz beside each of the site's files, for servers that send a stored
// compressed copy as it is (tools/serve.mjs, and any static host set up as docs/web.md says).
// A copy that would not be smaller is not written. The folder is the build's own output: anything
// else in it (a file an older build made, a copy of one) is removed, so what is deployed is
// exactly this build.
// Usage: node tools/web-compress.mjs SITE_DIR FILE...   (FILE: a name inside SITE_DIR)
import {readdirSync, readFileSync, rmdirSync, rmSync, statSync, writeFileSync} from "node:fs";
import {join, relative, resolve, sep} from "node:path";
import {brotliCompressSync, constants, gzipSync} from "node:zlib";

const [site, ...listed] = process.argv.slice(2);
if (!site || listed.length === 0) {
  console.error("usage: node tools/web-compress.mjs SITE_DIR FILE...");
  process.exit(2);
}

const COPIES = [".br", ".gz"];
const files = [...new Set(listed.map((name) => resolve(site, name)))];
for (const file of files) {
  const inside = !relative(site, file).split(sep).includes("..");
  if (!inside || !statSync(file, {throwIfNoEntry: false})?.isFile()) {
    console.error(`web-compress: ${relative(site, file)} is not a file of the site ${site}`);
    process.exit(1);
  }
}

// Everything else goes, before any copy is written; emptied folders with it.
const keep = new Set(files.flatMap((file) => [file, ...COPIES.map((ext) => file + ext)]));
function prune(dir) {
  for (const e of readdirSync(dir, {withFileTypes: true})) {
    const path = resolve(dir, e.name);
    if (e.name.startsWith(".") || keep.has(path)) continue;
    if (e.isDirectory()) {
      prune(path);
      if (readdirSync(path).length === 0) rmdirSync(path);
    } else {
      rmSync(path);
    }
  }
}
prune(resolve(site));

let before = 0;
let after = 0;
for (const file of files) {
  const bytes = readFileSync(file);
  const text = /\.(html|js|mjs|css|json|webmanifest|txt|svg)$/.test(file);
  const copies = {
    ".br": brotliCompressSync(bytes, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
        [constants.BROTLI_PARAM_MODE]: text ? constants.BROTLI_MODE_TEXT : constants.BROTLI_MODE_GENERIC,
        [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    }),
    ".gz": gzipSync(bytes, {level: 9}),
  };
  let smallest = bytes.length;
  for (const [ext, copy] of Object.entries(copies)) {
    if (copy.length < bytes.length) {
      writeFileSync(file + ext, copy);
      smallest = Math.min(smallest, copy.length);
    } else {
      rmSync(file + ext, {force: true});
    }
  }
  before += bytes.length;
  after += smallest;
}
console.log(`web-compress: ${files.length} files, ${before} bytes, ${after} as sent compressed`);
