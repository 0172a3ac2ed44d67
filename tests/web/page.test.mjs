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
//   GRIX_WEB_LOG    where the screenshots of the page's states go, for a
//                   person to look at (default build/web/browser-test-log)
//   GRIX_CORPUS_DIR the corpus, read where it lies (default ../shared/corpus
//                   beside the project), whose aseprite/ the animations'
//                   cases convert
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { copyFileSync, cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, delimiter, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { unzipSync } from 'fflate';

import { GREYS, animatedGif, indexedPng, paletteBmp, rgbaPng } from './pictures.mjs';
import { screenshots } from './screenshots.mjs';
import { SIZES, logFolder, saveScreens } from './screens.mjs';
import { startServer } from './static_server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const project = resolve(here, '../..');
const siteDir = resolve(process.env.GRIX_SITE_DIR ?? join(project, 'build/web/site'));
const nativeGrix = resolve(process.env.GRIX_NATIVE ?? join(project, 'build/default/grix'));
const nativeViewProgram = join(dirname(nativeGrix), 'grix-view');
const bigSide = Number(process.env.GRIX_BIG_SIDE ?? 8192);
const logDir = resolve(process.env.GRIX_WEB_LOG ?? join(project, 'build/web/browser-test-log'));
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
// Most editors save a sprite of four greys and transparency as RGBA: grix
// refuses it without -c, which the page offers as the way out.
const RGBA_SPRITE = fixture('sprite-rgba.png', rgbaPng({
  width: 16, height: 16, colour: (x, y) => ((x + y) % 5 === 4 ? [0, 0, 0, 0] : [...GREYS[(x + y) % 5], 255]),
}));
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
const ALL = [...FIXTURES, ...SHEETS, RGBA_SPRITE, ...ANIMATIONS];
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
  await openCard(page, index);
  const links = page.locator('.picture').nth(index).locator('.downloads a');
  const files = {};
  for (let i = 0; i < (await links.count()); ++i) {
    if (i > 0) await new Promise((resolve) => setTimeout(resolve, 80));
    const download = await downloadOf(page, () => links.nth(i).click());
    files[download.suggestedFilename()] = readFileSync(await download.path());
  }
  return files;
}

// The card at index opened, where the list is a compact one of rows.
async function openCard(page, index) {
  const row = page.locator('.picture').nth(index).locator('.row');
  if ((await row.isVisible()) && (await row.getAttribute('aria-expanded')) !== 'true') await row.click();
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

// The lines of a run less the usage block grix prints at their end after
// refusing its options (the lines of grix --help in the locale): the page
// marks the option's field in its place.
function withoutUsage(lines, locale) {
  const usage = usages[locale === LOCALES.ja ? 'ja' : 'en'];
  const start = lines.length - usage.length;
  return start >= 0 && usage.every((line, i) => lines[start + i] === line) ? lines.slice(0, start) : lines;
}

// What the page gives for the picture, against the terminal's run of its
// command: the same status, lines (but grix's usage block) and files.
function expectSame(shown, files, fixture, { locale = LOCALES.en, banner = banners.en } = {}) {
  const where = `${shown.command}`;
  const native = nativeCase(shown.command, fixture, locale);
  assert.equal(shown.status, native.status, `${where}: the status`);
  assert.deepEqual(shown.lines, withoutUsage(native.lines.filter((line) => line !== banner), locale), `${where}: what grix said`);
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

// An option's label on the Japanese page is Japanese alone but for the
// option's own name before " : ": no word of Latin letters (a letter alone,
// W × H, is a symbol, and an extension, .pgd, a file's name).
function expectJapanese(label) {
  const words = label.slice(label.indexOf(' : ') + 3);
  const english = words.match(/(?<![.A-Za-z])[A-Za-z]{2,}/g);
  assert.equal(english, null, `"${label}": ${english} is not Japanese`);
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

  describe('shows a preview an artist can judge', () => {
    // What a card's original and its marks are on the screen, in CSS
    // pixels: the picture's box and zoom, each marked pixel's box, each
    // ring, each label and the leaders of each label, the numbers the
    // lines bear, and the boxes the labels must stay in.
    const markGeometry = (page, index) => page.locator('.picture').nth(index).evaluate((card) => {
      const box = (rect) => ({ left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom });
      const image = card.querySelector('.original img');
      const picture = box(image.getBoundingClientRect());
      const zoom = (picture.right - picture.left) / image.naturalWidth;
      const svg = card.querySelector('.original .overlay');
      const matrix = svg.getScreenCTM();
      const onScreen = (x, y) => ({ x: matrix.a * x + matrix.c * y + matrix.e, y: matrix.b * x + matrix.d * y + matrix.f });
      const marks = [...svg.querySelectorAll('.mark')].map((mark) => {
        const x = Number(mark.dataset.x);
        const y = Number(mark.dataset.y);
        const ring = mark.querySelector('circle');
        const casing = mark.querySelector('.casing');
        const r = Number(ring.getAttribute('r')) * zoom;
        const widest = Math.max(...[ring, casing].map((shape) => parseFloat(getComputedStyle(shape).strokeWidth)));
        return {
          number: Number(mark.dataset.number), x, y,
          box: { left: picture.left + x * zoom, top: picture.top + y * zoom, right: picture.left + (x + 1) * zoom, bottom: picture.top + (y + 1) * zoom },
          centre: onScreen(Number(ring.getAttribute('cx')), Number(ring.getAttribute('cy'))),
          inner: r - widest / 2,
          outer: r + widest / 2,
        };
      });
      const labels = [...svg.querySelectorAll('.mark-label')].map((label) => {
        const shapes = [label.querySelector('.badge'), label.querySelector('text')].map((shape) => shape.getBoundingClientRect());
        return {
          number: Number(label.dataset.number),
          text: label.querySelector('text').textContent,
          box: { left: Math.min(...shapes.map((s) => s.left)), top: Math.min(...shapes.map((s) => s.top)), right: Math.max(...shapes.map((s) => s.right)), bottom: Math.max(...shapes.map((s) => s.bottom)) },
          leaders: [...label.querySelectorAll('.leader:not(.casing)')].map((leader) => ({
            x: Number(leader.dataset.x),
            y: Number(leader.dataset.y),
            points: leader.getAttribute('points').split(' ').map((pair) => onScreen(...pair.split(',').map(Number))),
          })),
        };
      });
      return {
        zoom, picture, marks, labels,
        figure: box(card.querySelector('.original').getBoundingClientRect()),
        name: box(card.querySelector('.name').getBoundingClientRect()),
        lines: [...card.querySelectorAll('.messages .line[data-mark]')].map((line) => Number(line.dataset.mark)),
      };
    });
    const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    // Whether the segment from a to b passes over the inside of the box
    // (half a CSS pixel in from its edges, which a line along it may touch).
    const crossesBox = (a, b, { left, top, right, bottom }) => {
      const inner = { left: left + 0.5, top: top + 0.5, right: right - 0.5, bottom: bottom - 0.5 };
      for (let i = 0; i <= 200; ++i) {
        const x = a.x + ((b.x - a.x) * i) / 200;
        const y = a.y + ((b.y - a.y) * i) / 200;
        if (x > inner.left && x < inner.right && y > inner.top && y < inner.bottom) return true;
      }
      return false;
    };
    const setZoom = async (page, index, value) => {
      await page.locator('.picture').nth(index).locator('select[name="zoom"]').selectOption(value);
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(done)));
    };

    // Pictures whose lines name pixels: one, several of one line (among
    // them the corner at 0, 0, under the name), a cell's pixel at the top
    // edge and one inside, and two lines.
    const MARK_CASES = [
      { words: ['-2'], fixture: 'stray.bmp', notes: 1 },
      { words: ['-c'], fixture: 'photo.png', notes: 1 },
      { words: ['-c'], fixture: 'stray.bmp', notes: 1 },
      { words: ['-2', '--sheet=16x16'], fixture: 'hero.png', notes: 2 },
    ];
    for (const { words, fixture: name, notes } of MARK_CASES) {
      test(`grix ${words.join(' ')} ${name}: no mark covers a marked pixel, at every zoom; one label a line`, async () => {
        const page = await openPage();
        await page.setViewportSize({ width: 1366, height: 768 });
        await compareAll(page, words, [named(name)]);
        for (const zoom of ['fit', '1', '3', '16']) {
          await setZoom(page, 0, zoom);
          const shown = await markGeometry(page, 0);
          const where = `${name} at ${zoom} (${shown.zoom}x)`;
          if (zoom !== 'fit') assert.equal(shown.zoom, Number(zoom), where);
          assert.ok(shown.marks.length > 0, where);
          // One label a line that names pixels, bearing its number.
          assert.deepEqual(shown.labels.map((label) => label.number).sort(), [...new Set(shown.lines)].sort(), where);
          assert.equal(shown.labels.length, notes, where);
          for (const label of shown.labels) assert.equal(label.text, String(label.number), where);
          for (const mark of shown.marks) {
            // The ring round its own pixel, clear of the pixel's corners
            // and of the middle of every marked pixel.
            const middle = { x: (mark.box.left + mark.box.right) / 2, y: (mark.box.top + mark.box.bottom) / 2 };
            assert.ok(Math.hypot(mark.centre.x - middle.x, mark.centre.y - middle.y) < 1.5, `${where}: the ring of ${mark.x}, ${mark.y} is not round it`);
            assert.ok(mark.inner > (Math.SQRT2 * shown.zoom) / 2, `${where}: the ring of ${mark.x}, ${mark.y} covers its pixel`);
            for (const other of shown.marks) {
              const distance = Math.hypot((other.box.left + other.box.right) / 2 - mark.centre.x, (other.box.top + other.box.bottom) / 2 - mark.centre.y);
              assert.ok(distance < mark.inner || distance > mark.outer, `${where}: the ring of ${mark.x}, ${mark.y} covers the middle of ${other.x}, ${other.y}`);
            }
            // Its label's leader reaches it.
            const label = shown.labels.find((item) => item.number === mark.number);
            assert.ok(label, `${where}: no label ${mark.number}`);
            const leader = label.leaders.find((item) => item.x === mark.x && item.y === mark.y);
            assert.ok(leader, `${where}: no leader from label ${mark.number} to ${mark.x}, ${mark.y}`);
            const start = leader.points[0];
            assert.ok(Math.abs(Math.hypot(start.x - mark.centre.x, start.y - mark.centre.y) - (mark.inner + mark.outer) / 2) < 1.5, `${where}: the leader of ${mark.x}, ${mark.y} does not start at its ring`);
          }
          for (const label of shown.labels) {
            // Off the picture, inside its figure, under the name.
            assert.ok(!overlap(label.box, shown.picture), `${where}: label ${label.number} lies over the picture`);
            assert.ok(label.box.left >= shown.figure.left && label.box.right <= shown.figure.right + 0.5, `${where}: label ${label.number} is out of its figure`);
            assert.ok(label.box.top >= shown.name.bottom, `${where}: label ${label.number} spills over the name`);
            for (const leader of label.leaders) {
              for (const mark of shown.marks) {
                for (let i = 1; i < leader.points.length; ++i) {
                  assert.ok(!crossesBox(leader.points[i - 1], leader.points[i], mark.box), `${where}: the leader of label ${label.number} to ${leader.x}, ${leader.y} crosses ${mark.x}, ${mark.y}`);
                }
              }
            }
          }
        }
        if (name === 'stray.bmp' && words.includes('-c')) await screenshots(page, 'marks');
        await page.close();
      });
    }

    test('a zoom control: fit fills the card with a screen-size picture, whole factors, crisp at each, never wider than the page', async () => {
      const screen = fixture('screen.png', indexedPng({ width: 160, height: 160, bits: 2, palette: GREYS, index: (x, y) => ((x >> 3) + (y >> 2)) & 3 }));
      const page = await openPage();
      await page.setViewportSize({ width: 1366, height: 768 });
      await compareAll(page, ['-2'], [screen]);
      const drawn = () => page.locator('.picture').first().evaluate((card) => {
        const size = (element) => ({ width: element.getBoundingClientRect().width, height: element.getBoundingClientRect().height, rendering: getComputedStyle(element).imageRendering });
        return {
          original: size(card.querySelector('.original img')),
          result: size(card.querySelector('.result canvas')),
          views: card.querySelector('.views').clientWidth,
          pageWidth: document.documentElement.scrollWidth,
          viewport: window.innerWidth,
        };
      });
      const fitted = await drawn();
      const fitZoom = fitted.original.width / 160;
      assert.ok(Number.isInteger(fitZoom) && fitZoom >= 2, `fit draws a 160 x 160 picture at ${fitZoom}x`);
      // The next whole factor would not fit beside the result.
      assert.ok((fitZoom + 1) * 160 > (fitted.views - 24) / 2 - 64, `fit leaves room for ${fitZoom + 1}x: ${JSON.stringify(fitted)}`);
      for (const [zoom, factor] of [['1', 1], ['2', 2], ['4', 4], ['fit', fitZoom]]) {
        await setZoom(page, 0, zoom);
        const shown = await drawn();
        for (const view of ['original', 'result']) {
          assert.deepEqual([shown[view].width, shown[view].height], [160 * factor, 160 * factor], `${view} at ${zoom}`);
          assert.equal(shown[view].rendering, 'pixelated', `${view} at ${zoom}`);
        }
      }
      await screenshots(page, 'zoom-fit');
      // On a phone: fit gives the card's width; a zoom past it scrolls in its
      // figure, not the page.
      await page.setViewportSize({ width: 390, height: 844 });
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      const phone = await drawn();
      assert.ok(phone.original.width <= phone.views && phone.original.width / 160 >= 1, JSON.stringify(phone));
      await setZoom(page, 0, '8');
      const wide = await drawn();
      assert.equal(wide.original.width, 1280);
      assert.ok(wide.pageWidth <= wide.viewport, `the page is ${wide.pageWidth} px wide in ${wide.viewport}`);
      await page.close();
    });

    test('the checkerboard, the grid and the focus ring stand 3:1 against what they lie on', async () => {
      const page = await openPage();
      await setWords(page, ['-d', '--sheet=16x16']);
      await page.setInputFiles('#files', [named('hero.png').path]);
      await waitIdle(page);
      const colours = await page.evaluate(() => {
        const rgb = (text) => [...text.matchAll(/rgba?\(([^)]*)\)/g)].map((match) => match[1].split(',').map(Number)).filter((c) => c.length === 3 || c[3] > 0);
        const checker = getComputedStyle(document.querySelector('.original .checker'));
        const grid = [...document.querySelectorAll('.original .overlay .grid path')].map((path) => rgb(getComputedStyle(path).stroke)[0]);
        const unique = (list) => [...new Map(list.map((c) => [c.join(), c])).values()];
        return { checker: unique([...rgb(checker.backgroundColor), ...rgb(checker.backgroundImage)]), grid };
      });
      const luminance = ([r, g, b]) => {
        const linear = (c) => (c / 255 <= 0.04045 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
        return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
      };
      const contrast = (a, b) => {
        const [high, low] = [luminance(a), luminance(b)].sort((x, y) => y - x);
        return (high + 0.05) / (low + 0.05);
      };
      const levels = [255, 170, 85, 0].map((grey) => [grey, grey, grey]);
      assert.equal(colours.checker.length, 2, JSON.stringify(colours));
      // Coloured, so that no grey is taken for the checkerboard, and
      // every level stands 3:1 against it.
      for (const tint of colours.checker) assert.ok(Math.max(...tint) - Math.min(...tint) >= 64, `the checkerboard's ${tint} is nearly grey`);
      const grounds = [...levels, ...colours.checker];
      const table = [
        ...levels.map((level) => ({ what: `level ${level[0]} against the checkerboard`, over: level, tones: colours.checker })),
        ...grounds.map((ground) => ({ what: `the grid over ${ground}`, over: ground, tones: colours.grid })),
      ];
      for (const { what, over, tones } of table) {
        const best = Math.max(...tones.map((tone) => contrast(tone, over)));
        assert.ok(best >= 3, `${what}: ${best.toFixed(2)}:1`);
      }
      // The focus ring of each kind of control, against the ground it is
      // drawn on (it stands 2 px outside the control).
      await page.keyboard.press('Tab');
      const rings = await page.evaluate((selectors) => selectors.map((selector) => {
        const control = document.querySelector(selector);
        if (!control) return { selector, missing: true };
        control.focus();
        const shows = selector === '#files' ? document.querySelector('label[for="files"]') : control;
        const style = getComputedStyle(shows);
        let ground = shows.parentElement;
        while (ground && /rgba\(0, 0, 0, 0\)|transparent/.test(getComputedStyle(ground).backgroundColor)) ground = ground.parentElement;
        return {
          selector,
          visible: control.matches(':focus-visible'),
          ring: style.outlineColor,
          width: parseFloat(style.outlineWidth),
          ground: getComputedStyle(ground ?? document.documentElement).backgroundColor,
        };
      }), ['#files', 'input[type=radio][value="-2"]', '#options select', '.picture select[name="zoom"]', '.picture .downloads a', '.picture .copy-source', '.picture .source', '.picture .copy']);
      const rgbOf = (text) => text.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number);
      for (const ring of rings) {
        assert.ok(!ring.missing, `${ring.selector}: no such control`);
        assert.ok(ring.visible && ring.width >= 2, `${ring.selector}: no focus ring (${JSON.stringify(ring)})`);
        const ratio = contrast(rgbOf(ring.ring), rgbOf(ring.ground));
        assert.ok(ratio >= 3, `${ring.selector}: the focus ring ${ring.ring} on ${ring.ground} is ${ratio.toFixed(2)}:1`);
      }
      await page.close();
    });

    // grix's own words in its C files are Shift_JIS, a picture's name keeps
    // its UTF-8: the box and the copy read each as what it is.
    test('shows the C text in a box beside its download, and copies it as grix wrote it', async () => {
      const page = await openPage();
      const words = offered.includes('--header') ? ['-h', '--header'] : ['-h'];
      for (const name of ['sprite.bmp', 'my icon ü.png']) {
        const [converted] = await compareAll(page, words, [named(name)]);
        const sources = await page.$$eval('.picture .downloads li', (items) => items.map((item) => {
          const link = item.querySelector('a').getBoundingClientRect();
          const copy = item.querySelector('.copy-source')?.getBoundingClientRect() ?? null;
          return {
            name: item.querySelector('a').download,
            text: item.querySelector('.source code')?.textContent ?? null,
            beside: copy !== null && Math.abs(copy.top + copy.height / 2 - (link.top + link.height / 2)) < link.height && copy.left > link.right,
          };
        }));
        assert.deepEqual(sources.map((item) => item.name).sort(), Object.keys(converted.files).sort());
        for (const [i, item] of sources.entries()) {
          const bytes = converted.files[item.name];
          assert.ok(item.beside, `${item.name}: no copy button beside its download`);
          await page.locator('.picture .downloads li').nth(i).locator('.copy-source').click();
          await page.waitForFunction((n) => document.querySelectorAll('.picture .source-copy-state')[n].textContent !== '', i);
          const copied = await page.evaluate(() => navigator.clipboard.readText());
          assert.equal(item.text, copied, `${item.name}: the box and the copy differ`);
          // Line for line, their ends too: a line of UTF-8 as it is.
          const lines = bytes.toString('latin1').split('\r\n').map((line) => Buffer.from(line, 'latin1'));
          const copiedLines = copied.split('\r\n');
          assert.equal(copiedLines.length, lines.length, `${item.name}: the copy's lines`);
          for (const [n, line] of lines.entries()) {
            let text = null;
            try {
              text = new TextDecoder('utf-8', { fatal: true }).decode(line);
            } catch {
              continue;
            }
            assert.equal(copiedLines[n], text, `${item.name}: line ${n + 1} of the copy`);
          }
          if (name === 'sprite.bmp') assert.equal(copied, new TextDecoder('shift_jis').decode(bytes), `${item.name}: the copy differs from the file grix wrote`);
          else if (item.name.endsWith('.c')) assert.ok(copiedLines[0].endsWith('[my icon ü.pgd]'), `${item.name}: the picture's name is lost: ${copiedLines[0]}`);
        }
        if (name === 'sprite.bmp') await screenshots(page, 'source');
      }
      // A binary output has none.
      await compareAll(page, ['-s'], [named('sprite.bmp')]);
      assert.equal(await page.locator('.picture .source, .picture .copy-source').count(), 0);
      await page.close();
    });

    test('converts a picture pasted on the page as a chosen one; text pasted into a field stays there', async () => {
      const page = await openPage();
      const png = named('indexed4.png');
      const paste = (target, file) => page.evaluate(({ selector, name, bytes }) => {
        const transfer = new DataTransfer();
        if (name) transfer.items.add(new File([new Uint8Array(bytes)], name, { type: 'image/png' }));
        else transfer.setData('text/plain', '16x16');
        document.querySelector(selector).dispatchEvent(new ClipboardEvent('paste', { clipboardData: transfer, bubbles: true, cancelable: true }));
      }, { selector: target, ...file });
      await paste('input[name="--sheet"]', {});
      await page.waitForTimeout(200);
      assert.equal(await page.locator('.picture').count(), 0, 'text pasted made a picture');
      await paste('body', { name: 'image.png', bytes: [...readFileSync(png.path)] });
      await waitIdle(page);
      const [shown] = await shownPictures(page);
      assert.equal(shown.command, 'grix image.png');
      const files = await downloads(page, 0);
      assert.deepEqual(Object.keys(files), ['image.pgd']);
      expectSame(shown, files, fixture('image.png', readFileSync(png.path)));
      await page.close();
    });

    test('says where the picture would be that the browser cannot read or show', async () => {
      const page = await openPage();
      const notes = named('notes.txt');
      await page.setInputFiles('#files', [notes.path]);
      await waitIdle(page);
      // A file that is gone since it was chosen.
      await page.evaluate(() => {
        const gone = new File([new Uint8Array([1, 2, 3])], 'gone.png', { type: 'image/png' });
        Object.defineProperty(gone, 'arrayBuffer', { value: () => Promise.reject(new DOMException('gone', 'NotReadableError')) });
        const drop = new Event('drop', { bubbles: true, cancelable: true });
        Object.defineProperty(drop, 'dataTransfer', { value: { items: [], files: [gone] } });
        document.getElementById('drop-zone').dispatchEvent(drop);
      });
      await waitIdle(page);
      const [shownNotes] = await shownPictures(page);
      assert.equal(shownNotes.status, 12);
      expectSame(shownNotes, await downloads(page, 0), notes);
      const places = await page.$$eval('.picture', (cards) => cards.map((card) => {
        const missing = card.querySelector('.original .missing');
        const figure = card.querySelector('.original').getBoundingClientRect();
        const box = missing.getBoundingClientRect();
        return {
          text: missing.hidden ? null : missing.textContent,
          inPlace: box.width > 100 && box.height > 50 && box.left >= figure.left && box.right <= figure.right && box.top >= figure.top,
          checker: card.querySelector('.original .checker').hidden,
        };
      }));
      assert.deepEqual(places, [
        { text: 'The browser cannot show this file.', inPlace: true, checker: true },
        { text: 'The browser could not read this file (a folder, or a file that has gone).', inPlace: true, checker: true },
      ]);
      await screenshots(page, 'unreadable');
      await page.close();
    });

    test('labels grix-view\'s width as grix-view takes it', async () => {
      const page = await openPage();
      const [path] = nativeOutputs(['-s'], named('sprite.bmp'));
      await page.setInputFiles('#files', [path]);
      await waitIdle(page);
      const spelling = await page.locator('.picture .view-options label').filter({ has: page.locator('input[name="-w"]') }).locator('code').textContent();
      assert.equal(spelling, '-w width');
      // Typed as the label spells it, with the value in its place.
      const words = spelling.replace('width', '16').split(' ');
      const run = spawnSync(nativeViewProgram, [...words, '-o', join(work, `width-${++caseNumber}.bmp`), path], { stdio: 'ignore' });
      assert.equal(run.status, 0, `grix-view ${words.join(' ')}`);
      await setViewFields(page, 0, { '-w': '16' });
      const [shown] = await shownPictures(page);
      assert.equal(shown.status, 0);
      assert.equal(shown.command, `grix-view ${words.join(' ')} ${basename(path)}`);
      await page.close();
    });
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
    // Each option spelled as grix --help spells it in Japanese, and worded in
    // Japanese alone: no word of Latin letters but the option's own name (a
    // letter alone, W × H, is a symbol; an extension, .pgd, a file's name).
    const help = helpOptions(usages.ja).lines.map((line) => line.split(' : ')[0]);
    assert.equal(labels.length, offered.length);
    for (const label of labels) {
      const [spelling] = label.split(' : ');
      assert.ok(help.includes(spelling), `"${spelling}" is no option of grix --help in Japanese`);
      expectJapanese(label);
    }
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
    // grix-view's fields beside it, worded the same way.
    const viewLabels = await page.$$eval('.view-options label', (items) =>
      items.map((item) => `${item.querySelector('code').textContent} : ${item.querySelector('.option-text').textContent}`),
    );
    assert.ok(viewLabels.length > 0, 'no field of grix-view\'s beside cut.pgd');
    for (const label of viewLabels) expectJapanese(label);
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

  // ---- Screens of every size ----------------------------------------------------

  describe('on a desktop, a phone and the narrowest phone', () => {
    // Names that a screen must wrap: a picture in a folder 51 characters
    // deep, one of 223 characters, and a Japanese one.
    const deepFolder = 'art/characters-and-monsters/level-one/boss-fights-2';
    const longName = `${'a-very-long-sprite-name-'.repeat(9)}end.png`;
    const japaneseName = 'キャラクター・ドット絵_主人公の歩き.png';
    assert.deepEqual([deepFolder.length, longName.length], [51, 223]);
    const picture = () => indexedPng({ width: 16, height: 16, bits: 2, palette: GREYS, index: (x, y) => ((x >> 2) + y) & 3 });
    const top = join(work, 'names');
    mkdirSync(join(top, deepFolder), { recursive: true });
    writeFileSync(join(top, deepFolder, 'hero.png'), picture());
    const loose = [fixture(longName, picture()), fixture(japaneseName, picture())];
    const SIZES = [
      { width: 1366, height: 768, phone: false, shots: true },
      { width: 390, height: 844, phone: true, shots: true },
      { width: 320, height: 640, phone: true, shots: false },
    ];

    // Every control a finger can hit, as its box on the screen: a file input
    // hidden under its label is the label.
    const smallTargets = (page) => page.$$eval('input, select, button, a[href], summary, [tabindex="0"]', (controls) =>
      controls.flatMap((control) => {
        const target = control.matches('#files, #folder') ? document.querySelector(`label[for="${control.id}"]`) : control;
        const box = target.getBoundingClientRect();
        if (box.width === 0 && box.height === 0) return [];
        return box.width < 24 || box.height < 24 ? [`${control.outerHTML.slice(0, 80)}: ${box.width} x ${box.height}`] : [];
      }));
    // The option names in the options' labels and lines, each on one line box.
    const brokenNames = (page) => page.$$eval('#options label code, #options .option-name', (names) =>
      names.filter((name) => name.getClientRects().length > 1).map((name) => name.textContent));
    const overflow = (page) => page.evaluate(() => ({ scroll: document.documentElement.scrollWidth, inner: innerWidth }));
    const shot = async (page, size, state) => {
      if (!size.shots) return;
      mkdirSync(logDir, { recursive: true });
      await page.screenshot({ path: join(logDir, `${state}-${size.width}x${size.height}.png`), fullPage: true });
    };

    for (const size of SIZES) {
      test(`${size.width} x ${size.height}: nothing wider than the screen, targets of 24 x 24, option names whole${size.phone ? ', the options folded once a picture is chosen' : ''}`, async () => {
        const sized = await browser.newContext({ acceptDownloads: true, locale: 'en-GB', viewport: { width: size.width, height: size.height } });
        sized.on('request', (request) => requests.push(request.url()));
        try {
          const page = await openPage(sized);
          await shot(page, size, 'options');
          assert.deepEqual(await brokenNames(page), [], 'option names broken across lines');
          assert.deepEqual(await smallTargets(page), [], 'targets smaller than 24 x 24');
          let { scroll, inner } = await overflow(page);
          assert.ok(scroll <= inner, `the empty page is ${scroll} px wide in ${inner}`);

          await page.setInputFiles('#folder', join(top, 'art'));
          await page.setInputFiles('#files', loose.map((item) => item.path));
          await waitIdle(page);
          const shown = await shownPictures(page);
          assert.deepEqual(shown.map((item) => item.name), [`${deepFolder}/hero.png`, longName, japaneseName]);
          await shot(page, size, 'pictures');
          ({ scroll, inner } = await overflow(page));
          assert.ok(scroll <= inner, `the page of the pictures is ${scroll} px wide in ${inner}`);
          assert.deepEqual(await smallTargets(page), [], 'targets smaller than 24 x 24');
          // The whole name of each download, however its line wraps.
          assert.deepEqual(await page.$$eval('.downloads a', (links) => links.map((link) => link.title)),
            [`${deepFolder}/hero.pgd`, longName.replace(/png$/, 'pgd'), japaneseName.replace(/png$/, 'pgd')]);
          const layout = await page.evaluate(() => ({
            open: document.getElementById('options-fold').open,
            options: document.getElementById('options').getBoundingClientRect().top,
            result: document.querySelector('.picture').getBoundingClientRect().top,
            words: document.getElementById('options-words').textContent,
          }));
          if (size.phone) {
            assert.equal(layout.open, false, 'the options are not folded');
            assert.ok(layout.result < layout.options, `the options (at ${layout.options}) come before the result (at ${layout.result})`);
            assert.equal(layout.words, 'grix\'s defaults');
          } else {
            assert.equal(layout.open, true, 'the options are folded on a desktop');
            assert.ok(layout.options < layout.result);
          }

          // The outputs are the command line's, whatever the screen.
          const copy = join(work, `names-${++caseNumber}`);
          cpSync(top, copy, { recursive: true });
          const native = inTerminal(shown[0].command, copy);
          assert.equal(shown[0].status, native.status);
          const files = await downloads(page, 0);
          assert.deepEqual(Object.keys(files), ['hero.pgd']);
          assert.ok(files['hero.pgd'].equals(readFileSync(join(copy, deepFolder, 'hero.pgd'))), shown[0].command);
          for (const [i, item] of loose.entries()) expectSame(shown[i + 1], await downloads(page, i + 1), item);

          // A value grix refuses opens the folded options on its field; a
          // choice that excludes others holds them back.
          await setWords(page, ['--sheet=16']);
          assert.equal(await page.evaluate(() => document.getElementById('options-fold').open), true);
          await page.locator('#fault-line').scrollIntoViewIfNeeded();
          await shot(page, size, 'refused-value');
          ({ scroll, inner } = await overflow(page));
          assert.ok(scroll <= inner, `the page of a refused value is ${scroll} px wide in ${inner}`);
          assert.deepEqual(await brokenNames(page), [], 'option names broken across lines');
          await setWords(page, ['-r']);
          await page.locator('.excluded-note').first().scrollIntoViewIfNeeded();
          await shot(page, size, 'held-back');
          assert.deepEqual(await smallTargets(page), [], 'targets smaller than 24 x 24');
          await page.close();
        } finally {
          await sized.close();
        }
      });
    }
  });

  // ---- Options grix refuses, and options that exclude each other -----------------

  // Values and pairs grix refuses before it reads a picture: the field it
  // marks, which holds the option its line is about.
  const REFUSED_OPTIONS = [
    { words: ['--sheet=16'], field: '--sheet' },
    { words: ['--sheet=15x15'], field: '--sheet' },
    { words: ['--sheet-margin=2'], field: '--sheet-margin' },
    { words: ['--max-pixels=ten'], field: '--max-pixels' },
    { words: ['--colours=#E0F8D0,#88C07'], field: '--colours', needs: ['--colours'] },
    { words: ['-r', '-c'], field: '-c' },
  ];

  describe('marks the field of a value grix refuses with grix\'s own line, and shows no usage on the pictures', () => {
    let page;
    before(async () => {
      page = await openPage();
      await page.setInputFiles('#files', [named('sprite.bmp').path, named('tinted.png').path]);
      await waitIdle(page);
    });
    after(async () => {
      await page.close();
    });
    for (const { words, field, needs = [] } of REFUSED_OPTIONS) {
      test(`${words.join(' ')}: ${field} marked`, async (t) => {
        const missing = needs.filter((spelling) => !offered.includes(spelling));
        if (missing.length > 0) {
          t.skip(`${missing.join(', ')}: not in this grix's option table yet`);
          return;
        }
        await setWords(page, words);
        await page.waitForSelector('#fault-line');
        const marked = await page.$$eval('#options [aria-invalid="true"]', (fields) =>
          fields.map((element) => ({
            spelling: element.type === 'radio' ? element.value : element.name,
            described: (element.getAttribute('aria-describedby') ?? '').split(' ').map((id) => document.getElementById(id)?.textContent ?? null),
          })));
        assert.deepEqual(marked.map((item) => item.spelling), [field]);
        const shown = await shownPictures(page);
        const native = nativeCase(shown[0].command, named('sprite.bmp'));
        assert.equal(native.status, 2, shown[0].command);
        // The one line grix prints about the option, after its banner.
        assert.deepEqual(marked[0].described, [native.lines[1]]);
        const usage = new Set(usages.en);
        for (const [i, item] of shown.entries()) {
          assert.deepEqual(item.lines.filter((line) => usage.has(line)), [], `${item.command}: the usage on the picture`);
          expectSame(item, await downloads(page, i), named(['sprite.bmp', 'tinted.png'][i]));
        }
        // Undone, the field is no longer marked.
        await setWords(page, []);
        await page.waitForFunction(() => document.getElementById('fault-line') === null);
        assert.equal(await page.locator('[aria-invalid]').count(), 0);
      });
    }
  });

  // What the option table says cannot go together: with the options on,
  // each held-back one cannot be chosen, and names those that hold it back.
  const EXCLUSIONS = [
    { on: [], held: { '--header': ['-b'] }, needs: ['--header'] },
    { on: ['-r'], held: { '-c': ['-r'], '--colours': ['-r'], '--dither': ['-r'], '--alpha-threshold': ['-r'], '--header': ['-b'] }, needs: ['--colours', '--dither', '--alpha-threshold', '--header'] },
    { on: ['-c'], held: { '-r': ['-c'], '--header': ['-b'] }, needs: ['--header'] },
    { on: ['--dither=atkinson', '-d'], held: { '-r': ['--dither'] }, needs: ['--dither', '--header'] },
    { on: ['-d', '--header'], held: { '-b': ['--header'] }, needs: ['--header'] },
  ];

  test('holds back each option that what is chosen excludes, as grix\'s table says, so that the two are never on together', async (t) => {
    const page = await openPage();
    const sprite = named('sprite.bmp');
    await page.setInputFiles('#files', [sprite.path]);
    await waitIdle(page);
    // An option turned on as a person does: its button or box clicked, its
    // list chosen, its value typed and taken with Enter.
    const turnOn = async (word) => {
      const [name, value] = word.split('=');
      const control = page.locator(`#options input[type=radio][value="${name}"], #options [name="${name}"]`).first();
      if (value === undefined) await control.click();
      else if (await control.evaluate((element) => element.tagName === 'SELECT')) await control.selectOption(value);
      else {
        await control.fill(value);
        await control.press('Enter');
      }
    };
    for (const { on, held, needs } of EXCLUSIONS) {
      const missing = needs.filter((spelling) => !offered.includes(spelling));
      if (missing.length > 0) {
        t.diagnostic(`${on.join(' ')}: skipped, ${missing.join(', ')} not in this grix's option table yet`);
        continue;
      }
      await page.click('#reset-options');
      await page.waitForFunction((name) => document.querySelector('.command-text').textContent === `grix ${name}`, sprite.name);
      await waitIdle(page);
      for (const word of on) await turnOn(word);
      await waitIdle(page);
      const disabled = await page.$$eval('#options input:disabled, #options select:disabled', (controls) =>
        Object.fromEntries(controls.map((control) => [
          control.type === 'radio' ? control.value : control.name,
          (control.getAttribute('aria-describedby') ?? '').split(' ').map((id) => document.getElementById(id)?.textContent ?? ''),
        ])));
      assert.deepEqual(Object.keys(disabled).sort(), Object.keys(held).sort(), `with ${on.join(' ')}`);
      for (const [spelling, by] of Object.entries(held)) {
        assert.deepEqual(disabled[spelling], [`not with ${by.join(', ')}`], `${spelling} with ${on.join(' ')}`);
        // A click on it changes nothing.
        await page.locator(`#options input[type=radio][value="${spelling}"], #options [name="${spelling}"]`).first().click({ force: true });
      }
      await waitIdle(page);
      const [shown] = await shownPictures(page);
      expectCommand(shown, on.filter((word) => word !== '-b'), sprite.name);
      assert.equal(await page.locator('[aria-invalid]').count(), 0, `${shown.command}: a field marked`);
      expectSame(shown, await downloads(page, 0), sprite);
    }
    await page.close();
  });

  describe('takes an artist to the result at once, and out of a refusal in one click', () => {
    const screens = logFolder(project);
    // The picture a key press moves to next: Tab until test holds.
    const tabTo = async (page, test, what, key = 'Tab') => {
      for (let i = 0; i < 80; ++i) {
        await page.keyboard.press(key);
        if (await page.evaluate(test)) return;
      }
      assert.fail(`Tab never reaches ${what}`);
    };
    const dropOn = async (page, fixture) => {
      const dataTransfer = await page.evaluateHandle(({ name, bytes }) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([new Uint8Array(bytes)], name));
        return transfer;
      }, { name: fixture.name, bytes: [...readFileSync(fixture.path)] });
      await page.dispatchEvent('#drop-zone', 'dragover', { dataTransfer });
      await page.dispatchEvent('#drop-zone', 'drop', { dataTransfer });
    };
    // Where the card and its status lie in the view, and what has the focus.
    const firstCard = (page) =>
      page.evaluate(() => {
        const card = document.querySelector('.picture');
        const box = card.getBoundingClientRect();
        const status = card.querySelector('.status').getBoundingClientRect();
        return { top: box.top, statusBottom: status.bottom, height: innerHeight, focused: document.activeElement === card };
      });

    for (const size of SIZES) {
      for (const how of ['chosen', 'dropped']) {
        test(`at ${size.name}, the first picture ${how} is in view with the focus, its status too once done`, async () => {
          const page = await openPage();
          await page.setViewportSize({ width: size.width, height: size.height });
          const sprite = named('sprite.bmp');
          if (how === 'chosen') await page.setInputFiles('#files', [sprite.path]);
          else await dropOn(page, sprite);
          await page.waitForFunction(() => document.activeElement?.matches('.picture'));
          const placed = await firstCard(page);
          assert.ok(placed.top >= 0 && placed.top < placed.height / 2, `the card starts at ${placed.top} of ${placed.height}`);
          await waitIdle(page);
          const done = await firstCard(page);
          assert.ok(done.focused, 'the card lost the focus');
          assert.ok(done.statusBottom <= done.height, `its status ends at ${done.statusBottom} of ${done.height}`);
          const [shown] = await shownPictures(page);
          expectSame(shown, await downloads(page, 0), sprite);
          if (how === 'chosen') await saveScreens(page, screens, 'first-result', '.picture');
          await page.close();
        });
      }
    }

    test(`a ${bigSide} x ${bigSide} picture shows bars while it converts, no empty result, and no task of the main thread over 100 ms`, async () => {
      const big = fixture('big-bars.png', indexedPng({ width: bigSide, height: bigSide, bits: 2, palette: GREYS, index: (x, y) => ((x >> 6) ^ (y >> 5)) & 3 }));
      const page = await openPage();
      await setWords(page, ['-2']);
      await page.evaluate(() => {
        window.longTasks = [];
        new PerformanceObserver((list) => {
          for (const entry of list.getEntries()) window.longTasks.push({ start: Math.round(entry.startTime), duration: Math.round(entry.duration) });
        }).observe({ type: 'longtask' });
      });
      await page.setInputFiles('#files', [big.path]);
      // While it converts: the card's bar and the batch's, and the result's
      // place says so in place of an empty box captioned "Result".
      const during = await page.waitForFunction(() => {
        const card = document.querySelector('.picture');
        if (!card || card.dataset.state === 'done') return null;
        const bar = card.querySelector('.picture-progress');
        const batch = document.getElementById('batch-progress');
        const shows = (element) => getComputedStyle(element).display !== 'none' && element.getBoundingClientRect().width > 0;
        return {
          bar: shows(bar), label: bar.getAttribute('aria-label'),
          batch: shows(batch), canvas: shows(card.querySelector('.result canvas')),
          caption: card.querySelector('.result figcaption').textContent,
        };
      }, null, { polling: 'raf' }).then((handle) => handle.jsonValue());
      assert.deepEqual(during, { bar: true, label: 'Converting big-bars.png', batch: true, canvas: false, caption: during.caption });
      assert.match(during.caption, /^(Waiting|Converting|Drawing the result)…$/);
      await waitIdle(page);
      // A task longer than 50 ms is told a moment after it ends.
      await page.waitForTimeout(300);
      const after = await page.evaluate(() => ({
        bar: getComputedStyle(document.querySelector('.picture-progress')).display,
        batch: document.getElementById('batch-progress').hidden,
        tasks: window.longTasks,
      }));
      assert.deepEqual(after.tasks.filter((task) => task.duration > 100), [], 'tasks of the main thread over 100 ms');
      assert.equal(after.bar, 'none');
      assert.equal(after.batch, true);
      const [shown] = await shownPictures(page);
      assert.equal(shown.status, 0);
      expectSame(shown, await downloads(page, 0), big);
      // The bars as a person sees them, on a second run of the same.
      await clearPictures(page);
      await page.setInputFiles('#files', [big.path]);
      await page.waitForFunction(() => document.querySelector('.picture')?.dataset.state !== undefined);
      await saveScreens(page, screens, 'converting', '.picture');
      await waitIdle(page);
      await page.close();
    });

    test('with the keyboard alone: choose an RGBA sprite, take -c from its refusal, download the command line\'s bytes', async () => {
      const page = await openPage();
      await tabTo(page, () => document.activeElement.id === 'files', 'the file input');
      const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.keyboard.press('Space')]);
      await chooser.setFiles([RGBA_SPRITE.path]);
      await waitIdle(page);
      let [shown] = await shownPictures(page);
      expectSame(shown, {}, RGBA_SPRITE);
      // The fact in words, the status under it; the way out a button.
      const refusal = await page.evaluate(() => ({
        focused: document.activeElement === document.querySelector('.picture'),
        headline: document.querySelector('.status .headline').textContent,
        code: document.querySelector('.status .status-code').textContent,
        ways: [...document.querySelectorAll('.ways button')].map((button) => button.dataset.word),
      }));
      assert.deepEqual(refusal, {
        focused: true,
        headline: shown.lines.find((line) => line.startsWith('sprite-rgba.png: ')).slice('sprite-rgba.png: '.length),
        code: 'grix ended with status 10.',
        ways: ['-c'],
      });
      await saveScreens(page, screens, 'refusal', '.picture');
      await tabTo(page, () => document.activeElement.matches('.ways button'), 'the way out');
      await page.keyboard.press('Enter');
      await waitIdle(page);
      [shown] = await shownPictures(page);
      assert.equal(shown.command, 'grix -c sprite-rgba.png');
      assert.equal(shown.status, 0, shown.statusText);
      assert.match(await page.textContent('.own-options'), /-c/);
      await tabTo(page, () => document.activeElement.matches('.downloads a'), 'the download');
      const download = await downloadOf(page, () => page.keyboard.press('Enter'));
      expectSame(shown, { [download.suggestedFilename()]: readFileSync(await download.path()) }, RGBA_SPRITE);
      // The picture's own option is its line of the settings the page saves.
      await page.waitForSelector('#save-settings[href]');
      const savedFile = await downloadOf(page, () => page.click('#save-settings'));
      const saved = readFileSync(await savedFile.path(), 'utf8');
      assert.ok(saved.split('\n').includes('sprite-rgba.png -c'), saved);
      await saveScreens(page, screens, 'way-taken', '.picture');
      await page.close();
    });

    // Each refusal with a known way out: every button offered converts the
    // picture, as the command line does with that option.
    const WAY_CASES = [
      { words: [], fixture: 'sprite-rgba.png', ways: /^-c$/ },
      // -c takes the place of the page's -r, which cannot go with it.
      { words: ['-r'], fixture: 'sprite-rgba.png', ways: /^-c$/ },
      { words: ['-c'], fixture: 'photo.png', ways: /^--dither=floyd-steinberg$/ },
      { words: ['--sheet=12x16'], fixture: 'hero.png', ways: /^--sheet(-margin|-spacing)?=\d+(x\d+)?$/ },
      { words: ['-s'], fixture: "wide 12's.png", ways: /^-m$/ },
      { words: ['-1'], fixture: "wide 12's.png", ways: /^-2$/ },
    ];
    for (const { words, fixture: name, ways } of WAY_CASES) {
      test(`grix ${[...words, name].join(' ')}: each way out offered converts it as the command line does`, async () => {
        const page = await openPage();
        await setWords(page, words);
        await page.setInputFiles('#files', [named(name).path]);
        await waitIdle(page);
        const offered = await page.$$eval('.ways button', (buttons) => buttons.map((button) => button.dataset.word));
        assert.ok(offered.length > 0, 'no way out offered');
        for (const word of offered) {
          assert.match(word, ways);
          if (await page.locator('.own-options button').isVisible()) {
            await page.click('.own-options button');
            await waitIdle(page);
          }
          await page.click(`.ways button[data-word="${word}"]`);
          await waitIdle(page);
          const [shown] = await shownPictures(page);
          assert.equal(shown.status, 0, `${shown.command}: ${shown.statusText}`);
          assert.ok(shellWords(shown.command).includes(word), shown.command);
          expectSame(shown, await downloads(page, 0), named(name));
        }
        await page.close();
      });
    }

    // As web/compact_list.js: a row a picture past eight of them.
    const COMPACT_AFTER = 8;
    for (const count of [COMPACT_AFTER, COMPACT_AFTER + 1]) {
      test(`${count} pictures: ${count > COMPACT_AFTER ? 'a compact list of rows that open their cards' : 'their cards'}`, async () => {
        const page = await openPage();
        const chosen = FIXTURES.slice(0, count);
        await page.setInputFiles('#files', chosen.map((item) => item.path));
        await waitIdle(page);
        const list = () => page.evaluate(() => {
          const shows = (element) => getComputedStyle(element).display !== 'none' && element.getBoundingClientRect().height > 0;
          return [...document.querySelectorAll('.picture')].map((card) => ({
            row: shows(card.querySelector('.row')),
            body: shows(card.querySelector('.card-body')),
            same: card.querySelector('.row-status').textContent === (card.querySelector('.status .headline') ?? card.querySelector('.status')).textContent,
            expanded: card.querySelector('.row').getAttribute('aria-expanded'),
          }));
        });
        const compact = count > COMPACT_AFTER;
        const rows = await list();
        assert.equal(rows.length, count);
        for (const row of rows) assert.deepEqual(row, { row: compact, body: !compact, same: true, expanded: 'false' });
        if (compact) {
          // The first row has the focus; Enter opens its card, and again closes it.
          assert.ok(await page.evaluate(() => document.activeElement === document.querySelector('.picture .row')));
          await page.keyboard.press('Enter');
          assert.deepEqual((await list())[0], { row: true, body: true, same: true, expanded: 'true' });
          await saveScreens(page, screens, 'compact-list', '#results');
        }
        const shown = await shownPictures(page);
        for (const i of [0, count - 1]) expectSame(shown[i], await downloads(page, i), chosen[i]);
        if (compact) {
          await page.locator('.picture .row').first().press('Enter');
          assert.equal((await list())[0].body, false);
        }
        await page.close();
      });
    }

    test('counts the files of grix\'s it shows apart from the pictures it converts', async () => {
      const page = await openPage();
      const [pgd] = nativeOutputs(['-2'], named('indexed4.png'));
      const [psp] = nativeOutputs(['-s'], named('sprite.bmp'));
      const pictures = [named('indexed4.png'), named('sprite.bmp')];
      await page.setInputFiles('#files', [...pictures.map((item) => item.path), pgd, psp]);
      await waitIdle(page);
      assert.equal(
        await page.textContent('#progress'),
        '4 pictures: 2 converted, 1 shown as grix-view shows it, 1 file of grix\'s that grix-view cannot show.',
      );
      const shown = await shownPictures(page);
      for (const [i, item] of pictures.entries()) expectSame(shown[i], await downloads(page, i), item);
      // grix-view's refusal says its fact too, the status under it.
      const native = inTerminal(shown[3].command, dirname(psp));
      assert.equal(shown[3].status, native.status);
      assert.equal(
        await page.locator('.picture').nth(3).locator('.status .headline').textContent(),
        native.lines.find((line) => line.startsWith('sprite.psp: ')).slice('sprite.psp: '.length),
      );
      await page.close();
    });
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
