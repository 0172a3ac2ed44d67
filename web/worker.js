// The page's worker: the WebAssembly core and the zip writer, off the page's
// main thread, so that the page stays responsive while a large picture
// converts. Each conversion is a whole run of grix over the core's in-memory
// files (src/web/web_entry.cpp); the page sends the argument vector it also
// shows as the command to type.
'use strict';

importScripts('grix.js', 'fflate.js');

// The folder each run works in, emptied before the next.
const FOLDER = '/pictures';
// Results larger than this many pixels are shown sampled, so that an 8192 x
// 8192 picture does not cost the page a quarter of a gigabyte of canvas.
const PREVIEW_PIXELS = 2048 * 2048;
// grix-view's status for a sprite whose width was not given.
const STATUS_NEEDS_WIDTH = 18;

let lines = null;
const loading = createGrix({
  // Both streams are terminals to grix, so it writes its messages as a
  // person at a terminal reads them, in the locale's language, one line at
  // a time.
  print: (line) => lines && lines.push({ stream: 'out', text: line }),
  printErr: (line) => lines && lines.push({ stream: 'err', text: line }),
});
let core = null;

const encoder = new TextEncoder();

function copyIn(bytes) {
  const pointer = core._malloc(Math.max(bytes.length, 1));
  if (pointer === 0) return 0;
  core.HEAPU8.set(bytes, pointer);
  return pointer;
}

function cString(text) {
  const bytes = encoder.encode(text);
  const all = new Uint8Array(bytes.length + 1);
  all.set(bytes);
  return all;
}

// One run of grix: its status and the lines of both streams, in the order
// they were written.
function runGrix(locale, argv) {
  const parts = argv.map(cString);
  const joined = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
  let at = 0;
  for (const part of parts) {
    joined.set(part, at);
    at += part.length;
  }
  const localePointer = copyIn(cString(locale));
  const argumentsPointer = copyIn(joined);
  lines = [];
  let status;
  try {
    status = localePointer && argumentsPointer ? core._grix_web_run(localePointer, argumentsPointer, argv.length) : -1;
  } finally {
    core._free(localePointer);
    core._free(argumentsPointer);
  }
  const written = lines;
  lines = null;
  return { status, lines: written };
}

function emptyFolder() {
  const { FS } = core;
  for (const name of FS.readdir(FOLDER)) {
    if (name !== '.' && name !== '..') FS.unlink(`${FOLDER}/${name}`);
  }
}

// Every file of the folder that the run wrote: the input is stamped with
// time 0 before it, so that an output of the same name is told apart too.
function outputsOfRun() {
  const { FS } = core;
  const outputs = [];
  for (const name of FS.readdir(FOLDER).sort()) {
    if (name === '.' || name === '..') continue;
    const path = `${FOLDER}/${name}`;
    if (FS.stat(path).mtime.getTime() !== 0) outputs.push({ name, bytes: FS.readFile(path) });
  }
  return outputs;
}

// grix-view's reading of an output, as levels 0 to 4 a pixel; null when it
// is no file grix-view reads (status in decodeStatus).
function decodeOutput(output, width) {
  const bytesPointer = copyIn(output.bytes);
  const namePointer = copyIn(cString(output.name));
  try {
    // grix-view's status when memory runs out.
    if (bytesPointer === 0 || namePointer === 0) return { status: 11 };
    const status = core._grix_web_decode(bytesPointer, output.bytes.length, namePointer, width);
    if (status !== 0) return { status };
    const pictureWidth = core._grix_web_picture_width();
    const pictureHeight = core._grix_web_picture_height();
    const pixels = core._grix_web_picture_pixels() >>> 0;
    const step = Math.max(1, Math.ceil(Math.sqrt((pictureWidth * pictureHeight) / PREVIEW_PIXELS)));
    const width2 = Math.ceil(pictureWidth / step);
    const height2 = Math.ceil(pictureHeight / step);
    const levels = new Uint8Array(width2 * height2);
    const heap = core.HEAPU8;
    for (let y = 0; y < height2; ++y) {
      const row = pixels + y * step * pictureWidth;
      for (let x = 0; x < width2; ++x) levels[y * width2 + x] = heap[row + x * step];
    }
    return { status, width: pictureWidth, height: pictureHeight, step, levels };
  } finally {
    core._grix_web_picture_release();
    core._free(bytesPointer);
    core._free(namePointer);
  }
}

// The width of the input as the browser reads it, for a sprite, whose file
// does not hold its own; 0 when the browser cannot read it.
async function inputWidth(bytes) {
  try {
    const bitmap = await createImageBitmap(new Blob([bytes]));
    const { width } = bitmap;
    bitmap.close();
    return width;
  } catch {
    return 0;
  }
}

async function preview(outputs, input) {
  for (const output of outputs) {
    let picture = decodeOutput(output, 0);
    if (picture.status === STATUS_NEEDS_WIDTH) {
      const width = await inputWidth(input);
      if (width > 0) picture = decodeOutput(output, width);
    }
    if (picture.status === 0) return { name: output.name, ...picture };
  }
  return null;
}

// The outputs go back as soon as grix is done, and the picture of the
// first one grix-view can read follows in a message of its own, so that a
// large picture's download does not wait for its preview.
async function convert(request) {
  const { FS } = core;
  emptyFolder();
  const input = new Uint8Array(request.bytes);
  const path = `${FOLDER}/${request.name}`;
  FS.writeFile(path, input);
  FS.utime(path, 0, 0);
  const started = performance.now();
  const run = runGrix(request.locale, request.argv);
  const milliseconds = performance.now() - started;
  const outputs = outputsOfRun();
  emptyFolder();
  // The page keeps the outputs; the preview is read from copies.
  const copies = outputs.map((output) => ({ name: output.name, bytes: output.bytes.slice() }));
  postMessage(
    { type: 'converted', job: request.job, ...run, outputs, milliseconds },
    outputs.map((output) => output.bytes.buffer),
  );
  const shown = await preview(copies, input);
  postMessage({ type: 'preview', job: request.job, preview: shown }, shown ? [shown.levels.buffer] : []);
}

function zip(request) {
  const files = {};
  for (const entry of request.entries) files[entry.name] = entry.bytes;
  const bytes = fflate.zipSync(files, { level: 6 });
  postMessage({ type: 'zipped', job: request.job, bytes }, [bytes.buffer]);
}

// One request at a time, in the order sent (a conversion waits for the
// browser's reading of a sprite's width), the first once the core is there.
let pending = loading.then(
  (module) => {
    core = module;
    core.FS.mkdir(FOLDER);
    core.FS.chdir(FOLDER);
  },
  (error) => {
    postMessage({ type: 'failed', job: null, error: String(error) });
    throw error;
  },
);

function start(request) {
  // The option texts and the banner, from the program's own tables, in the
  // page's language.
  const usage = runGrix(request.locale, ['grix', '--help']).lines.map((line) => line.text);
  const version = runGrix(request.locale, ['grix', '--version']).lines;
  postMessage({ type: 'ready', usage, banner: version.length > 0 ? version[0].text : '' });
}

onmessage = (event) => {
  const request = event.data;
  pending = pending.then(async () => {
    try {
      if (request.type === 'start') start(request);
      else if (request.type === 'convert') await convert(request);
      else if (request.type === 'zip') zip(request);
    } catch (error) {
      postMessage({ type: 'failed', job: request.job, error: String(error && error.message ? error.message : error) });
    }
  });
};
