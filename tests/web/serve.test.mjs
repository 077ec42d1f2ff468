// tools/serve.mjs: the loopback server that `scripts/play --web` and these tests use.
import assert from "node:assert/strict";
import {mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync} from "node:fs";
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
  mkdirSync(join(dir, "sub"), {recursive: true});
  for (const [name, text] of [
    ["index.html", "<!doctype html>"],
    ["app.js", "export {}"],
    ["vintrel.wasm", "\0asm"],
    ["manifest.webmanifest", "{}"],
    ["icon-192.png", "png"],
    ["DejaVuSans-Bold.ttf", "ttf"],
    ["sub/index.html", "sub"],
    ["odd.bin", "?"],
  ]) {
    writeFileSync(join(dir, name), text);
  }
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
