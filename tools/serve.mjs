#!/usr/bin/env node
// The web build's server, on the loopback interface only.
//   node tools/serve.mjs SITE_DIR [PORT]     PORT 0 (or none given to serve()) picks a free port
// As a module: const {url, close} = await serve(siteDir, 0);
// sirv sends a file, its stored FILE.br or FILE.gz copy, with its type, an ETag and 304s. Chosen
// here is only which stored file answers: one inside the site (no link may lead out of it, for a
// file nor for its copy), and a copy only when the browser takes its encoding and the copy is no
// older than the file (a stale copy must never stand in for an edited file).
import {realpath, stat} from "node:fs/promises";
import {createServer} from "node:http";
import {extname, resolve, sep} from "node:path";
import {fileURLToPath} from "node:url";

import sirv from "sirv";

// The site's own types, with the charset its text is written in.
const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json; charset=utf-8",
  ".webmanifest": "application/manifest+json; charset=utf-8",
  ".txt": "text/plain; charset=utf-8",
};

// Stored compressed copies beside a file (made by tools/web-compress.mjs), best first.
const COPIES = [
  ["br", ".br"],
  ["gzip", ".gz"],
];

const ICONS = /^\/icon(-\d+\.png|\.svg)$/;

// The real path of `path` and its stat, when it is a file or folder inside `root`.
async function inside(root, path) {
  try {
    const real = await realpath(path);
    if (real !== root && !real.startsWith(root + sep)) return null;
    return {real, info: await stat(real)};
  } catch {
    return null;
  }
}

// The file under `root` that a request path names, or null when it names none or would leave it.
// The path is decoded here once; a folder's index is then found on the decoded path.
async function resolveInside(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (!path.startsWith("/") || path.includes("\0") || path.includes("\\")) return null;
  const fileAt = async (p) => {
    const file = resolve(root, "." + (p.endsWith("/") ? p + "index.html" : p));
    return file === root || file.startsWith(root + sep) ? inside(root, file) : null;
  };
  let found = await fileAt(path);
  if (found?.info.isDirectory() && !path.endsWith("/")) found = await fileAt(path + "/");
  return found?.info.isFile() ? {file: found.real, mtimeMs: found.info.mtimeMs} : null;
}

// The encodings a request accepts (a q of 0 refuses one).
function accepted(header = "") {
  const out = new Set();
  for (const part of header.split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0)) out.add(name);
  }
  return out;
}

// The encodings whose stored copy of `found` may be sent for this request.
async function usableCopies(root, found, acceptEncoding) {
  const takes = accepted(acceptEncoding);
  const out = [];
  for (const [encoding, ext] of COPIES) {
    if (!takes.has(encoding) && !takes.has("*")) continue;
    const copy = await inside(root, found.file + ext);
    if (copy?.info.isFile() && copy.info.mtimeMs >= found.mtimeMs) out.push(encoding);
  }
  return out;
}

// `onRequest({method, path, status, encoding})`, when given, hears of every answer (for tests).
export async function serve(siteDir, port = 0, {quiet = true, onRequest} = {}) {
  const root = await realpath(resolve(siteDir));
  // `dev`: every request looks at the folder as it is now (a build may replace files while it
  // runs); no guessed extensions: the request below names the one file to send.
  const send = sirv(root, {dev: true, etag: true, brotli: true, gzip: true, extensions: []});
  const notFound = (res) => {
    res.writeHead(404, {"Content-Type": "text/plain; charset=utf-8"});
    res.end("not found\n");
  };

  const server = createServer(async (req, res) => {
    const pathname = req.url.split(/[?#]/, 1)[0];
    res.once("close", () =>
      onRequest?.({method: req.method, path: pathname, status: res.statusCode, encoding: res.getHeader("Content-Encoding") ?? null}),
    );
    // sirv pipes the file into the answer and leaves it there: a download the browser gives up
    // must not keep its file open, and a file that cannot be read must not stop the server.
    res.on("pipe", (source) => {
      source.on("error", () => res.destroy());
      res.once("close", () => source.destroy());
    });
    if (!quiet) console.log(`${req.method} ${pathname}`);
    if (req.method !== "GET" && req.method !== "HEAD") {
      res.writeHead(405, {Allow: "GET, HEAD", "Content-Type": "text/plain; charset=utf-8"});
      return res.end("method not allowed\n");
    }
    try {
      const found = await resolveInside(root, pathname);
      // sirv decodes `%` escapes but cannot be handed a `?` or `#` inside a name.
      const name = found && found.file.slice(root.length);
      if (!found || /[?#]/.test(name)) return notFound(res);
      req.url = name.replaceAll("%", "%25");
      req.headers["accept-encoding"] = (await usableCopies(root, found, req.headers["accept-encoding"])).join(", ");
      // Every visit checks for a new build, which costs a 304 when there is none; the service
      // worker keeps the game playable offline. The page's icon is fetched by the browser itself,
      // as well as by the worker's install (and the home-screen ones by an install): a day's
      // max-age keeps the later of the two in the HTTP cache instead of a second request.
      res.setHeader("Cache-Control", ICONS.test(pathname) ? "max-age=86400" : "no-cache");
      res.setHeader("Vary", "Accept-Encoding");
      res.setHeader("X-Content-Type-Options", "nosniff");
      const type = TYPES[extname(found.file).toLowerCase()];
      if (type) res.setHeader("Content-Type", type);
      send(req, res, () => notFound(res));
    } catch {
      // The file went away between the look and the send.
      if (!res.headersSent) notFound(res);
      else res.destroy();
    }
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
