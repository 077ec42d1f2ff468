#!/usr/bin/env node
// Writes the page with the menu's first look in plain HTML, so that something paints before the
// game's code has come: each item of the menu's first frame as FirstLook.cpp prints it (its look at
// the reference canvas and the place its ScreenRect states), laid out by the .first-look rules
// below as ScreenMapping lays the scene out. The game's first frame paints over it, the same boxes
// in the same places; a text wider than its box shrinks to fit it, as the canvas's does, by its
// width in the game's font (tools/web-text-width.py).
// Usage: node tools/web-first-look.mjs FIRST_LOOK_JS TEMPLATE_HTML OUT_HTML PYTHON FONT
import {execFileSync} from "node:child_process";
import {readFileSync, writeFileSync} from "node:fs";

const [tool, template, out, python, font] = process.argv.slice(2);
if (!tool || !template || !out || !python || !font) {
  console.error("usage: node tools/web-first-look.mjs FIRST_LOOK_JS TEMPLATE_HTML OUT_HTML PYTHON FONT");
  process.exit(2);
}
const fail = (message) => {
  console.error(`web-first-look: ${message}`);
  process.exit(1);
};

// The tool is emscripten's, for node: node's fetch would take its wasm's path for an address.
const {canvas, wideCanvas, minTarget, items} = JSON.parse(execFileSync(process.execPath, ["--no-experimental-fetch", tool], {encoding: "utf8"}));

const num = (v) => String(+v.toFixed(3)).replace(/^(-?)0\./, "$1.");
const hex = (v) => Math.round(v * 255).toString(16).padStart(2, "0");
const colour = ([r, g, b, a]) => (a >= 1 ? `#${hex(r)}${hex(g)}${hex(b)}` : `rgba(${[r, g, b].map((v) => Math.round(v * 255))},${num(a)})`);
const escape = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
const ALIGN = ["flex-start", "center", "flex-end"];
const LINE = 1.164; // the font's line height in ems (ascent and descent), as the canvas spaces lines

// A place as the properties the rules read: anchor (y up, from the bottom), offset and size in
// units of its reference canvas; `w` prefixes the landscape place's. An anchor of a half and an
// offset of nothing are the rules' defaults, left out.
const DEFAULTS = {ax: 0.5, ay: 0.5, ox: 0, oy: 0};
const place = (p, font, prefix = "") => {
  const v = {ax: p.anchor[0], ay: p.anchor[1], ox: p.offset[0], oy: p.offset[1], w: p.size[0], h: p.size[1]};
  if (font > 0) v.f = font;
  return Object.entries(v)
    .filter(([k, x]) => DEFAULTS[k] !== x)
    .map(([k, x]) => `--${prefix}${k}:${num(x)}`);
};

const background = items.find((c) => c.kind === "clear");
if (!background) fail("the menu's frame has no background");
// A button's shape and caption share its rect's box (FirstLook.cpp checks): one element draws both.
const elements = [];
for (const c of items) {
  if (c.kind === "clear" || c.color[3] <= 0) continue;
  const last = elements.at(-1);
  const e = last?.id === c.id && !last.text ? last : {id: c.id, rect: c.rect, style: [], text: ""};
  if (e !== last) elements.push(e);
  if (c.kind === "text") {
    e.font = c.font;
    e.wideFont = c.rect.wide?.font;
    e.source = c.text;
    e.text = escape(c.text);
    e.style.push(`color:${colour(c.color)}`);
    if (c.align !== 1) e.style.push(`justify-content:${ALIGN[c.align]}`);
  } else {
    e.style.push(`background:${colour(c.color)}`);
    if (c.kind === "circle") e.style.push("border-radius:50%");
    else if (c.radius > 0) e.style.push(`--r:${num(c.radius)}`);
  }
}
const texts = elements.filter((e) => e.text);
const widths = JSON.parse(
  execFileSync(python, [new URL("web-text-width.py", import.meta.url).pathname, font], {
    input: JSON.stringify(texts.map((e) => e.source)),
    encoding: "utf8",
  }),
);
texts.forEach((e, i) => {
  e.style.push(`--tw:${num(widths[i])}`);
  const lines = e.source.split("\n").length;
  if (lines > 1) e.style.push(`--th:${num(lines * LINE)}`);
});
const html = elements.map((e) => {
  const {rect} = e;
  const style = [...place(rect, e.font), ...(rect.wide ? place(rect.wide, e.wideFont, "w") : []), ...e.style];
  const classes = [rect.target && "t", rect.wide && "w", rect.fillsWindow && "fill"].filter(Boolean);
  return `<div${classes.length ? ` class="${classes.join(" ")}"` : ""} style="${style.join(";")}">${e.text}</div>`;
});

// ScreenMapping in CSS. The window less its safe area (each inset at least the page's 8 px edge,
// as CanvasRenderer keeps it) is the container; an item's centre is its anchor on it plus its
// offset times the scale of its reference canvas, y counted up from the bottom; a text's size goes
// with its box's height, but no wider (--tw: ems) or taller (--th) than the box. A button is at
// least the smallest target and stays whole inside the safe area (LocateTarget). From 5:4 on (as
// ScreenMapping::wide), items with a landscape place take it, on the landscape canvas:
// !important, over the portrait place the item's own style gives.
const inset = (side) => `max(env(safe-area-inset-${side}),8px)`;
const WIDE = ["ax", "ay", "ox", "oy", "w", "h", "f"].map((k) => `--${k}:var(--w${k}${k in DEFAULTS ? `,${num(DEFAULTS[k])}` : ""})!important;`);
// A layer that fills the window reaches past the safe area, edge to edge (none on the menu now).
const FILL = elements.some((e) => e.rect.fillsWindow)
  ? `.first-look .fill {
    left: calc(-1 * ${inset("left")});
    top: calc(-1 * ${inset("top")});
    width: calc(100cqw + ${inset("left")} + ${inset("right")});
    height: calc(100cqh + ${inset("top")} + ${inset("bottom")});
  }
  `
  : "";
const css = `.first-look {
    position: fixed;
    inset: 0;
    background: ${colour(background.color)};
  }
  .first-look > div {
    position: absolute;
    inset: ${["top", "right", "bottom", "left"].map(inset).join(" ")};
    container-type: size;
  }
  .first-look > div > * {
    --s: min(100cqw / ${canvas[0]}, 100cqh / ${canvas[1]});
    --bw: calc(var(--w) * var(--s));
    --bh: calc(var(--h) * var(--s));
    --x: calc(var(--ax, .5) * 100cqw + var(--ox, 0) * var(--s) - var(--bw) / 2);
    --y: calc((1 - var(--ay, .5)) * 100cqh - var(--oy, 0) * var(--s) - var(--bh) / 2);
    position: absolute;
    left: var(--x);
    top: var(--y);
    width: var(--bw);
    height: var(--bh);
    border-radius: calc(var(--r, 0) * var(--s));
    display: flex;
    align-items: center;
    justify-content: center;
    font: 700 min(var(--f) * var(--bh) / var(--h), var(--bw) / var(--tw), var(--bh) / var(--th, ${LINE})) / ${LINE} "Vintrel Sans", sans-serif;
    white-space: pre;
  }
  .first-look .t {
    --bw: max(var(--w) * var(--s), ${minTarget}px);
    --bh: max(var(--h) * var(--s), ${minTarget}px);
    left: clamp(0px, var(--x), 100cqw - var(--bw));
    top: clamp(0px, var(--y), 100cqh - var(--bh));
  }
${FILL}  @container (min-aspect-ratio: 5 / 4) {
    .first-look .w {
      --s: min(100cqw / ${wideCanvas[0]}, 100cqh / ${wideCanvas[1]});
      ${WIDE.join("")}
    }
  }`;

const source = readFileSync(template, "utf8");
if (!source.includes("/* first look */") || !source.includes("<!-- first look -->")) {
  fail(`${template} has no "/* first look */" or "<!-- first look -->" marker`);
}
const look = `<div id="first-look" class="first-look" aria-hidden="true"><div>${html.join("")}</div></div>`;
// Sent on every first visit: without the layout's blanks (calc keeps those around + and -).
const minified = css
  .replace(/\s*\n\s*/g, "")
  .replace(/\s*([{}:;,>*/])\s*/g, "$1")
  .replace(/;}/g, "}");
writeFileSync(out, source.replace("/* first look */", minified).replace("<!-- first look -->", look));
console.log(`web-first-look: ${elements.length} elements for the menu's first frame`);
