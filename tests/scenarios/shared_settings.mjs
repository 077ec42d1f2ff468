// `vintrel-sim --settings FILE` on the real file store: two drivers saving different keys into one
// file lose no update and the file is never seen empty or missing; planted links, FIFOs, folders,
// devices and huge files are refused (or kept aside) with a clear line, and the driver runs on.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, lstatSync, mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const sim = process.argv[2];
const problems = [];
const check = (ok, what) => {
  if (!ok) problems.push(what);
};
const dir = mkdtempSync(join(tmpdir(), 'vintrel-shared-'));

// One driver reading commands as they come; `send` resolves with the next dump.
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
    send: (lines) =>
      new Promise((resolve) => {
        waiting.push(resolve);
        child.stdin.write(lines.join('\n') + '\ndump\n');
      }),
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
  hostileFiles();
} finally {
  rmSync(dir, { recursive: true, force: true });
}
if (problems.length) {
  console.error(problems.join('\n'));
  process.exit(1);
}
console.log('shared settings ok');
