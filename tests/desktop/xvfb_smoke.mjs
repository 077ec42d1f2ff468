// The real window on a virtual X display: it appears, a click on "3 x 3" starts a game, an arrow
// key and a mouse drag each slide the circle, Escape in the menu closes it, the last frame it
// wrote is a picture of the game, and what --record wrote replays in vintrel-sim (when given as the
// second argument) to the state it dumped at exit; the window's size hints carry its minimum size. Exits 77 (skipped) without Xvfb or xdotool.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { NIGHT, distinctColours, near, pixel, readPng } from './png.mjs';
import { findWindow, gridButtonX, gridButtonY, has, sleep, startXvfb, stopGame, xdotool } from './xvfb.mjs';

const [vintrel, sim] = process.argv.slice(2);
for (const tool of ['Xvfb', 'xdotool']) {
  if (!has(tool)) {
    console.log(`SKIP: ${tool} is not installed (apt-get install xvfb xdotool)`);
    process.exit(77);
  }
}

const problems = [];
const check = (ok, what) => {
  if (!ok) problems.push(what);
};

const dir = mkdtempSync(join(tmpdir(), 'vintrel-xvfb-'));
let xvfb;
const env = () => ({ ...process.env, DISPLAY: xvfb.display, XDG_DATA_HOME: join(dir, 'data'), SDL_VIDEODRIVER: 'x11' });
const xdo = (...args) => xdotool(env(), ...args);

// Starts the game (recording it), waits for its window, clicks "3 x 3"; returns what the steps need.
async function startGame(name) {
  const dump = join(dir, `${name}.json`);
  const shot = join(dir, `${name}.png`);
  const record = join(dir, `${name}.sim`);
  const child = spawn(vintrel, ['--seed', '7', '--dump-on-exit', dump, '--shot-on-exit', shot, '--record', record], {
    env: env(),
    stdio: ['ignore', 'inherit', 'inherit'],
  });
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  const { id, w, h } = findWindow(env());
  // The window is mapped before its first frame; on a busy machine that frame can take a while.
  await sleep(1000);
  xdo('mousemove', '--window', id, String(gridButtonX(w, h)), String(gridButtonY(w, h, 3)), 'click', '1');
  await sleep(1200);
  return { child, exited, id, w, h, dump, shot, record };
}

// Closes the game; its state at exit, after checking that the recording replays to it.
async function stop(game) {
  const end = await stopGame(game.child, game.exited);
  check(end.code === 0, `vintrel ended with ${JSON.stringify(end)}`);
  if (!existsSync(game.dump)) return null;
  const dump = readFileSync(game.dump, 'utf8');
  if (!existsSync(game.record)) {
    check(false, `no recording at ${game.record}`);
  } else if (sim) {
    const replay = spawnSync(sim, [], { input: readFileSync(game.record, 'utf8') + 'dump\n', encoding: 'utf8' });
    check(replay.status === 0, `vintrel-sim on ${game.record}: ${replay.status} ${replay.stderr}`);
    check(replay.stdout === dump, `the recording ${game.record} replays to another state than the window's`);
  }
  return JSON.parse(dump);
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
  // The window tells the window manager how small it may go: the size the layout table passes at.
  const header = readFileSync(new URL('../../src/platform/sdl/DesktopWindow.h', import.meta.url), 'utf8');
  const [minW, minH] = ['kMinWidth', 'kMinHeight'].map((k) => header.match(new RegExp(`${k} = (\\d+)`))[1]);
  const hints = spawnSync('xprop', ['-id', keys.id, 'WM_NORMAL_HINTS'], { env: env(), encoding: 'utf8' }).stdout ?? '';
  check(!has('xprop') || hints.includes(`program specified minimum size: ${minW} by ${minH}`), `WM_NORMAL_HINTS: ${hints}`);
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
  const id = xdo('search', '--sync', '--onlyvisible', '--name', '^Vintrel( |$)').trim().split('\n')[0];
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
