// The real window on a virtual X display, driven by xdotool: shared by the smoke test and the
// script that records tests/replays/desktop-game.sim.
import { spawn, spawnSync } from 'node:child_process';

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
export const has = (tool) => spawnSync('sh', ['-c', `command -v ${tool}`]).status === 0;

// Xvfb picks a free display and says which on the pipe given as -displayfd.
export function startXvfb() {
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

// xdotool on the display `env` names; its output.
export function xdotool(env, ...args) {
  const r = spawnSync('xdotool', args, { encoding: 'utf8', env, timeout: 20000 });
  if (r.status !== 0) throw new Error(`xdotool ${args.join(' ')}: ${r.status} ${r.stderr}`);
  return r.stdout;
}

// Waits for the game's window; its id and size.
export function findWindow(env) {
  const id = xdotool(env, 'search', '--sync', '--onlyvisible', '--name', '^Vintrel( |$)').trim().split('\n')[0];
  const geometry = Object.fromEntries(
    xdotool(env, 'getwindowgeometry', '--shell', id).trim().split('\n').map((l) => l.split('=')),
  );
  return { id, w: Number(geometry.WIDTH), h: Number(geometry.HEIGHT) };
}

// Asks the game to close (SDL turns SIGTERM into a quit event, so what it writes at exit follows);
// its exit, or { code: 'timeout' } after 15 s and a SIGKILL.
export async function stopGame(child, exited) {
  child.kill('SIGTERM');
  const end = await Promise.race([exited, sleep(15000).then(() => ({ code: 'timeout' }))]);
  if (end.code === 'timeout') child.kill('SIGKILL');
  return end;
}

// The grid buttons sit 860, 1070 and 1280 reference pixels below the top of a 1080 x 1920 canvas.
export const gridButtonY = (w, h, grid) => Math.round([860, 1070, 1280][grid - 3] * Math.min(w / 1080, h / 1920));
// Left of the middle, 280 reference pixels: on the grid button whether or not a kept game's Continue
// button shares its row.
export const gridButtonX = (w, h) => Math.round(w / 2 - 280 * Math.min(w / 1080, h / 1920));
