// A game killed (SIGKILL) at a random moment of its play leaves a kept game that reads back: the next
// launch on the same files offers, through Continue, the game as it was after the last move the
// killed one finished or the move before, never a damaged record, and Continue plays it.
//
// usage: node kept_kill.mjs SIM [KILLS]
import { spawn } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const sim = process.argv[2];
const kills = Number(process.argv[3] ?? 1000);
const seeds = 10;
const directions = ['left', 'right', 'up', 'down'];

function script(seed, moves = 400) {
  const lines = [`seed ${seed}`, 'scene Menu', 'press FiveStart', 'frame 2'];
  for (let i = 0; i < moves; ++i) lines.push(`key ${directions[(seed * 7 + i * i) % 4]}`, 'frame 2', 'dump');
  return lines.join('\n') + '\n';
}

// Runs the driver on `input`; killed after `killAfter` ms when given. Resolves with its complete
// dump lines and how it ended.
function drive(args, input, killAfter) {
  return new Promise((resolve) => {
    const child = spawn(sim, args, { stdio: ['pipe', 'pipe', 'pipe'] });
    let out = '';
    let err = '';
    child.stdout.on('data', (d) => (out += d));
    child.stderr.on('data', (d) => (err += d));
    child.stdin.on('error', () => {});
    child.stdin.end(input);
    const timer = killAfter === undefined ? null : setTimeout(() => child.kill('SIGKILL'), killAfter);
    child.on('close', (status, signal) => {
      if (timer) clearTimeout(timer);
      const lines = out.split('\n');
      lines.pop();  // a line cut off by the kill, or the empty rest
      resolve({ dumps: lines.map((l) => JSON.parse(l)), status, signal, err });
    });
  });
}

const kept = (dump) => JSON.stringify(dump.kept['5']);

const problems = [];
const problem = (what) => {
  if (!problems.length) console.error(what);
  problems.push(what);
};

// The game every killed run plays, uninterrupted: the kept record after each move, up to its end.
const reference = [];
const lengths = [];
for (let s = 0; s < seeds; ++s) {
  const { dumps, status } = await drive([], script(s + 1));
  if (status !== 0) problem(`the reference run of seed ${s + 1} stopped with ${status}`);
  const records = dumps.map(kept);
  lengths.push(records.indexOf('null', 1) + 1 || records.length);
  reference.push(records);
}

// Kills spread over the time a whole game takes, start-up included.
const root = mkdtempSync(join(tmpdir(), 'vintrel-kill-'));
const started = Date.now();
await drive(['--settings', join(mkdtempSync(join(root, 'timing-')), 'settings.txt')], script(1, lengths[0]));
const killWindow = Math.max(50, Math.round((Date.now() - started) * 1.1));

let continued = 0;
let killedMidGame = 0;
async function one(k, folder) {
  const seed = 1 + (k % seeds);
  const settings = join(folder, 'settings.txt');
  const moves = lengths[seed - 1];
  const killed = await drive(['--settings', settings], script(seed, moves), 5 + ((k * 7919) % killWindow));
  const done = killed.dumps.length;  // moves whose dump came out: the game went at least this far
  if (killed.signal === 'SIGKILL' && done < moves) ++killedMidGame;
  const [menu, after] = (
    await drive(['--settings', settings], `scene Menu\ndump\npress Continue5\nframe 2\ndump\n`)
  ).dumps.concat([]);
  if (!menu) return problem(`kill ${k}: the next launch printed nothing`);
  const now = kept(menu);
  // The last move whose dump came out, the one after it (done, not yet shown), or the one before.
  const allowed = [done - 2, done - 1, done].filter((i) => i >= 0).map((i) => reference[seed - 1][i]);
  if (done === 0) allowed.push('null');
  if (!allowed.includes(now)) problem(`kill ${k} after ${done} moves: kept ${now.slice(0, 200)}`);
  if (menu.log.some((l) => l.startsWith('kept game:'))) problem(`kill ${k}: ${menu.log.join(' | ')}`);
  if (now !== 'null') {
    if (!after || after.scene !== 'Game') return problem(`kill ${k}: Continue did not open the game`);
    const live = after.circles.filter((c) => c.tag === 'circle').map((c) => [c.position[0], c.position[1], c.Myvalue]);
    const want = menu.kept['5'].circles.map((c) => [c.cell[0], c.cell[1], c.Myvalue]);
    if (JSON.stringify(live) !== JSON.stringify(want)) problem(`kill ${k}: the continued board is not the kept one`);
    ++continued;
  }
  // Start the next kill from nothing.
  for (const f of readdirSync(folder)) rmSync(join(folder, f), { recursive: true, force: true });
}

let next = 0;
await Promise.all(
  Array.from({ length: 4 }, async (_, w) => {
    const folder = mkdtempSync(join(root, `w${w}-`));
    while (next < kills) await one(next++, folder);
  }),
);
// Two instances on one folder, each playing its own grid at the same time, keep both games; the
// last to move on a grid wins it.
{
  const shared = join(mkdtempSync(join(root, 'two-')), 'settings.txt');
  const game = (press, seed) => {
    const lines = [`seed ${seed}`, 'scene Menu', `press ${press}`, 'frame 2'];
    for (let i = 0; i < 6; ++i) lines.push(`key ${directions[i % 4]}`, 'frame 2');
    return lines.concat(['dump']).join('\n') + '\n';
  };
  const [three, four] = await Promise.all([
    drive(['--settings', shared], game('fThreStart', 3)),
    drive(['--settings', shared], game('FourStart', 4)),
  ]);
  const [menu] = (await drive(['--settings', shared], 'scene Menu\ndump\n')).dumps;
  if (!menu.kept['3'] || !menu.kept['4']) problem('two instances: a game was not kept');
  if (JSON.stringify(menu.kept['3']) !== JSON.stringify(three.dumps[0].kept['3']))
    problem('two instances: the 3 x 3 game is not the one its instance kept');
  if (JSON.stringify(menu.kept['4']) !== JSON.stringify(four.dumps[0].kept['4']))
    problem('two instances: the 4 x 4 game is not the one its instance kept');
  const later = game('fThreStart', 9);
  const [last] = (await drive(['--settings', shared], later)).dumps;
  const [after] = (await drive(['--settings', shared], 'scene Menu\ndump\n')).dumps;
  if (JSON.stringify(after.kept['3']) !== JSON.stringify(last.kept['3']))
    problem('two instances: the last to move on a grid does not win it');
  if (JSON.stringify(after.kept['4']) !== JSON.stringify(four.dumps[0].kept['4']))
    problem("two instances: a game on one grid changed the other grid's record");
}

rmSync(root, { recursive: true, force: true });
console.log(`${kills} kills, ${killedMidGame} in the middle of play, ${continued} continued, ${problems.length} problems`);
if (killedMidGame < kills / 2) problem(`only ${killedMidGame} of ${kills} kills came in the middle of play`);
if (problems.length) {
  console.error(problems.slice(0, 20).join('\n'));
  process.exit(1);
}
