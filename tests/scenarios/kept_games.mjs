// A kept game plays on exactly as if nothing had happened: for random games on each grid, N moves,
// a relaunch (`restart`), Continue and M more moves reach the live circles, score, best, points
// and kept record that the same N + M moves reach without the relaunch. A game that ended within
// its first N moves offers no Continue after the relaunch.
//
// The uninterrupted game rests for a second after move N, as the relaunched one does: a restored
// game starts at rest (no dead circle still in the way, no point marker still rising).
//
// usage: node kept_games.mjs SIM [GAMES_PER_GRID]
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';

const run = promisify(execFile);
const sim = process.argv[2];
const games = Number(process.argv[3] ?? 200);
const grids = [
  { n: 3, choose: 'fThreStart' },
  { n: 4, choose: 'FourStart' },
  { n: 5, choose: 'FiveStart' },
];
const directions = ['left', 'right', 'up', 'down'];

// A small seeded generator, so every run checks the same games.
function generator(seed) {
  let s = seed >>> 0;
  return (below) => {
    s = (Math.imul(s, 1664525) + 1013904223) >>> 0;
    return Math.floor((s / 2 ** 32) * below);
  };
}

async function dumps(lines) {
  const child = run(sim, [], { maxBuffer: 1 << 28 });
  child.child.stdin.end(lines.join('\n') + '\n');
  const { stdout } = await child;
  return stdout.trim().split('\n').map((l) => JSON.parse(l));
}

const start = (grid, seed) => [`seed ${seed}`, 'scene Menu', `press ${grid.choose}`, 'frame 2'];
const play = (moves) => moves.flatMap((d) => [`key ${d}`, 'frame 2']);

// What the two games must share at the end; object ids differ, as they do after any relaunch.
function outcome(d) {
  const live = (list) =>
    list.filter((c) => c.tag === 'circle' && c.active).map(({ id, ...rest }) => rest);
  const g = d.game;
  return JSON.stringify({
    circles: live(d.circles),
    cirlces: live(d.board?.cirlces ?? []),
    score: g.Score,
    closed: g.isGameclosed,
    labels: [g.ScoreT.text, g.HighScoreT.text, g.NewBestT.text],
    rate: g.rateui,
    points: g.points,
    settings: d.settings,
    bests: [3, 4, 5].map((n) => d.statics[`GameMg.HighScore${n}`]),
    kept: d.kept,
  });
}

async function row(grid, index) {
  const random = generator(grid.n * 100003 + index);
  const seed = 1 + random(1 << 30);
  const moves = Array.from({ length: 400 }, () => directions[random(4)]);
  // First the whole game, to learn the move that fills the board: N stays before it, mostly.
  const [whole] = await dumps([...start(grid, seed), ...play(moves.slice(0, 300)), 'dump']);
  const end = whole.sounds.find((s) => s.name === 'end');
  const filled = end ? Math.floor((end.frame - 2) / 2) : 300;
  const last = Math.max(1, Math.min(300, filled - 1));
  // One game in ten is relaunched after its end instead.
  const ended = index % 10 === 9 && filled < 300;
  const n = ended ? filled + 1 + random(Math.min(5, 300 - filled)) : 1 + random(last);
  const m = 1 + random(100);
  const before = moves.slice(0, n);
  const after = moves.slice(n, n + m);
  const rest = ['wait 1.1'];
  const [atN, straight] = await dumps([
    ...start(grid, seed), ...play(before), ...rest, 'dump', ...play(after), 'frame 20', 'dump',
  ]);
  const kept = atN.kept[String(grid.n)];
  const relaunch = [...start(grid, seed), ...play(before), ...rest, 'restart', 'scene Menu'];
  if (kept === null) {
    const [menu] = await dumps([...relaunch, 'dump']);
    const ok = ended && menu.kept[String(grid.n)] === null && menu.scene === 'Menu';
    return { continued: false, ok, n, m };
  }
  const [relaunched] = await dumps([
    ...relaunch, `press Continue${grid.n}`, 'frame 2', ...play(after), 'frame 20', 'dump',
  ]);
  return { continued: true, ok: !ended && outcome(relaunched) === outcome(straight), n, m, a: relaunched, b: straight };
}

const problems = [];
let continued = 0;
const jobs = grids.flatMap((grid) => Array.from({ length: games }, (_, i) => [grid, i]));
let next = 0;
async function worker() {
  while (next < jobs.length) {
    const [grid, i] = jobs[next++];
    const r = await row(grid, i);
    if (r.continued) ++continued;
    if (!r.ok) {
      problems.push(`grid ${grid.n}, game ${i}: N = ${r.n}, M = ${r.m}`);
      if (problems.length === 1 && r.a) {
        console.error('relaunched:    ' + outcome(r.a));
        console.error('uninterrupted: ' + outcome(r.b));
      }
    }
  }
}
await Promise.all(Array.from({ length: 4 }, worker));
console.log(`${jobs.length} games, ${continued} continued after the relaunch, ${problems.length} differ`);
if (continued < jobs.length * 0.85) problems.push(`only ${continued} of ${jobs.length} games were still running at N`);
if (problems.length) {
  console.error(problems.slice(0, 20).join('\n'));
  process.exit(1);
}
