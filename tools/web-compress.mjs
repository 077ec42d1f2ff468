#!/usr/bin/env node
// Writes FILE.br and FILE.gz beside every file of the site, for servers that send a stored
// compressed copy as it is (tools/serve.mjs, and any static host set up as docs/web.md says).
// A copy that would not be smaller is not written; copies whose file is gone are removed.
// Usage: node tools/web-compress.mjs SITE_DIR
import {existsSync, readdirSync, readFileSync, rmSync, writeFileSync} from "node:fs";
import {join} from "node:path";
import {brotliCompressSync, constants, gzipSync} from "node:zlib";

const [site] = process.argv.slice(2);
if (!site) {
  console.error("usage: node tools/web-compress.mjs SITE_DIR");
  process.exit(2);
}

const COPIES = [".br", ".gz"];
const isCopy = (f) => COPIES.some((ext) => f.endsWith(ext));

function walk(dir) {
  return readdirSync(dir, {withFileTypes: true}).flatMap((e) =>
    e.name.startsWith(".") ? [] : e.isDirectory() ? walk(join(dir, e.name)) : e.isFile() ? [join(dir, e.name)] : [],
  );
}

let before = 0;
let after = 0;
for (const file of walk(site)) {
  if (isCopy(file)) {
    if (!existsSync(file.slice(0, -3))) rmSync(file);
    continue;
  }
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
console.log(`web-compress: ${before} bytes, ${after} as sent compressed`);
