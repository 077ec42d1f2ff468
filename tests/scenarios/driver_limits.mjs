// The driver's bounds: a run passes at most --max-frames frames (one million unless told), and a bad
// word is shown cut short with its control bytes escaped.
import { spawnSync } from 'node:child_process';

const sim = process.argv[2];
const problems = [];
const check = (ok, what) => {
  if (!ok) problems.push(what);
};
const run = (args, input) => spawnSync(sim, args, { input, encoding: 'latin1', timeout: 60000, maxBuffer: 1 << 26 });

// The limit holds over the whole run, frames and waits alike, and stops before running any of the
// frames that would pass it.
const limited = run(['--max-frames', '10'], 'scene Menu\nframe 4\nwait 0.1\ndump\nframe 1\ndump\n');
check(limited.status === 2, `--max-frames 10: status ${limited.status}`);
check(limited.stderr === 'line 5: frame: the run would pass 10 frames (--max-frames)\n', `--max-frames 10 said ${limited.stderr}`);
const dumps = limited.stdout.trim().split('\n');
check(dumps.length === 1 && JSON.parse(dumps[0]).frame === 10, `--max-frames 10: ${limited.stdout.slice(0, 100)}`);

// A hundred million frames would run for minutes: stopped at once by the default.
const huge = run([], 'scene Game\nframe 100000000\n');
check(huge.status === 2 && huge.stderr.includes('the run would pass 1000000 frames'), `default limit: ${huge.status} ${huge.stderr}`);
const waited = run([], 'wait 16667\n');
check(waited.status === 2 && waited.stderr.includes('line 1: wait: the run would pass 1000000 frames'), `wait: ${waited.stderr}`);
check(run(['--max-frames', 'lots'], '').status === 2, '--max-frames needs a count');

// A 5 MB bad word with NUL and escape bytes in it.
const word = '\x00\x1b[2J' + 'w'.repeat(5 << 20);
const bad = run([], `scene Menu\n${word}\n`);
const shown = '\\x00\\x1b[2J' + 'w'.repeat(75) + '...';
check(bad.status === 2, `bad word: status ${bad.status}`);
check(bad.stderr === `line 2: unknown command ${shown}\n`, `bad word said ${JSON.stringify(bad.stderr.slice(0, 200))}`);
const field = run([], 'static Blocks.\x07deactivated true\n');
check(field.stderr === 'line 1: unknown static field Blocks.\\x07deactivated\n', `bad field said ${JSON.stringify(field.stderr)}`);

if (problems.length) {
  console.error(problems.join('\n'));
  process.exit(1);
}
console.log('driver limits ok');
