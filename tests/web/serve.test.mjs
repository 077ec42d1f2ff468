// tools/serve.mjs: the loopback server that `scripts/play --web` and these tests use.
import assert from "node:assert/strict";
import {spawn} from "node:child_process";
import {randomBytes} from "node:crypto";
import {mkdirSync, mkdtempSync, readdirSync, rmSync, symlinkSync, utimesSync, writeFileSync} from "node:fs";
import {request} from "node:http";
import {connect} from "node:net";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {fileURLToPath} from "node:url";
import {after, before, test} from "node:test";

import {serve} from "../../tools/serve.mjs";

const SERVE = fileURLToPath(new URL("../../tools/serve.mjs", import.meta.url));

let root;
let outside;
let site;
let siteDir;
before(async () => {
  root = mkdtempSync(join(tmpdir(), "vintrel-serve-"));
  outside = join(root, "secret.txt");
  writeFileSync(outside, "not for the page");
  const dir = (siteDir = join(root, "site"));
  for (const folder of ["sub", "%41dir", "Adir"]) mkdirSync(join(dir, folder), {recursive: true});
  for (const [name, text] of [
    ["index.html", "<!doctype html>"],
    ["app.js", "export {}"],
    ["vintrel.wasm", "\0asm"],
    ["manifest.webmanifest", "{}"],
    ["icon-192.png", "png"],
    ["icon.svg", "<svg/>"],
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
    ["linked.js", "plain, its copies lead out of the site"],
    ["changes.js", "the first build's file"],
    ["sw.js", "self"],
  ]) {
    writeFileSync(join(dir, name), text);
  }
  const past = new Date(Date.now() - 3600e3);
  utimesSync(join(dir, "edited.js.br"), past, past);
  symlinkSync(outside, join(dir, "link.txt"));
  // Newer than their file, so that only where they lead keeps them from being sent.
  const soon = new Date(Date.now() + 3600e3);
  for (const ext of [".br", ".gz"]) {
    writeFileSync(join(root, "copy" + ext), "not for the page");
    utimesSync(join(root, "copy" + ext), soon, soon);
    symlinkSync(join(root, "copy" + ext), join(dir, "linked.js" + ext));
  }
  // Random bytes do not compress: far more than the sockets take in before the reader's turn.
  writeFileSync(join(dir, "big.wasm"), randomBytes(16 << 20));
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
    ["/linked.js", "br, gzip", undefined, "plain, its copies lead out of the site"],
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

test("a request with the ETag it has gets a 304 without a body, and an edited file a new one", async () => {
  const first = await getWith("/game.js", {"Accept-Encoding": "br"});
  const etag = first.headers.etag;
  assert.match(etag, /^(W\/)?"[^"]+"$/);
  const again = await getWith("/game.js", {"Accept-Encoding": "br", "If-None-Match": etag});
  assert.deepEqual([again.status, again.body], [304, ""]);
  assert.equal(again.headers["cache-control"], "no-cache");
  assert.equal((await getWith("/game.js", {"Accept-Encoding": "br", "If-None-Match": '"other"'})).status, 200);

  const before = await getWith("/changes.js", {});
  writeFileSync(join(siteDir, "changes.js"), "a new build's file");
  const later = new Date(Date.now() + 60e3);
  utimesSync(join(siteDir, "changes.js"), later, later);
  const after = await getWith("/changes.js", {"If-None-Match": before.headers.etag});
  assert.deepEqual([after.status, after.body], [200, "a new build's file"]);
  assert.notEqual(after.headers.etag, before.headers.etag);
});

test("the icons are kept a day, everything else is checked on every visit", async () => {
  for (const [path, cache] of [
    ["/icon-192.png", "max-age=86400"],
    ["/icon.svg", "max-age=86400"],
    ["/", "no-cache"],
    ["/app.js", "no-cache"],
    ["/sw.js", "no-cache"],
  ]) {
    const res = await getWith(path, {"Accept-Encoding": "br, gzip"});
    assert.equal(res.headers["cache-control"], cache, path);
    assert.equal(res.headers["x-content-type-options"], "nosniff", path);
  }
});

// The server as `scripts/play --web` starts it, in a process of its own, so that what it holds
// can be counted and a fault cannot hide in the test's own process.
async function startCli(dir) {
  const child = spawn(process.execPath, [SERVE, dir, "0"], {stdio: ["ignore", "pipe", "inherit"]});
  let out = "";
  const url = await new Promise((done, fail) => {
    child.stdout.on("data", (c) => {
      out += c;
      const m = out.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) done(m[0]);
    });
    child.once("exit", (code) => fail(new Error(`serve.mjs stopped (${code}): ${out}`)));
  });
  return {child, url, port: new URL(url).port};
}

// One request as raw bytes, answering the status line (or "" when the connection closes bare).
function raw(port, text) {
  return new Promise((done, fail) => {
    const socket = connect(Number(port), "127.0.0.1", () => socket.write(text));
    let got = "";
    socket.on("data", (c) => (got += c));
    socket.on("close", () => done(got.split("\r\n", 1)[0]));
    socket.on("error", fail);
  });
}

test("a malformed request target is answered and the server goes on", async () => {
  const {child, port} = await startCli(siteDir);
  try {
    for (const target of ["//[", "//[::1", "/%", "/%E0%A4%A", "/\u00ff", "http://[", "*", "?x", "//..%2f..%2fsecret.txt"]) {
      const status = await raw(port, `GET ${target} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n`);
      assert.match(status, /^HTTP\/1\.1 (400|404)/, target);
      assert.equal(await raw(port, "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"), "HTTP/1.1 200 OK", `after ${target}`);
    }
    assert.equal(child.exitCode, null);
  } finally {
    child.kill();
  }
});

test("downloads given up halfway leave no file open", async () => {
  const {child, port} = await startCli(siteDir);
  const open = () => readdirSync(`/proc/${child.pid}/fd`).length;
  // Reads the first bytes of a file far larger than the sockets' buffers, then hangs up.
  const abort = () =>
    new Promise((done, fail) => {
      const req = request({host: "127.0.0.1", port, path: "/big.wasm", agent: false}, (res) => {
        res.once("data", () => {
          res.destroy();
          done();
        });
      });
      req.on("error", fail);
      req.end();
    });
  try {
    await abort();
    const before = await steady(open);
    for (let i = 0; i < 300; ++i) await abort();
    assert.ok((await settled(open, before)) <= before, `open descriptors: ${before} before, ${open()} after`);
    assert.equal(await raw(port, "GET /app.js HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"), "HTTP/1.1 200 OK");
  } finally {
    child.kill();
  }
});

// `count()` once it is at most `want`, or after a few seconds what it is then (the server closes
// a hung-up connection's file on its next turn, not at once).
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
async function settled(count, want) {
  for (let i = 0; i < 100 && count() > want; ++i) await pause(30);
  return count();
}
async function steady(count) {
  let last = count();
  for (let i = 0; i < 20; ++i) {
    await pause(50);
    if (count() === last) break;
    last = count();
  }
  return last;
}
