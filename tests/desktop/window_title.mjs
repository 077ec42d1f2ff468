// The window's names on a real X display, read back with xprop as bytes: WM_NAME and _NET_WM_NAME
// both carry the title in UTF-8 and follow the game (the menu, the score as points come, the menu
// again after Escape), whatever the locale. Exits 77 (skipped) without Xvfb, xdotool or xprop.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { findWindow, gridButtonY, has, sleep, startXvfb, stopGame, xdotool } from './xvfb.mjs';

const [vintrel] = process.argv.slice(2);
for (const tool of ['Xvfb', 'xdotool', 'xprop']) {
  if (!has(tool)) {
    console.log(`SKIP: ${tool} is not installed (apt-get install xvfb xdotool x11-utils)`);
    process.exit(77);
  }
}

const problems = [];
const check = (ok, what) => {
  if (!ok) problems.push(what);
};

// Both names of window `id`, decoded from the bytes xprop prints (its own locale plays no part).
function names(env, id) {
  const r = spawnSync('xprop', ['-id', id, '-f', 'WM_NAME', '8x', '-f', '_NET_WM_NAME', '8x', 'WM_NAME', '_NET_WM_NAME'],
                      { env: { ...env, LC_ALL: 'C' }, encoding: 'utf8', timeout: 20000 });
  const out = {};
  for (const line of r.stdout.trim().split('\n')) {
    const m = /^(WM_NAME|_NET_WM_NAME)\(([A-Z0-9_]+)\) = (.*)$/.exec(line);
    if (!m) continue;
    const bytes = Buffer.from(m[3].split(', ').map((b) => Number(b)));
    out[m[1]] = { type: m[2], text: new TextDecoder('utf-8', { fatal: true }).decode(bytes) };
  }
  return out;
}

// Waits up to `ms` for both names to be the title `want` (a string or a pattern); the last names.
async function waitFor(env, id, want, ms = 8000) {
  let got;
  for (const end = Date.now() + ms; ; await sleep(100)) {
    got = names(env, id);
    const ok = ['WM_NAME', '_NET_WM_NAME'].every(
      (n) => got[n]?.type === 'UTF8_STRING' && (typeof want === 'string' ? got[n].text === want : want.test(got[n].text)));
    if (ok || Date.now() > end) return { ok, got };
  }
}

const dir = mkdtempSync(join(tmpdir(), 'vintrel-title-'));
let xvfb;
try {
  xvfb = await startXvfb();
  // The C locale, where SDL alone writes the UTF-8 title as Latin-1 into WM_NAME.
  const env = { ...process.env, DISPLAY: xvfb.display, XDG_DATA_HOME: join(dir, 'data'), SDL_VIDEODRIVER: 'x11',
                LANG: 'C', LC_ALL: 'C' };
  const dump = join(dir, 'exit.json');
  const child = spawn(vintrel, ['--seed', '7', '--dump-on-exit', dump], { env, stdio: ['ignore', 'ignore', 'inherit'] });
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  const { id, w, h } = findWindow(env);

  let seen = await waitFor(env, id, 'Vintrel \u2014 Menu');
  check(seen.ok, `menu: ${JSON.stringify(seen.got)}`);

  xdotool(env, 'mousemove', '--window', id, String(Math.round(w / 2)), String(gridButtonY(w, h, 3)), 'click', '1');
  seen = await waitFor(env, id, 'Vintrel \u2014 Score 0. Best 0.');
  check(seen.ok, `game start: ${JSON.stringify(seen.got)}`);

  // Arrow keys until a point is said; the title then tells that score.
  let score = 0;
  xdotool(env, 'mousemove', '--window', id, String(Math.round(w / 2)), String(Math.round(h / 2)));
  for (let k = 0; k < 40 && score === 0; ++k) {
    xdotool(env, 'key', ['Left', 'Up', 'Right', 'Down'][k % 4]);
    const point = await waitFor(env, id, /^Vintrel \u2014 (Board full\. )?Score [1-9]\d*\b/, 400);
    if (point.ok) score = Number(/Score (\d+)/.exec(point.got._NET_WM_NAME.text)[1]);
  }
  check(score > 0, 'no point came within 40 arrow keys');

  // Back in the menu the game's text goes.
  xdotool(env, 'key', 'Escape');
  seen = await waitFor(env, id, 'Vintrel \u2014 Menu');
  check(seen.ok, `menu after the game: ${JSON.stringify(seen.got)}`);

  const end = await stopGame(child, exited);
  check(end.code === 0, `vintrel ended with ${JSON.stringify(end)}`);
  // The score the title told is the one the game kept as its best on the way home.
  if (existsSync(dump)) {
    const state = JSON.parse(readFileSync(dump, 'utf8'));
    check(state.settings.HighScore3 === score, `title said ${score}, the game kept ${state.settings.HighScore3}`);
  } else {
    check(false, 'no dump at exit');
  }
} catch (e) {
  problems.push(String(e.stack ?? e));
} finally {
  xvfb?.x.kill('SIGTERM');
  rmSync(dir, { recursive: true, force: true });
}

if (problems.length) {
  console.error(problems.join('\n'));
  process.exit(1);
}
console.log('window title ok');
process.exit(0);
