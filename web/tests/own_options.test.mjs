// A picture's own options over the page's: each takes the place of the
// page's option of its own control, or one the table says it cannot go
// with, so that the command grix gets is one it takes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { optionArguments, pageControls } from '../command_line.js';
import { ownArguments, wayWord, withOwnWord } from '../own_options.js';
import { optionRows as table } from './option_rows.mjs';

// Rows as grix's table has them (a few): the modes, the orders, -c, which
// excludes -r, and two values.
const ROWS = table([
  { letter: '1' },
  { letter: '2', orPrevious: true },
  { letter: 'm', orPrevious: true, default: true },
  { letter: 's', orPrevious: true },
  { letter: 'n', default: true },
  { letter: 'r', orPrevious: true, excludes: [7] },
  { long: 'sheet-margin', value: 'N' },
  { letter: 'c', excludes: [5] },
  { long: 'dither', value: 'METHOD' },
]);
const CONTROLS = pageControls(ROWS);

test('the word of a way out: a switch alone, an option with its value', () => {
  assert.equal(wayWord({ kind: 'by_colour', option: '-c', value: '' }), '-c');
  assert.equal(wayWord({ kind: 'sheet_margin', option: '--sheet-margin', value: '2' }), '--sheet-margin=2');
});

test('own words come after the page\'s and take the place of those they clash with', () => {
  const cases = [
    { page: { '-1': '-s' }, own: ['-c'], words: ['-s', '-c'] },
    // The same group of choices: one mode.
    { page: { '-1': '-s' }, own: ['-m'], words: ['-m'] },
    // The same value: the picture's.
    { page: { '--sheet-margin': '1' }, own: ['--sheet-margin=2'], words: ['--sheet-margin=2'] },
    // Rows the table says cannot stand together, either way round.
    { page: { '-n': '-r' }, own: ['-c'], words: ['-c'] },
    { page: { '-c': true }, own: ['-r'], words: ['-r'] },
    { page: { '-c': true, '--dither': 'atkinson' }, own: ['--dither=floyd-steinberg'], words: ['-c', '--dither=floyd-steinberg'] },
  ];
  for (const { page, own, words } of cases) {
    const state = { '-1': '-m', '-n': '-n', '-c': false, '--sheet-margin': '', '--dither': '', ...page };
    assert.deepEqual(ownArguments(CONTROLS, ROWS, optionArguments(CONTROLS, state), own), words, JSON.stringify({ page, own }));
  }
});

test('a way taken again or of the same control replaces the picture\'s own word', () => {
  let own = withOwnWord(CONTROLS, ROWS, [], '-c');
  own = withOwnWord(CONTROLS, ROWS, own, '--sheet-margin=1');
  own = withOwnWord(CONTROLS, ROWS, own, '--sheet-margin=3');
  own = withOwnWord(CONTROLS, ROWS, own, '-c');
  assert.deepEqual(own, ['--sheet-margin=3', '-c']);
  assert.deepEqual(withOwnWord(CONTROLS, ROWS, ['-c'], '-r'), ['-r']);
});
