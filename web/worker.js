// @ts-check
// The page's worker: the WebAssembly core and the zip writer, off the page's
// main thread, so that the page stays responsive while a large picture
// converts. Each conversion is a whole run of grix over the core's in-memory
// files (src/web/web_entry.cpp); the page sends the argument vector it also
// shows as the command to type. The worker is an ES module, so that it
// takes its messages' kinds and fields from the page's own description
// of them (messages.js).
import createGrix from './grix.js';
import './fflate.js';
import { framesOfOutputs, originalFrames, resultFrames } from './animation_frames.js';
import { framesOfList } from './frame_list.js';
import { ANSWER, REQUEST } from './messages.js';

/** @typedef {import('./grix.js').Core} Core */
/** @typedef {import('./messages.js').Answer} Answer */
/** @typedef {import('./messages.js').ConvertRequest} ConvertRequest */
/** @typedef {import('./messages.js').LevelPicture} LevelPicture */
/** @typedef {import('./messages.js').Line} Line */
/** @typedef {import('./messages.js').NoteRecord} NoteRecord */
/** @typedef {import('./messages.js').Output} Output */
/** @typedef {import('./messages.js').PageFacts} PageFacts */
/** @typedef {import('./messages.js').PlanRequest} PlanRequest */
/** @typedef {import('./messages.js').Preview} Preview */
/** @typedef {import('./messages.js').Request} Request */
/** @typedef {import('./messages.js').SheetGrid} SheetGrid */
/** @typedef {import('./messages.js').SheetRecord} SheetRecord */
/** @typedef {import('./messages.js').StartRequest} StartRequest */
/** @typedef {import('./messages.js').ViewRequest} ViewRequest */
/** @typedef {import('./messages.js').ZipRequest} ZipRequest */
/** @typedef {import('./messages.js').CheckRequest} CheckRequest */

/**
 * The core and the facts it hands over (src/web/page_facts.h): among them
 * status.needs_width, grix-view's for a sprite whose width was not given;
 * status.no_memory; and levels.transparent, the level the page shows as
 * the checkerboard (a sheet's margins and spacing, and its cells left out).
 * @typedef {{ core: Core, facts: PageFacts }} Loaded
 */

// The folder each run works in, emptied before the next.
const FOLDER = '/pictures';
// Results larger than this many pixels are shown sampled, so that an 8192 x
// 8192 picture does not cost the page a quarter of a gigabyte of canvas.
const PREVIEW_PIXELS = 2048 * 2048;

const utf8 = new TextDecoder();
const encoder = new TextEncoder();

/**
 * @param {Answer} message
 * @param {Transferable[]} [transfer]
 */
function answer(message, transfer = []) {
  postMessage(message, transfer);
}

// What the run in progress wrote, line by line, and the record of each of
// its notes with the line that tells it; null between runs.
/** @type {{ lines: Line[], notes: NoteRecord[] } | null} */
let capture = null;

/** @type {Promise<Loaded>} */
const loading = createGrix({
  // Both streams are terminals to grix, so it writes its messages as a
  // person at a terminal reads them, in the locale's language, one line at
  // a time.
  print: (line) => capture?.lines.push({ stream: 'out', text: line }),
  printErr: (line) => capture?.lines.push({ stream: 'err', text: line }),
  // Called just before grix prints the note's line.
  onNote: (bytes, ways) =>
    capture?.notes.push({
      ...JSON.parse(utf8.decode(bytes)),
      ways: ways.length > 0 ? JSON.parse(utf8.decode(ways)) : [],
      line: capture.lines.length,
    }),
}).then((core) => {
  core.FS.mkdir(FOLDER);
  core.FS.chdir(FOLDER);
  return { core, facts: jsonAt(core, core._grix_web_page_facts(), core._grix_web_page_facts_size()) };
});
// Without the core, no request is answered but by a failure.
loading.catch((error) => answer({ type: ANSWER.failed, job: null, error: String(error) }));

/**
 * @param {Core} core
 * @param {Uint8Array} bytes
 * @returns {number} the pointer, 0 when memory runs out
 */
function copyIn(core, bytes) {
  const pointer = core._malloc(Math.max(bytes.length, 1));
  if (pointer === 0) return 0;
  core.HEAPU8.set(bytes, pointer);
  return pointer;
}

/** @param {string} text */
function cString(text) {
  const bytes = encoder.encode(text);
  const all = new Uint8Array(bytes.length + 1);
  all.set(bytes);
  return all;
}

/**
 * @param {Core} core
 * @param {number} pointer
 * @param {number} size
 */
function jsonAt(core, pointer, size) {
  return JSON.parse(utf8.decode(core.HEAPU8.subarray(pointer >>> 0, (pointer >>> 0) + size)));
}

/** @param {string[]} argv */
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
/**
 * @param {Core} core
 * @param {(locale: number, argv: number, count: number) => number} entry
 * @param {string} locale
 * @param {string[]} argv
 */
function runMain(core, entry, locale, argv) {
  const localePointer = copyIn(core, cString(locale));
  const argumentsPointer = copyIn(core, packArguments(argv));
  const run = { status: -1, lines: /** @type {Line[]} */ ([]), notes: /** @type {NoteRecord[]} */ ([]) };
  capture = run;
  try {
    if (localePointer && argumentsPointer) run.status = entry(localePointer, argumentsPointer, argv.length);
  } finally {
    capture = null;
    core._free(localePointer);
    core._free(argumentsPointer);
  }
  return run;
}

// One run of grix: runMain's, and the sheet and the settings' words of
// the record of the run.
/**
 * @param {Core} core
 * @param {string} locale
 * @param {string[]} argv
 */
function runGrix(core, locale, argv) {
  const run = runMain(core, core._grix_web_run, locale, argv);
  const size = core._grix_web_run_record_size();
  /** @type {{ sheet: SheetRecord | null, settings_words: string[] | null }} */
  const record = run.status >= 0 && size > 0 ? jsonAt(core, core._grix_web_run_record(), size) : { sheet: null, settings_words: null };
  return { ...run, sheet: record.sheet, settingsWords: record.settings_words };
}

/** @typedef {{ path: string, relative: string, folder: boolean }} FolderEntry */

// The folder's files and folders, the folders last, each path as the page
// names it (relative to the folder).
/**
 * @param {Core} core
 * @returns {FolderEntry[]}
 */
function walk(core, folder = FOLDER, under = '') {
  const { FS } = core;
  /** @type {FolderEntry[]} */
  const found = [];
  for (const name of FS.readdir(folder).sort()) {
    if (name === '.' || name === '..') continue;
    const path = `${folder}/${name}`;
    const relative = under === '' ? name : `${under}/${name}`;
    if (FS.isDir(FS.stat(path).mode)) {
      found.push(...walk(core, path, relative), { path, relative, folder: true });
    } else {
      found.push({ path, relative, folder: false });
    }
  }
  return found;
}

/** @param {Core} core */
function emptyFolder(core) {
  const { FS } = core;
  for (const entry of walk(core)) {
    if (entry.folder) FS.rmdir(entry.path);
    else FS.unlink(entry.path);
  }
}

// A file of the page at its path in the folder, with the folders above it.
/**
 * @param {Core} core
 * @param {string} relative
 * @param {Uint8Array} bytes
 */
function writeInput(core, relative, bytes) {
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
/**
 * @param {Core} core
 * @param {string} path
 */
function fileBytes(core, path) {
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
/**
 * @param {Core} core
 * @returns {Output[]}
 */
function outputsOfRun(core) {
  const { FS } = core;
  return walk(core)
    .filter((entry) => !entry.folder && FS.stat(entry.path).mtime.getTime() !== 0)
    .map((entry) => ({ name: entry.relative, bytes: fileBytes(core, entry.path) }));
}

// The picture the core holds after a call of grix-view's that gave 0: its
// size and a byte a pixel (0 to 3, 4 transparent), sampled every step
// pixels when step is given, else to fit PREVIEW_PIXELS.
/**
 * @param {Core} core
 * @returns {LevelPicture}
 */
function heldPicture(core, step = 0) {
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
  return { width: pictureWidth, height: pictureHeight, step: by, levels, frames };
}

/**
 * An output held in the core's memory for grix-view to read.
 * @typedef {{ name: string, pointer: number, namePointer: number, size: number }} Held
 */

// grix-view's reading of an output held in the core's memory: its status,
// and on 0 heldPicture's. grid: how grix-view lays out the frames of a
// sheet's C text ({ columns, spacing, margin }; none: in one row).
/**
 * @param {Core} core
 * @param {Held} held
 * @param {number} width
 * @param {{ columns?: number, spacing?: number, margin?: number } | null} [grid]
 * @returns {{ status: number, picture: LevelPicture | null }}
 */
function decodeHeld(core, held, width, step = 0, grid = null) {
  const { columns = 0, spacing = 0, margin = 0 } = grid ?? {};
  const status = core._grix_web_decode(held.pointer, held.size, held.namePointer, width, columns, spacing, margin);
  try {
    return { status, picture: status === 0 ? heldPicture(core, step) : null };
  } finally {
    core._grix_web_picture_release();
  }
}

// A copy of the output in the core's memory, for grix-view to read once
// the output itself has gone to the page; null when memory runs out.
/**
 * @param {Core} core
 * @param {Output} output
 * @returns {Held | null}
 */
function hold(core, output) {
  const pointer = copyIn(core, output.bytes);
  const namePointer = copyIn(core, cString(output.name));
  if (pointer === 0 || namePointer === 0) {
    core._free(pointer);
    core._free(namePointer);
    return null;
  }
  return { name: output.name, pointer, namePointer, size: output.bytes.length };
}

/**
 * @param {Core} core
 * @param {Held | null} held
 */
function release(core, held) {
  if (!held) return;
  core._free(held.pointer);
  core._free(held.namePointer);
}

// The width of the input as the browser reads it, for a sprite, whose file
// does not hold its own; 0 when the browser cannot read it.
/** @param {Uint8Array<ArrayBuffer>} bytes */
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
/**
 * @param {Loaded} loaded
 * @param {(Held | null)[]} held
 * @param {Uint8Array<ArrayBuffer>} input
 * @param {SheetRecord | null} sheet
 * @returns {Promise<Preview | { status: number } | null>}
 */
async function previewOne({ core, facts }, held, input, sheet) {
  const grid = sheet && sheet.whole ? sheet : null;
  for (const output of held) {
    if (!output) return { status: facts.status.no_memory };
    let read = decodeHeld(core, output, 0, 0, grid);
    if (read.status === facts.status.needs_width) {
      // A sprite's width is the cell's on a sheet, else the picture's.
      const width = sheet ? sheet.cell_width : await inputWidth(input);
      if (width > 0) read = decodeHeld(core, output, width, 0, grid);
    }
    if (read.picture) return { name: output.name, ...read.picture };
  }
  return null;
}

// The frame of each cell that the run's list of frames names, '' for one
// it does not; all of them when the run wrote no list that reads.
/**
 * @param {string[]} frames
 * @param {string | null} list
 * @param {Output[]} outputs
 * @returns {string[]}
 */
function listedFrames(frames, list, outputs) {
  const written = list === null ? undefined : outputs.find((output) => output.name === list);
  const listed = written ? framesOfList(written.name, written.bytes) : null;
  return listed ? frames.map((name) => (listed.has(name) ? name : '')) : frames;
}

// The frames of a sheet, each at its cell, in a picture of the original's
// size whose margins, spacing and cells without a file are transparent.
/**
 * @param {Loaded} loaded
 * @param {(Held | null)[]} held
 * @param {SheetRecord & { frames: string[] }} sheet
 * @returns {Preview | null}
 */
function previewSheet({ core, facts }, held, sheet) {
  const step = Math.max(1, Math.ceil(Math.sqrt((sheet.width * sheet.height) / PREVIEW_PIXELS)));
  const width = Math.ceil(sheet.width / step);
  const height = Math.ceil(sheet.height / step);
  const levels = new Uint8Array(width * height).fill(facts.levels.transparent);
  /** @type {Map<string, Held>} */
  const byName = new Map();
  for (const output of held) if (output) byName.set(output.name, output);
  let shown = 0;
  sheet.frames.forEach((name, cell) => {
    const output = byName.get(name);
    if (!output) return;
    const frame = decodeHeld(core, output, sheet.cell_width, 1).picture;
    if (!frame) return;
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

// An animation's frames as grix-view reads them, its first shown as the
// picture of the outputs until the page plays them; null when there are
// none to play.
/**
 * @param {Loaded} loaded
 * @param {(Held | null)[]} held
 * @param {string[] | null} names  each frame's file, null for C source
 * @param {import('./messages.js').OriginalAnimation} animation
 * @returns {Preview | null}
 */
function previewAnimation({ core, facts }, held, names, animation) {
  /** @type {Held[]} */
  const readable = held.flatMap((output) => (output ? [output] : []));
  const frames = resultFrames(readable, names, animation, (output, width) => {
    let read = decodeHeld(core, output, 0, 1);
    if (read.status === facts.status.needs_width) read = decodeHeld(core, output, width, 1);
    return read.picture;
  });
  const first = frames?.find((frame) => frame !== null);
  if (!frames || !first) return null;
  const name = names ? names[frames.indexOf(first)] : readable.find((output) => /\.c$/i.test(output.name))?.name ?? null;
  return { ...first, levels: first.levels.slice(), name, animation: { frames } };
}

// The outputs go back as soon as grix is done, and the picture of them
// follows in a message of its own, so that a large picture's download does
// not wait for its preview.
/**
 * @param {Loaded} loaded
 * @param {ConvertRequest & { job: number }} request
 */
async function convert(loaded, request) {
  const { core } = loaded;
  emptyFolder(core);
  const input = new Uint8Array(request.bytes);
  writeInput(core, request.name, input);
  // The file of settings lies where argv's --settings names it.
  if (request.settings) {
    writeInput(core, request.settings.name, new Uint8Array(request.settings.bytes));
  }
  const started = performance.now();
  const run = runGrix(core, request.locale, request.argv);
  const milliseconds = performance.now() - started;
  const outputs = outputsOfRun(core);
  // An animation's own frames, which the page plays beside grix's.
  const animation = originalFrames(core, `${FOLDER}/${request.name}`, PREVIEW_PIXELS);
  const animationFrames = animation && animation.frames > 1 ? framesOfOutputs(outputs, animation.frames) : null;
  // A sheet's frames are shown together, those its list names; otherwise
  // the first output grix-view reads.
  const frames = run.sheet?.frames;
  const sheet = run.sheet && frames ? { ...run.sheet, frames: listedFrames(frames, run.sheet.list, outputs) } : null;
  const held = (sheet ? outputs : outputs.filter((output) => /\.(pgd|pid|psp|c)$/i.test(output.name))).map((output) => hold(core, output));
  answer(
    { type: ANSWER.converted, job: request.job, ...run, outputs, milliseconds, animation },
    [...outputs.map((output) => output.bytes.buffer), ...(animation ? [animation.rgba.buffer] : [])],
  );
  emptyFolder(core);
  let shown;
  try {
    shown = sheet ? previewSheet(loaded, held, sheet) : null;
    if (!shown && animation && animation.frames > 1) shown = previewAnimation(loaded, held, animationFrames, animation);
    if (!shown && !sheet) shown = await previewOne(loaded, held, input, run.sheet);
  } finally {
    held.forEach((output) => release(core, output));
  }
  const drawn = shown && 'levels' in shown ? withBitmap(shown, loaded.facts) : shown;
  /** @type {Transferable[]} */
  const pictures = drawn && 'levels' in drawn ? transfersOf(drawn) : [];
  if (drawn && 'animation' in drawn) for (const frame of drawn.animation?.frames ?? []) if (frame) pictures.push(frame.levels.buffer);
  answer({ type: ANSWER.preview, job: request.job, preview: drawn }, pictures);
}

// The picture drawn here as the page shows it, the four greys and the
// transparent pixels clear, so that the page's main thread only places
// the bitmap; without OffscreenCanvas the page draws the levels itself.
/**
 * @template {LevelPicture} P
 * @param {P} picture
 * @param {PageFacts} facts
 * @returns {P}
 */
function withBitmap(picture, { levels: { grey } }) {
  if (typeof OffscreenCanvas === 'undefined') return picture;
  const width = Math.ceil(picture.width / picture.step);
  const height = Math.ceil(picture.height / picture.step);
  const canvas = new OffscreenCanvas(width, height);
  const context = canvas.getContext('2d');
  if (!context) return picture;
  const image = context.createImageData(width, height);
  const pixels = new Uint32Array(image.data.buffer);
  // One word a pixel, in the byte order of the platform.
  const little = new Uint8Array(new Uint32Array([1]).buffer)[0] === 1;
  const words = grey.map((value) => (little ? (0xff000000 | (value << 16) | (value << 8) | value) >>> 0 : ((value << 24) | (value << 16) | (value << 8) | 0xff) >>> 0));
  const { levels } = picture;
  for (let i = 0; i < levels.length; ++i) {
    const level = levels[i];
    if (level < words.length) pixels[i] = words[level];
  }
  context.putImageData(image, 0, 0);
  return { ...picture, bitmap: canvas.transferToImageBitmap() };
}

/** @param {LevelPicture} picture */
function transfersOf(picture) {
  return picture.bitmap ? [picture.levels.buffer, picture.bitmap] : [picture.levels.buffer];
}

// Files of grix's as grix-view shows them: a whole run of grix-view over
// them (the argument vector the page also shows as the command), its
// picture, and the lines it wrote: the line under its drawing, or every
// line of a refusal.
/**
 * @param {Loaded} loaded
 * @param {ViewRequest & { job: number }} request
 */
function view({ core, facts }, request) {
  emptyFolder(core);
  for (const file of request.files) writeInput(core, file.name, new Uint8Array(file.bytes));
  let run;
  let preview = null;
  /** @type {SheetGrid | null} */
  let sheet = null;
  try {
    run = runMain(core, core._grix_web_view, request.locale, request.argv);
    if (run.status === 0) {
      preview = heldPicture(core);
      const size = core._grix_web_view_sheet_size();
      sheet = size > 0 ? jsonAt(core, core._grix_web_view_sheet(), size) : null;
    }
  } finally {
    core._grix_web_picture_release();
    emptyFolder(core);
  }
  const drawn = preview ? withBitmap(preview, facts) : null;
  answer(
    { type: ANSWER.viewed, job: request.job, status: run.status, lines: run.lines, notes: run.notes, preview: drawn, sheet },
    drawn ? transfersOf(drawn) : [],
  );
}

// How the page takes the files of a drop or a folder (src/web/file_plan.h).
/**
 * @param {Core} core
 * @param {PlanRequest & { job: number }} request
 */
function plan(core, request) {
  const pointer = copyIn(core, packArguments(request.paths));
  if (pointer === 0) throw new Error('no memory for the names of the files');
  try {
    const size = core._grix_web_file_plan(pointer, request.paths.length);
    const planned = size > 0 ? jsonAt(core, core._grix_web_file_plan_text(), size) : null;
    if (planned === null || planned.sheets === null) throw new Error('no memory for the plan of the files');
    answer({ type: ANSWER.planned, job: request.job, kinds: planned.kinds, sheets: planned.sheets });
  } finally {
    core._free(pointer);
  }
}

// grix's checks of the options alone (src/web/option_fault.h): its line
// about the option at fault, and the option.
/**
 * @param {Core} core
 * @param {CheckRequest & { job: number }} request
 */
function check(core, request) {
  const run = runMain(core, core._grix_web_check_options, request.locale, request.argv);
  const size = core._grix_web_option_fault_size();
  /** @type {{ spelling: string | null }} */
  const fault = run.status >= 0 && size > 0 ? jsonAt(core, core._grix_web_option_fault(), size) : { spelling: null };
  answer({ type: ANSWER.checked, job: request.job, status: run.status, lines: run.lines, spelling: fault.spelling });
}

/** @param {ZipRequest & { job: number }} request */
function zip(request) {
  /** @type {Record<string, Uint8Array>} */
  const files = {};
  for (const entry of request.entries) files[entry.name] = entry.bytes;
  // A zip of its own, in a buffer of its own.
  const bytes = /** @type {Uint8Array<ArrayBuffer>} */ (fflate.zipSync(files, { level: 6 }));
  answer({ type: ANSWER.zipped, job: request.job, bytes }, [bytes.buffer]);
}

// The option table, the banner that every run begins with, which the
// page leaves out of what it shows, and the facts the page acts on.
/**
 * @param {Loaded} loaded
 * @param {StartRequest} request
 */
function start({ core, facts }, request) {
  const table = jsonAt(core, core._grix_web_options(), core._grix_web_options_size());
  const viewTable = jsonAt(core, core._grix_web_view_options(), core._grix_web_view_options_size());
  const version = runGrix(core, request.locale, ['grix', '--version']).lines.map((line) => line.text);
  const usage = runGrix(core, request.locale, ['grix', '--help']).lines.map((line) => line.text);
  answer({ type: ANSWER.ready, options: table.options, viewOptions: viewTable.options, version, usage, facts });
}

/** @param {Request} request */
async function serve(request) {
  const loaded = await loading;
  switch (request.type) {
    case REQUEST.start:
      return start(loaded, request);
    case REQUEST.convert:
      return convert(loaded, request);
    case REQUEST.view:
      return view(loaded, request);
    case REQUEST.plan:
      return plan(loaded.core, request);
    case REQUEST.zip:
      return zip(request);
    case REQUEST.check:
      return check(loaded.core, request);
  }
}

// One request at a time, in the order sent (a conversion waits for the
// browser's reading of a sprite's width), the first once the core is
// there; each is answered, by a failure if need be (start's as the core's
// own, since the page can do nothing without it).
/** @type {Promise<void>} */
let pending = Promise.resolve();

onmessage = (event) => {
  /** @type {Request} */
  const request = event.data;
  pending = pending.then(async () => {
    try {
      await serve(request);
    } catch (error) {
      const job = request.type === REQUEST.start ? null : request.job;
      answer({ type: ANSWER.failed, job, error: String(error instanceof Error ? error.message : error) });
    }
  });
};
