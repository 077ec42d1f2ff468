// `vintrel-sim --settings FILE` on the real file store: two drivers saving different keys into one
// file lose no update and the file is never seen empty or missing; two drivers playing games on
// one file never lower a best, and end with the highest score either made; planted links, FIFOs, folders,
// devices and huge files are refused (or kept aside) with a clear line, and the driver runs on.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, lstatSync, mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const sim = process.argv[2];
const problems = [];
const check = (ok, what) => {
  if (!ok) {
    if (!problems.length) console.error(what);
    problems.push(what);
  }
};
const dir = mkdtempSync(join(tmpdir(), 'vintrel-shared-'));

// One driver reading commands as they come; `send` resolves with the next dump (the dumps, when the
// lines hold more of them).
function driver(file) {
  const child = spawn(sim, ['--settings', file], { stdio: ['pipe', 'pipe', 'pipe'] });
  let buffered = '';
  const waiting = [];
  let stderr = '';
  child.stderr.on('data', (d) => (stderr += d));
  child.stdout.on('data', (d) => {
    buffered += d;
    let end;
    while ((end = buffered.indexOf('\n')) >= 0) {
      const line = buffered.slice(0, end);
      buffered = buffered.slice(end + 1);
      waiting.shift()?.(JSON.parse(line));
    }
  });
  const exited = new Promise((resolve) => child.on('exit', resolve));
  return {
    send: (lines) => {
      const count = lines.filter((l) => l === 'dump').length + 1;
      const dumps = Array.from({ length: count }, () => new Promise((resolve) => waiting.push(resolve)));
      child.stdin.write(lines.join('\n') + '\ndump\n');
      return count === 1 ? dumps[0] : Promise.all(dumps);
    },
    end: async () => {
      child.stdin.end();
      return { status: await exited, stderr };
    },
  };
}

function entries(text) {
  const values = {};
  for (const line of text.split('\n').slice(1)) {
    const [key, value] = line.split(' ');
    if (key) values[key] = Number(value);
  }
  return values;
}

async function twoWriters() {
  const file = join(dir, 'shared', 'settings.txt');
  const a = driver(file);
  const b = driver(file);
  let reads = 0;
  let watching = true;
  // Reads the file all along, while the drivers save.
  const watcher = (async () => {
    while (watching) {
      if (existsSync(file)) {
        const text = readFileSync(file, 'utf8');
        reads++;
        if (!text.startsWith('vintrel-settings 1\n')) {
          check(false, `the file was seen as ${JSON.stringify(text.slice(0, 40))}`);
          return;
        }
      } else if (reads > 0) {
        check(false, 'the file was seen missing');
        return;
      }
      await new Promise((resolve) => setImmediate(resolve));
    }
  })();
  const rounds = 150;
  for (let round = 1; round <= rounds && problems.length === 0; round++) {
    const [da, db] = await Promise.all([
      a.send([`set HighScore3 ${round}`, `set HighScore4 ${round}`]),
      b.send([`set a ${round}`, `set ratedi ${round}`]),
    ]);
    const onDisk = entries(readFileSync(file, 'utf8'));
    const want = { HighScore3: round, HighScore4: round, a: round, ratedi: round };
    check(JSON.stringify(onDisk) === JSON.stringify(want), `round ${round}: the file holds ${JSON.stringify(onDisk)}`);
    check(da.settings.HighScore3 === round && db.settings.a === round, `round ${round}: a driver lost its own value`);
    // Each save brings in what the other had saved before it.
    check((da.settings.a ?? 0) >= round - 1 && (db.settings.HighScore3 ?? 0) >= round - 1, `round ${round}: the other's values not seen`);
  }
  watching = false;
  await watcher;
  check(reads > rounds, `the file was read only ${reads} times while the drivers saved`);
  for (const d of [a, b]) {
    const end = await d.end();
    check(end.status === 0 && end.stderr === '', `a writer ended with ${end.status}: ${end.stderr}`);
  }
}

// Reads the file all along while `running`; each read goes to `seen`.
function watch(file, seen) {
  let watching = true;
  const done = (async () => {
    while (watching) {
      if (existsSync(file)) seen(readFileSync(file, 'utf8'));
      await new Promise((resolve) => setImmediate(resolve));
    }
  })();
  return async () => {
    watching = false;
    await done;
  };
}

// A game of 3 x 3 played with random arrow keys until its board is full.
function game(random, seed) {
  const lines = [`seed ${seed}`, 'scene Menu', 'press fThreStart', 'frame'];
  const keys = ['left', 'right', 'up', 'down'];
  for (let i = 0; i < 80; i++) lines.push(`key ${keys[Math.floor(random() * 4)]}`, 'frame 3');
  return lines;
}

function randomSource(seed) {
  let x = seed;
  return () => {
    x = (x * 1103515245 + 12345) % 2147483648;
    return x / 2147483648;
  };
}

async function raisingBests() {
  const file = join(dir, 'bests', 'settings.txt');
  const players = [driver(file), driver(file)];
  let highestOnDisk = 0;
  let reads = 0;
  const stopWatching = watch(file, (text) => {
    const best = entries(text).HighScore3 ?? 0;
    reads++;
    check(best >= highestOnDisk, `the file's best went down from ${highestOnDisk} to ${best}`);
    highestOnDisk = Math.max(highestOnDisk, best);
  });
  const rounds = 300;
  let highestMade = 0;
  const seenBy = [0, 0];
  const randoms = [randomSource(11), randomSource(29)];
  for (let round = 1; round <= rounds && problems.length === 0; round++) {
    // One ends its game on the full board, the other leaves it early by Home, in turns.
    const dumps = await Promise.all(
      players.map((p, i) => {
        const lines = game(randoms[i], round * 2 + i);
        if ((round + i) % 2 === 0) lines.splice(lines.length - 2 * (10 + (round % 30)), Infinity);
        return p.send([...lines, 'dump', 'press Home', 'frame']);
      }),
    );
    dumps.forEach(([played, home], i) => {
      const score = played.game.Score;
      highestMade = Math.max(highestMade, score);
      for (const d of [played, home]) {
        const best = d.settings.HighScore3 ?? 0;
        check(best >= seenBy[i], `round ${round}: driver ${i} read a best of ${best} after ${seenBy[i]}`);
        seenBy[i] = best;
      }
      check(seenBy[i] >= score, `round ${round}: driver ${i} scored ${score} and reads a best of ${seenBy[i]}`);
    });
  }
  await stopWatching();
  for (const p of players) {
    const end = await p.end();
    check(end.status === 0 && end.stderr === '', `a player ended with ${end.status}: ${end.stderr}`);
  }
  check(reads > rounds, `the file was read only ${reads} times while the drivers played`);
  const final = entries(readFileSync(file, 'utf8')).HighScore3;
  check(final === Math.max(highestMade, ...seenBy), `the file ends with a best of ${final}, the highest made was ${highestMade}`);
}

function hostileFiles() {
  const script = join(dir, 'script.sim');
  writeFileSync(script, 'scene Menu\nset HighScore3 7\ndump\n');
  const cases = [
    {
      name: 'symbolic link',
      plant: (file) => {
        writeFileSync(join(dir, 'victim'), 'the player\'s own file\n');
        symlinkSync(join(dir, 'victim'), file);
      },
      after: (file) => lstatSync(file).isSymbolicLink() && readFileSync(join(dir, 'victim'), 'utf8') === 'the player\'s own file\n',
      said: 'is a symbolic link, not a regular file',
    },
    {
      name: 'FIFO',
      plant: (file) => spawnSync('mkfifo', [file]),
      after: (file) => lstatSync(file).isFIFO(),
      said: 'is a FIFO, not a regular file',
    },
    { name: 'folder', plant: (file) => mkdirSync(file), after: (file) => lstatSync(file).isDirectory(), said: 'is a folder' },
    { name: 'device', file: '/dev/null', plant: () => {}, after: (file) => lstatSync(file).isCharacterDevice(), said: 'is a device' },
    {
      name: '2 MB file',
      plant: (file) => writeFileSync(file, 'vintrel-settings 1\nHighScore4 9\n' + 'x'.repeat(2 << 20)),
      after: (file) => readFileSync(file, 'utf8') === 'vintrel-settings 1\nHighScore3 7\nHighScore4 9\n' && existsSync(`${file}.bad`),
      said: 'is larger than 1 MB',
    },
  ];
  cases.forEach((c, i) => {
    const folder = join(dir, `hostile-${i}`);
    mkdirSync(folder);
    const file = c.file ?? join(folder, 'settings.txt');
    c.plant(file);
    // A driver that waited on the FIFO would be killed here, and the case fail.
    const run = spawnSync(sim, ['--settings', file, script], { encoding: 'utf8', timeout: 20000 });
    check(run.status === 0, `${c.name}: status ${run.status} ${run.error ?? ''} ${run.stderr}`);
    check(run.stderr.includes(`${file} ${c.said}`), `${c.name}: said ${JSON.stringify(run.stderr)}`);
    const dump = run.stdout ? JSON.parse(run.stdout) : null;
    check(dump?.settings?.HighScore3 === 7, `${c.name}: the driver did not run on: ${run.stdout}`);
    check(c.after(file), `${c.name}: the planted file was changed`);
  });
}

try {
  await twoWriters();
  await raisingBests();
  hostileFiles();
} finally {
  rmSync(dir, { recursive: true, force: true });
}
if (problems.length) {
  console.error(problems.join('\n'));
  process.exit(1);
}
console.log('shared settings ok');
