#!/usr/bin/env node
// A small static file server for the web build, on the loopback interface only.
//   node tools/serve.mjs SITE_DIR [PORT]     PORT 0 (or none given to serve()) picks a free port
// As a module: const {url, close} = await serve(siteDir, 0);
// A file is sent as its stored FILE.br or FILE.gz when the browser takes that encoding, with an
// ETag; a request that names the ETag it has gets a 304 without the body.
import {createReadStream} from "node:fs";
import {realpath, stat} from "node:fs/promises";
import {createServer} from "node:http";
import {extname, join, resolve, sep} from "node:path";
import {fileURLToPath} from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json; charset=utf-8",
  ".webmanifest": "application/manifest+json; charset=utf-8",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".ico": "image/x-icon",
  ".ttf": "font/ttf",
  ".woff": "font/woff",
  ".woff2": "font/woff2",
  ".txt": "text/plain; charset=utf-8",
};

// Stored compressed copies beside a file (made by tools/web-compress.mjs), best first.
const ENCODINGS = [
  ["br", ".br"],
  ["gzip", ".gz"],
];

function reply(res, status, text) {
  res.writeHead(status, {"Content-Type": "text/plain; charset=utf-8", "Content-Length": Buffer.byteLength(text)});
  res.end(text);
}

// The file under `root` that a request path names, or null when it names none or would leave it.
// The path is decoded here once; a folder's index is then found on the decoded path.
export async function resolveInside(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (path.includes("\0") || path.includes("\\")) return null;
  const found = await fileAt(root, path);
  if (found?.folder) return path.endsWith("/") ? null : fileAt(root, path + "/");
  return found;
}

async function fileAt(root, path) {
  if (path.endsWith("/")) path += "index.html";
  const file = resolve(root, "." + path);
  if (file !== root && !file.startsWith(root + sep)) return null;
  try {
    // A link inside the site must not lead out of it either.
    const real = await realpath(file);
    if (real !== root && !real.startsWith(root + sep)) return null;
    const info = await stat(real);
    if (info.isDirectory()) return {folder: true};
    return info.isFile() ? {file: real, size: info.size, mtimeMs: info.mtimeMs} : null;
  } catch {
    return null;
  }
}

// The encodings the request accepts (a q of 0 refuses one).
function accepted(header = "") {
  const out = new Set();
  for (const part of header.split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0)) out.add(name);
  }
  return out;
}

// The stored copy to send: the best encoding the client takes whose copy is no older than the
// file (a stale copy must never stand in for an edited file).
async function variant(found, acceptEncoding) {
  const takes = accepted(acceptEncoding);
  for (const [encoding, ext] of ENCODINGS) {
    if (!takes.has(encoding) && !takes.has("*")) continue;
    try {
      const info = await stat(found.file + ext);
      if (info.isFile() && info.mtimeMs >= found.mtimeMs) return {file: found.file + ext, size: info.size, encoding};
    } catch {}
  }
  return {file: found.file, size: found.size, encoding: null};
}

// A strong validator per stored representation: the file's size and time, and the encoding.
const etagOf = (found, sent) =>
  `"${found.size.toString(36)}-${Math.floor(found.mtimeMs).toString(36)}${sent.encoding ? "-" + sent.encoding : ""}"`;

function matches(ifNoneMatch, etag) {
  if (!ifNoneMatch) return false;
  return ifNoneMatch.split(",").some((t) => {
    const tag = t.trim();
    return tag === "*" || tag === etag || tag === "W/" + etag;
  });
}

// `onRequest({method, path, status, encoding})`, when given, hears of every answer (for tests).
const ICONS = /^\/icon-\d+\.png$/;

export async function serve(siteDir, port = 0, {quiet = true, onRequest} = {}) {
  const root = await realpath(resolve(siteDir));
  const server = createServer(async (req, res) => {
    if (req.method !== "GET" && req.method !== "HEAD") {
      res.setHeader("Allow", "GET, HEAD");
      return reply(res, 405, "method not allowed\n");
    }
    const pathname = new URL(req.url, "http://127.0.0.1").pathname;
    const found = await resolveInside(root, pathname);
    const told = (status, encoding = null) => onRequest?.({method: req.method, path: pathname, status, encoding});
    if (!found) {
      told(404);
      return reply(res, 404, "not found\n");
    }
    const sent = await variant(found, req.headers["accept-encoding"]);
    const etag = etagOf(found, sent);
    const headers = {
      "Content-Type": TYPES[extname(found.file).toLowerCase()] ?? "application/octet-stream",
      // Every visit checks for a new build, which costs a 304 when there is none; the service
      // worker keeps the game playable offline. The home-screen icons are fetched by the browser
      // itself, as well as by the worker's install: a day's max-age keeps the later of the two
      // in the HTTP cache instead of a second request.
      "Cache-Control": ICONS.test(pathname) ? "max-age=86400" : "no-cache",
      ETag: etag,
      "Last-Modified": new Date(found.mtimeMs).toUTCString(),
      Vary: "Accept-Encoding",
      "X-Content-Type-Options": "nosniff",
    };
    if (!quiet) console.log(`${req.method} ${pathname}`);
    if (matches(req.headers["if-none-match"], etag)) {
      told(304);
      res.writeHead(304, headers);
      return res.end();
    }
    if (sent.encoding) headers["Content-Encoding"] = sent.encoding;
    headers["Content-Length"] = sent.size;
    told(200, sent.encoding);
    res.writeHead(200, headers);
    if (req.method === "HEAD") return res.end();
    createReadStream(sent.file)
      .on("error", () => res.destroy())
      .pipe(res);
  });
  await new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", ok);
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  const close = () =>
    new Promise((done) => {
      server.close(() => done());
      server.closeAllConnections();
    });
  return {server, url, close};
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [siteDir, portText = "8080"] = process.argv.slice(2);
  const port = Number(portText);
  if (!siteDir || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error("usage: node tools/serve.mjs SITE_DIR [PORT]");
    process.exit(2);
  }
  try {
    const {url} = await serve(siteDir, port);
    console.log(`Vintrel is served at ${url}  (Ctrl+C stops)`);
  } catch (e) {
    console.error(`serve: ${e.message}`);
    process.exit(1);
  }
}
