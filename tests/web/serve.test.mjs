// tools/serve.mjs: the loopback server that `scripts/play --web` and these tests use.
import assert from "node:assert/strict";
import {mkdirSync, mkdtempSync, rmSync, symlinkSync, utimesSync, writeFileSync} from "node:fs";
import {request} from "node:http";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {after, before, test} from "node:test";

import {serve} from "../../tools/serve.mjs";

let root;
let outside;
let site;
before(async () => {
  root = mkdtempSync(join(tmpdir(), "vintrel-serve-"));
  outside = join(root, "secret.txt");
  writeFileSync(outside, "not for the page");
  const dir = join(root, "site");
  for (const folder of ["sub", "%41dir", "Adir"]) mkdirSync(join(dir, folder), {recursive: true});
  for (const [name, text] of [
    ["index.html", "<!doctype html>"],
    ["app.js", "export {}"],
    ["vintrel.wasm", "\0asm"],
    ["manifest.webmanifest", "{}"],
    ["icon-192.png", "png"],
    ["DejaVuSans-Bold.ttf", "ttf"],
    ["sub/index.html", "sub"],
    ["%41dir/index.html", "percent"],
    ["Adir/index.html", "plain"],
    ["odd.bin", "?"],
    // Stored copies stand out by their bodies: which one was sent shows in what arrives.
    ["game.js", "plain js"],
    ["game.js.br", "br js"],
    ["game.js.gz", "gz js"],
    ["only-gz.js", "plain"],
    ["only-gz.js.gz", "gz"],
    ["edited.js", "edited after its copy was made"],
    ["edited.js.br", "stale"],
  ]) {
    writeFileSync(join(dir, name), text);
  }
  const past = new Date(Date.now() - 3600e3);
  utimesSync(join(dir, "edited.js.br"), past, past);
  symlinkSync(outside, join(dir, "link.txt"));
  site = await serve(dir, 0);
});
after(async () => {
  await site?.close();
  rmSync(root, {recursive: true, force: true});
});

// A request with its path exactly as written: no client-side clean-up of dots or slashes.
function get(path, method = "GET") {
  const {port} = new URL(site.url);
  return new Promise((done, fail) => {
    const req = request({host: "127.0.0.1", port, path, method}, (res) => {
      let body = "";
      res.on("data", (c) => (body += c));
      res.on("end", () => done({status: res.statusCode, type: res.headers["content-type"], body}));
    });
    req.on("error", fail);
    req.end();
  });
}

// The same, with request headers, answering the status, the headers and the body.
function getWith(path, headers) {
  const {port} = new URL(site.url);
  return new Promise((done, fail) => {
    const req = request({host: "127.0.0.1", port, path, headers}, (res) => {
      let body = "";
      res.on("data", (c) => (body += c));
      res.on("end", () => done({status: res.statusCode, headers: res.headers, body}));
    });
    req.on("error", fail);
    req.end();
  });
}

test("it listens on the loopback interface at a free port and says where", () => {
  assert.match(site.url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
  assert.equal(site.server.address().address, "127.0.0.1");
  assert.notEqual(site.server.address().port, 0);
});

test("files are served with their types", async () => {
  const cases = [
    ["/", "text/html; charset=utf-8", "<!doctype html>"],
    ["/index.html?seed=3", "text/html; charset=utf-8", "<!doctype html>"],
    ["/app.js", "text/javascript; charset=utf-8", "export {}"],
    ["/vintrel.wasm", "application/wasm", "\0asm"],
    ["/manifest.webmanifest", "application/manifest+json; charset=utf-8", "{}"],
    ["/icon-192.png", "image/png", "png"],
    ["/DejaVuSans-Bold.ttf", "font/ttf", "ttf"],
    ["/sub/", "text/html; charset=utf-8", "sub"],
    ["/sub", "text/html; charset=utf-8", "sub"],
    ["/odd.bin", "application/octet-stream", "?"],
  ];
  for (const [path, type, body] of cases) {
    const res = await get(path);
    assert.deepEqual(res, {status: 200, type, body}, path);
  }
  const head = await get("/app.js", "HEAD");
  assert.deepEqual([head.status, head.body], [200, ""]);
  assert.equal((await get("/app.js", "POST")).status, 405);
});

test("nothing outside the site can be reached", async () => {
  const paths = [
    "/../secret.txt",
    "/sub/../../secret.txt",
    "/%2e%2e/secret.txt",
    "/%2E%2E%2Fsecret.txt",
    "/..%5csecret.txt",
    "/sub/%2e%2e/%2e%2e/secret.txt",
    `/${encodeURIComponent(outside)}`,
    "//etc/passwd",
    "/link.txt",
    "/index.html%00.png",
    "/%zz",
    "/missing.js",
  ];
  for (const path of paths) {
    const res = await get(path);
    assert.equal(res.status, 404, path);
    assert.doesNotMatch(res.body, /not for the page|root:/, path);
  }
});

test("a path is decoded once, also for a folder asked for without its slash", async () => {
  const cases = [
    ["/%2541dir", "percent"],
    ["/%2541dir/", "percent"],
    ["/%41dir", "plain"],
    ["/Adir", "plain"],
  ];
  for (const [path, body] of cases) assert.deepEqual([(await get(path)).status, (await get(path)).body], [200, body], path);
  assert.equal((await get("/%252e%252e/secret.txt")).status, 404);
});

test("a stored compressed copy is sent when the browser takes it, and never a stale one", async () => {
  const cases = [
    // [path, Accept-Encoding, Content-Encoding sent, body]
    ["/game.js", "gzip, deflate, br", "br", "br js"],
    ["/game.js", "gzip", "gzip", "gz js"],
    ["/game.js", "br;q=0, gzip", "gzip", "gz js"],
    ["/game.js", "*", "br", "br js"],
    ["/game.js", undefined, undefined, "plain js"],
    ["/game.js", "identity", undefined, "plain js"],
    ["/only-gz.js", "br, gzip", "gzip", "gz"],
    ["/only-gz.js", "br", undefined, "plain"],
    ["/edited.js", "br", undefined, "edited after its copy was made"],
    ["/app.js", "br, gzip", undefined, "export {}"],
  ];
  for (const [path, accept, encoding, body] of cases) {
    const res = await getWith(path, accept === undefined ? {} : {"Accept-Encoding": accept});
    const what = `${path} with ${accept}`;
    assert.equal(res.status, 200, what);
    assert.equal(res.headers["content-encoding"], encoding, what);
    assert.equal(res.body, body, what);
    assert.equal(res.headers["content-type"], "text/javascript; charset=utf-8", what);
    assert.equal(res.headers["content-length"], String(Buffer.byteLength(body)), what);
    assert.match(res.headers.vary ?? "", /Accept-Encoding/, what);
  }
});

test("a request with the ETag it has gets a 304 without a body", async () => {
  const first = await getWith("/game.js", {"Accept-Encoding": "br"});
  const etag = first.headers.etag;
  assert.match(etag, /^"[^"]+"$/);
  const again = await getWith("/game.js", {"Accept-Encoding": "br", "If-None-Match": etag});
  assert.deepEqual([again.status, again.body, again.headers.etag], [304, "", etag]);
  // Each representation has its own validator: the br one does not stand for the gzip one.
  const gzip = await getWith("/game.js", {"Accept-Encoding": "gzip", "If-None-Match": etag});
  assert.equal(gzip.status, 200);
  assert.notEqual(gzip.headers.etag, etag);
  assert.equal((await getWith("/game.js", {"Accept-Encoding": "br", "If-None-Match": `"x", W/${etag}`})).status, 304);
  assert.equal((await getWith("/game.js", {"Accept-Encoding": "br", "If-None-Match": '"other"'})).status, 200);
});
