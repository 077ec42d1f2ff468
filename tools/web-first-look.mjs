#!/usr/bin/env node
// Writes the page with the menu's first look in plain HTML, so that something paints before the
// game's code has come: the menu scene's first frame as FirstLook.cpp prints it (its draw list at
// a few window sizes), each item placed as ScreenMapping places it, in CSS (the .first-look rules
// below: an anchor on the window plus an offset in reference units times
// min(width / 1080, height / 1920); a button at least the smallest target). The game's first
// frame paints over it, the same boxes in the same places.
// Usage: node tools/web-first-look.mjs FIRST_LOOK_JS TEMPLATE_HTML OUT_HTML
import {execFileSync} from "node:child_process";
import {readFileSync, writeFileSync} from "node:fs";

const [tool, template, out] = process.argv.slice(2);
if (!tool || !template || !out) {
  console.error("usage: node tools/web-first-look.mjs FIRST_LOOK_JS TEMPLATE_HTML OUT_HTML");
  process.exit(2);
}

// The tool is emscripten's, for node: node's fetch would take its wasm's path for an address.
// The sizes FirstLook.cpp draws at: the reference, twice as wide, twice as tall, a tenth.
const [ref, wide, tall, tiny] = JSON.parse(execFileSync(process.execPath, ["--no-experimental-fetch", tool], {encoding: "utf8"}));
const W = 1080;
const H = 1920;
const MIN_TARGET = 44; // kMinTargetPoints, in CSS pixels
if (![wide, tall, tiny].every((list) => list.length === ref.length)) {
  console.error("web-first-look: the menu draws a different list at another window size");
  process.exit(1);
}

const num = (v) => String(+v.toFixed(4));
const colour = ([r, g, b, a]) => `rgba(${Math.round(r * 255)},${Math.round(g * 255)},${Math.round(b * 255)},${num(a)})`;
const escape = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
const ALIGN = ["flex-start", "center", "flex-end"];

let page = null;
const items = [];
for (let i = 0; i < ref.length; ++i) {
  const c = ref[i];
  if (c.kind === "clear") {
    page = colour(c.color);
    continue;
  }
  if (c.color[3] <= 0) continue;
  // x = ax * width + ox * scale, and the same from the top for y; every size here has scale 1.
  const ax = (wide[i].x - c.x) / W;
  const ay = (tall[i].y - c.y) / H;
  const vars = {ax, ox: c.x - ax * W, ay, oy: c.y - ay * H, w: c.w, h: c.h};
  // At a tenth of the size, what grew past its place is a button, grown to the smallest target.
  const target = tiny[i].w > c.w / 10 + 0.01 || tiny[i].h > c.h / 10 + 0.01;
  let style = Object.entries(vars).map(([k, v]) => `--${k}:${num(v)}`);
  let text = "";
  if (c.kind === "text") {
    style.push(`--f:${num(c.font)}`, `color:${colour(c.color)}`);
    if (c.align !== 1) style.push(`justify-content:${ALIGN[c.align]}`);
    text = escape(c.text);
  } else {
    style.push(`background:${colour(c.color)}`);
    if (c.kind === "circle") style.push("border-radius:50%");
    else if (c.radius > 0) style.push(`border-radius:calc(${num(c.radius)} * var(--s))`);
  }
  items.push(`<div${target ? ' class="target"' : ""} style="${style.join(";")}">${text}</div>`);
}
if (page === null) {
  console.error("web-first-look: the menu's frame has no background");
  process.exit(1);
}

const css = `.first-look {
    position: fixed;
    inset: 0;
    container-type: size;
    background: ${page};
  }
  .first-look > * {
    --s: min(100cqw / ${W}, 100cqh / ${H});
    --bw: calc(var(--w) * var(--s));
    --bh: calc(var(--h) * var(--s));
    --fs: calc(var(--f, 0) * var(--s));
    position: absolute;
    left: calc(var(--ax) * 100cqw + var(--ox) * var(--s) - var(--bw) / 2);
    top: calc(var(--ay) * 100cqh + var(--oy) * var(--s) - var(--bh) / 2);
    width: var(--bw);
    height: var(--bh);
    display: flex;
    align-items: center;
    justify-content: center;
    font: 700 var(--fs) / 1.164 "Vintrel Sans", sans-serif;
    white-space: pre;
  }
  .first-look > .target {
    --bw: max(var(--w) * var(--s), ${MIN_TARGET}px);
    --bh: max(var(--h) * var(--s), ${MIN_TARGET}px);
    --fs: max(var(--f, 0) * var(--s), var(--f, 0) / var(--h) * ${MIN_TARGET}px);
    left: clamp(0px, calc(var(--ax) * 100cqw + var(--ox) * var(--s) - var(--bw) / 2), 100cqw - var(--bw));
    top: clamp(0px, calc(var(--ay) * 100cqh + var(--oy) * var(--s) - var(--bh) / 2), 100cqh - var(--bh));
  }`;
const html = `<div id="first-look" class="first-look" aria-hidden="true">${items.join("")}</div>`;

const source = readFileSync(template, "utf8");
if (!source.includes("/* first look */") || !source.includes("<!-- first look -->")) {
  console.error(`web-first-look: ${template} has no "/* first look */" or "<!-- first look -->" marker`);
  process.exit(1);
}
writeFileSync(out, source.replace("/* first look */", css).replace("<!-- first look -->", html));
console.log(`web-first-look: ${items.length} items of the menu's first frame`);
