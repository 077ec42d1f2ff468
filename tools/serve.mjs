#!/usr/bin/env node
// A small static file server for the web build, on the loopback interface only.
//   node tools/serve.mjs SITE_DIR [PORT]     PORT 0 (or none given to serve()) picks a free port
// As a module: const {url, close} = await serve(siteDir, 0);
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

function reply(res, status, text) {
  res.writeHead(status, {"Content-Type": "text/plain; charset=utf-8", "Content-Length": Buffer.byteLength(text)});
  res.end(text);
}

// The file under `root` that a request path names, or null when it names none or would leave it.
export async function resolveInside(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (path.includes("\0") || path.includes("\\")) return null;
  if (path.endsWith("/")) path += "index.html";
  const file = resolve(root, "." + path);
  if (file !== root && !file.startsWith(root + sep)) return null;
  try {
    // A link inside the site must not lead out of it either.
    const real = await realpath(file);
    if (real !== root && !real.startsWith(root + sep)) return null;
    const info = await stat(real);
    if (info.isDirectory()) return resolveInside(root, path + "/");
    return info.isFile() ? {file: real, size: info.size} : null;
  } catch {
    return null;
  }
}

export async function serve(siteDir, port = 0, {quiet = true} = {}) {
  const root = await realpath(resolve(siteDir));
  const server = createServer(async (req, res) => {
    if (req.method !== "GET" && req.method !== "HEAD") {
      res.setHeader("Allow", "GET, HEAD");
      return reply(res, 405, "method not allowed\n");
    }
    const pathname = new URL(req.url, "http://127.0.0.1").pathname;
    const found = await resolveInside(root, pathname);
    if (!found) return reply(res, 404, "not found\n");
    res.writeHead(200, {
      "Content-Type": TYPES[extname(found.file).toLowerCase()] ?? "application/octet-stream",
      "Content-Length": found.size,
      // Every visit checks for a new build; the service worker keeps the game playable offline.
      "Cache-Control": "no-cache",
      "X-Content-Type-Options": "nosniff",
    });
    if (req.method === "HEAD") return res.end();
    createReadStream(found.file)
      .on("error", () => res.destroy())
      .pipe(res);
    if (!quiet) console.log(`${req.method} ${pathname}`);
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
