// `vintrel`'s command line: help, bad options, the one line said without a display, pictures
// drawn with no window that decode (with node's zlib, not the writer's code) and show the scene,
// the README's pictures made by the commands docs/desktop.md gives, and picture scripts that hold
// only what a player does.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { DAY, NIGHT, distinctColours, near, pixel, readPng } from './png.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

const vintrel = resolve(process.argv[2]);
const problems = [];
const check = (ok, what) => {
  if (!ok) problems.push(what);
};
const run = (args, env = process.env) =>
  spawnSync(vintrel, args, { encoding: 'utf8', env, timeout: 60000, cwd: root });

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

  // Every README picture, made as docs/desktop.md says (the file into the temporary folder).
  const docs = readFileSync(join(root, 'docs', 'desktop.md'), 'utf8');
  const commands = docs.split('\n').filter((l) => l.startsWith('vintrel --screenshot '));
  check(commands.length >= 10, `docs/desktop.md gives ${commands.length} picture commands`);
  const made = {};
  for (const command of commands) {
    const words = [...command.matchAll(/"([^"]*)"|(\S+)/g)].map((m) => m[1] ?? m[2]).slice(1);
    const name = words[2].split('/').pop();
    words[2] = join(dir, name);
    const r = run(words);
    if (r.status !== 0) {
      check(false, `${command}: status ${r.status} ${r.stderr}`);
      continue;
    }
    const size = words.includes('--size') ? words[words.indexOf('--size') + 1].split('x').map(Number) : [540, 960];
    made[name] = readPng(words[2]);
    check(made[name].width === size[0] && made[name].height === size[1], `${name}: ${made[name].width}x${made[name].height}`);
  }
  // The scripts reach what only play shows: the rate card over a game's end, the light rules card.
  if (made['rate-card.png']) {
    check(near(pixel(made['rate-card.png'], 135, 200), [41, 43, 54]), `rate card: ${pixel(made['rate-card.png'], 135, 200)}`);
    check(near(pixel(made['rate-card.png'], 100, 280), [43, 168, 158]), `RATE: ${pixel(made['rate-card.png'], 100, 280)}`);
  }
  if (made['help-light.png']) {
    check(near(pixel(made['help-light.png'], 135, 240), [255, 255, 255]), `help card: ${pixel(made['help-light.png'], 135, 240)}`);
  }

  // A picture's script holds what a player does; the driver's own words stop it, named.
  const scripts = [
    { text: 'press OpenHelp\nframe\n', status: 0 },
    { text: 'key left\nframe 3\nplace 0 0 1\n', status: 2, said: 'line 3: place: not something a player does' },
    { text: '# a comment\nstatic MenuController.a 1\n', status: 2, said: 'line 2: static:' },
    { text: 'key sideways\n', status: 2, said: 'line 1: key: wants one of left, right, up, down' },
  ];
  for (const [i, script] of scripts.entries()) {
    const file = join(dir, `script-${i}.sim`);
    writeFileSync(file, script.text);
    const r = run(['--screenshot', 'Menu', join(dir, `script-${i}.png`), '--script', file]);
    check(r.status === script.status, `${JSON.stringify(script.text)}: status ${r.status} ${r.stderr}`);
    if (script.said) check(r.stderr.includes(script.said), `${JSON.stringify(script.text)} said: ${r.stderr}`);
  }
  const missing = run(['--screenshot', 'Menu', join(dir, 'x.png'), '--script', join(dir, 'none.sim')]);
  check(missing.status === 2 && missing.stderr.includes('cannot open'), `a missing script: ${missing.status} ${missing.stderr}`);
} finally {
  rmSync(dir, { recursive: true, force: true });
}

if (problems.length) {
  console.error(problems.join('\n'));
  process.exit(1);
}
console.log('command line ok');
