// The real window on a virtual X display: it appears, a click on "3 x 3" starts a game, an arrow
// key and a mouse drag each slide the circle, Escape in the menu closes it, and the last frame it
// wrote is a picture of the game. Exits 77 (skipped) without Xvfb or xdotool.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { NIGHT, distinctColours, near, pixel, readPng } from './png.mjs';

const vintrel = process.argv[2];
const has = (tool) => spawnSync('sh', ['-c', `command -v ${tool}`]).status === 0;
for (const tool of ['Xvfb', 'xdotool']) {
  if (!has(tool)) {
    console.log(`SKIP: ${tool} is not installed (apt-get install xvfb xdotool)`);
    process.exit(77);
  }
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const problems = [];
const check = (ok, what) => {
  if (!ok) problems.push(what);
};

// Xvfb picks a free display and says which on the pipe given as -displayfd.
function startXvfb() {
  const x = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
  });
  return new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('Xvfb did not start in 20 s')), 20000);
    x.stdio[3].on('data', (d) => {
      text += d;
      if (text.includes('\n')) {
        clearTimeout(timer);
        resolve({ x, display: `:${text.trim()}` });
      }
    });
    x.on('exit', (code) => reject(new Error(`Xvfb exited with ${code}`)));
  });
}

const dir = mkdtempSync(join(tmpdir(), 'vintrel-xvfb-'));
let xvfb;
const env = () => ({ ...process.env, DISPLAY: xvfb.display, XDG_DATA_HOME: join(dir, 'data'), SDL_VIDEODRIVER: 'x11' });
const xdo = (...args) => {
  const r = spawnSync('xdotool', args, { encoding: 'utf8', env: env(), timeout: 20000 });
  if (r.status !== 0) throw new Error(`xdotool ${args.join(' ')}: ${r.status} ${r.stderr}`);
  return r.stdout;
};

// Starts the game, waits for its window, clicks "3 x 3"; returns what the steps need.
async function startGame(name) {
  const dump = join(dir, `${name}.json`);
  const shot = join(dir, `${name}.png`);
  const child = spawn(vintrel, ['--seed', '7', '--dump-on-exit', dump, '--shot-on-exit', shot], {
    env: env(),
    stdio: ['ignore', 'inherit', 'inherit'],
  });
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  const id = xdo('search', '--sync', '--onlyvisible', '--name', '^Vintrel$').trim().split('\n')[0];
  const geometry = Object.fromEntries(
    xdo('getwindowgeometry', '--shell', id).trim().split('\n').map((l) => l.split('=')),
  );
  const w = Number(geometry.WIDTH), h = Number(geometry.HEIGHT);
  // The grid buttons sit 860, 1070 and 1280 reference pixels below the top of a 1080 x 1920 canvas.
  const scale = Math.min(w / 1080, h / 1920);
  await sleep(300);
  xdo('mousemove', '--window', id, String(Math.round(w / 2)), String(Math.round(860 * scale)), 'click', '1');
  await sleep(800);
  return { child, exited, id, w, h, dump, shot };
}

async function stop(game) {
  game.child.kill('SIGTERM');  // SDL turns it into a quit event; the dump and picture follow
  const timeout = sleep(15000).then(() => ({ code: 'timeout' }));
  const end = await Promise.race([game.exited, timeout]);
  if (end.code === 'timeout') game.child.kill('SIGKILL');
  check(end.code === 0, `vintrel ended with ${JSON.stringify(end)}`);
  return existsSync(game.dump) ? JSON.parse(readFileSync(game.dump, 'utf8')) : null;
}

function checkMovedLeft(name, state) {
  check(state !== null, `${name}: no dump`);
  if (!state) return;
  check(state.scene === 'Game' && state.statics['MenuController.ModeNum'] === 3, `${name}: the click on 3 x 3 did not start a game`);
  const circles = state.board?.cirlces ?? [];
  // The first circle stands in the middle; one slide left puts it at (-1, 0) and brings a new one.
  check(circles.length === 2, `${name}: ${circles.length} circles on the board`);
  check(circles.some((c) => c.position[0] === -1 && c.position[1] === 0), `${name}: no circle slid left`);
}

try {
  xvfb = await startXvfb();

  const keys = await startGame('keys');
  xdo('mousemove', '--window', keys.id, String(Math.round(keys.w / 2)), String(Math.round(keys.h / 2)));
  xdo('key', 'Left');
  await sleep(800);
  checkMovedLeft('arrow key', await stop(keys));
  if (existsSync(keys.shot)) {
    const png = readPng(keys.shot);
    check(png.width >= keys.w && png.height >= keys.h, `picture ${png.width}x${png.height}, window ${keys.w}x${keys.h}`);
    check(near(pixel(png, 2, 2), NIGHT), `picture background ${pixel(png, 2, 2)}`);
    check(distinctColours(png) > 40, `the picture is nearly blank: ${distinctColours(png)} colours`);
  } else {
    check(false, 'no picture written at exit');
  }

  const drag = await startGame('drag');
  const y = String(Math.round(drag.h / 2));
  xdo('mousemove', '--window', drag.id, String(Math.round(drag.w * 0.75)), y, 'mousedown', '1');
  await sleep(100);
  xdo('mousemove', '--window', drag.id, String(Math.round(drag.w * 0.5)), y);
  await sleep(100);
  xdo('mousemove', '--window', drag.id, String(Math.round(drag.w * 0.25)), y, 'mouseup', '1');
  await sleep(800);
  checkMovedLeft('mouse drag', await stop(drag));

  // Escape in the menu closes the window by itself.
  const child = spawn(vintrel, [], { env: env(), stdio: 'inherit' });
  const exited = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
  const id = xdo('search', '--sync', '--onlyvisible', '--name', '^Vintrel$').trim().split('\n')[0];
  xdo('mousemove', '--window', id, '20', '20');
  await sleep(300);
  xdo('key', 'Escape');
  const code = await Promise.race([exited, sleep(15000).then(() => 'timeout')]);
  if (code === 'timeout') child.kill('SIGKILL');
  check(code === 0, `Escape in the menu: ${code}`);
} catch (e) {
  problems.push(String(e.stack ?? e));
} finally {
  xvfb?.x.kill('SIGTERM');
  // VINTREL_SMOKE_KEEP=1 keeps the dumps and pictures for a look.
  if (process.env.VINTREL_SMOKE_KEEP) console.log(`kept ${dir}`);
  else rmSync(dir, { recursive: true, force: true });
}

if (problems.length) {
  console.error(problems.join('\n'));
  process.exit(1);
}
console.log('xvfb smoke ok');
process.exit(0);
