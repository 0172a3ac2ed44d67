// The options the page makes of grix's option table, the argument vector
// they give and the command the page shows for it: the command must hand
// grix the very same arguments when it is typed into a shell.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  commandArguments,
  initialState,
  optionArguments,
  leftOutReason,
  pageControls,
  shellCommand,
  tableText,
  usageSpelling,
  viewArguments,
  viewControls,
} from '../command_line.js';
import { optionRows as table } from './option_rows.mjs';


// grix's options as its table has them, a few long ones left out.
const GRIX = table([
  { letter: '1' },
  { letter: '2', orPrevious: true },
  { letter: 'm', orPrevious: true, default: true },
  { letter: 'i', orPrevious: true },
  { letter: 's', orPrevious: true },
  { letter: 'n', default: true },
  { letter: 'r', orPrevious: true },
  { letter: 'c' },
  { letter: 'b', default: true },
  { letter: 'd', orPrevious: true },
  { letter: 'h', orPrevious: true },
  { letter: 'k', conversion: false },
  { letter: 'q', conversion: false },
  { long: 'sheet', value: 'WxH' },
  { long: 'skip-empty' },
  { long: 'dither', value: 'METHOD', completion: 'nearest ordered ordered8 floyd-steinberg atkinson' },
  { long: 'name', value: 'NAME' },
  { long: 'output-dir', value: 'DIR', completion: 'folder', conversion: false },
  { long: 'help', action: 'help', conversion: false },
  { long: 'version', action: 'version', conversion: false },
  { action: 'end_of_options', conversion: false },
]);

const GRIX_VIEW = table([
  { letter: 'w', value: 'WIDTH' },
  { letter: 'o', value: 'FILE', completion: 'file', conversion: false },
  { long: 'columns', value: 'N' },
  { long: 'spacing', value: 'N' },
  { long: 'margin', value: 'N' },
  { long: 'help', action: 'help', conversion: false },
]);

test('offers every row of the table but those that make no sense in the page, choices grouped as the synopsis joins them', () => {
  const controls = pageControls(GRIX);
  assert.deepEqual(controls.map((control) => [control.kind, control.key]), [
    ['choice', '-1'], ['choice', '-n'], ['flag', '-c'], ['choice', '-b'],
    ['value', '--sheet'], ['flag', '--skip-empty'], ['value', '--dither'], ['value', '--name'],
  ]);
  const [mode, order] = controls;
  assert.deepEqual(mode.rows.map((row) => row.letter), ['1', '2', 'm', 'i', 's']);
  assert.equal(mode.defaultRow.letter, 'm');
  assert.equal(order.defaultRow.letter, 'n');
  assert.deepEqual(controls.find((control) => control.key === '--dither').choices, ['nearest', 'ordered', 'ordered8', 'floyd-steinberg', 'atkinson']);
  assert.equal(controls.find((control) => control.key === '--sheet').choices, null);
  // Each row left out has its reason, in both languages.
  for (const row of GRIX.filter((row) => ['k', 'q'].includes(row.letter) || ['output-dir', 'help', 'version'].includes(row.long) || row.action === 'end_of_options')) {
    assert.ok(leftOutReason(row, 'en'), JSON.stringify(row));
    assert.ok(leftOutReason(row, 'ja'), JSON.stringify(row));
    assert.notEqual(leftOutReason(row, 'ja'), leftOutReason(row, 'en'));
  }
  assert.match(leftOutReason(GRIX.find((row) => row.long === 'output-dir')), /folder/);
});

test('the command line of the options in force names only what differs from grix\'s defaults, in the table\'s order', () => {
  const controls = pageControls(GRIX);
  const cases = [
    { set: {}, argv: ['grix', 'hero.png'] },
    // Set out of the table's order, a default chosen on purpose, a value
    // left empty.
    {
      set: { '--sheet': '16x16', '-b': '-b', '-c': true, '-n': '-r', '-1': '-s', '--name': '' },
      argv: ['grix', '-s', '-r', '-c', '--sheet=16x16', 'hero.png'],
    },
    {
      set: { '-1': '-m', '-b': '-h', '--dither': 'floyd-steinberg', '--skip-empty': true, '--sheet': '8x8' },
      argv: ['grix', '-h', '--sheet=8x8', '--skip-empty', '--dither=floyd-steinberg', 'hero.png'],
    },
    { set: { '-c': false, '--name': 'hero art' }, argv: ['grix', '--name=hero art', 'hero.png'] },
  ];
  for (const { set, argv } of cases) {
    const state = { ...initialState(controls), ...set };
    assert.deepEqual(commandArguments(controls, state, 'hero.png'), argv, JSON.stringify(set));
  }
  assert.equal(shellCommand(commandArguments(controls, initialState(controls), 'pics/hero.png')), 'grix pics/hero.png');
  assert.equal(shellCommand(commandArguments(controls, { ...initialState(controls), '--name': 'hero art' }, 'a.png')), `grix '--name=hero art' a.png`);

  // A group of choices with no default offers "not given", which names nothing.
  const plain = pageControls(table([{ letter: 'x' }, { letter: 'y', orPrevious: true }]));
  assert.deepEqual(initialState(plain), { '-x': '' });
  assert.deepEqual(commandArguments(plain, initialState(plain), 'a.png'), ['grix', 'a.png']);
  assert.deepEqual(commandArguments(plain, { '-x': '-y' }, 'a.png'), ['grix', '-y', 'a.png']);
});

test('a name that grix would take for an option or for standard input is a name on the command line', () => {
  const controls = pageControls(GRIX);
  const state = initialState(controls);
  assert.deepEqual(commandArguments(controls, state, '-'), ['grix', './-']);
  assert.deepEqual(commandArguments(controls, state, '-s.png'), ['grix', '--', '-s.png']);
  assert.deepEqual(commandArguments(controls, state, '--help'), ['grix', '--', '--help']);
  assert.deepEqual(commandArguments(controls, state, '/x.png'), ['grix', '--', '/x.png']);
  assert.deepEqual(commandArguments(controls, state, 'x-.png'), ['grix', 'x-.png']);
});

// Each shell runs the command with grix a function that prints what it was
// handed, in a folder where a wildcard the command left unquoted would
// match files.
const SHELLS = ['sh', 'bash'].filter((shell) => spawnSync(shell, ['-c', 'true']).status === 0);

function argumentsAsTyped(shell, command, cwd) {
  const run = spawnSync(shell, ['-c', `grix() { printf '%s\\0' grix "$@"; }\n${command}`], { cwd, encoding: 'utf8' });
  assert.equal(run.status, 0, `${shell}: ${command}: ${run.stderr}`);
  return run.stdout.split('\0').slice(0, -1);
}

test('the command hands grix the very same arguments in a POSIX shell, whatever the names hold', (t) => {
  if (SHELLS.length === 0) {
    t.skip('no sh or bash to type the commands into');
    return;
  }
  const folder = mkdtempSync(join(tmpdir(), 'grix-command-'));
  t.after(() => rmSync(folder, { recursive: true, force: true }));
  for (const name of ['a.png', 'b.png', 'ab.png', 'x']) writeFileSync(join(folder, name), '');
  const names = [
    'hero.png', 'my icon ü.png', "wide 12's.png", '*.png', 'a?.png', '[ab].png', '$HOME.png', '${x}.png',
    '`x`.png', '$(echo x).png', 'a;b.png', 'a&b.png', 'a|b.png', 'a>b.png', '(x).png', 'tab\there.png',
    'new\nline.png', '~/x.png', '~', '{a,b}.png', 'a\\b.png', '"quoted".png', '#hash.png', 'a#b.png', 'x=1',
    '!x.png', '', ' ', '-', '-s.png', '--help', '/x.png', 'これ.png',
  ];
  const controls = pageControls(GRIX);
  for (const name of names) {
    for (const value of ['', "16 x 16's", '*']) {
      const argv = commandArguments(controls, { ...initialState(controls), '--name': value }, name);
      const command = shellCommand(argv);
      for (const shell of SHELLS) assert.deepEqual(argumentsAsTyped(shell, command, folder), argv, `${shell}: ${command}`);
    }
  }
  const view = viewControls(GRIX_VIEW);
  for (const paths of [['it\'s.psp'], ['a b_00.psp', 'a b_01.psp'], ['-x.psp', '*']]) {
    const argv = viewArguments(view, { '-w': '1 6', '--columns': '' }, paths);
    const command = shellCommand(argv);
    for (const shell of SHELLS) {
      assert.deepEqual(argumentsAsTyped(shell, command.replace(/^grix-view/, 'grix'), folder), ['grix', ...argv.slice(1)], command);
    }
  }
});

test('a plain argument is shown as it is, any other quoted', () => {
  assert.equal(shellCommand(['grix', '-s', '--sheet=16x16', 'pics/hero_1.png', 'a,b+c:d@e%f.png']), 'grix -s --sheet=16x16 pics/hero_1.png a,b+c:d@e%f.png');
  assert.equal(shellCommand(['grix', "it's.png"]), `grix 'it'\\''s.png'`);
  assert.equal(shellCommand(['grix', '']), `grix ''`);
  assert.equal(shellCommand(['grix', '*.png']), `grix '*.png'`);
});

test('grix-view\'s fields beside a file of grix\'s: every value that names no file, each given as typed', () => {
  const controls = viewControls(GRIX_VIEW);
  assert.deepEqual(controls.map(({ key, forSprite, forSheet }) => [key, forSprite, forSheet]), [
    ['-w', true, false], ['--columns', false, true], ['--spacing', false, true], ['--margin', false, true],
  ]);
  assert.deepEqual(viewArguments(controls, {}, ['sprite.psp']), ['grix-view', 'sprite.psp']);
  assert.deepEqual(
    viewArguments(controls, { '--margin': '1', '-w': '16', '--columns': '4', '--spacing': '' }, ['out/walk_00.psp', 'out/walk_01.psp']),
    ['grix-view', '-w', '16', '--columns=4', '--margin=1', 'out/walk_00.psp', 'out/walk_01.psp'],
  );
  // grix-view takes "-" as a name of its own; any other name like an
  // option is a name only after --.
  assert.deepEqual(viewArguments(controls, {}, ['-']), ['grix-view', '-']);
  assert.deepEqual(viewArguments(controls, {}, ['a.pgd', '-b.pgd']), ['grix-view', '--', 'a.pgd', '-b.pgd']);
});

test('the table\'s texts: English as it is, Japanese from its Shift_JIS bytes, English where there is no Japanese', () => {
  // 出力 in Shift_JIS, one code unit a byte, as json_bytes writes it.
  const row = { ...GRIX.find((r) => r.long === 'sheet'), usage: { en: 'output', ja: '\u008f\u006f\u0097\u00cd' } };
  assert.equal(tableText(row.usage, 'ja'), '出力');
  assert.equal(tableText(row.usage, 'en'), 'output');
  assert.equal(tableText({ en: 'only English', ja: null }, 'ja'), 'only English');
  assert.equal(tableText(null, 'en'), '');
  assert.equal(usageSpelling(row, 'en'), '--sheet=WxH');
  assert.equal(usageSpelling(GRIX[0], 'en'), '-1');
  assert.equal(usageSpelling(GRIX.at(-1), 'en'), '--');
});

test("grix's table decides which rows are the run's: one the page has no reason for is still left out", () => {
  const rows = table([{ letter: '1' }, { long: 'jobs', value: 'N', conversion: false }]);
  assert.equal(leftOutReason(rows[1]), 'it is no option of a conversion');
  assert.equal(leftOutReason(rows[0]), null);
  assert.deepEqual(pageControls(rows).map((control) => control.key), ['-1']);
});

test('under a file of settings every choice starts not given, a default chosen on purpose is named, and the file comes first', () => {
  // With a row that switches a line's flag off, and --settings, which the
  // page gives itself.
  const rows = table([
    { letter: '1' },
    { letter: 'm', orPrevious: true, default: true },
    { letter: 'n', default: true },
    { letter: 'r', orPrevious: true },
    { long: 'skip-empty' },
    { long: 'no-skip-empty' },
    { long: 'sheet', value: 'WxH' },
    { long: 'settings', value: 'FILE', completion: 'file', conversion: false },
  ]);
  const controls = pageControls(rows);
  assert.deepEqual(controls.map((control) => control.key), ['-1', '-n', '--skip-empty', '--no-skip-empty', '--sheet']);
  assert.match(leftOutReason(rows.find((row) => row.long === 'settings')), /\.grix/);

  const mode = { settings: 'art/assets.grix' };
  const state = initialState(controls, mode);
  assert.equal(state['-1'], '');
  assert.equal(state['-n'], '');
  assert.deepEqual(commandArguments(controls, state, 'art/hero.png', mode), ['grix', '--settings=art/assets.grix', 'art/hero.png']);
  const cases = [
    // grix's default chosen wins over a line's mode, so it is named.
    { set: { '-1': '-m' }, options: ['-m'] },
    { set: { '-n': '-r', '--no-skip-empty': true, '--sheet': '8x8' }, options: ['-r', '--no-skip-empty', '--sheet=8x8'] },
  ];
  for (const { set, options } of cases) {
    assert.deepEqual(optionArguments(controls, { ...state, ...set }, mode), options, JSON.stringify(set));
    assert.deepEqual(commandArguments(controls, { ...state, ...set }, '-x.png', mode), ['grix', '--settings=art/assets.grix', ...options, '--', '-x.png']);
  }
  // Without the file, the default is left out as before.
  assert.deepEqual(optionArguments(controls, { ...initialState(controls), '-1': '-m' }), []);
  assert.equal(
    shellCommand(commandArguments(controls, state, 'my art/hero.png', { settings: 'my art/assets.grix' })),
    `grix '--settings=my art/assets.grix' 'my art/hero.png'`,
  );
});
