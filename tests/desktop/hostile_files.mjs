// Files planted where the desktop game writes (its settings, --record, --dump-on-exit,
// --shot-on-exit, --screenshot): a link to another file of the player's, a FIFO, a folder, a
// device, a 2 MB file. Each is refused with a clear line (a huge settings file is kept aside), none
// is followed or changed, nothing hangs, and the game starts. Runs the window on SDL's dummy driver.
//   node hostile_files.mjs VINTREL PLACE    PLACE: settings, record, dump, shot or screenshot
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, lstatSync, mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';

const [vintrel, only] = process.argv.slice(2);
const problems = [];
const check = (ok, what) => {
  if (!ok) problems.push(what);
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// A bound that does not keep node alive once everything else is over.
const deadline = (ms) => new Promise((resolve) => setTimeout(resolve, ms).unref());
const root = mkdtempSync(join(tmpdir(), 'vintrel-hostile-'));
const victimText = "the player's own file\n";
const huge = 'vintrel-settings 1\nHighScore3 12\n' + 'x'.repeat(2 << 20);

const kinds = [
  {
    name: 'symbolic link',
    plant: (file, dir) => {
      writeFileSync(join(dir, 'victim'), victimText);
      symlinkSync(join(dir, 'victim'), file);
    },
    kept: (file, dir) => lstatSync(file).isSymbolicLink() && readFileSync(join(dir, 'victim'), 'utf8') === victimText,
    said: 'is a symbolic link, not a regular file',
  },
  {
    name: 'FIFO',
    plant: (file) => spawnSync('mkfifo', [file]),
    kept: (file) => lstatSync(file).isFIFO(),
    said: 'is a FIFO, not a regular file',
  },
  { name: 'folder', plant: (file) => mkdirSync(file), kept: (file) => lstatSync(file).isDirectory(), said: 'is a folder, not a regular file' },
  { name: 'device', device: '/dev/null', plant: () => {}, kept: (file) => lstatSync(file).isCharacterDevice(), said: 'is a device, not a regular file' },
  { name: '2 MB file', plant: (file) => writeFileSync(file, huge), huge: true },
];
const places = ['settings', 'record', 'dump', 'shot'];
if (![...places, 'screenshot'].includes(only)) {
  console.error(`usage: node hostile_files.mjs VINTREL PLACE (${places.join(', ')} or screenshot)`);
  process.exit(2);
}

// Starts the window, waits until it runs (its recording is on the disk, or it said why not), asks it
// to close; bounded: a game that hung on a FIFO is killed and the case fails.
async function runWindow(dir, files) {
  const env = { ...process.env, SDL_VIDEODRIVER: 'dummy', XDG_DATA_HOME: join(dir, 'data') };
  const args = ['--seed', '3', '--record', files.record, '--dump-on-exit', files.dump, '--shot-on-exit', files.shot];
  const child = spawn(vintrel, args, { env, stdio: ['ignore', 'ignore', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (d) => (stderr += d));
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  const sizeOf = () => lstatSync(files.record, { throwIfNoEntry: false })?.size;
  const planted = sizeOf();
  const running = () => stderr.includes('recording') || (sizeOf() ?? 0) !== (planted ?? 0);
  for (let waited = 0; !running() && waited < 30000; waited += 50) await sleep(50);
  const started = running();
  child.kill('SIGTERM');
  const end = await Promise.race([exited, deadline(20000).then(() => ({ code: 'timeout' }))]);
  if (end.code === 'timeout') child.kill('SIGKILL');
  return { started, end, stderr };
}

try {
  let n = 0;
  for (const place of places.filter((p) => p === only)) {
    for (const kind of kinds) {
      const what = `${kind.name} at the ${place}`;
      const dir = join(root, String(n++));
      const settings = join(dir, 'data', 'Vintrel', 'Vintrel', 'settings.txt');
      mkdirSync(dirname(settings), { recursive: true });
      const files = { settings, record: join(dir, 'game.sim'), dump: join(dir, 'game.json'), shot: join(dir, 'game.png') };
      if (kind.device && place === 'settings') {
        // Only where devices may be made (as root); /dev/null stands for the others.
        if (spawnSync('mknod', [settings, 'c', '1', '3']).status !== 0) continue;
      } else if (kind.device) {
        files[place] = kind.device;
      } else {
        kind.plant(files[place], dir);
      }
      const run = await runWindow(dir, files);
      check(run.started, `${what}: the game did not start: ${run.stderr}`);
      const refused = `${files[place]} ${kind.said}`;
      if (kind.huge && place === 'settings') {
        check(run.end.code === 0, `${what}: ended with ${JSON.stringify(run.end)} ${run.stderr}`);
        check(run.stderr.includes('is larger than 1 MB; kept it as'), `${what}: said ${JSON.stringify(run.stderr)}`);
        check(readFileSync(settings, 'utf8') === 'vintrel-settings 1\nHighScore3 12\n', `${what}: the readable entries were not written back`);
        check(existsSync(`${settings}.bad`), `${what}: not kept aside`);
        check(JSON.parse(readFileSync(files.dump, 'utf8')).settings.HighScore3 === 12, `${what}: the game lost the readable best`);
      } else if (kind.huge) {
        check(run.end.code === 0, `${what}: ended with ${JSON.stringify(run.end)} ${run.stderr}`);
        check(readFileSync(files[place]).length < huge.length, `${what}: not replaced`);
      } else {
        // Settings stay in memory: the game plays on and ends well; a file it could not write
        // makes the exit status 1.
        const status = place === 'settings' ? 0 : 1;
        check(run.end.code === status, `${what}: ended with ${JSON.stringify(run.end)}, expected ${status}: ${run.stderr}`);
        check(run.stderr.includes(refused), `${what}: did not say "${refused}": ${JSON.stringify(run.stderr)}`);
        check(kind.kept(files[place], dir), `${what}: the planted file was changed`);
        const written = place === 'dump' ? files.record : files.dump;
        check(existsSync(written), `${what}: the game's other files are missing`);
      }
    }
  }
  // A picture with no window: refused at once, status 1.
  for (const kind of kinds.filter((k) => !k.huge && only === 'screenshot')) {
    const dir = join(root, String(n++));
    mkdirSync(dir);
    const file = kind.device ?? join(dir, 'shot.png');
    kind.plant(file, dir);
    const run = spawnSync(vintrel, ['--screenshot', 'Menu', file], { encoding: 'utf8', timeout: 60000 });
    check(run.status === 1 && run.stderr.includes(`${file} ${kind.said}`), `--screenshot to a ${kind.name}: ${run.status} ${run.error ?? ''} ${run.stderr}`);
    check(kind.kept(file, dir), `--screenshot to a ${kind.name}: the planted file was changed`);
  }
} finally {
  rmSync(root, { recursive: true, force: true });
}
if (problems.length) {
  console.error(problems.join('\n'));
  process.exit(1);
}
console.log(`hostile files at the ${only}: ok`);
