// A file of settings among the files given to the page, and the file the
// page writes of the options each picture was converted with: read back by
// grix, its words must be the ones the page used, its patterns must match
// the picture each was written for and no other.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { commonFolder, isSettingsPath, relativePath, settingsText, settingsWord, takeSettings } from '../settings_file.js';

const given = (path) => ({ file: null, path, inFolder: path.includes('/') });

test('takes the file of settings nearest the top, passes over the others and keeps the rest', () => {
  const items = ['art/sub/old.grix', 'art/hero.png', 'art/b.grix', 'art/A.grix', 'art/sub/x.png', 'art/.grix', 'art/notes.grix.txt'].map(given);
  const { items: rest, settings, passed } = takeSettings(items);
  assert.equal(settings.path, 'art/A.grix');
  assert.deepEqual(passed.map((item) => item.path), ['art/b.grix', 'art/sub/old.grix']);
  assert.deepEqual(rest.map((item) => item.path), ['art/hero.png', 'art/sub/x.png', 'art/.grix', 'art/notes.grix.txt']);
  assert.equal(takeSettings([given('a.png')]).settings, null);
  assert.ok(isSettingsPath('assets.grix'));
  assert.ok(!isSettingsPath('assets.GRIX.png'));
});

test('paths relative to the folder of the settings, and the folder pictures share', () => {
  assert.equal(relativePath('art', 'art/sub/hero.png'), 'sub/hero.png');
  assert.equal(relativePath('art', 'artwork/hero.png'), null);
  assert.equal(relativePath('', 'hero.png'), 'hero.png');
  assert.equal(commonFolder(['art/a.png', 'art/sub/b.png']), 'art');
  assert.equal(commonFolder(['art/x/a.png', 'art/x/b.png']), 'art/x');
  assert.equal(commonFolder(['art/a.png', 'other/b.png']), '');
  assert.equal(commonFolder(['a.png']), '');
});

test('quotes a word only where grix would split it, take it for a comment or a pattern for an option', () => {
  const cases = [
    ['--sheet=16x16', '--sheet=16x16'],
    ['--colours=#FFF,#000', '"--colours=#FFF,#000"'],
    ['--name=hero art', '"--name=hero art"'],
    [`say "hi" it's \\.png`, `"say \\"hi\\" it's \\\\.png"`],
    ['', '""'],
    ['two\nlines', null],
  ];
  for (const [word, written] of cases) assert.equal(settingsWord(word), written, word);
  assert.equal(settingsWord('-x.png', true), '"-x.png"');
  assert.equal(settingsWord('-x.png'), '-x.png');
});

test('writes a line a picture, ties a top name shared below to its folder, and leaves out what no line can hold', () => {
  const options = ['--sheet=16x16', '--name=hero art'];
  const { text, lines, left } = settingsText({
    folder: 'art',
    pictures: [
      { path: 'art/hero.png', options },
      { path: 'art/sub/HERO.png', options: [] },
      { path: 'art/sub/tile.png', options: ['-i'] },
      { path: 'other/x.png', options: ['-i'] },
      { path: 'art/what?.png', options: ['-i'] },
    ],
    heading: 'made by the page\nfor art',
  });
  assert.equal(
    text,
    [
      '# made by the page',
      '# for art',
      '/hero.png --sheet=16x16 "--name=hero art"',
      'sub/tile.png -i',
      '',
    ].join('\n'),
  );
  assert.equal(lines, 2);
  assert.deepEqual(left, ['other/x.png', 'art/what?.png']);
  // Without a file used, a picture at the top whose name no other shares.
  assert.equal(settingsText({ folder: '', pictures: [{ path: 'a.png', options: ['-1'] }], heading: 'h' }).text, '# h\na.png -1\n');
});
