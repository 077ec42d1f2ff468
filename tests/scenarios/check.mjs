// Runs one vintrel-sim script and checks its dumps against the expected file.
//
// The expected file holds one JSON value per dump, one a line, each a pattern: an object matches
// when every key it names matches (other keys are ignored), an array when it has the same length
// and every element matches, anything else when it is equal. Lines starting with "#exit N" and
// "#stderr TEXT" set the expected exit status and a text standard error must contain.
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';

const [sim, script, expectedFile] = process.argv.slice(2);
const expected = readFileSync(expectedFile, 'utf8').split('\n');
let wantExit = 0;
const wantStderr = [];
const patterns = [];
for (const line of expected) {
  if (line.startsWith('#exit ')) wantExit = Number(line.slice(6));
  else if (line.startsWith('#stderr ')) wantStderr.push(line.slice(8));
  else if (line.trim() !== '' && !line.startsWith('#')) patterns.push(JSON.parse(line));
}

const run = spawnSync(sim, [script], { encoding: 'utf8' });
const problems = [];
if (run.status !== wantExit) problems.push(`exit status ${run.status}, expected ${wantExit}`);
for (const text of wantStderr) {
  if (!run.stderr.includes(text)) problems.push(`standard error lacks "${text}"`);
}
const dumps = run.stdout.split('\n').filter((l) => l.trim() !== '').map((l) => JSON.parse(l));
if (dumps.length !== patterns.length) problems.push(`${dumps.length} dumps, expected ${patterns.length}`);

function match(pattern, value, path) {
  if (Array.isArray(pattern)) {
    if (!Array.isArray(value) || value.length !== pattern.length) {
      return [`${path}: expected ${pattern.length} elements, got ${JSON.stringify(value)}`];
    }
    return pattern.flatMap((p, i) => match(p, value[i], `${path}[${i}]`));
  }
  if (pattern !== null && typeof pattern === 'object') {
    if (value === null || typeof value !== 'object') return [`${path}: expected an object, got ${JSON.stringify(value)}`];
    return Object.keys(pattern).flatMap((k) => match(pattern[k], value[k], `${path}.${k}`));
  }
  if (typeof pattern === 'number' && typeof value === 'number' && Math.abs(pattern - value) <= 1e-6) return [];
  return pattern === value ? [] : [`${path}: expected ${JSON.stringify(pattern)}, got ${JSON.stringify(value)}`];
}

patterns.forEach((p, i) => {
  if (i < dumps.length) problems.push(...match(p, dumps[i], `dump ${i + 1}`));
});
if (problems.length) {
  console.error(`${script}:\n  ${problems.join('\n  ')}`);
  if (run.stderr) console.error(`standard error:\n${run.stderr}`);
  process.exit(1);
}
