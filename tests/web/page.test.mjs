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
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { unzipSync } from 'fflate';

import { GREYS, indexedPng, paletteBmp, rgbaPng } from './pictures.mjs';
import { startServer } from './static_server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const project = resolve(here, '../..');
const siteDir = resolve(process.env.GRIX_SITE_DIR ?? join(project, 'build/web/site'));
const nativeGrix = resolve(process.env.GRIX_NATIVE ?? join(project, 'build/default/grix'));
const nativeView = join(dirname(nativeGrix), 'grix-view');
const bigSide = Number(process.env.GRIX_BIG_SIDE ?? 8192);

function findChromium() {
  if (process.env.GRIX_CHROMIUM) return process.env.GRIX_CHROMIUM;
  for (const folder of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = join(folder, name);
      if (folder && existsSync(candidate)) return candidate;
    }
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
const nativeEnv = { ...process.env, PATH: `${nativeBin}${delimiter}${process.env.PATH}`, LC_ALL: 'C.UTF-8', SHELL: '/bin/sh' };

// The command run by a shell on a pseudo-terminal, as a person types it: the
// status, and the lines both streams wrote, in their order.
function inTerminal(command, cwd) {
  const run = spawnSync('script', ['-qec', command, '/dev/null'], { cwd, env: nativeEnv, stdio: ['ignore', 'pipe', 'pipe'] });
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
  const greys = [255, 170, 85, 0];
  const rgba = [];
  for (let y = 0; y < height; ++y) {
    const row = offset + (height - 1 - y) * stride;
    for (let x = 0; x < width; ++x) {
      const byte = bmp[row + (x >> 1)];
      const level = x & 1 ? byte & 15 : byte >> 4;
      rgba.push(...(level < 4 ? [greys[level], greys[level], greys[level], 255] : [0, 0, 0, 0]));
    }
  }
  return { width, height, rgba };
}

let caseNumber = 0;
// The page's command for one picture, typed in a folder that holds only
// that picture: the status, the lines, and every file it wrote.
function nativeCase(command, fixture) {
  const folder = join(work, `case-${++caseNumber}`);
  mkdirSync(folder);
  copyFileSync(fixture.path, join(folder, fixture.name));
  const run = inTerminal(command, folder);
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

// Every width and size rule of the modes is met by some and broken by
// others; the names need quoting, -- and bytes past ASCII in C names.
const FIXTURES = [
  ...['indexed2.png', 'indexed4.png', 'indexed16.png', 'grey.png', 'rgb.png', 'rgba.png'].map((name) => {
    const path = join(project, 'tests/fixtures/pillow', name);
    return fixture(name, readFileSync(path));
  }),
  fixture('sprite.bmp', readFileSync(join(project, 'examples/sprite.bmp'))),
  fixture('icon.bmp', paletteBmp({ width: 32, height: 32, bits: 8, palette: [...GREYS, [255, 0, 255], [0, 255, 0]], index: (x, y) => (x + 2 * y) % 6 })),
  fixture('my icon ü.png', indexedPng({ width: 32, height: 32, bits: 4, palette: [...GREYS, [0, 255, 0]], index: (x, y) => ((x >> 2) + (y >> 2)) % 5 })),
  fixture('-dash.bmp', paletteBmp({ width: 8, height: 8, bits: 4, palette: GREYS, index: (x, y) => (x ^ y) & 3 })),
  fixture("wide 12's.png", indexedPng({ width: 12, height: 8, bits: 2, palette: GREYS, index: (x, y) => (x + y) & 3 })),
  fixture('tinted.png', rgbaPng({ width: 32, height: 32, colour: (x, y) => ((x * y) % 7 === 0 ? [0, 0, 0, 0] : TINTS[(x + y) & 3]) })),
  fixture('notes.txt', Buffer.from('not a picture\n')),
];

// ---- The page ----------------------------------------------------------------

let server;
let browser;
let context;
const requests = [];
// What the pages wrote to their consoles as errors, and what they threw.
const pageErrors = [];

async function openPage() {
  const page = await context.newPage();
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

async function setOptions(page, { mode, order, form, colour }) {
  await page.check(`input[name=mode][value="${mode}"]`);
  await page.check(`input[name=order][value="${order}"]`);
  await page.check(`input[name=form][value="${form}"]`);
  await page.setChecked('input[name=colour]', colour);
  await waitIdle(page);
}

async function shownPictures(page) {
  return page.$$eval('.picture', (items) =>
    items.map((item) => ({
      name: item.querySelector('.name').textContent,
      status: Number(item.dataset.status),
      statusText: item.querySelector('.status').textContent,
      command: item.querySelector('.command-text').textContent,
      lines: item.querySelector('.messages').textContent === '' ? [] : item.querySelector('.messages').textContent.split('\n'),
      coreMs: Number(item.dataset.coreMs),
      pageMs: Number(item.dataset.pageMs),
    })),
  );
}

// Every output of the picture at index, downloaded through its link.
async function downloads(page, index) {
  const links = page.locator('.picture').nth(index).locator('.downloads a');
  const files = {};
  for (let i = 0; i < (await links.count()); ++i) {
    const [download] = await Promise.all([page.waitForEvent('download'), links.nth(i).click()]);
    files[download.suggestedFilename()] = readFileSync(await download.path());
  }
  return files;
}

// What the page gives for the picture, against the terminal's run of its
// command: the same words of the command, status, lines and files.
function expectSame(shown, files, fixture, expectedArgv, banner) {
  const where = `${shown.command}`;
  assert.deepEqual(shellWords(shown.command), expectedArgv, `${where}: the command's words`);
  const native = nativeCase(shown.command, fixture);
  assert.equal(shown.status, native.status, `${where}: the status`);
  assert.deepEqual(shown.lines, native.lines.filter((line) => line !== banner), `${where}: what grix said`);
  assert.deepEqual(Object.keys(files).sort(), Object.keys(native.outputs), `${where}: the files written`);
  for (const [name, bytes] of Object.entries(files)) {
    assert.ok(bytes.equals(native.outputs[name]), `${where}: ${name} differs from the native grix's`);
  }
}

// The argument vector the page is to show for these options: the mode
// always, the rest only where they are not the defaults.
function expectedArgv({ mode, order, form, colour }, name) {
  const argv = ['grix', `-${mode}`];
  if (order !== 'n') argv.push(`-${order}`);
  if (form !== 'b') argv.push(`-${form}`);
  if (colour) argv.push('-c');
  if (name.startsWith('-')) argv.push('--');
  argv.push(name);
  return argv;
}

let banner;
let usage;

before(async () => {
  assert.ok(existsSync(join(siteDir, 'index.html')), `no site in ${siteDir}: cmake --preset web && cmake --build --preset web`);
  assert.ok(existsSync(nativeGrix), `no native grix at ${nativeGrix}: set GRIX_NATIVE`);
  banner = inTerminal('grix --version', work).lines[0];
  usage = inTerminal('grix --help', work).lines;
  server = await startServer(siteDir);
  browser = await chromium.launch({
    executablePath: findChromium(),
    // The machine's closed network refuses the browser's own connections.
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
  context = await browser.newContext({ acceptDownloads: true });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.origin });
  context.on('request', (request) => requests.push(request.url()));
});

after(async () => {
  await browser?.close();
  await server?.close();
  rmSync(work, { recursive: true, force: true });
});

// Bounds for a stuck browser; the whole runs in about a minute here.
describe('the web page', { timeout: 20 * 60_000 }, () => {
  test('is ready soon after its load, and words each option as grix --help does', async (t) => {
    const page = await openPage();
    const ready = Number(await page.evaluate(() => document.documentElement.dataset.coreReadyMs));
    t.diagnostic(`ready: the core loaded ${ready} ms after the page's load began (goal: within 1000 ms)`);
    const texts = await page.$$eval('.option-text', (items) => items.map((item) => [item.dataset.letter, item.textContent]));
    assert.ok(texts.length >= 11);
    for (const [letter, words] of texts) {
      assert.ok(usage.some((line) => line.trim() === `-${letter} : ${words}`), `-${letter}: "${words}" is no line of grix --help`);
    }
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
            const options = { mode, order, form, colour };
            await setOptions(page, options);
            const shown = await shownPictures(page);
            assert.deepEqual(shown.map((item) => item.name), FIXTURES.map((item) => item.name));
            const refused = shown.filter((item) => item.status !== 0).length;
            assert.equal(
              await page.textContent('#progress'),
              `${FIXTURES.length} pictures: ${FIXTURES.length - refused} converted${refused > 0 ? `, ${refused} refused.` : '.'}`,
            );
            for (let i = 0; i < FIXTURES.length; ++i) {
              expectSame(shown[i], await downloads(page, i), FIXTURES[i], expectedArgv(options, FIXTURES[i].name), banner);
              compared += 1;
            }
          }
        }
      }
    }
    t.diagnostic(`${compared} conversions compared with the native grix`);
  });

  test('shows a refusal with its status and grix\'s own line', async () => {
    const page = await openPage();
    const wide = FIXTURES.find((item) => item.name.startsWith('wide'));
    await setOptions(page, { mode: 's', order: 'n', form: 'b', colour: false });
    await page.setInputFiles('#files', [wide.path]);
    await waitIdle(page);
    const [shown] = await shownPictures(page);
    assert.equal(shown.status, 8);
    assert.match(shown.statusText, /status 8/);
    assert.ok(shown.lines.some((line) => line.includes('width 12 is not a multiple of 8')), shown.lines.join('\n'));
    assert.deepEqual(await downloads(page, 0), {});
    expectSame(shown, {}, wide, expectedArgv({ mode: 's', order: 'n', form: 'b', colour: false }, wide.name), banner);
    await page.close();
  });

  test('says so when the browser can no longer read a chosen file', async () => {
    const page = await openPage();
    const gone = fixture('gone.bmp', readFileSync(join(project, 'examples/sprite.bmp')));
    await page.setInputFiles('#files', [gone.path]);
    await waitIdle(page);
    assert.equal((await shownPictures(page))[0].status, 0);
    // The browser reads the file again for the next options, and it is gone.
    rmSync(gone.path);
    await setOptions(page, { mode: 's', order: 'n', form: 'b', colour: false });
    const [shown] = await shownPictures(page);
    assert.equal(shown.status, -1);
    assert.match(shown.statusText, /could not read this file/);
    assert.deepEqual(await downloads(page, 0), {});
    await page.close();
  });

  test('packs every output into one zip', async () => {
    const page = await openPage();
    await setOptions(page, { mode: 's', order: 'n', form: 'h', colour: true });
    await page.setInputFiles('#files', FIXTURES.map((item) => item.path));
    await waitIdle(page);
    const each = {};
    for (let i = 0; i < FIXTURES.length; ++i) Object.assign(each, await downloads(page, i));
    assert.ok(Object.keys(each).length >= 4, Object.keys(each).join(', '));
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-all')]);
    assert.equal(download.suggestedFilename(), 'grix-outputs.zip');
    const zipped = unzipSync(new Uint8Array(readFileSync(await download.path())));
    assert.deepEqual(Object.keys(zipped).sort(), Object.keys(each).sort());
    for (const [name, bytes] of Object.entries(zipped)) assert.ok(Buffer.from(bytes).equals(each[name]), `${name} in the zip`);
    await page.close();
  });

  test('can be used with the keyboard alone, and labels every control', async () => {
    const page = await openPage();
    const unlabelled = await page.$$eval('input, button, a[href], select, textarea', (controls) =>
      controls
        .filter((control) => {
          const labels = control.labels ? [...control.labels].map((label) => label.textContent.trim()).join('') : '';
          return !labels && !control.getAttribute('aria-label') && !control.getAttribute('aria-labelledby') && !control.textContent.trim();
        })
        .map((control) => control.outerHTML),
    );
    assert.deepEqual(unlabelled, []);

    const tabTo = async (test, what) => {
      for (let i = 0; i < 40; ++i) {
        await page.keyboard.press('Tab');
        if (await page.evaluate(test)) return;
      }
      assert.fail(`Tab never reaches ${what}`);
    };
    const sprite = FIXTURES.find((item) => item.name === 'sprite.bmp');
    await tabTo(() => document.activeElement.id === 'files', 'the file input');
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.keyboard.press('Space')]);
    await chooser.setFiles([sprite.path]);
    await waitIdle(page);
    // From the file input into the mode's group, then two places on: -m to -s.
    await tabTo(() => document.activeElement.name === 'mode', 'the modes');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await waitIdle(page);
    const [shown] = await shownPictures(page);
    assert.equal(shown.command, 'grix -s sprite.bmp');
    await tabTo(() => document.activeElement.matches('.downloads a'), 'the download');
    const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Enter')]);
    const files = { [download.suggestedFilename()]: readFileSync(await download.path()) };
    expectSame(shown, files, sprite, ['grix', '-s', 'sprite.bmp'], banner);
    await tabTo(() => document.activeElement.matches('.copy'), 'the copy button');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.querySelector('.copy-state').textContent !== '');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), 'grix -s sprite.bmp');
    await page.close();
  });

  test('shows each result as grix-view draws it', async () => {
    const page = await openPage();
    // A sprite's file does not hold its width: grix-view is told it.
    const widths = { 'sprite.bmp': 16, 'icon.bmp': 32, 'my icon ü.png': 32 };
    const names = Object.keys(widths);
    await page.setInputFiles('#files', names.map((name) => FIXTURES.find((item) => item.name === name).path));
    for (const mode of ['m', 's', 'i']) {
      await setOptions(page, { mode, order: 'n', form: 'd', colour: false });
      const shown = await page.$$eval('.picture', (items) =>
        items.map((item) => {
          const canvas = item.querySelector('.result canvas');
          if (item.dataset.preview !== 'shown') return null;
          const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
          return { width: canvas.width, height: canvas.height, rgba: [...data] };
        }),
      );
      for (let i = 0; i < names.length; ++i) {
        const files = await downloads(page, i);
        const [name] = Object.keys(files);
        if (name === undefined) {
          assert.equal(shown[i], null, `${names[i]} -${mode}: a preview without an output`);
          continue;
        }
        const folder = join(work, `view-${++caseNumber}`);
        mkdirSync(folder);
        writeFileSync(join(folder, name), files[name]);
        const width = mode === 's' ? ['-w', String(widths[names[i]])] : [];
        const run = spawnSync(nativeView, [...width, '-o', 'back.bmp', name], { cwd: folder, stdio: 'ignore' });
        assert.equal(run.status, 0, `grix-view ${name}`);
        const expected = levelsOfBmp(readFileSync(join(folder, 'back.bmp')));
        assert.equal(shown[i].width, expected.width, `${name}: the preview's width`);
        assert.equal(shown[i].height, expected.height, `${name}: the preview's height`);
        assert.deepEqual(shown[i].rgba, expected.rgba, `${name} -${mode}: the preview's pixels`);
      }
    }
    await page.close();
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
    await setOptions(page, { mode: '2', order: 'n', form: 'b', colour: false });
    const started = Date.now();
    await page.setInputFiles('#files', [big.path]);
    await waitIdle(page);
    const wholeMs = Date.now() - started;
    const [shown] = await shownPictures(page);
    assert.equal(shown.status, 0);
    const files = await downloads(page, 0);
    assert.ok(files['big.pgd'].equals(expected), 'big.pgd differs from the native grix\'s');
    t.diagnostic(
      `${bigSide} x ${bigSide} -2: in the page ${shown.coreMs.toFixed(0)} ms in grix, ${shown.pageMs.toFixed(0)} ms from the request to the result, ` +
        `${wholeMs} ms from the choice to the shown result; native ${nativeMs.toFixed(0)} ms; ` +
        `${(shown.coreMs / nativeMs).toFixed(2)}x in grix, ${(shown.pageMs / nativeMs).toFixed(2)}x with the round trip (goal: within 3x)`,
    );
    await page.close();
  });

  test('asked for nothing outside its own site, and no page had an error', () => {
    assert.deepEqual(pageErrors, []);
    assert.ok(requests.length > 0);
    const outside = requests.filter((url) => !url.startsWith(`${server.origin}/`) && !url.startsWith('blob:') && !url.startsWith('data:'));
    assert.deepEqual(outside, []);
    const site = new Set(readdirSync(siteDir).map((name) => `/${name}`));
    site.add('/');
    assert.deepEqual(server.requests.filter((path) => !site.has(path)), []);
    assert.ok(server.requests.includes('/grix.wasm'), 'the worker\'s requests reach the server');
  });
});
