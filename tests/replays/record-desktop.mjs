// Records tests/replays/desktop-game.sim: the real window on Xvfb, played with xdotool (clicks,
// arrow keys, mouse drags, the reload button, Escape), run with --record and --dump-on-exit.
//   node tests/replays/record-desktop.mjs VINTREL OUT_DIR
// Writes OUT_DIR/desktop-game.sim and OUT_DIR/desktop-game.dump.json. Used by scripts/refresh-replays.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { findWindow, gridButtonY, has, sleep, startXvfb, stopGame, xdotool } from '../desktop/xvfb.mjs';

const [vintrel, out] = process.argv.slice(2);
if (!vintrel || !out) {
  console.error('usage: node tests/replays/record-desktop.mjs VINTREL OUT_DIR');
  process.exit(2);
}
for (const tool of ['Xvfb', 'xdotool']) {
  if (!has(tool)) {
    console.error(`record-desktop: ${tool} is not installed (apt-get install xvfb xdotool)`);
    process.exit(1);
  }
}

const data = mkdtempSync(join(tmpdir(), 'vintrel-record-'));
const xvfb = await startXvfb();
try {
  // A fresh data folder: the game starts with no settings, as a first launch does.
  const env = { ...process.env, DISPLAY: xvfb.display, XDG_DATA_HOME: data, SDL_VIDEODRIVER: 'x11' };
  env.ASAN_OPTIONS ??= 'detect_leaks=0';  // X11 keeps allocations until exit
  const args = ['--seed', '2718', '--record', join(out, 'desktop-game.sim'), '--dump-on-exit', join(out, 'desktop-game.dump.json')];
  const child = spawn(vintrel, args, { env, stdio: ['ignore', 'inherit', 'inherit'] });
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  const { id, w, h } = findWindow(env);
  const xdo = (...a) => xdotool(env, ...a);
  // Reference pixels of the 1080 x 1920 layout to window units.
  const s = Math.min(w / 1080, h / 1920);
  const at = (x, y) => [String(Math.round(x)), String(Math.round(y))];
  const click = (x, y) => xdo('mousemove', '--window', id, ...at(x, y), 'click', '1');
  const reload = () => click(w / 2 + 150 * s, h - 190 * s);  // bottom row, right of centre
  const drag = async (dx, dy) => {
    xdo('mousemove', '--window', id, ...at(w / 2, h / 2), 'mousedown', '1');
    await sleep(50);
    xdo('mousemove', '--window', id, ...at(w / 2 + dx / 2, h / 2 + dy / 2));
    await sleep(50);
    xdo('mousemove', '--window', id, ...at(w / 2 + dx, h / 2 + dy), 'mouseup', '1');
  };
  const reach = 300 * s;
  const moves = async (count) => {
    const plan = [
      () => xdo('key', 'Left'),
      () => drag(0, -reach),
      () => xdo('key', 'Right'),
      () => drag(0, reach),
      () => drag(-reach, 0),
      () => xdo('key', 'Up'),
      () => drag(reach, 0),
      () => xdo('key', 'Down'),
    ];
    for (let i = 0; i < count; ++i) {
      await plan[i % plan.length]();
      await sleep(i % 3 === 0 ? 150 : 450);  // some moves before the last one has settled
    }
  };

  await sleep(400);
  click(w / 2, gridButtonY(w, h, 3));
  await sleep(800);
  await moves(12);
  await sleep(500);
  reload();
  await sleep(800);
  await moves(10);
  xdo('key', 'Escape');  // the game's Home button
  await sleep(1200);
  click(w / 2, gridButtonY(w, h, 4));
  await sleep(800);
  await moves(8);
  await sleep(1500);
  const end = await stopGame(child, exited);
  if (end.code !== 0) throw new Error(`vintrel ended with ${JSON.stringify(end)}`);
  console.log(`recorded ${join(out, 'desktop-game.sim')}`);
} finally {
  xvfb.x.kill('SIGTERM');
  rmSync(data, { recursive: true, force: true });
}
