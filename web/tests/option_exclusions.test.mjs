// The options that cannot be chosen together, held back as grix's table
// says, and the usage block left out of a refusal's lines.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { initialState, pageControls } from '../command_line.js';
import { excludedRows, withoutUsage } from '../option_exclusions.js';

// A table in the form of src/web/option_table_json.h: [-n|r] with -n the
// default, -c, --dither=METHOD (implies -c), [-b|d] with -b the default,
// and --header, which needs -d; exclusions listed on both sides.
function table() {
  const row = (fields) => ({
    letter: null, long: null, action: 'set', value: null, usage: { en: '', ja: null }, completion: null,
    group: 0, default: false, conversion: true, excludes: [], undoes: [], ...fields,
  });
  return [
    row({ letter: 'n', group: 0, default: true }),
    row({ letter: 'r', group: 0, excludes: [2, 3] }),
    row({ letter: 'c', group: 2, excludes: [1] }),
    row({ long: 'dither', group: 3, value: { en: 'METHOD', ja: null }, completion: 'nearest atkinson', excludes: [1] }),
    row({ letter: 'b', group: 4, default: true, excludes: [6] }),
    row({ letter: 'd', group: 4 }),
    row({ long: 'header', group: 6, excludes: [4] }),
  ];
}

test('holds back every row that a row in effect excludes, naming the rows that exclude it', () => {
  const rows = table();
  const controls = pageControls(rows);
  const state = (changes, mode) => ({ ...initialState(controls, mode), ...changes });
  const cases = [
    // grix's defaults: -b is in effect without being typed, and --header needs -d.
    { changes: {}, excluded: { '--header': ['-b'] } },
    { changes: { '-n': '-r' }, excluded: { '-c': ['-r'], '--dither': ['-r'], '--header': ['-b'] } },
    { changes: { '-c': true, '-b': '-d' }, excluded: { '-r': ['-c'] } },
    { changes: { '--dither': 'atkinson', '-c': true, '-b': '-d' }, excluded: { '-r': ['-c', '--dither'] } },
    { changes: { '-b': '-d', '--header': true }, excluded: { '-b': ['--header'] } },
    // A pair in effect together holds back neither, so that either can be undone.
    { changes: { '-n': '-r', '-c': true, '-b': '-d' }, excluded: { '--dither': ['-r'] } },
    // Under a file of settings a choice not given is the lines': it excludes nothing.
    { changes: {}, mode: { settings: 'art.grix' }, excluded: {} },
  ];
  for (const { changes, mode, excluded } of cases) {
    const found = Object.fromEntries(excludedRows(rows, controls, state(changes, mode)));
    assert.deepEqual(found, excluded, JSON.stringify(changes));
  }
});

test('leaves out grix\'s usage block at the end of a refusal, and nothing else', () => {
  const usage = ['Usage:', '>grix [-1|2]', '\t-1 : 1 bit'];
  const line = (text) => ({ stream: 'out', text });
  const fact = line('grix: option --sheet does not take the value 16');
  const status = line('Invalid parameter.');
  assert.deepEqual(withoutUsage([fact, status, ...usage.map(line)], usage), [fact, status]);
  // Lines that only begin like it, or hold it elsewhere, stay whole.
  const partial = [fact, ...usage.slice(0, 2).map(line)];
  assert.deepEqual(withoutUsage(partial, usage), partial);
  const inside = [...usage.map(line), fact];
  assert.deepEqual(withoutUsage(inside, usage), inside);
  assert.deepEqual(withoutUsage([fact], []), [fact]);
});
