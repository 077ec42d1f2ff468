// `vintrel`'s command line: help, bad options, the one line said without a display, and pictures
// drawn with no window that decode (with zlib, not our own code) and show the scene.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { DAY, NIGHT, distinctColours, near, pixel, readPng } from './png.mjs';

const vintrel = process.argv[2];
const problems = [];
const check = (ok, what) => {
  if (!ok) problems.push(what);
};
const run = (args, env = process.env) => spawnSync(vintrel, args, { encoding: 'utf8', env, timeout: 60000 });

const help = run(['--help']);
check(help.status === 0 && help.stdout.includes('--screenshot'), `--help: status ${help.status}`);
const bad = run(['--frobnicate']);
check(bad.status === 2 && bad.stderr.includes('unknown option'), `bad option: status ${bad.status}`);

// No display: one clear line and status 1, not an SDL error.
const headless = { ...process.env };
delete headless.DISPLAY;
delete headless.WAYLAND_DISPLAY;
delete headless.SDL_VIDEODRIVER;
const none = run([], headless);
const lines = none.stderr.split('\n').filter((l) => l.trim() !== '');
check(none.status === 1, `no display: status ${none.status}`);
check(lines.length === 1 && lines[0].includes('scripts/play --web'), `no display said: ${JSON.stringify(none.stderr)}`);
// A display that no server answers: the same line, never a run in an unseen off-screen driver.
// (LeakSanitizer is off: SDL's failed start keeps an allocation of D-Bus.)
const unanswered = run([], { ...headless, DISPLAY: ':42', ASAN_OPTIONS: 'detect_leaks=0' });
const said = unanswered.stderr.split('\n').filter((l) => l.trim() !== '');
check(unanswered.status === 1, `DISPLAY=:42: status ${unanswered.status} ${unanswered.error ?? ''}`);
check(said.length === 1 && said[0].startsWith(lines[0]), `DISPLAY=:42 said: ${JSON.stringify(unanswered.stderr)}`);

const dir = mkdtempSync(join(tmpdir(), 'vintrel-shots-'));
try {
  const shots = [
    { name: 'menu', args: ['Menu'], background: NIGHT },
    { name: 'game-dark', args: ['Game', '--grid', '4', '--moves', '8', '--seed', '2'], background: NIGHT },
    { name: 'game-light', args: ['Game', '--grid', '4', '--moves', '8', '--seed', '2', '--light'], background: DAY },
    { name: 'tutorial', args: ['Tut'], background: NIGHT },
    { name: 'menu-light-small', args: ['Menu', '--light', '--size', '270x480'], background: DAY, size: [270, 480] },
  ];
  const pictures = {};
  for (const shot of shots) {
    const file = join(dir, `${shot.name}.png`);
    const [scene, ...rest] = shot.args;
    const r = run(['--screenshot', scene, file, ...rest]);
    if (r.status !== 0) {
      check(false, `${shot.name}: status ${r.status} ${r.stderr}`);
      continue;
    }
    const png = readPng(file);
    const [w, h] = shot.size ?? [540, 960];
    check(png.width === w && png.height === h, `${shot.name}: ${png.width}x${png.height}`);
    check(near(pixel(png, 1, 1), shot.background), `${shot.name}: background ${pixel(png, 1, 1)}`);
    check(distinctColours(png) > 40, `${shot.name}: only ${distinctColours(png)} colours`);
    pictures[shot.name] = readFileSync(file);
  }
  // The same command draws the same picture.
  const again = join(dir, 'again.png');
  run(['--screenshot', 'Game', again, '--grid', '4', '--moves', '8', '--seed', '2']);
  check(pictures['game-dark'] && readFileSync(again).equals(pictures['game-dark']), 'the same shot twice differs');
  const bad = run(['--screenshot', 'Menu', join(dir, 'no', 'such', 'folder', 'x.png')]);
  check(bad.status === 1, `unwritable picture: status ${bad.status}`);
} finally {
  rmSync(dir, { recursive: true, force: true });
}

if (problems.length) {
  console.error(problems.join('\n'));
  process.exit(1);
}
console.log('command line ok');
