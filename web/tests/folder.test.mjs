// The files a person gives the page, as the page names and orders them:
// the order is grix's own for a pattern's matches, so that a folder gives
// the page the list grix would convert, whatever order the browser read it
// in.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { baseName, compareNames, comparePaths, filesOfDrop, filesOfFolderInput } from '../folder.js';

// Reversed and shuffled, so that an order kept from the input passes nothing.
const shuffled = (names) => names.map((name, i) => [(i * 7919) % names.length, name]).sort(([a], [b]) => a - b).map(([, name]) => name).reverse();

// Each list in its order, however it came.
function assertOrder(compare, sorted) {
  assert.deepEqual(shuffled(sorted).sort(compare), sorted);
  for (let i = 1; i < sorted.length; ++i) {
    assert.ok(compare(sorted[i - 1], sorted[i]) < 0, `${sorted[i - 1]} before ${sorted[i]}`);
    assert.ok(compare(sorted[i], sorted[i - 1]) > 0, `${sorted[i]} after ${sorted[i - 1]}`);
  }
}

test('sorts the names of a folder as grix sorts a pattern\'s matches: UTF-8 bytes with a-z taken as A-Z, equal names then in plain byte order', () => {
  const cases = [
    // The order of src/platform/search_posix_test.cpp: folded up to
    // capitals, "_" (5F) sorts after the letters and "[" (5B); "A.BMP"
    // before "a.bmp" in plain byte order.
    ['A.BMP', 'a.bmp', 'ab.bmp', 'b.bmp', 'x.bmp', 'x.bmp.bak', 'Y.BMP', '[x].bmp', '_z.bmp'],
    // Letters of either case together; a shorter name first.
    ['a', 'A1', 'a2', 'B', 'b1', 'HERO.png', 'hero_00.psp', 'Hero_01.psp', 'hero_02.psp'],
    // Bytes of UTF-8, not code units of UTF-16 (which put U+1F600's
    // surrogates before U+FF21); letters past ASCII as they are: É (C3 89)
    // before é (C3 A9), both after z.
    ['z.png', 'É.png', 'é.png', 'Ａ.png', '😀.png'],
  ];
  for (const sorted of cases) assertOrder(compareNames, sorted);
  assert.equal(compareNames('Hero.png', 'Hero.png'), 0);
});

test('sorts paths folder by folder: a subfolder\'s files where its name stands among the names of its folder', () => {
  // In art, grix orders "sub" before "sub-2", "sub.png" and "sub0.png"
  // (a shorter name first), and "Out" beside "out".
  assertOrder(comparePaths, [
    'art/hero.png', 'art/Out/b.pgd', 'art/out/a.pgd', 'art/sub/deep/icons.c', 'art/sub/icon.bmp', 'art/sub-2/x.png',
    'art/sub.png', 'art/sub0.png', 'art/_sub/y.png', 'art-2/x.png', 'art_1.png', 'Art_2.png',
  ]);
});

test('the folder chooser\'s files: each by its path from the folder\'s parent, in grix\'s order, and the folders chosen', () => {
  const files = shuffled(['pics/b.png', 'pics/A.png', 'pics/sub/c.bmp', 'pics/a.png', 'pics/_x.png']).map((path) => ({
    name: baseName(path),
    webkitRelativePath: path,
  }));
  const { items, folders } = filesOfFolderInput(files);
  assert.deepEqual(items.map((item) => item.path), ['pics/A.png', 'pics/a.png', 'pics/b.png', 'pics/sub/c.bmp', 'pics/_x.png']);
  assert.ok(items.every((item) => item.inFolder && item.file.webkitRelativePath === item.path));
  assert.deepEqual(folders, ['pics']);
  // A browser that gives no relative path: the name.
  assert.deepEqual(filesOfFolderInput([{ name: 'one.png', webkitRelativePath: '' }]).items.map((item) => item.path), ['one.png']);
});

// A folder dropped as the browser hands it over: entries read a few at a
// time, until an empty batch.
function folderEntry(path, tree) {
  const name = path.slice(path.lastIndexOf('/') + 1);
  if (tree === 'unreadable') {
    return { isFile: false, isDirectory: true, name, fullPath: `/${path}`, createReader: () => ({ readEntries: (done, fail) => fail(new Error('denied')) }) };
  }
  if (typeof tree === 'string') {
    return {
      isFile: true,
      isDirectory: false,
      name,
      fullPath: `/${path}`,
      file: (done, fail) => (tree === 'gone' ? fail(new Error('gone')) : done({ name, contents: tree })),
    };
  }
  const children = Object.entries(tree).map(([child, under]) => folderEntry(`${path}/${child}`, under));
  return {
    isFile: false,
    isDirectory: true,
    name,
    fullPath: `/${path}`,
    createReader: () => {
      const left = [...children];
      return { readEntries: (done) => setTimeout(() => done(left.splice(0, 2)), 0) };
    },
  };
}

function drop(...dropped) {
  const items = dropped.map((entry) => ({
    kind: 'file',
    webkitGetAsEntry: () => entry,
    getAsFile: () => (entry.isDirectory ? null : { name: entry.name }),
  }));
  return { items, files: dropped.filter((entry) => !entry.isDirectory).map((entry) => ({ name: entry.name })) };
}

test('a dropped folder: its files however deep, in grix\'s order, after it the files dropped beside it in the drop\'s order', async () => {
  const art = folderEntry('art', {
    'b.png': 'b',
    sub: { 'Icon.bmp': 'i', deep: { 'icons.c': 'c' }, locked: 'unreadable' },
    'A.png': 'A',
    'gone.png': 'gone',
    '_last.png': 'l',
  });
  const given = await filesOfDrop(drop(folderEntry('z.txt', 'z'), art, folderEntry('a.png', 'a')));
  const what = (file) => (file === null ? 'none' : file.contents ?? 'loose');
  assert.deepEqual(given.items.map((item) => [item.path, item.inFolder, what(item.file)]), [
    ['z.txt', false, 'loose'],
    ['art/A.png', true, 'A'],
    ['art/b.png', true, 'b'],
    // The browser could not hand it over: taken, to say so.
    ['art/gone.png', true, 'none'],
    ['art/sub/deep/icons.c', true, 'c'],
    ['art/sub/Icon.bmp', true, 'i'],
    ['art/_last.png', true, 'l'],
    ['a.png', false, 'loose'],
  ]);
  assert.deepEqual(given.folders, ['art']);
});

test('a drop of files alone: the files as the browser lists them, each by its name', async () => {
  const given = await filesOfDrop(drop(folderEntry('b.png', 'b'), folderEntry('A.png', 'a')));
  assert.deepEqual(given, { items: [{ file: { name: 'b.png' }, path: 'b.png', inFolder: false }, { file: { name: 'A.png' }, path: 'A.png', inFolder: false }], folders: [] });
});

test('a download is named by the last part of its path', () => {
  assert.equal(baseName('art/out/hero_00.psp'), 'hero_00.psp');
  assert.equal(baseName('hero.psp'), 'hero.psp');
});
