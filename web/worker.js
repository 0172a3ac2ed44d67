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
// The statuses and greys the worker and the page act on, as the core
// hands them over (src/web/page_facts.h): status.needs_width, grix-view's
// for a sprite whose width was not given; status.no_memory; and
// levels.transparent, the level the page shows as the checkerboard (a
// sheet's margins and spacing, and its cells left out).
let facts = null;

const utf8 = new TextDecoder();

// What the run in progress wrote, line by line, and the record of each of
// its notes with the line that tells it.
let lines = null;
let notes = null;
const loading = createGrix({
  // Both streams are terminals to grix, so it writes its messages as a
  // person at a terminal reads them, in the locale's language, one line at
  // a time.
  print: (line) => lines && lines.push({ stream: 'out', text: line }),
  printErr: (line) => lines && lines.push({ stream: 'err', text: line }),
  // Called just before grix prints the note's line.
  onNote: (bytes) => notes && notes.push({ ...JSON.parse(utf8.decode(bytes)), line: lines.length }),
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

function jsonAt(pointer, size) {
  return JSON.parse(utf8.decode(core.HEAPU8.subarray(pointer >>> 0, (pointer >>> 0) + size)));
}

function packArguments(argv) {
  const parts = argv.map(cString);
  const joined = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
  let at = 0;
  for (const part of parts) {
    joined.set(part, at);
    at += part.length;
  }
  return joined;
}

// One run of a program's main in the core (entry: grix_web_run or
// grix_web_view): its status, the lines of both streams in the order they
// were written, and the records of its notes.
function runMain(entry, locale, argv) {
  const localePointer = copyIn(cString(locale));
  const argumentsPointer = copyIn(packArguments(argv));
  lines = [];
  notes = [];
  let status;
  try {
    status = localePointer && argumentsPointer ? entry(localePointer, argumentsPointer, argv.length) : -1;
  } finally {
    core._free(localePointer);
    core._free(argumentsPointer);
  }
  const run = { status, lines, notes };
  lines = null;
  notes = null;
  return run;
}

// One run of grix: runMain's, and the record of the run.
function runGrix(locale, argv) {
  const run = runMain(core._grix_web_run, locale, argv);
  const size = core._grix_web_run_record_size();
  const record = run.status >= 0 && size > 0 ? jsonAt(core._grix_web_run_record(), size) : { sheet: null };
  return { ...run, sheet: record.sheet };
}

// The folder's files and folders, the folders last, each path as the page
// names it (relative to the folder).
function walk(folder = FOLDER, under = '') {
  const { FS } = core;
  const found = [];
  for (const name of FS.readdir(folder).sort()) {
    if (name === '.' || name === '..') continue;
    const path = `${folder}/${name}`;
    const relative = under === '' ? name : `${under}/${name}`;
    if (FS.isDir(FS.stat(path).mode)) {
      found.push(...walk(path, relative), { path, relative, folder: true });
    } else {
      found.push({ path, relative, folder: false });
    }
  }
  return found;
}

function emptyFolder() {
  const { FS } = core;
  for (const entry of walk()) {
    if (entry.folder) FS.rmdir(entry.path);
    else FS.unlink(entry.path);
  }
}

// A file of the page at its path in the folder, with the folders above it.
function writeInput(relative, bytes) {
  const { FS } = core;
  const path = `${FOLDER}/${relative}`;
  const slash = path.lastIndexOf('/');
  if (slash > FOLDER.length) FS.mkdirTree(path.slice(0, slash));
  FS.writeFile(path, bytes, { canOwn: true });
  // Told apart from what the run writes.
  FS.utime(path, 0, 0);
}

// The bytes of a file the run wrote, without a copy where the file system
// holds them in an array of their own (which the transfer to the page then
// takes, so the file is removed right after). The file system keeps a
// file written in one piece as a slice of the core's memory, an Int8Array.
function fileBytes(path) {
  const { FS } = core;
  const { node } = FS.lookupPath(path);
  const { contents } = node;
  if (ArrayBuffer.isView(contents) && contents.buffer !== core.HEAPU8.buffer) {
    return new Uint8Array(contents.buffer, contents.byteOffset, node.usedBytes);
  }
  return FS.readFile(path);
}

// Every file of the folder that the run wrote, by its path in the folder:
// the input is stamped with time 0 before it, so that an output of the
// same name is told apart too.
function outputsOfRun() {
  const { FS } = core;
  return walk()
    .filter((entry) => !entry.folder && FS.stat(entry.path).mtime.getTime() !== 0)
    .map((entry) => ({ name: entry.relative, bytes: fileBytes(entry.path) }));
}

// The picture the core holds after a call of grix-view's that gave 0: its
// size and a byte a pixel (0 to 3, 4 transparent), sampled every step
// pixels when step is given, else to fit PREVIEW_PIXELS.
function heldPicture(step = 0) {
  const pictureWidth = core._grix_web_picture_width();
  const pictureHeight = core._grix_web_picture_height();
  const pixels = core._grix_web_picture_pixels() >>> 0;
  const frames = core._grix_web_picture_frames();
  const by = step > 0 ? step : Math.max(1, Math.ceil(Math.sqrt((pictureWidth * pictureHeight) / PREVIEW_PIXELS)));
  const width2 = Math.ceil(pictureWidth / by);
  const height2 = Math.ceil(pictureHeight / by);
  const levels = new Uint8Array(width2 * height2);
  const heap = core.HEAPU8;
  if (by === 1) {
    levels.set(heap.subarray(pixels, pixels + width2 * height2));
  } else {
    for (let y = 0; y < height2; ++y) {
      const row = pixels + y * by * pictureWidth;
      for (let x = 0; x < width2; ++x) levels[y * width2 + x] = heap[row + x * by];
    }
  }
  return { status: 0, width: pictureWidth, height: pictureHeight, step: by, levels, frames };
}

// grix-view's reading of an output held in the core's memory: heldPicture's,
// or its status when grix-view cannot read it. grid: how grix-view lays
// out the frames of a sheet's C text ({ columns, spacing, margin }; none:
// in one row).
function decodeHeld(held, width, step = 0, grid = null) {
  const { columns = 0, spacing = 0, margin = 0 } = grid ?? {};
  const status = core._grix_web_decode(held.pointer, held.size, held.namePointer, width, columns, spacing, margin);
  try {
    return status === 0 ? heldPicture(step) : { status };
  } finally {
    core._grix_web_picture_release();
  }
}

// A copy of the output in the core's memory, for grix-view to read once
// the output itself has gone to the page; null when memory runs out.
function hold(output) {
  const pointer = copyIn(output.bytes);
  const namePointer = copyIn(cString(output.name));
  if (pointer === 0 || namePointer === 0) {
    core._free(pointer);
    core._free(namePointer);
    return null;
  }
  return { name: output.name, pointer, namePointer, size: output.bytes.length };
}

function release(held) {
  if (!held) return;
  core._free(held.pointer);
  core._free(held.namePointer);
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

// The first output grix-view reads, as it shows it; the C text of a sheet
// with its frames in the sheet's grid.
async function previewOne(held, input, sheet) {
  const grid = sheet && sheet.whole ? sheet : null;
  for (const output of held) {
    if (!output) return { status: facts.status.no_memory };
    let picture = decodeHeld(output, 0, 0, grid);
    if (picture.status === facts.status.needs_width) {
      // A sprite's width is the cell's on a sheet, else the picture's.
      const width = sheet ? sheet.cell_width : await inputWidth(input);
      if (width > 0) picture = decodeHeld(output, width, 0, grid);
    }
    if (picture.status === 0) return { name: output.name, ...picture };
  }
  return null;
}

// The frames of a sheet, each at its cell, in a picture of the original's
// size whose margins, spacing and cells without a file are transparent.
function previewSheet(held, sheet) {
  const step = Math.max(1, Math.ceil(Math.sqrt((sheet.width * sheet.height) / PREVIEW_PIXELS)));
  const width = Math.ceil(sheet.width / step);
  const height = Math.ceil(sheet.height / step);
  const levels = new Uint8Array(width * height).fill(facts.levels.transparent);
  const byName = new Map(held.filter(Boolean).map((output) => [output.name, output]));
  let shown = 0;
  sheet.frames.forEach((name, cell) => {
    const output = byName.get(name);
    if (!output) return;
    const frame = decodeHeld(output, sheet.cell_width, 1);
    if (frame.status !== 0) return;
    shown += 1;
    const left = sheet.margin + (cell % sheet.columns) * (sheet.cell_width + sheet.spacing);
    const top = sheet.margin + Math.floor(cell / sheet.columns) * (sheet.cell_height + sheet.spacing);
    // The sampled pixels that fall inside the cell.
    for (let y = Math.ceil(top / step); y * step < top + frame.height && y < height; ++y) {
      const row = (y * step - top) * frame.width;
      for (let x = Math.ceil(left / step); x * step < left + frame.width && x < width; ++x) {
        levels[y * width + x] = frame.levels[row + x * step - left];
      }
    }
  });
  if (shown === 0) return null;
  return { name: null, frames: shown, width: sheet.width, height: sheet.height, step, levels };
}

// The outputs go back as soon as grix is done, and the picture of them
// follows in a message of its own, so that a large picture's download does
// not wait for its preview.
async function convert(request) {
  emptyFolder();
  const input = new Uint8Array(request.bytes);
  writeInput(request.name, input);
  const started = performance.now();
  const run = runGrix(request.locale, request.argv);
  const milliseconds = performance.now() - started;
  const outputs = outputsOfRun();
  // A sheet's frames are shown together; otherwise the first output
  // grix-view reads.
  const sheet = run.sheet && run.sheet.frames ? run.sheet : null;
  const held = (sheet ? outputs : outputs.filter((output) => /\.(pgd|pid|psp|c)$/i.test(output.name))).map(hold);
  postMessage(
    { type: 'converted', job: request.job, ...run, outputs, milliseconds },
    outputs.map((output) => output.bytes.buffer),
  );
  emptyFolder();
  let shown;
  try {
    shown = sheet ? previewSheet(held, sheet) : await previewOne(held, input, run.sheet);
  } finally {
    held.forEach(release);
  }
  postMessage({ type: 'preview', job: request.job, preview: shown }, shown && shown.levels ? [shown.levels.buffer] : []);
}

// Files of grix's as grix-view shows them: a whole run of grix-view over
// them (the argument vector the page also shows as the command), its
// picture, and the lines it wrote: the line under its drawing, or every
// line of a refusal.
function view(request) {
  emptyFolder();
  for (const file of request.files) writeInput(file.name, new Uint8Array(file.bytes));
  let run;
  let preview = null;
  let sheet = null;
  try {
    run = runMain(core._grix_web_view, request.locale, request.argv);
    if (run.status === 0) {
      preview = heldPicture();
      const size = core._grix_web_view_sheet_size();
      sheet = size > 0 ? jsonAt(core._grix_web_view_sheet(), size) : null;
    }
  } finally {
    core._grix_web_picture_release();
    emptyFolder();
  }
  postMessage(
    { type: 'viewed', job: request.job, status: run.status, lines: run.lines, notes: run.notes, preview, sheet },
    preview ? [preview.levels.buffer] : [],
  );
}

// How the page takes the files of a drop or a folder (src/web/file_plan.h).
function plan(request) {
  const pointer = copyIn(packArguments(request.paths));
  if (pointer === 0) throw new Error('no memory for the names of the files');
  try {
    const size = core._grix_web_file_plan(pointer, request.paths.length);
    const answer = size > 0 ? jsonAt(core._grix_web_file_plan_text(), size) : null;
    if (answer === null || answer.sheets === null) throw new Error('no memory for the plan of the files');
    postMessage({ type: 'planned', job: request.job, ...answer });
  } finally {
    core._free(pointer);
  }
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
  // The option table, the banner that every run begins with, which the
  // page leaves out of what it shows, and the facts the page acts on.
  const table = jsonAt(core._grix_web_options(), core._grix_web_options_size());
  const viewTable = jsonAt(core._grix_web_view_options(), core._grix_web_view_options_size());
  facts = jsonAt(core._grix_web_page_facts(), core._grix_web_page_facts_size());
  const version = runGrix(request.locale, ['grix', '--version']).lines.map((line) => line.text);
  postMessage({ type: 'ready', options: table.options, viewOptions: viewTable.options, version, facts });
}

onmessage = (event) => {
  const request = event.data;
  pending = pending.then(async () => {
    try {
      if (request.type === 'start') start(request);
      else if (request.type === 'convert') await convert(request);
      else if (request.type === 'view') view(request);
      else if (request.type === 'plan') plan(request);
      else if (request.type === 'zip') zip(request);
    } catch (error) {
      postMessage({ type: 'failed', job: request.job, error: String(error && error.message ? error.message : error) });
    }
  });
};
