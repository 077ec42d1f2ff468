#!/usr/bin/env node
// Draws the web app's icons: a dark square with a 3 x 3 board and four of the game's circles,
// everything inside the middle 80 % so that the icon survives a round or squircle mask.
// Usage: node tools/web-icons.mjs OUTDIR   (writes icon-192.png, icon-512.png and icon.svg)
//        node tools/web-icons.mjs --cpp SIZE FILE   (the desktop window's icon: RGBA bytes as C++)
// Needs nothing beyond node itself: the PNGs are written with node's zlib.
import {mkdirSync, writeFileSync} from "node:fs";
import {join} from "node:path";
import {deflateSync} from "node:zlib";

// The game's palette (src/scenes/Palette.h), 0..1.
const NIGHT = [0.086, 0.094, 0.122];
const CELL = [0.5, 0.52, 0.58, 0.16];
const CIRCLES = {
  coral: [0.937, 0.447, 0.388],
  amber: [0.965, 0.69, 0.263],
  teal: [0.239, 0.725, 0.659],
  blue: [0.4, 0.616, 0.957],
  violet: [0.733, 0.557, 0.925],
};

const PITCH = 0.18; // one cell, as a part of the icon's side
const placed = [
  [-1, 1, "coral"],
  [0, 0, "teal"],
  [1, 0, "amber"],
  [0, -1, "blue"],
  [1, -1, "violet"],
];

// Signed distances, in icon units; negative inside.
function roundedBox(px, py, cx, cy, half, radius) {
  const qx = Math.abs(px - cx) - (half - radius);
  const qy = Math.abs(py - cy) - (half - radius);
  const outside = Math.hypot(Math.max(qx, 0), Math.max(qy, 0));
  return outside + Math.min(Math.max(qx, qy), 0) - radius;
}
function disc(px, py, cx, cy, radius) {
  return Math.hypot(px - cx, py - cy) - radius;
}

function shapes() {
  const list = [];
  for (let ix = -1; ix <= 1; ++ix) {
    for (let iy = -1; iy <= 1; ++iy) {
      const cx = 0.5 + ix * PITCH;
      const cy = 0.5 - iy * PITCH;
      list.push({colour: CELL, distance: (x, y) => roundedBox(x, y, cx, cy, (0.94 * PITCH) / 2, 0.16 * 0.94 * PITCH)});
    }
  }
  for (const [ix, iy, name] of placed) {
    const cx = 0.5 + ix * PITCH;
    const cy = 0.5 - iy * PITCH;
    list.push({colour: [...CIRCLES[name], 1], distance: (x, y) => disc(x, y, cx, cy, (0.86 * PITCH) / 2)});
  }
  return list;
}

function draw(size) {
  const list = shapes();
  const pixel = 1 / size;
  const rgb = new Uint8Array(size * size * 3);
  for (let y = 0; y < size; ++y) {
    for (let x = 0; x < size; ++x) {
      const px = (x + 0.5) * pixel;
      const py = (y + 0.5) * pixel;
      let [r, g, b] = NIGHT;
      for (const s of list) {
        // Coverage of the pixel from the distance to the edge: smooth edges from one sample, in
        // sixteenths, so that the icon has few enough colours for a palette.
        const edge = Math.round(Math.min(1, Math.max(0, 0.5 - s.distance(px, py) / pixel)) * 16) / 16;
        const cover = edge * s.colour[3];
        r += (s.colour[0] - r) * cover;
        g += (s.colour[1] - g) * cover;
        b += (s.colour[2] - b) * cover;
      }
      const at = (y * size + x) * 3;
      rgb[at] = Math.round(r * 255);
      rgb[at + 1] = Math.round(g * 255);
      rgb[at + 2] = Math.round(b * 255);
    }
  }
  return rgb;
}

const CRC_TABLE = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, "ascii");
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

// An indexed PNG, a byte a pixel into a palette of its colours (a third of RGB's bytes to deflate).
function png(size, rgb) {
  const palette = new Map();
  const index = new Uint8Array(size * size);
  for (let i = 0; i < size * size; ++i) {
    const colour = (rgb[3 * i] << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i + 2];
    if (!palette.has(colour)) palette.set(colour, palette.size);
    index[i] = palette.get(colour);
  }
  if (palette.size > 256) throw new Error(`the icon has ${palette.size} colours, more than a palette holds`);
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8; // bits per index
  header[9] = 3; // indexed colour
  const plte = Buffer.alloc(3 * palette.size);
  for (const [colour, i] of palette) plte.writeUIntBE(colour, 3 * i, 3);
  const rows = Buffer.alloc(size * (size + 1));
  for (let y = 0; y < size; ++y) {
    rows[y * (size + 1)] = 0; // no filter
    Buffer.from(index.buffer, y * size, size).copy(rows, y * (size + 1) + 1);
  }
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  return Buffer.concat([
    signature,
    chunk("IHDR", header),
    chunk("PLTE", plte),
    chunk("IDAT", deflateSync(rows, {level: 9})),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}

// The same picture in a few hundred bytes, for the page's own icon: the PNGs are only for the
// home screen, which fetches them when the app is installed.
function svg() {
  const hex = (c) => "#" + c.slice(0, 3).map((v) => Math.round(v * 255).toString(16).padStart(2, "0")).join("");
  const n = (v) => +(v * 100).toFixed(2);
  const cell = 0.94 * PITCH;
  const parts = [`<rect width="100" height="100" fill="${hex(NIGHT)}"/>`];
  for (let ix = -1; ix <= 1; ++ix) {
    for (let iy = -1; iy <= 1; ++iy) {
      const x = 0.5 + ix * PITCH - cell / 2;
      const y = 0.5 - iy * PITCH - cell / 2;
      parts.push(`<rect x="${n(x)}" y="${n(y)}" width="${n(cell)}" height="${n(cell)}" rx="${n(0.16 * cell)}"/>`);
    }
  }
  const cells = parts.splice(1).join("");
  parts.push(`<g fill="${hex(CELL)}" fill-opacity="${CELL[3]}">${cells}</g>`);
  for (const [ix, iy, name] of placed) {
    parts.push(`<circle cx="${n(0.5 + ix * PITCH)}" cy="${n(0.5 - iy * PITCH)}" r="${n((0.86 * PITCH) / 2)}" fill="${hex(CIRCLES[name])}"/>`);
  }
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">${parts.join("")}</svg>\n`;
}

// The desktop binary carries its icon as bytes behind WindowIconPixels() (platform/sdl/WindowIcon.h).
function cpp(size, rgb) {
  const bytes = [];
  for (let i = 0; i < size * size; ++i) bytes.push(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2], 255);
  const lines = [];
  for (let i = 0; i < bytes.length; i += 16) lines.push(bytes.slice(i, i + 16).join(",") + ",");
  return `// Generated by tools/web-icons.mjs; do not edit.
#include "platform/sdl/WindowIcon.h"

namespace vintrel {

namespace {
const unsigned char kPixels[${bytes.length}] = {
${lines.join("\n")}
};
}  // namespace

IconPixels WindowIconPixels() { return {${size}, ${size}, {kPixels, sizeof kPixels}}; }

}  // namespace vintrel
`;
}

if (process.argv[2] === "--cpp") {
  const size = Number(process.argv[3]);
  const file = process.argv[4];
  if (!(size > 0) || !file) {
    console.error("usage: node tools/web-icons.mjs --cpp SIZE FILE");
    process.exit(2);
  }
  writeFileSync(file, cpp(size, draw(size)));
} else {
  const out = process.argv[2];
  if (!out) {
    console.error("usage: node tools/web-icons.mjs OUTDIR");
    process.exit(2);
  }
  mkdirSync(out, {recursive: true});
  for (const size of [192, 512]) writeFileSync(join(out, `icon-${size}.png`), png(size, draw(size)));
  writeFileSync(join(out, "icon.svg"), svg());
}
