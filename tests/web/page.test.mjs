// The browser test of the web page: Debian's chromium, headless, driven by
// playwright-core against the built site on a loopback server. The page's
// every download is compared byte for byte with what the native grix writes
// when the command the page shows is typed into a terminal, and what the
// page says with what that terminal shows.
//   GRIX_SITE_DIR   the site (default build/web/site)
//   GRIX_NATIVE     the native grix (default build/default/grix), with
//                   grix-view beside it
//   GRIX_CHROMIUM   the browser (default: chromium on PATH)
//   GRIX_BIG_SIDE   the side of the timed picture (default 8192)
//   GRIX_CORPUS_DIR the corpus, read where it lies (default ../shared/corpus
//                   beside the project), whose aseprite/ the animations'
//                   cases convert
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { copyFileSync, cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { unzipSync } from 'fflate';

import { GREYS, animatedGif, indexedPng, paletteBmp, rgbaPng } from './pictures.mjs';
import { startServer } from './static_server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const project = resolve(here, '../..');
const siteDir = resolve(process.env.GRIX_SITE_DIR ?? join(project, 'build/web/site'));
const nativeGrix = resolve(process.env.GRIX_NATIVE ?? join(project, 'build/default/grix'));
const nativeViewProgram = join(dirname(nativeGrix), 'grix-view');
const bigSide = Number(process.env.GRIX_BIG_SIDE ?? 8192);
const asepriteDir = join(resolve(process.env.GRIX_CORPUS_DIR ?? join(project, '../shared/corpus')), 'aseprite');

function findChromium() {
  if (process.env.GRIX_CHROMIUM) return process.env.GRIX_CHROMIUM;
  for (const folder of (process.env.PATH ?? '').split(delimiter)) {
    const candidate = join(folder, 'chromium');
    if (folder && existsSync(candidate)) return candidate;
  }
  throw new Error('no chromium on PATH: install Debian\'s chromium or set GRIX_CHROMIUM');
}

// ---- The native program, in a terminal ----------------------------------------

const work = mkdtempSync(join(tmpdir(), 'grix-web-test-'));
// `grix` in the page's command is the native program under test, whatever
// else is installed.
const nativeBin = join(work, 'bin');
mkdirSync(nativeBin);
symlinkSync(nativeGrix, join(nativeBin, 'grix'));
symlinkSync(nativeViewProgram, join(nativeBin, 'grix-view'));

// The locale of each page language, as the page runs grix under it.
const LOCALES = { en: 'C.UTF-8', ja: 'ja_JP.UTF-8' };

// The command run by a shell on a pseudo-terminal, as a person types it: the
// status, and the lines both streams wrote, in their order.
function inTerminal(command, cwd, locale = LOCALES.en) {
  const env = { ...process.env, PATH: `${nativeBin}${delimiter}${process.env.PATH}`, LC_ALL: locale, SHELL: '/bin/sh' };
  const run = spawnSync('script', ['-qec', command, '/dev/null'], { cwd, env, stdio: ['ignore', 'pipe', 'pipe'] });
  assert.equal(run.error, undefined, `script: ${run.error}`);
  const text = run.stdout.toString('utf8').replace(/\r\n/g, '\n');
  const lines = text.split('\n');
  if (lines.at(-1) === '') lines.pop();
  return { status: run.status, lines };
}

// The words a POSIX shell makes of the command.
function shellWords(command) {
  const run = spawnSync('/bin/sh', ['-c', `printf '%s\\0' ${command}`], { encoding: 'utf8' });
  assert.equal(run.status, 0, `sh cannot read the command: ${command}`);
  return run.stdout.split('\0').slice(0, -1);
}

// The pixels of the 4-bit BMP grix-view writes (index = level, 4 =
// transparent), as the page draws them.
function levelsOfBmp(bmp) {
  const offset = bmp.readUInt32LE(10);
  const width = bmp.readInt32LE(18);
  const height = bmp.readInt32LE(22);
  const stride = Math.ceil((width * 4) / 32) * 4;
  const levels = [];
  for (let y = 0; y < height; ++y) {
    const row = offset + (height - 1 - y) * stride;
    for (let x = 0; x < width; ++x) {
      const byte = bmp[row + (x >> 1)];
      levels.push(x & 1 ? byte & 15 : byte >> 4);
    }
  }
  return { width, height, levels };
}

function rgbaOfLevels(levels) {
  const greys = [255, 170, 85, 0];
  return levels.flatMap((level) => (level < 4 ? [greys[level], greys[level], greys[level], 255] : [0, 0, 0, 0]));
}

// grix-view's reading of a file, through a BMP it writes.
function nativeLevels(name, bytes, width = 0) {
  const folder = join(work, `view-${++caseNumber}`);
  mkdirSync(folder);
  writeFileSync(join(folder, name), bytes);
  const run = spawnSync(nativeViewProgram, [...(width > 0 ? ['-w', String(width)] : []), '-o', 'back.bmp', name], { cwd: folder, stdio: 'ignore' });
  assert.equal(run.status, 0, `grix-view ${name}`);
  return levelsOfBmp(readFileSync(join(folder, 'back.bmp')));
}

// The files the native grix writes for the words and the fixture, in a
// folder of their own: their paths, by name.
function nativeOutputs(words, fixture) {
  const folder = join(work, `outputs-${++caseNumber}`);
  mkdirSync(folder);
  copyFileSync(fixture.path, join(folder, fixture.name));
  const run = spawnSync(nativeGrix, ['-q', ...words, fixture.name], { cwd: folder, stdio: 'ignore' });
  assert.equal(run.status, 0, `grix ${words.join(' ')} ${fixture.name}`);
  rmSync(join(folder, fixture.name));
  return readdirSync(folder).sort().map((name) => join(folder, name));
}

// The grix-view command the page shows, run in the folder of its files:
// the line under its drawing (standard output to a pipe, so that no
// terminal's width cuts it), and its picture through the BMP that -o
// writes, placed before the rest of the command.
function nativeView(command, cwd) {
  const argv = shellWords(command);
  assert.equal(argv[0], 'grix-view', command);
  const drawn = spawnSync(nativeViewProgram, argv.slice(1), { cwd, stdio: ['ignore', 'pipe', 'ignore'] });
  assert.equal(drawn.status, 0, `${command}: grix-view's status`);
  const lines = drawn.stdout.toString('utf8').split('\n');
  const back = join(work, `view-${++caseNumber}.bmp`);
  const written = spawnSync(nativeViewProgram, ['-o', back, ...argv.slice(1)], { cwd, stdio: 'ignore' });
  assert.equal(written.status, 0, `${command} -o: grix-view's status`);
  return { description: lines.at(-2), ...levelsOfBmp(readFileSync(back)) };
}

let caseNumber = 0;
// The page's command for one picture, typed in a folder that holds only
// that picture: the status, the lines, and every file it wrote.
function nativeCase(command, fixture, locale = LOCALES.en) {
  const folder = join(work, `case-${++caseNumber}`);
  mkdirSync(folder);
  copyFileSync(fixture.path, join(folder, fixture.name));
  const run = inTerminal(command, folder, locale);
  const outputs = {};
  for (const name of readdirSync(folder).sort()) {
    if (name !== fixture.name) outputs[name] = readFileSync(join(folder, name));
  }
  rmSync(folder, { recursive: true });
  return { ...run, outputs };
}

// ---- The pictures ---------------------------------------------------------------

const fixtureDir = join(work, 'fixtures');
mkdirSync(fixtureDir);

function fixture(name, bytes) {
  const path = join(fixtureDir, name);
  writeFileSync(path, bytes);
  return { name, path };
}

const TINTS = [
  [0xe0, 0xf8, 0xd0, 255],
  [0x88, 0xc0, 0x70, 255],
  [0x34, 0x68, 0x56, 255],
  [0x08, 0x18, 0x20, 255],
];
const MAGENTA = [255, 0, 255];
const GREEN = [0, 255, 0];

// Every width and size rule of the modes is met by some and broken by
// others; the names need quoting, -- and bytes past ASCII in C names.
const FIXTURES = [
  ...['indexed2.png', 'indexed4.png', 'indexed16.png', 'grey.png', 'rgb.png', 'rgba.png'].map((name) => {
    const path = join(project, 'tests/fixtures/pillow', name);
    return fixture(name, readFileSync(path));
  }),
  fixture('sprite.bmp', readFileSync(join(project, 'examples/sprite.bmp'))),
  fixture('icon.bmp', paletteBmp({ width: 32, height: 32, bits: 8, palette: [...GREYS, MAGENTA, GREEN], index: (x, y) => (x + 2 * y) % 6 })),
  fixture('my icon ü.png', indexedPng({ width: 32, height: 32, bits: 4, palette: [...GREYS, GREEN], index: (x, y) => ((x >> 2) + (y >> 2)) % 5 })),
  fixture('-dash.bmp', paletteBmp({ width: 8, height: 8, bits: 4, palette: GREYS, index: (x, y) => (x ^ y) & 3 })),
  fixture("wide 12's.png", indexedPng({ width: 12, height: 8, bits: 2, palette: GREYS, index: (x, y) => (x + y) & 3 })),
  fixture('tinted.png', rgbaPng({ width: 32, height: 32, colour: (x, y) => ((x * y) % 7 === 0 ? [0, 0, 0, 0] : TINTS[(x + y) & 3]) })),
  fixture('notes.txt', Buffer.from('not a picture\n')),
];

// Sprite sheets, and the pictures whose lines name a pixel.
//   hero.png   64 x 32, cells of 16 x 16: cell 2 wholly transparent (index
//              4), and in cell 5 one pixel of index 5 at x 3, y 4 of it
//   walk.bmp   30 x 20: cells of 8 x 8 in a margin of 1, 2 apart
//   icons.png  64 x 32: two icons
//   stray.bmp  16 x 8: pixels of index 5 at (11, 6) and (3, 7)
//   photo.png  16 x 16 of seven colours, the first of each at (n, 0)
//   reversed.bmp  8 x 8, its palette black to white
//   -          the example sprite under the name of standard input
const PHOTO = [[200, 30, 30], [30, 200, 30], [30, 30, 200], [220, 220, 40], [40, 220, 220], [220, 40, 220], [120, 60, 20]];
const SHEETS = [
  fixture('hero.png', indexedPng({
    width: 64, height: 32, bits: 4, palette: [...GREYS, MAGENTA, GREEN],
    index: (x, y) => {
      if (x >= 32 && x < 48 && y < 16) return 4;
      if (x === 19 && y === 20) return 5;
      return ((x >> 2) + (y >> 2)) & 3;
    },
  })),
  fixture('walk.bmp', paletteBmp({
    width: 30, height: 20, bits: 8, palette: [...GREYS, MAGENTA],
    index: (x, y) => {
      const inCell = (v, cells) => v >= 1 && (v - 1) % 10 < 8 && (v - 1) / 10 < cells;
      return inCell(x, 3) && inCell(y, 2) ? (x + y + ((x - 1) / 10 | 0)) & 3 : 4;
    },
  })),
  fixture('icons.png', indexedPng({ width: 64, height: 32, bits: 2, palette: GREYS, index: (x, y) => ((x >> 3) ^ (y >> 3) ^ (x >> 5)) & 3 })),
  fixture('stray.bmp', paletteBmp({
    width: 16, height: 8, bits: 4, palette: [...GREYS, MAGENTA, GREEN],
    index: (x, y) => ((x === 11 && y === 6) || (x === 3 && y === 7) ? 5 : (x + y) & 3),
  })),
  fixture('photo.png', rgbaPng({ width: 16, height: 16, colour: (x, y) => [...PHOTO[(x + 3 * y) % 7], 255] })),
  fixture('reversed.bmp', paletteBmp({ width: 8, height: 8, bits: 4, palette: [...GREYS].reverse(), index: (x, y) => (x + y) & 3 })),
  // A file whose name is the one for standard input.
  fixture('-', readFileSync(join(project, 'examples/sprite.bmp'))),
];
// Animations: a GIF made here, of two 8 x 8 frames shown 0 hundredths
// (played as 100 ms, as browsers do) and 25, its corner transparent on the
// second; and sprites of the Aseprite corpus, read where they lie.
const ANIMATIONS = [
  fixture('walk.gif', animatedGif({
    width: 8, height: 8, palette: [...GREYS, MAGENTA],
    frames: [
      { delayCs: 0, transparent: 4, index: (x, y) => (x + y) & 3 },
      { delayCs: 25, transparent: 4, index: (x, y) => (x < 2 && y < 2 ? 4 : (x ^ y) & 3) },
    ],
  })),
  ...['point4frames.aseprite', 'point2frames.aseprite', 'tags3.aseprite', 'abcd.aseprite'].map((name) => ({ name, path: join(asepriteDir, name) })),
];
const ALL = [...FIXTURES, ...SHEETS, ...ANIMATIONS];
const named = (name) => ALL.find((item) => item.name === name);

// ---- The page ----------------------------------------------------------------

let server;
// The manual's own way of serving the site (docs/web.md), for the test of a dropped PNG.
let python = null;
let pythonOrigin = null;
let browser;
let context;
const requests = [];
// What the pages wrote to their consoles as errors, and what they threw.
const pageErrors = [];

async function openPage(inContext = context) {
  const page = await inContext.newPage();
  page.on('console', (message) => message.type() === 'error' && pageErrors.push(message.text()));
  page.on('pageerror', (error) => pageErrors.push(String(error)));
  await page.goto(`${server.origin}/`);
  await page.waitForFunction(() => document.documentElement.dataset.coreReadyMs !== undefined);
  return page;
}

async function waitIdle(page) {
  await page.waitForFunction(() => {
    const pictures = [...document.querySelectorAll('.picture')];
    return (
      document.documentElement.dataset.busy === 'false' &&
      pictures.every((picture) => picture.dataset.state === 'done' && picture.dataset.preview !== undefined)
    );
  }, null, { timeout: 120_000 });
}

// Every picture taken off the page (the button is disabled when there is none).
async function clearPictures(page) {
  await page.evaluate(() => document.getElementById('clear').click());
}

// The page's options set to grix's defaults and then to the words, as a
// command line gives them ("-s", "--sheet=16x16", "--skip-empty"), with one
// change of the form: a letter is its radio button or its check box, a
// long option its check box, its field or its list.
async function setWords(page, words) {
  await page.evaluate((given) => {
    const form = document.getElementById('options');
    form.reset();
    for (const word of given) {
      const equals = word.indexOf('=');
      const name = equals > 0 ? word.slice(0, equals) : word;
      const radio = form.querySelector(`input[type=radio][value="${CSS.escape(word)}"]`);
      if (radio) {
        radio.checked = true;
        continue;
      }
      const control = form.elements.namedItem(name);
      if (!control) throw new Error(`the page offers no ${name}`);
      if (control.type === 'checkbox') {
        control.checked = true;
      } else {
        control.value = word.slice(equals + 1);
        if (control.value !== word.slice(equals + 1)) throw new Error(`${name} takes no ${word.slice(equals + 1)}`);
      }
    }
    form.dispatchEvent(new Event('change'));
  }, words);
  await waitIdle(page);
}

// The words of the main table's options: the mode, the order and the form
// unless they are grix's defaults, which the page leaves out.
function wordsOf({ mode, order, form, colour }) {
  return [mode !== 'm' && `-${mode}`, order !== 'n' && `-${order}`, colour && '-c', form !== 'b' && `-${form}`].filter(Boolean);
}

async function shownPictures(page) {
  return page.$$eval('.picture', (items) =>
    items.map((item) => ({
      name: item.querySelector('.name').textContent,
      status: Number(item.dataset.status),
      statusText: item.querySelector('.status').textContent,
      command: item.querySelector('.command-text').textContent,
      lines: [...item.querySelectorAll('.messages .line .words')].map((line) => line.textContent),
      marked: [...item.querySelectorAll('.messages .line[data-mark]')].map((line) => ({
        mark: Number(line.dataset.mark),
        text: line.querySelector('.words').textContent,
      })),
      marks: [...item.querySelectorAll('.original .overlay .mark')].map((mark) => ({
        number: Number(mark.dataset.number),
        x: Number(mark.dataset.x),
        y: Number(mark.dataset.y),
        rgb: mark.dataset.rgb ?? null,
        cell: mark.classList.contains('cell-mark'),
      })),
      coreMs: Number(item.dataset.coreMs),
      pageMs: Number(item.dataset.pageMs),
    })),
  );
}

// The result of each picture as the page drew it, null where it shows none:
// its pixels, and the grid drawn over it.
async function shownCanvases(page) {
  return page.$$eval('.picture', (items) =>
    items.map((item) => {
      const canvas = item.querySelector('.result canvas');
      if (item.dataset.preview !== 'shown') return null;
      const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
      const overlay = item.querySelector('.result .overlay');
      const grid = overlay.hasAttribute('hidden') ? null : overlay.querySelector('.grid path');
      return {
        width: canvas.width,
        height: canvas.height,
        rgba: [...data],
        grid: grid ? { viewBox: overlay.getAttribute('viewBox'), path: grid.getAttribute('d') } : null,
      };
    }),
  );
}

// The download that act (a click, a key) starts. Headless chromium now and
// then drops a click on a download link, no download and no word (seen
// about once in two runs of this suite, mostly with links clicked one after
// the other), so a click that starts nothing within a few seconds is made
// again; a page whose link does nothing fails all the same, after the last.
async function downloadOf(page, act) {
  for (let attempt = 1; ; ++attempt) {
    try {
      const [download] = await Promise.all([page.waitForEvent('download', { timeout: 5000 }), act()]);
      return download;
    } catch (error) {
      if (attempt === 4 || error?.name !== 'TimeoutError') throw error;
      console.log(`# a click started no download within 5 s; clicking again (${attempt + 1} of 4)`);
    }
  }
}

// Every output of the picture at index, downloaded through its link, the
// clicks a little apart, as a person's are.
async function downloads(page, index) {
  const links = page.locator('.picture').nth(index).locator('.downloads a');
  const files = {};
  for (let i = 0; i < (await links.count()); ++i) {
    if (i > 0) await new Promise((resolve) => setTimeout(resolve, 80));
    const download = await downloadOf(page, () => links.nth(i).click());
    files[download.suggestedFilename()] = readFileSync(await download.path());
  }
  return files;
}

// The page's controls that no label, no ARIA name and no text names.
async function unlabelledControls(page) {
  return page.$$eval('input, button, a[href], select, textarea', (controls) =>
    controls
      .filter((control) => {
        const labels = control.labels ? [...control.labels].map((label) => label.textContent.trim()).join('') : '';
        return !labels && !control.getAttribute('aria-label') && !control.getAttribute('aria-labelledby') && !control.textContent.trim();
      })
      .map((control) => control.outerHTML),
  );
}

// The command the page shows is grix, the options given (in the table's
// order, which a command line does not need), and the name.
function expectCommand(shown, words, name) {
  const argv = shellWords(shown.command);
  const tail = name === '-' ? ['./-'] : name.startsWith('-') ? ['--', name] : [name];
  assert.equal(argv[0], 'grix', shown.command);
  assert.deepEqual(argv.slice(-tail.length), tail, `${shown.command}: the name`);
  assert.deepEqual(argv.slice(1, -tail.length).sort(), [...words].sort(), `${shown.command}: the options`);
}

// What the page gives for the picture, against the terminal's run of its
// command: the same status, lines and files.
function expectSame(shown, files, fixture, { locale = LOCALES.en, banner = banners.en } = {}) {
  const where = `${shown.command}`;
  const native = nativeCase(shown.command, fixture, locale);
  assert.equal(shown.status, native.status, `${where}: the status`);
  assert.deepEqual(shown.lines, native.lines.filter((line) => line !== banner), `${where}: what grix said`);
  assert.deepEqual(Object.keys(files).sort(), Object.keys(native.outputs), `${where}: the files written`);
  for (const [name, bytes] of Object.entries(files)) {
    assert.ok(bytes.equals(native.outputs[name]), `${where}: ${name} differs from the native grix's`);
  }
  return native;
}

// Each picture converted with the words, compared with the native grix.
async function compareAll(page, words, fixtures) {
  await clearPictures(page);
  await setWords(page, words);
  await page.setInputFiles('#files', fixtures.map((item) => item.path));
  await waitIdle(page);
  const shown = await shownPictures(page);
  assert.deepEqual(shown.map((item) => item.name), fixtures.map((item) => item.name));
  const all = [];
  for (let i = 0; i < fixtures.length; ++i) {
    expectCommand(shown[i], words, fixtures[i].name);
    const files = await downloads(page, i);
    all.push({ shown: shown[i], files, native: expectSame(shown[i], files, fixtures[i]) });
  }
  return all;
}

// The spellings of grix --help's option lines ("-1", "--sheet"), and the
// lines themselves.
function helpOptions(lines) {
  const options = lines.filter((line) => /^\s+-/.test(line)).map((line) => line.trim());
  return { lines: options, spellings: options.map((line) => line.split(' : ')[0].split('=')[0]) };
}

// What the page leaves out of grix's options, and nothing more.
const LEFT_OUT = ['-k', '-q', '--output-dir', '--settings', '--', '--help', '--version'];

const banners = {};
const usages = {};
let offered = [];

before(async () => {
  assert.ok(existsSync(join(siteDir, 'index.html')), `no site in ${siteDir}: cmake --preset web && cmake --build --preset web`);
  assert.ok(existsSync(nativeGrix), `no native grix at ${nativeGrix}: set GRIX_NATIVE`);
  for (const [language, locale] of Object.entries(LOCALES)) {
    banners[language] = inTerminal('grix --version', work, locale).lines[0];
    usages[language] = inTerminal('grix --help', work, locale).lines;
  }
  server = await startServer(siteDir);
  browser = await chromium.launch({
    executablePath: findChromium(),
    // The machine's closed network refuses the browser's own connections.
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
  context = await browser.newContext({ acceptDownloads: true, locale: 'en-GB' });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.origin });
  context.on('request', (request) => requests.push(request.url()));
  // The options the page offers, which the cases of the options that land
  // later look for.
  const page = await openPage();
  offered = await page.$$eval('#options label[data-spelling]', (items) => items.map((item) => item.dataset.spelling));
  await page.close();
});

after(async () => {
  await browser?.close();
  await server?.close();
  python?.kill();
  rmSync(work, { recursive: true, force: true });
});

// The options of headers, colour maps and dithering land on other branches:
// their cases run once grix's table has them.
const OPTION_CASES = [
  { words: ['--sheet=16x16'], fixtures: ['hero.png', 'tinted.png'] },
  { words: ['-2', '--sheet=16x16'], fixtures: ['hero.png'] },
  { words: ['-s', '--sheet=16x16', '--skip-empty'], fixtures: ['hero.png'] },
  { words: ['-2', '-h', '--sheet=16x16', '--skip-empty'], fixtures: ['hero.png'] },
  { words: ['-1', '-r', '-d', '--sheet=8x8', '--sheet-margin=1', '--sheet-spacing=2'], fixtures: ['walk.bmp'] },
  { words: ['-s', '--sheet=8x8', '--sheet-margin=1', '--sheet-spacing=2', '--skip-empty'], fixtures: ['walk.bmp'] },
  { words: ['-i', '--sheet=32x32'], fixtures: ['icons.png'] },
  { words: ['-i', '-h', '--sheet=32x32'], fixtures: ['icons.png'] },
  { words: ['-c', '-s', '--sheet=16x16', '--skip-empty'], fixtures: ['tinted.png'] },
  // Refused: cells the mode cannot take, a picture that is no whole grid,
  // a sheet's option without a sheet, a value that is no number.
  { words: ['--sheet=10x10'], fixtures: ['hero.png'] },
  { words: ['--sheet=12x16'], fixtures: ['hero.png'] },
  { words: ['--sheet-margin=2'], fixtures: ['hero.png'] },
  { words: ['--max-pixels=100'], fixtures: ['hero.png', 'walk.bmp'] },
  { words: ['-2', '--max-pixels=0'], fixtures: ['hero.png'] },
  { words: ['--max-pixels=ten'], fixtures: ['hero.png'] },
  { words: ['-s', '-h'], fixtures: ['-'] },
  { words: ['-d', '--header'], fixtures: ['hero.png', 'sprite.bmp', 'my icon ü.png'], needs: ['--header'] },
  { words: ['-h', '--header', '--sheet=16x16', '--skip-empty'], fixtures: ['hero.png'], needs: ['--header'] },
  { words: ['-d', '--header', '--name=hero_art'], fixtures: ['hero.png'], needs: ['--header', '--name'] },
  { words: ['-s', '--name=1up'], fixtures: ['sprite.bmp'], needs: ['--name'] },
  { words: ['--colours=#E0F8D0,#88C070,#346856,#081820'], fixtures: ['tinted.png', 'rgb.png'], needs: ['--colours'] },
  { words: ['--colours=#E0F8D0,#88C070'], fixtures: ['tinted.png'], needs: ['--colours'] },
  ...['nearest', 'ordered', 'ordered8', 'floyd-steinberg', 'atkinson'].map((method) => ({
    words: ['-2', `--dither=${method}`], fixtures: ['rgb.png', 'rgba.png', 'grey.png'], needs: ['--dither'],
  })),
  { words: ['-s', '--dither=atkinson', '--colours=#E0F8D0,#88C070,#346856,#081820', '--alpha-threshold=1'], fixtures: ['tinted.png'], needs: ['--dither', '--colours', '--alpha-threshold'] },
  { words: ['-c', '--alpha-threshold=200'], fixtures: ['rgba.png', 'tinted.png'], needs: ['--alpha-threshold'] },
  { words: ['-c', '--alpha-threshold=256'], fixtures: ['rgba.png'], needs: ['--alpha-threshold'] },
];

// Files the native grix writes, dropped on the page to be seen: grix's
// words and the fixture they are made of, and the fields of grix-view's
// options typed in beside them. Several files named as a sheet's frames
// are shown as one sheet; a sprite needs its width.
const VIEW_CASES = [
  { words: ['-1'], fixture: 'indexed2.png' },
  { words: ['-2'], fixture: 'indexed4.png' },
  { words: ['-m'], fixture: 'hero.png' },
  { words: ['-i'], fixture: 'icon.bmp' },
  { words: ['-s'], fixture: 'sprite.bmp', fields: { '-w': '16' } },
  { words: ['-m', '-c', '-d'], fixture: 'tinted.png' },
  { words: ['-s', '-h'], fixture: 'sprite.bmp', fields: { '-w': '16' } },
  // A sheet's C file, laid out as it says; and as the fields say.
  { words: ['-2', '-d', '--sheet=16x16'], fixture: 'hero.png' },
  { words: ['-i', '-h', '--sheet=32x32'], fixture: 'icons.png', fields: { '--columns': '1', '--spacing': '3' } },
  // Numbered frames, one left out: its cell stays empty.
  { words: ['-2', '--sheet=16x16', '--skip-empty'], fixture: 'hero.png' },
  { words: ['-s', '--sheet=8x8', '--sheet-margin=1', '--sheet-spacing=2'], fixture: 'walk.bmp', fields: { '-w': '8', '--columns': '3', '--spacing': '2', '--margin': '1' } },
];

// The x of each vertical line and the y of each horizontal line of a grid's path.
function gridLines(path) {
  const across = new Set();
  const down = new Set();
  for (const [, x, y, along] of path.matchAll(/M(\d+) (\d+)([VH])/g)) {
    if (along === 'V') across.add(Number(x));
    else down.add(Number(y));
  }
  return { across: [...across].sort((a, b) => a - b), down: [...down].sort((a, b) => a - b) };
}

// The edges of the cells of a grid as grix-view's line tells it
// ("; 7 frames of 16 × 16 in 8 cells, 4 to a row"), spaced and in a margin
// as the fields say.
function expectedGridLines(description, fields) {
  const [, width, height, cells, columns] = /of (\d+) × (\d+) in (\d+) cells?, (\d+) to a row/.exec(description).map(Number);
  const spacing = Number(fields['--spacing'] ?? 0);
  const margin = Number(fields['--margin'] ?? 0);
  const edges = (count, size) => Array.from({ length: count }, (_, i) => [margin + i * (size + spacing), margin + i * (size + spacing) + size]).flat();
  const unique = (values) => [...new Set(values)].sort((a, b) => a - b);
  return { across: unique(edges(columns, width)), down: unique(edges(Math.ceil(cells / columns), height)) };
}

// grix-view's options typed into the fields beside the picture at index,
// each taken with Enter.
async function setViewFields(page, index, fields) {
  for (const [key, value] of Object.entries(fields)) {
    const field = page.locator('.picture').nth(index).locator(`.view-options input[name="${key}"]`);
    await field.fill(value);
    await field.press('Enter');
  }
  await waitIdle(page);
}

// Files of grix's that grix-view refuses: the status and every line on the
// page are those of the grix-view command it shows, typed into a terminal.
const REFUSED_VIEWS = [
  { name: 'cut.pgd', bytes: () => readFileSync(nativeOutputs(['-2'], named('indexed4.png'))[0]).subarray(0, 20) },
  { name: 'long.pid', bytes: () => Buffer.concat([readFileSync(nativeOutputs(['-i'], named('icon.bmp'))[0]), Buffer.from([0])]) },
  { name: 'sprite.psp', bytes: () => readFileSync(nativeOutputs(['-s'], named('sprite.bmp'))[0]) },
  { name: 'broken.c', bytes: () => Buffer.from('const unsigned char broken[] = { 1, 2,\n') },
];

// Bounds for a stuck browser; the whole runs in a minute or two here.
describe('the web page', { timeout: 20 * 60_000 }, () => {
  test('is ready soon after its load, and offers every option of grix but those it cannot use, worded as grix --help words them', async (t) => {
    const page = await openPage();
    const ready = Number(await page.evaluate(() => document.documentElement.dataset.coreReadyMs));
    t.diagnostic(`ready: the core loaded ${ready} ms after the page's load began (goal: within 1000 ms)`);
    const labels = await page.$$eval('#options label[data-spelling]', (items) =>
      items.map((item) => ({
        spelling: item.dataset.spelling,
        line: `${item.querySelector('code').textContent} : ${item.querySelector('.option-text').textContent}`,
      })),
    );
    const help = helpOptions(usages.en);
    // The choices stand in groups of their own before the rest.
    assert.deepEqual(labels.map((label) => label.spelling).sort(), help.spellings.filter((spelling) => !LEFT_OUT.includes(spelling)).sort());
    for (const label of labels) assert.ok(help.lines.includes(label.line), `"${label.line}" is no line of grix --help`);
    // The others are named, each with its reason.
    const leftOut = await page.$$eval('.left-out li', (items) => items.map((item) => [item.dataset.spelling, item.textContent]));
    assert.deepEqual(leftOut.map(([spelling]) => spelling).sort(), help.spellings.filter((spelling) => LEFT_OUT.includes(spelling)).sort());
    for (const [spelling, words] of leftOut) assert.match(words, /: \S/, `${spelling} has no reason`);
    await page.close();
  });

  test('gives the command line\'s bytes, status and lines in every mode, order and form, with and without -c', async (t) => {
    const page = await openPage();
    await page.setInputFiles('#files', FIXTURES.map((item) => item.path));
    await waitIdle(page);
    let compared = 0;
    for (const mode of ['1', '2', 'm', 'i', 's']) {
      for (const order of ['n', 'r']) {
        for (const form of ['b', 'd', 'h']) {
          for (const colour of [false, true]) {
            const words = wordsOf({ mode, order, form, colour });
            await setWords(page, words);
            const shown = await shownPictures(page);
            assert.deepEqual(shown.map((item) => item.name), FIXTURES.map((item) => item.name));
            const refused = shown.filter((item) => item.status !== 0).length;
            assert.equal(
              await page.textContent('#progress'),
              `${FIXTURES.length} pictures: ${FIXTURES.length - refused} converted${refused > 0 ? `, ${refused} refused.` : '.'}`,
            );
            for (let i = 0; i < FIXTURES.length; ++i) {
              expectCommand(shown[i], words, FIXTURES[i].name);
              expectSame(shown[i], await downloads(page, i), FIXTURES[i]);
              compared += 1;
            }
          }
        }
      }
    }
    t.diagnostic(`${compared} conversions compared with the native grix`);
  });

  describe('gives the command line\'s bytes, status and lines with each of its other options', () => {
    let page;
    before(async () => {
      page = await openPage();
    });
    after(async () => {
      await page.close();
    });
    for (const { words, fixtures, needs = [] } of OPTION_CASES) {
      test(`${words.join(' ')}: ${fixtures.join(', ')}`, async (t) => {
        const missing = needs.filter((spelling) => !offered.includes(spelling));
        if (missing.length > 0) {
          t.skip(`${missing.join(', ')}: not in this grix's option table yet`);
          return;
        }
        await compareAll(page, words, fixtures.map(named));
      });
    }
  });

  describe('shows the files grix writes as grix-view shows them', () => {
    let page;
    before(async () => {
      page = await openPage();
    });
    after(async () => {
      await page.close();
    });
    for (const { words, fixture, fields = {} } of VIEW_CASES) {
      test(`grix ${words.join(' ')} ${fixture}${Object.keys(fields).length > 0 ? `, then ${Object.entries(fields).map(([k, v]) => `${k} ${v}`).join(' ')}` : ''}`, async () => {
        await clearPictures(page);
        const paths = nativeOutputs(words, named(fixture));
        await page.setInputFiles('#files', paths);
        await waitIdle(page);
        assert.equal(await page.locator('.picture').count(), 1, 'the frames are one sheet');
        await setViewFields(page, 0, fields);
        const [shown] = await shownPictures(page);
        const [canvas] = await shownCanvases(page);
        const names = paths.map((path) => path.slice(dirname(path).length + 1));
        const argv = shellWords(shown.command);
        assert.deepEqual(argv.slice(-names.length), names, shown.command);
        assert.equal(shown.status, 0, `${shown.command}: ${shown.statusText} ${shown.lines.join('\n')}`);
        const native = nativeView(shown.command, dirname(paths[0]));
        assert.deepEqual(shown.lines, [native.description], `${shown.command}: grix-view's line`);
        assert.deepEqual([canvas.width, canvas.height], [native.width, native.height], `${shown.command}: the size`);
        assert.deepEqual(canvas.rgba, rgbaOfLevels(native.levels), `${shown.command}: the pixels`);
        // A sheet shows its grid: the edges of its cells as grix-view laid them out.
        if (native.description.includes(' frame')) {
          assert.ok(canvas.grid, `${shown.command}: no grid`);
          assert.equal(canvas.grid.viewBox, `0 0 ${native.width} ${native.height}`);
          assert.deepEqual(gridLines(canvas.grid.path), expectedGridLines(native.description, fields), shown.command);
        } else {
          assert.equal(canvas.grid, null, `${shown.command}: a grid on no sheet`);
        }
        assert.equal(await page.locator('.picture .downloads a').count(), 0, 'nothing to download');
      });
    }

    test('a file grix-view refuses: its status and its lines', async () => {
      await clearPictures(page);
      const folder = join(work, `refused-views-${++caseNumber}`);
      mkdirSync(folder);
      const paths = REFUSED_VIEWS.map(({ name, bytes }) => {
        writeFileSync(join(folder, name), bytes());
        return join(folder, name);
      });
      await page.setInputFiles('#files', paths);
      await waitIdle(page);
      const shown = await shownPictures(page);
      assert.deepEqual(shown.map((item) => item.name), REFUSED_VIEWS.map((item) => item.name));
      for (const item of shown) {
        assert.equal(item.command, `grix-view ${item.name}`);
        const native = inTerminal(item.command, folder);
        assert.notEqual(native.status, 0, item.command);
        assert.equal(item.status, native.status, `${item.command}: the status`);
        assert.match(item.statusText, new RegExp(`status ${native.status}`));
        assert.deepEqual(item.lines, native.lines, `${item.command}: what grix-view said`);
      }
      assert.equal((await shownCanvases(page)).filter(Boolean).length, 0, 'a picture of a refused file');
      // The sprite's width, given in its field, shows it.
      const sprite = REFUSED_VIEWS.findIndex((item) => item.name === 'sprite.psp');
      assert.match(shown[sprite].statusText, /-w/);
      await setViewFields(page, sprite, { '-w': '16' });
      const [again] = (await shownPictures(page)).slice(sprite, sprite + 1);
      assert.equal(again.status, 0);
      assert.equal(again.command, 'grix-view -w 16 sprite.psp');
      assert.deepEqual(again.lines, [nativeView(again.command, folder).description]);
      assert.deepEqual(await unlabelledControls(page), []);
    });
  });

  test('takes a folder, chosen or dropped, and its subfolders whole: pictures converted, grix\'s files shown, any other file noted', async () => {
    // art/hero.png, art/out/ (hero.png's frames, sprite.pgd),
    // art/sub/icon.bmp, art/sub/readme.txt, art/sub/deep/icons.c
    const top = join(work, `folder-${++caseNumber}`);
    const put = (relative, from) => {
      mkdirSync(dirname(join(top, relative)), { recursive: true });
      copyFileSync(from, join(top, relative));
    };
    put('art/hero.png', named('hero.png').path);
    put('art/sub/icon.bmp', named('icon.bmp').path);
    writeFileSync(join(top, 'art/sub/readme.txt'), 'drawn by hand\n');
    // The frames and their list, which goes with them and is no frame.
    const sheetFiles = nativeOutputs(['-2', '--sheet=16x16'], named('hero.png'));
    for (const file of sheetFiles) put(`art/out/${file.slice(dirname(file).length + 1)}`, file);
    const frames = sheetFiles.filter((file) => !file.endsWith('.frames'));
    put('art/out/sprite.pgd', nativeOutputs(['-2'], named('sprite.bmp'))[0]);
    put('art/sub/deep/icons.c', nativeOutputs(['-i', '-d', '--sheet=32x32'], named('icons.png'))[0]);

    const page = await openPage();
    await page.setInputFiles('#folder', join(top, 'art'));
    await waitIdle(page);
    const shown = await shownPictures(page);
    const canvases = await shownCanvases(page);
    assert.deepEqual(shown.map((item) => item.name), [
      'art/hero.png', `art/out/hero_00.pgd … hero_0${frames.length - 1}.pgd (${frames.length} frames)`,
      'art/out/sprite.pgd', 'art/sub/deep/icons.c', 'art/sub/icon.bmp',
    ]);
    assert.equal(await page.textContent('#passed-over'),
      `From art: ${sheetFiles.length + 4} files taken; 1 file of other kinds passed over (neither BMP, PNG nor a file grix-view shows, such as a C header).`);
    assert.equal(await page.textContent('#progress'), '5 pictures: 2 converted, 3 shown as grix-view shows them.');
    for (const [i, item] of shown.entries()) {
      assert.equal(item.status, 0, `${item.command}: ${item.lines.join('\n')}`);
      if (item.command.startsWith('grix-view ')) {
        const native = nativeView(item.command, top);
        assert.deepEqual(item.lines, [native.description], item.command);
        assert.deepEqual(canvases[i].rgba, rgbaOfLevels(native.levels), `${item.command}: the pixels`);
        continue;
      }
      // A picture in a folder: the command names its path, and grix writes
      // beside it what the page gives for download under its name.
      const copy = join(work, `folder-${++caseNumber}`);
      cpSync(top, copy, { recursive: true });
      const native = inTerminal(item.command, copy);
      assert.equal(item.status, native.status);
      assert.deepEqual(item.lines, native.lines.filter((line) => line !== banners.en), item.command);
      const picture = item.name;
      const written = readdirSync(join(copy, dirname(picture))).filter((name) => !existsSync(join(top, dirname(picture), name)));
      const files = await downloads(page, i);
      assert.deepEqual(Object.keys(files).sort(), written.sort(), item.command);
      for (const name of written) assert.ok(files[name].equals(readFileSync(join(copy, dirname(picture), name))), `${item.command}: ${name}`);
    }
    assert.deepEqual(shown.filter((item) => item.command.startsWith('grix ')).map((item) => item.command), ['grix art/hero.png', 'grix art/sub/icon.bmp']);
    // The sheet's frames, each on its own in the sheet's place.
    await page.locator('.picture').nth(1).locator('button.split').press('Enter');
    await waitIdle(page);
    const split = await shownPictures(page);
    assert.deepEqual(split.map((item) => item.command), [
      'grix art/hero.png', ...frames.map((frame) => `grix-view art/out/${frame.slice(dirname(frame).length + 1)}`),
      'grix-view art/out/sprite.pgd', 'grix-view art/sub/deep/icons.c', 'grix art/sub/icon.bmp',
    ]);
    assert.ok(split.every((item) => item.status === 0), split.map((item) => item.statusText).join('\n'));

    // A folder dropped, as the browser hands it over (webkitGetAsEntry: a
    // reader that gives its entries a few at a time), beside a file dropped
    // on its own, which is taken whatever its kind.
    await clearPictures(page);
    const files = {
      'art/hero.png': readFileSync(join(top, 'art/hero.png')),
      'art/out/sprite.pgd': readFileSync(join(top, 'art/out/sprite.pgd')),
      'art/sub/readme.txt': readFileSync(join(top, 'art/sub/readme.txt')),
      'art/sub/deep/icons.c': readFileSync(join(top, 'art/sub/deep/icons.c')),
    };
    await page.evaluate(({ tree, loose }) => {
      const entryOf = (path, node) => {
        const name = path.slice(path.lastIndexOf('/') + 1);
        if (Array.isArray(node)) {
          return { isFile: true, isDirectory: false, name, fullPath: `/${path}`, file: (done) => done(new File([new Uint8Array(node)], name)) };
        }
        const children = Object.entries(node).map(([child, under]) => entryOf(`${path}/${child}`, under));
        return {
          isFile: false, isDirectory: true, name, fullPath: `/${path}`,
          createReader: () => ({ readEntries: (done) => setTimeout(() => done(children.splice(0, 2)), 0) }),
        };
      };
      const single = new File([new Uint8Array(loose)], 'notes.txt');
      const items = [
        { kind: 'file', webkitGetAsEntry: () => entryOf('art', tree.art), getAsFile: () => null },
        { kind: 'file', webkitGetAsEntry: () => entryOf('notes.txt', loose), getAsFile: () => single },
      ];
      const drop = new Event('drop', { bubbles: true, cancelable: true });
      Object.defineProperty(drop, 'dataTransfer', { value: { items, files: { length: 2 } } });
      document.getElementById('drop-zone').dispatchEvent(drop);
    }, {
      tree: { art: { 'hero.png': [...files['art/hero.png']], out: { 'sprite.pgd': [...files['art/out/sprite.pgd']] }, sub: { 'readme.txt': [...files['art/sub/readme.txt']], deep: { 'icons.c': [...files['art/sub/deep/icons.c']] } } } },
      loose: [...readFileSync(named('notes.txt').path)],
    });
    await waitIdle(page);
    const dropped = await shownPictures(page);
    assert.deepEqual(dropped.map((item) => [item.command, item.status]), [
      ['grix art/hero.png', 0], ['grix-view art/out/sprite.pgd', 0], ['grix-view art/sub/deep/icons.c', 0], ['grix notes.txt', 12],
    ]);
    assert.equal(await page.textContent('#passed-over'),
      'From art: 4 files taken; 1 file of other kinds passed over (neither BMP, PNG nor a file grix-view shows, such as a C header).');
    await page.close();
  });

  test('a folder with a file of settings gives grix --settings\'s bytes; the settings the page saves give the page\'s', async (t) => {
    if (!helpOptions(usages.en).spellings.includes('--settings')) {
      t.skip('--settings: not in this grix\'s option table yet');
      return;
    }
    // art/assets.grix, art/hero.png (a sheet by a line), art/sprite.bmp,
    // art/sub/icon.bmp, and a picture whose name the top one shares below.
    const top = join(work, `settings-${++caseNumber}`);
    const put = (relative, from) => {
      mkdirSync(dirname(join(top, relative)), { recursive: true });
      copyFileSync(from, join(top, relative));
    };
    put('art/hero.png', named('hero.png').path);
    put('art/sprite.bmp', named('sprite.bmp').path);
    put('art/sub/icon.bmp', named('icon.bmp').path);
    put('art/sub/sprite.bmp', named('sprite.bmp').path);
    writeFileSync(join(top, 'art/assets.grix'), [
      '# the pictures of the test',
      '*.png            -2',
      'hero*.png        --sheet=16x16 --skip-empty   # a sheet',
      '*.bmp            -s -h',
      'sub/icon.bmp     -i',
      '',
    ].join('\n'));
    const pictures = ['art/hero.png', 'art/sprite.bmp', 'art/sub/icon.bmp', 'art/sub/sprite.bmp'];
    // grix over the folder: a pattern a folder and kind, as a make rule or
    // a shell loop gives them.
    const overFolder = (options) =>
      ["'art/*.png'", "'art/*.bmp'", "'art/sub/*.bmp'"].map((pattern) => ['grix', '--settings=art/assets.grix', ...options, pattern].join(' ')).join(' && ');

    // Each picture's downloads against the files grix writes beside it in
    // a copy of the folder for the command.
    const compareWith = async (page, command, options = []) => {
      const copy = join(work, `settings-${++caseNumber}`);
      cpSync(top, copy, { recursive: true });
      const native = inTerminal(command, copy);
      assert.equal(native.status, 0, `${command}: ${native.lines.join('\n')}`);
      const shown = await shownPictures(page);
      assert.deepEqual(shown.map((item) => item.name), pictures);
      for (const [i, item] of shown.entries()) {
        assert.equal(item.command, ['grix --settings=art/assets.grix', ...options, pictures[i]].join(' '));
        assert.equal(item.status, 0, `${item.command}: ${item.lines.join('\n')}`);
        const folder = dirname(pictures[i]);
        const stem = pictures[i].slice(folder.length + 1).replace(/\.[a-z]+$/, '');
        const written = readdirSync(join(copy, folder)).filter((name) => !existsSync(join(top, folder, name)) && /^[._]/.test(name.slice(stem.length)) && name.startsWith(stem));
        const files = await downloads(page, i);
        assert.deepEqual(Object.keys(files).sort(), written.sort(), `${item.command} against ${command}`);
        for (const name of written) assert.ok(files[name].equals(readFileSync(join(copy, folder, name))), `${item.command}: ${name} against ${command}`);
      }
    };

    const page = await openPage();
    await page.setInputFiles('#folder', join(top, 'art'));
    await waitIdle(page);
    assert.match(await page.textContent('#settings-state'), /Settings: art\/assets\.grix\./);
    // The controls leave every choice to the lines, and come back to them.
    assert.equal(await page.textContent('#reset-options'), 'Back to the settings\' lines (every option not given)');
    assert.deepEqual(await page.$$eval('#options input[type=radio]:checked', (inputs) => inputs.map((input) => input.value)), ['', '', '']);
    await compareWith(page, overFolder([]));
    // The sheet a line makes is the grid the page draws.
    assert.match(await page.locator('.picture .original figcaption').first().textContent(), /cells of 16 × 16/);

    // What the page sets wins over the lines, grix's default too.
    await setWords(page, ['-m', '--no-skip-empty']);
    const options = ['-m', '--no-skip-empty'];
    await compareWith(page, overFolder(options), options);

    // The settings the page saves, in the folder, with no option given.
    await page.waitForSelector('#save-settings[href]');
    const download = await downloadOf(page, () => page.click('#save-settings'));
    assert.equal(download.suggestedFilename(), 'assets.grix');
    const saved = readFileSync(await download.path(), 'utf8');
    // A line a picture: what the lines gave it, then the page's options;
    // the top sprite.bmp is tied to its folder, since a pattern without "/"
    // would match sub/sprite.bmp too.
    assert.deepEqual(saved.split('\n').filter((line) => line !== '' && !line.startsWith('#')), [
      'hero.png -2 --sheet=16x16 --skip-empty',
      '/sprite.bmp -s -h',
      'sub/icon.bmp -s -h -i',
      'sub/sprite.bmp -s -h',
    ].map((line) => `${line} ${options.join(' ')}`), saved);
    const again = join(work, `settings-${++caseNumber}`);
    cpSync(top, again, { recursive: true });
    writeFileSync(join(again, 'art/assets.grix'), saved);
    const run = inTerminal(overFolder([]), again);
    assert.equal(run.status, 0, run.lines.join('\n'));
    const shown = await shownPictures(page);
    for (const [i] of shown.entries()) {
      const folder = dirname(pictures[i]);
      for (const [name, bytes] of Object.entries(await downloads(page, i))) {
        assert.ok(bytes.equals(readFileSync(join(again, folder, name))), `the saved settings: ${folder}/${name}`);
      }
    }

    // Without the settings, the page's own options alone.
    await page.click('#stop-settings');
    await waitIdle(page);
    assert.equal((await shownPictures(page))[0].command, 'grix art/hero.png');
    await page.close();
  });

  test('shows a refusal with its status and grix\'s own line', async () => {
    const page = await openPage();
    const wide = named("wide 12's.png");
    await setWords(page, ['-s']);
    await page.setInputFiles('#files', [wide.path]);
    await waitIdle(page);
    const [shown] = await shownPictures(page);
    assert.equal(shown.status, 8);
    assert.match(shown.statusText, /status 8/);
    assert.ok(shown.lines.some((line) => line.includes('width 12 is not a multiple of 8')), shown.lines.join('\n'));
    assert.deepEqual(await downloads(page, 0), {});
    expectSame(shown, {}, wide);

    // A picture that is no whole grid: the grid grix would cut, and what is
    // left over, shaded.
    await clearPictures(page);
    await setWords(page, ['--sheet=12x16']);
    await page.setInputFiles('#files', [named('hero.png').path]);
    await waitIdle(page);
    const [sheet] = await shownPictures(page);
    assert.notEqual(sheet.status, 0);
    expectSame(sheet, {}, named('hero.png'));
    assert.match(await page.textContent('.original figcaption'), /cut into 5 × 2 cells of 12 × 16, 4 pixels left over across, 0 down/);
    assert.equal(await page.locator('.original .overlay .left-over rect').count(), 1);
    await page.close();
  });

  test('marks on the original each pixel that a line names, and its cell on a sheet', async () => {
    const page = await openPage();
    const stray = named('stray.bmp');
    const hero = named('hero.png');
    const photo = named('photo.png');
    await setWords(page, ['-2']);
    await page.setInputFiles('#files', [stray.path, hero.path]);
    await waitIdle(page);
    let [strayShown, heroShown] = await shownPictures(page);
    // The first pixel of index 4 or more, in reading order.
    assert.deepEqual(strayShown.marks, [{ number: 1, x: 11, y: 6, rgb: null, cell: false }]);
    assert.equal(strayShown.marked.length, 1);
    assert.match(strayShown.marked[0].text, /x 11, y 6/);
    // hero.png's first: the wholly transparent cell's corner.
    assert.deepEqual(heroShown.marks, [{ number: 1, x: 32, y: 0, rgb: null, cell: false }]);

    // On the screen: the ring's middle is the middle of the pixel.
    const ring = await page.locator('.picture').nth(0).locator('.original .overlay .mark circle').boundingBox();
    const image = await page.locator('.picture').nth(0).locator('.original img').boundingBox();
    const zoom = image.width / 16;
    assert.ok(Math.abs(ring.x + ring.width / 2 - (image.x + 11.5 * zoom)) < 1.5, `the ring is not over x 11: ${JSON.stringify({ ring, image })}`);
    assert.ok(Math.abs(ring.y + ring.height / 2 - (image.y + 6.5 * zoom)) < 1.5, `the ring is not over y 6: ${JSON.stringify({ ring, image })}`);

    // A cell's pixel: cell 5 starts at x 16, y 16; the line counts from there.
    await setWords(page, ['-2', '--sheet=16x16']);
    [strayShown, heroShown] = await shownPictures(page);
    assert.deepEqual(heroShown.marks, [
      { number: 1, x: 32, y: 0, rgb: null, cell: false },
      { number: 2, x: 19, y: 20, rgb: null, cell: false },
    ]);
    assert.match(heroShown.marked[0].text, /cell 2 \(x 32, y 0\).*x 0, y 0/);
    assert.match(heroShown.marked[1].text, /cell 5 \(x 16, y 16\).*x 3, y 4/);
    expectSame(heroShown, await downloads(page, 1), hero);

    // Colours that -c refuses, each at its first pixel.
    await clearPictures(page);
    await setWords(page, ['-c']);
    await page.setInputFiles('#files', [photo.path]);
    await waitIdle(page);
    const [photoShown] = await shownPictures(page);
    assert.equal(photoShown.status, 10);
    expectSame(photoShown, {}, photo);
    assert.equal(photoShown.marked.length, 1);
    assert.ok(photoShown.marks.length >= 2, JSON.stringify(photoShown.marks));
    for (const mark of photoShown.marks) {
      const colour = PHOTO[mark.x % 7];
      assert.equal(mark.y, 0);
      assert.equal(mark.rgb, `#${colour.map((c) => c.toString(16).padStart(2, '0')).join('')}`);
      assert.ok(photoShown.marked[0].text.toUpperCase().includes(mark.rgb.toUpperCase()), `${mark.rgb} is not in the line`);
    }
    await page.close();
  });

  test('packs every output into one zip, a sheet\'s frames and C headers named as the command line names them', async () => {
    const page = await openPage();
    const cases = [
      { words: ['-s', '--sheet=16x16', '--skip-empty'], fixtures: [named('hero.png'), named('walk.bmp')] },
      { words: offered.includes('--header') ? ['-h', '--header'] : ['-h'], fixtures: [named('hero.png'), named('sprite.bmp')] },
    ];
    for (const { words, fixtures } of cases) {
      const converted = await compareAll(page, words, fixtures);
      const native = Object.assign({}, ...converted.map((item) => item.native.outputs));
      if (words.includes('--sheet=16x16')) {
        // hero.png's cell 2 is empty: its number is left out, the others keep theirs.
        assert.deepEqual(Object.keys(converted[0].files), ['hero.psp.frames', 'hero_00.psp', 'hero_01.psp', 'hero_03.psp', 'hero_04.psp', 'hero_05.psp', 'hero_06.psp', 'hero_07.psp']);
      }
      if (words.includes('--header')) assert.ok('hero.h' in native, Object.keys(native).join(', '));
      // The zip is made once the last picture is done; the button is then a link.
      await page.waitForSelector('#download-all[href]');
      const download = await downloadOf(page, () => page.click('#download-all'));
      assert.equal(download.suggestedFilename(), 'grix-outputs.zip');
      const zipped = unzipSync(new Uint8Array(readFileSync(await download.path())));
      assert.deepEqual(Object.keys(zipped).sort(), Object.keys(native).sort());
      for (const [name, bytes] of Object.entries(zipped)) assert.ok(Buffer.from(bytes).equals(native[name]), `${name} in the zip`);
    }
    await page.close();
  });

  test('can be used with the keyboard alone, and labels every control', async () => {
    const page = await openPage();
    assert.deepEqual(await unlabelledControls(page), []);

    const tabTo = async (test, what, key = 'Tab') => {
      for (let i = 0; i < 60; ++i) {
        await page.keyboard.press(key);
        if (await page.evaluate(test)) return;
      }
      assert.fail(`Tab never reaches ${what}`);
    };
    const sprite = named('sprite.bmp');
    await tabTo(() => document.activeElement.id === 'files', 'the file input');
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.keyboard.press('Space')]);
    await chooser.setFiles([sprite.path]);
    await waitIdle(page);
    // From the file input into the modes' group, then two places on: -m to -s.
    await tabTo(() => document.activeElement.name === '-1', 'the modes');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await waitIdle(page);
    // A value typed into its field, taken with Enter.
    await tabTo(() => document.activeElement.name === '--max-pixels', 'the pixel budget');
    await page.keyboard.type('100000');
    await page.keyboard.press('Enter');
    await waitIdle(page);
    const [shown] = await shownPictures(page);
    assert.equal(shown.command, 'grix -s --max-pixels=100000 sprite.bmp');
    await tabTo(() => document.activeElement.matches('.downloads a'), 'the download');
    const download = await downloadOf(page, () => page.keyboard.press('Enter'));
    const files = { [download.suggestedFilename()]: readFileSync(await download.path()) };
    expectSame(shown, files, sprite);
    await tabTo(() => document.activeElement.matches('.copy'), 'the copy button');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.querySelector('.copy-state').textContent !== '');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), 'grix -s --max-pixels=100000 sprite.bmp');
    // Back to grix's defaults: the command names none of the options.
    await tabTo(() => document.activeElement.id === 'reset-options', 'the reset button', 'Shift+Tab');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.querySelector('.command-text').textContent === 'grix sprite.bmp');
    await waitIdle(page);
    await page.close();
  });

  test('shows each result as grix-view draws it, a sheet\'s frames each in its cell', async () => {
    const page = await openPage();
    const canvases = () => shownCanvases(page);
    // A sprite's file does not hold its width: grix-view is told it.
    const widths = { 'sprite.bmp': 16, 'icon.bmp': 32, 'my icon ü.png': 32 };
    const names = Object.keys(widths);
    await page.setInputFiles('#files', names.map((name) => named(name).path));
    for (const mode of ['m', 's', 'i']) {
      await setWords(page, wordsOf({ mode, order: 'n', form: 'd', colour: false }));
      const shown = await canvases();
      for (let i = 0; i < names.length; ++i) {
        const files = await downloads(page, i);
        const [name] = Object.keys(files);
        if (name === undefined) {
          assert.equal(shown[i], null, `${names[i]} -${mode}: a preview without an output`);
          continue;
        }
        const expected = nativeLevels(name, files[name], mode === 's' ? widths[names[i]] : 0);
        assert.equal(shown[i].width, expected.width, `${name}: the preview's width`);
        assert.equal(shown[i].height, expected.height, `${name}: the preview's height`);
        assert.deepEqual(shown[i].rgba, rgbaOfLevels(expected.levels), `${name} -${mode}: the preview's pixels`);
      }
    }

    // The frames of walk.bmp, 8 x 8 in a margin of 1, 2 apart, at their
    // places on a picture of the original's size, transparent between.
    await clearPictures(page);
    await setWords(page, ['-s', '--sheet=8x8', '--sheet-margin=1', '--sheet-spacing=2']);
    await page.setInputFiles('#files', [named('walk.bmp').path]);
    await waitIdle(page);
    const [sheet] = await canvases();
    const files = await downloads(page, 0);
    // The six frames and their list.
    assert.equal(Object.keys(files).length, 7);
    assert.ok('walk.psp.frames' in files, Object.keys(files).join(', '));
    const expected = new Array(30 * 20).fill(4);
    for (const [name, bytes] of Object.entries(files).filter(([file]) => file.endsWith('.psp'))) {
      const cell = Number(/_(\d+)\.psp$/.exec(name)[1]);
      const frame = nativeLevels(name, bytes, 8);
      const left = 1 + (cell % 3) * 10;
      const top = 1 + Math.floor(cell / 3) * 10;
      frame.levels.forEach((level, i) => {
        expected[(top + Math.floor(i / 8)) * 30 + left + (i % 8)] = level;
      });
    }
    assert.equal(sheet.width, 30);
    assert.equal(sheet.height, 20);
    assert.deepEqual(sheet.rgba, rgbaOfLevels(expected));
    assert.match(await page.textContent('.result figcaption'), /6 frames laid out as the sheet/);

    // The C text of the sheet, empty cells left out, as grix-view lays it
    // out in the same grid.
    await setWords(page, ['-s', '-d', '--sheet=8x8', '--sheet-margin=1', '--sheet-spacing=2', '--skip-empty']);
    const [source] = await canvases();
    const sourceFiles = await downloads(page, 0);
    assert.deepEqual(Object.keys(sourceFiles), ['walk.c']);
    const folder = join(work, `view-${++caseNumber}`);
    mkdirSync(folder);
    writeFileSync(join(folder, 'walk.c'), sourceFiles['walk.c']);
    const run = spawnSync(nativeViewProgram, ['-w', '8', '--columns=3', '--spacing=2', '--margin=1', '-o', 'back.bmp', 'walk.c'], { cwd: folder, stdio: 'ignore' });
    assert.equal(run.status, 0, 'grix-view -w 8 --columns=3 --spacing=2 --margin=1 walk.c');
    const laidOut = levelsOfBmp(readFileSync(join(folder, 'back.bmp')));
    assert.deepEqual([source.width, source.height], [laidOut.width, laidOut.height]);
    assert.deepEqual(source.rgba, rgbaOfLevels(laidOut.levels));
    assert.deepEqual([laidOut.width, laidOut.height], [30, 20]);
    await page.close();
  });

  test('speaks Japanese to a browser that prefers it, in the words of grix\'s own tables', async () => {
    const japanese = await browser.newContext({ acceptDownloads: true, locale: 'ja-JP' });
    japanese.on('request', (request) => requests.push(request.url()));
    const page = await openPage(japanese);
    assert.equal(await page.getAttribute('html', 'lang'), 'ja');
    const labels = await page.$$eval('#options label[data-spelling]', (items) =>
      items.map((item) => `${item.querySelector('code').textContent} : ${item.querySelector('.option-text').textContent}`),
    );
    const help = helpOptions(usages.ja).lines;
    assert.equal(labels.length, offered.length);
    for (const label of labels) assert.ok(help.includes(label), `"${label}" is no line of grix --help in Japanese`);
    // A warning with its mark, and a refusal, in the native grix's words.
    await setWords(page, ['-2']);
    const names = ['stray.bmp', "wide 12's.png", 'notes.txt', 'reversed.bmp'];
    await page.setInputFiles('#files', names.map((name) => named(name).path));
    await waitIdle(page);
    const shown = await shownPictures(page);
    assert.equal(shown[0].marks.length, 1);
    assert.match(shown[0].marked[0].text, /警告/);
    assert.equal(shown[2].status, 12);
    // 81 60 of the table is FULLWIDTH TILDE, as CP932 reads it, in the
    // option texts the page decodes and in the lines the core writes.
    assert.ok(shown[3].lines.some((line) => line.includes('白\uFF5E黒')), shown[3].lines.join('\n'));
    assert.ok(labels.some((label) => label.includes('０\uFF5E３')), labels.join('\n'));
    for (const [i, name] of names.entries()) {
      expectSame(shown[i], await downloads(page, i), named(name), { locale: LOCALES.ja, banner: banners.ja });
    }
    assert.match(await page.textContent('#progress'), /4 件/);
    // A file of grix's that grix-view refuses, in grix-view's Japanese.
    await clearPictures(page);
    const folder = join(work, `refused-ja-${++caseNumber}`);
    mkdirSync(folder);
    writeFileSync(join(folder, 'cut.pgd'), REFUSED_VIEWS[0].bytes());
    await page.setInputFiles('#files', [join(folder, 'cut.pgd')]);
    await waitIdle(page);
    const [viewed] = await shownPictures(page);
    const native = inTerminal(viewed.command, folder, LOCALES.ja);
    assert.equal(viewed.status, native.status);
    assert.deepEqual(viewed.lines, native.lines);
    assert.match(viewed.lines.join('\n'), /ヘッダ/);
    await page.close();
    await japanese.close();
  });

  test(`converts a ${bigSide} x ${bigSide} 2-bit indexed PNG to -2, timed against the native grix`, async (t) => {
    const big = fixture('big.png', indexedPng({ width: bigSide, height: bigSide, bits: 2, palette: GREYS, index: (x, y) => ((x >> 5) ^ (y >> 5)) & 3 }));
    const folder = join(work, 'big-native');
    mkdirSync(folder);
    copyFileSync(big.path, join(folder, big.name));
    let nativeMs = Infinity;
    for (let i = 0; i < 3; ++i) {
      const started = process.hrtime.bigint();
      const run = spawnSync(nativeGrix, ['-q', '-2', big.name], { cwd: folder, stdio: 'ignore' });
      nativeMs = Math.min(nativeMs, Number(process.hrtime.bigint() - started) / 1e6);
      assert.equal(run.status, 0);
    }
    const expected = readFileSync(join(folder, 'big.pgd'));

    const page = await openPage();
    await setWords(page, ['-2']);
    // The first conversion of a page grows the core's memory; the best of
    // three is what the conversion itself takes.
    let best = null;
    let wholeMs = Infinity;
    for (let i = 0; i < 3; ++i) {
      await clearPictures(page);
      const started = Date.now();
      await page.setInputFiles('#files', [big.path]);
      await waitIdle(page);
      wholeMs = Math.min(wholeMs, Date.now() - started);
      const [shown] = await shownPictures(page);
      assert.equal(shown.status, 0);
      if (best === null || shown.pageMs < best.pageMs) best = shown;
      if (i === 0) {
        const files = await downloads(page, 0);
        assert.ok(files['big.pgd'].equals(expected), 'big.pgd differs from the native grix\'s');
      }
    }
    t.diagnostic(
      `${bigSide} x ${bigSide} -2, best of 3: in the page ${best.coreMs.toFixed(0)} ms in grix, ${best.pageMs.toFixed(0)} ms from the request to the result, ` +
        `${wholeMs} ms from the choice to the shown result; native ${nativeMs.toFixed(0)} ms; ` +
        `${(best.coreMs / nativeMs).toFixed(2)}x in grix, ${(best.pageMs / nativeMs).toFixed(2)}x with the round trip (goal: within 3x)`,
    );
    await page.close();
  });

  test('converts a PNG dropped on the page that python3 -m http.server serves, as the README says', async () => {
    python = spawn('python3', ['-u', '-m', 'http.server', '-d', siteDir, '--bind', '127.0.0.1', '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
    pythonOrigin = await new Promise((resolve, reject) => {
      let said = '';
      python.stdout.on('data', (chunk) => {
        said += chunk;
        const port = /port (\d+)/.exec(said);
        if (port) resolve(`http://127.0.0.1:${port[1]}`);
      });
      python.on('exit', (code) => reject(new Error(`python3 -m http.server ended with ${code}`)));
    });
    const page = await context.newPage();
    page.on('console', (message) => message.type() === 'error' && pageErrors.push(message.text()));
    page.on('pageerror', (error) => pageErrors.push(String(error)));
    await page.goto(`${pythonOrigin}/`);
    await page.waitForFunction(() => document.documentElement.dataset.coreReadyMs !== undefined);
    const png = named('indexed4.png');
    const dataTransfer = await page.evaluateHandle(({ name, bytes }) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(bytes)], name, { type: 'image/png' }));
      return transfer;
    }, { name: png.name, bytes: [...readFileSync(png.path)] });
    await page.dispatchEvent('#drop-zone', 'dragover', { dataTransfer });
    await page.dispatchEvent('#drop-zone', 'drop', { dataTransfer });
    await waitIdle(page);
    const [shown] = await shownPictures(page);
    assert.equal(shown.command, 'grix indexed4.png');
    const files = await downloads(page, 0);
    assert.deepEqual(Object.keys(files), ['indexed4.pgd']);
    expectSame(shown, files, png);
    await page.close();
  });

  test('says so when the converter cannot start, and answers the files given then, in place of waiting for good', async (t) => {
    // The site without the core's script (the worker's module cannot load)
    // and without its WebAssembly (the core cannot be had), each served and
    // opened apart, so that their failures are none of the site's.
    for (const missing of ['grix.js', 'grix.wasm']) {
      await t.test(`without ${missing}`, async () => {
        const broken = join(work, `broken-${++caseNumber}`);
        cpSync(siteDir, broken, { recursive: true });
        rmSync(join(broken, missing));
        const brokenServer = await startServer(broken);
        const brokenContext = await browser.newContext({ locale: 'en-GB' });
        try {
          const page = await brokenContext.newPage();
          await page.goto(`${brokenServer.origin}/`);
          await page.waitForFunction(() => document.getElementById('core-state').textContent.includes('stopped'), null, { timeout: 30_000 });
          assert.match(await page.textContent('#core-state'), /^The converter stopped: .+\. Reload the page to start it again\.$/);
          await page.setInputFiles('#files', [named('indexed4.png').path]);
          await page.waitForFunction(() => document.documentElement.dataset.busy === 'false' && document.getElementById('passed-over').textContent !== '');
          assert.match(await page.textContent('#passed-over'), /^The converter stopped: /);
          assert.equal(await page.locator('.picture').count(), 0);
        } finally {
          await brokenContext.close();
          await brokenServer.close();
        }
      });
    }
  });

  // ---- Animations ----------------------------------------------------------

  // Why an animation's case cannot run here, or null: a corpus not beside
  // the project, a core built without giflib (which the page's own
  // conversion says).
  async function animationMissing(page, name) {
    if (name.endsWith('.gif')) {
      await clearPictures(page);
      await setWords(page, []);
      await page.setInputFiles('#files', [named(name).path]);
      await waitIdle(page);
      const [shown] = await shownPictures(page);
      await clearPictures(page);
      return shown.lines.some((line) => line.includes('built without giflib')) ? 'this grix was built without giflib' : null;
    }
    return existsSync(asepriteDir) ? null : `no Aseprite corpus at ${asepriteDir}`;
  }

  // Every frame a file of its own with their list, C source with the
  // frames' durations, and refusals: as the command line writes them.
  const ANIMATION_CASES = [
    { words: ['-s'], fixture: 'point4frames.aseprite' },
    { words: ['-2'], fixture: 'point4frames.aseprite' },
    { words: ['-s', '-h'], fixture: 'point4frames.aseprite' },
    { words: ['-c', '-s', '-d', '--header'], fixture: 'point4frames.aseprite', needs: ['--header'] },
    { words: ['-i'], fixture: 'abcd.aseprite' },
    { words: ['-2'], fixture: 'point2frames.aseprite' },
    { words: ['-c', '-s'], fixture: 'tags3.aseprite' },
    { words: ['-s'], fixture: 'walk.gif' },
    { words: ['-h'], fixture: 'walk.gif' },
    { words: ['-c', '-2'], fixture: 'walk.gif' },
  ];

  test('converts GIF and Aseprite animations to the command line\'s bytes, each frame a download with their list', async (t) => {
    const page = await openPage();
    const missing = {};
    for (const name of new Set(ANIMATION_CASES.map((item) => item.fixture))) missing[name] = await animationMissing(page, name);
    for (const { words, fixture: name, needs = [] } of ANIMATION_CASES) {
      await t.test(`${words.join(' ')}: ${name}`, async (sub) => {
        if (missing[name]) return sub.skip(missing[name]);
        const absent = needs.filter((option) => !offered.includes(option));
        if (absent.length > 0) return sub.skip(`${absent.join(', ')}: not in this grix's option table yet`);
        const [{ shown, files, native }] = await compareAll(page, words, [named(name)]);
        if (words.includes('-s') && !words.includes('-h') && !words.includes('-d') && shown.status === 0) {
          assert.ok(Object.keys(files).some((file) => file.endsWith('.psp.frames')), `${shown.command}: the list of the frames`);
        }
        if (shown.status !== 0) return;
        // The zip holds the same frames and list.
        await page.waitForSelector('#download-all[href]');
        const download = await downloadOf(page, () => page.click('#download-all'));
        const zipped = unzipSync(new Uint8Array(readFileSync(await download.path())));
        assert.deepEqual(Object.keys(zipped).sort(), Object.keys(native.outputs).sort(), `${shown.command}: the zip`);
        for (const [file, bytes] of Object.entries(zipped)) assert.ok(Buffer.from(bytes).equals(native.outputs[file]), `${file} in the zip`);
      });
    }
    await page.close();
  });

  // The frames the card shows one after the other, each with the
  // milliseconds since the one before, watched for a while.
  async function watchFrames(page, milliseconds) {
    return page.evaluate((span) => new Promise((done) => {
      const card = document.querySelector('.picture');
      const seen = [{ frame: Number(card.dataset.frame), at: performance.now() }];
      const observer = new MutationObserver(() => {
        const frame = Number(card.dataset.frame);
        if (frame !== seen.at(-1).frame) seen.push({ frame, at: performance.now() });
      });
      observer.observe(card, { attributes: true, attributeFilter: ['data-frame'] });
      setTimeout(() => {
        observer.disconnect();
        done(seen.map((item, i) => ({ frame: item.frame, after: i === 0 ? null : item.at - seen[i - 1].at })));
      }, span);
    }), milliseconds);
  }

  async function originalPixels(page) {
    return page.$eval('.picture .original canvas.frames', (canvas) => ({
      width: canvas.width,
      height: canvas.height,
      rgba: [...canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data],
    }));
  }

  // played: each frame's milliseconds as the page plays them.
  const PLAYED = [
    { fixture: 'walk.gif', words: ['-s'], played: [100, 250], width: 8 },
    { fixture: 'point4frames.aseprite', words: ['-s'], played: [100, 100, 100, 100], width: 16 },
    { fixture: 'point4frames.aseprite', words: ['-2', '-h'], played: [100, 100, 100, 100], width: 16 },
    { fixture: 'point4frames.aseprite', words: ['-m'], played: [100, 100, 100, 100], width: 16 },
  ];

  test('plays the original\'s and the result\'s frames together at the file\'s timing, with a pause that the keyboard works', async (t) => {
    const page = await openPage();
    for (const { fixture: name, words, played, width } of PLAYED) {
      await t.test(`${words.join(' ')}: ${name}`, async (sub) => {
        const missing = await animationMissing(page, name);
        if (missing) return sub.skip(missing);
        await clearPictures(page);
        await setWords(page, words);
        await page.setInputFiles('#files', [named(name).path]);
        await waitIdle(page);
        assert.equal(await page.$eval('.picture', (card) => card.dataset.animated), 'true');
        // A frame is shown no shorter than its time; a busy machine may show it longer.
        const seen = await watchFrames(page, 1600);
        const changes = seen.slice(1);
        assert.ok(changes.length >= 2, `the frames changed ${changes.length} times in 1.6 s: ${JSON.stringify(seen)}`);
        for (let i = 1; i < seen.length; ++i) {
          assert.equal(seen[i].frame, (seen[i - 1].frame + 1) % played.length, JSON.stringify(seen));
          if (i > 1) assert.ok(seen[i].after >= played[seen[i - 1].frame] - 15, `frame ${seen[i - 1].frame} shown ${seen[i].after.toFixed(0)} ms, not its ${played[seen[i - 1].frame]}: ${JSON.stringify(seen)}`);
        }

        // Paused from the keyboard, the frames stand; a step shows the next.
        const button = page.locator('.picture .animation .play-pause');
        assert.equal(await button.textContent(), 'Pause');
        await button.focus();
        await page.keyboard.press('Space');
        assert.equal(await button.textContent(), 'Play');
        const still = await watchFrames(page, Math.max(...played) * 3);
        assert.equal(still.length, 1, `paused, the frames still changed: ${JSON.stringify(still)}`);
        const frames = [];
        for (let i = 0; i < played.length; ++i) {
          const frame = Number(await page.$eval('.picture', (card) => card.dataset.frame));
          assert.equal(await page.textContent('.picture .animation .frame-state'), `Frame ${frame + 1} of ${played.length}, ${played[frame]} ms`);
          const [result] = await shownCanvases(page);
          frames[frame] = { original: await originalPixels(page), result };
          await page.click('.picture .animation .next-frame');
        }
        assert.equal(await button.textContent(), 'Play');
        // Each result frame as grix-view reads what grix wrote for it.
        const files = await downloads(page, 0);
        const names = Object.keys(files);
        // Only a sprite's file leaves its width out.
        const spriteWidth = words.includes('-s') ? width : 0;
        for (let frame = 0; frame < played.length; ++frame) {
          const file = names.find((fileName) => new RegExp(`_0${frame}\\.(psp|pgd)$`).test(fileName));
          if (file) {
            const native = nativeLevels(file, files[file], spriteWidth);
            assert.deepEqual(frames[frame].result.rgba, rgbaOfLevels(native.levels), `frame ${frame}: ${file}`);
          } else {
            // C source: its frames in one row, as grix-view lays them out.
            const source = names.find((fileName) => fileName.endsWith('.c'));
            const native = nativeLevels(source, files[source], spriteWidth);
            const cut = [];
            for (let y = 0; y < native.height; ++y) cut.push(...native.levels.slice(y * native.width + frame * width, y * native.width + (frame + 1) * width));
            assert.deepEqual(frames[frame].result.rgba, rgbaOfLevels(cut), `frame ${frame} of ${source}`);
          }
          assert.deepEqual([frames[frame].original.width, frames[frame].original.height], [width, width], `frame ${frame}: the original's size`);
        }
        assert.notDeepEqual(frames[0].original.rgba, frames[1].original.rgba, 'the original\'s first two frames are one');
        // Played again from the keyboard.
        await button.focus();
        await page.keyboard.press('Enter');
        assert.equal(await button.textContent(), 'Pause');
        assert.ok((await watchFrames(page, Math.max(...played) * 3)).length > 1, 'played again, the frames stood still');
      });
    }
    // A visitor who asks for less motion finds the frames still, and plays them.
    if (existsSync(asepriteDir)) {
      await page.emulateMedia({ reducedMotion: 'reduce' });
      await clearPictures(page);
      await setWords(page, ['-s']);
      await page.setInputFiles('#files', [named('point4frames.aseprite').path]);
      await waitIdle(page);
      assert.equal(await page.textContent('.picture .animation .play-pause'), 'Play');
      assert.equal((await watchFrames(page, 400)).length, 1, 'with less motion asked for, the frames played');
      await page.click('.picture .animation .play-pause');
      assert.ok((await watchFrames(page, 400)).length > 1, 'played, the frames stood still');
    }
    await page.close();
  });

  test('lists GIF and Aseprite files in its file chooser and takes them from a folder', async () => {
    const page = await openPage();
    const accepted = (await page.getAttribute('#files', 'accept')).split(',');
    for (const extension of ['.gif', '.ase', '.aseprite', '.png', '.bmp']) assert.ok(accepted.includes(extension), `the chooser's accept: ${accepted}`);
    const top = join(work, `folder-${++caseNumber}`);
    mkdirSync(join(top, 'anim'), { recursive: true });
    copyFileSync(named('walk.gif').path, join(top, 'anim/walk.gif'));
    writeFileSync(join(top, 'anim/hero.ase'), 'not yet drawn\n');
    writeFileSync(join(top, 'anim/hero.aseprite'), 'not yet drawn\n');
    writeFileSync(join(top, 'anim/notes.txt'), 'frames to draw\n');
    await page.setInputFiles('#folder', join(top, 'anim'));
    await waitIdle(page);
    const shown = await shownPictures(page);
    assert.deepEqual(shown.map((item) => item.name), ['anim/hero.ase', 'anim/hero.aseprite', 'anim/walk.gif']);
    assert.match(await page.textContent('#passed-over'), /^From anim: 3 files taken; 1 file of other kinds passed over/);
    await page.close();
  });

  test('asked for nothing outside its own site, and no page had an error', () => {
    assert.deepEqual(pageErrors, []);
    assert.ok(requests.length > 0);
    const ofSite = (url) => url.startsWith(`${server.origin}/`) || (pythonOrigin !== null && url.startsWith(`${pythonOrigin}/`));
    const outside = requests.filter((url) => !ofSite(url) && !url.startsWith('blob:') && !url.startsWith('data:'));
    assert.deepEqual(outside, []);
    const site = new Set(readdirSync(siteDir).map((name) => `/${name}`));
    site.add('/');
    assert.deepEqual(server.requests.filter((path) => !site.has(path)), []);
    assert.ok(server.requests.includes('/grix.wasm'), 'the worker\'s requests reach the server');
  });
});
