// @ts-check
// The page: the pictures chosen or dropped, the options, and for each
// picture what grix made of it. The conversions run in worker.js, one at a
// time in the order they were asked for; whenever the options change, every
// picture is converted again. This module puts the parts together and
// holds the pictures on the page; each part is a module of its own.
import { shellCommand, viewArguments, viewControls } from './command_line.js';
import { bringIntoView, setUpCompactList } from './compact_list.js';
import { createQueue } from './conversion_queue.js';
import { byId, part } from './dom.js';
import { revokeDownloads, zipEntries, zipLink } from './downloads.js';
import { setUpDropZone } from './drop_zone.js';
import { entriesOfPlan } from './file_plan.js';
import { baseName } from './folder.js';
import { ANSWER, REQUEST } from './messages.js';
import { setUpOptions } from './options.js';
import { language, locale, say, sayIfAny } from './page_language.js';
import { setUpPaste } from './paste.js';
import { setUpPhoneLayout } from './phone_layout.js';
import { cardMaker, pictureName, showCommand, showZoom } from './picture_card.js';
import { showBatchProgress, showPictureProgress, STAGE } from './progress.js';
import { showFailure, showPreview, showResult, showUnreadable, showViewed } from './results.js';
import { commonFolder, folderOf, settingsText, takeSettings } from './settings_file.js';
import { buildViewFields } from './view_fields.js';
import { connectWorker } from './worker_client.js';
import { showOwnOptions } from './ways_out.js';

/** @typedef {import('./command_line.js').ViewControl} ViewControl */
/** @typedef {import('./conversion_queue.js').Turn} Turn */
/** @typedef {import('./file_plan.js').Entry} Entry */
/** @typedef {import('./folder.js').GivenFiles} GivenFiles */
/** @typedef {import('./messages.js').ReadyAnswer} ReadyAnswer */
/** @typedef {import('./picture_card.js').Picture} Picture */
/** @typedef {import('./picture_card.js').ViewPicture} ViewPicture */
/** @typedef {import('./picture_card.js').ConvertPicture} ConvertPicture */
/** @typedef {import('./results.js').CoreFacts} CoreFacts */
/** @typedef {import('./ways_out.js').WayHooks} WayHooks */
/** @typedef {CoreFacts & { viewFields: ViewControl[] }} Core */

const elements = {
  coreState: byId('core-state', HTMLElement),
  passedOver: byId('passed-over', HTMLElement),
  progress: byId('progress', HTMLElement),
  batchProgress: byId('batch-progress', HTMLProgressElement),
  clear: byId('clear', HTMLButtonElement),
  empty: byId('empty', HTMLElement),
  results: byId('results', HTMLElement),
  version: byId('version', HTMLElement),
  settingsState: byId('settings-state', HTMLElement),
  stopSettings: byId('stop-settings', HTMLButtonElement),
  saveSettings: byId('save-settings', HTMLAnchorElement),
  resetOptions: byId('reset-options', HTMLButtonElement),
};

/** The pictures on the page, in its order. @type {Picture[]} */
const pictures = [];

/**
 * What the core told once it was ready: the banner, the facts, and
 * grix-view's fields beside a file of grix's; none before.
 * @type {Core | null}
 */
let core = null;

// A phone's width: at most this the options fold once a picture is there.
const phone = setUpPhoneLayout({
  main: part(document, 'main', HTMLElement),
  input: byId('input', HTMLElement),
  output: byId('output', HTMLElement),
  fold: byId('options-fold', HTMLDetailsElement),
  words: byId('options-words', HTMLElement),
  narrow: matchMedia('(max-width: 40rem)'),
});

const makeCard = cardMaker(byId('picture-template', HTMLTemplateElement));
const compact = setUpCompactList(elements.results, byId('compact-note', HTMLElement));
const zip = zipLink(byId('download-all', HTMLAnchorElement));
const savedSettings = zipLink(elements.saveSettings, 'text/plain');

/**
 * The file of settings the pictures convert under, by its path on the
 * page, as --settings names it; null for none.
 * @type {{ file: File | null, path: string } | null}
 */
let settings = null;

/**
 * The options the lines of the settings file gave each picture in its
 * last run, in the command line's words.
 * @type {WeakMap<Picture, string[]>}
 */
const lineWords = new WeakMap();
const options = setUpOptions(byId('options', HTMLFormElement), byId('option-groups', HTMLElement), optionsChanged);
// A way out of a refusal, taken for that picture alone: it converts
// again with the option as its own, which its command shows.
/** @type {WayHooks} */
const wayHooks = {
  given: (picture) => argvOf(picture),
  apply: (picture, word) => {
    picture.own = options.withOwnWord(picture.own, word);
    showOwnOptions(picture, wayHooks);
    enqueue([picture]);
  },
  drop: (picture) => {
    picture.own = [];
    showOwnOptions(picture, wayHooks);
    enqueue([picture]);
  },
};
const queue = createQueue({
  // The queue runs once the core is ready, and only then.
  run: (/** @type {Picture} */ picture, turn) => runPicture(picture, turn, readyCore()),
  failed: (picture, error, turn) => {
    if (turn.isCurrent()) showFailure(picture, say('pageFailed', String(error instanceof Error ? error.message : error)));
  },
  drained: finish,
  showBusy: (busy) => {
    document.documentElement.dataset.busy = busy ? 'true' : 'false';
  },
});
const client = connectWorker(new Worker('worker.js', { type: 'module' }), { ready, stopped });

// ---- The page's own words -------------------------------------------------

function fillTexts() {
  document.documentElement.lang = language;
  for (const element of document.querySelectorAll('[data-text]')) {
    if (element instanceof HTMLElement) element.textContent = sayIfAny(element.dataset.text ?? '') ?? '';
  }
}

// ---- The core -------------------------------------------------------------

function readyCore() {
  if (!core) throw new Error('a picture ran before the core was ready');
  return core;
}

/** @param {ReadyAnswer} answer */
function ready(answer) {
  const viewFields = viewControls(answer.viewOptions);
  core = { banner: answer.version[0] ?? '', usage: answer.usage, facts: answer.facts, viewFields };
  elements.version.textContent = say('version', core.banner);
  options.build(answer.options);
  phone.optionsChanged(options.optionWords(), settings !== null);
  for (const picture of pictures) {
    if (picture.kind === 'view') {
      picture.values = Object.fromEntries(viewFields.map((field) => [field.key, '']));
      setUpViewFields(picture);
    }
    showCommand(picture, shellCommand(argvOf(picture)));
  }
  elements.coreState.textContent = say('coreReady');
  // For the browser test: when, after the start of the page's load,
  // the core could convert.
  document.documentElement.dataset.coreReadyMs = String(Math.round(performance.now()));
  queue.start();
}

// The worker answers no more. Once the core was ready, every run fails
// with the reason as it asks; before, nothing will run, and every picture
// fails at once, in place of waiting for good.
/** @param {string} reason */
function stopped(reason) {
  elements.coreState.textContent = say('coreFailed', reason);
  if (core) return;
  for (const picture of pictures) if (!picture.result) showFailure(picture, say('coreFailed', reason));
  queue.clear();
  finish();
}

// ---- Pictures ---------------------------------------------------------------

/** @param {GivenFiles | Promise<GivenFiles>} given */
function takeFiles(given) {
  queue.whileTaking(async () => takeFilesNow(await given));
}

/** @param {GivenFiles} given */
async function takeFilesNow({ items, folders }) {
  if (items.length === 0 && folders.length === 0) return;
  // A file of settings is no picture: grix reads it for the pictures.
  const taken = takeSettings(items);
  if (taken.settings) useSettings({ file: taken.settings.file, path: taken.settings.path }, taken.passed.length);
  items = taken.items;
  // Folders with no file in them need no plan.
  const plan = items.length > 0 ? await client.ask({ type: REQUEST.plan, paths: items.map((item) => item.path) }) : null;
  if (plan?.type === ANSWER.failed) {
    elements.passedOver.textContent = say('coreFailed', plan.error);
    return;
  }
  const { entries, passed } = entriesOfPlan(items, plan ?? { kinds: [], sheets: [] });
  if (folders.length > 0) {
    elements.passedOver.textContent = say('folderTaken', folders.join(say('joiner')), items.length - passed, passed);
  }
  addPictures(entries.map(makePicture));
}

/** @param {Entry} entry */
function makePicture(entry) {
  const picture = makeCard(entry);
  if (picture.kind === 'view') {
    picture.values = Object.fromEntries((core?.viewFields ?? []).map((field) => [field.key, '']));
    setUpViewFields(picture);
  }
  return picture;
}

// A file of settings for every picture on the page and every one to come,
// in place of any before it; null: none. The controls start again, not
// given under one, and every picture converts again.
/**
 * @param {{ file: File | null, path: string } | null} given
 * @param {number} [passed]  how many other files of settings were passed over
 */
function useSettings(given, passed = 0) {
  settings = given;
  options.useSettings(given?.path ?? null);
  elements.settingsState.hidden = given === null;
  // The form's reset comes back to the lines under a file of settings.
  elements.resetOptions.textContent = say(given ? 'resetToSettings' : 'resetOptions');
  part(elements.settingsState, 'span', HTMLElement).textContent = given ? say('settingsTaken', given.path, passed) : '';
  phone.optionsChanged(options.optionWords(), given !== null);
  convertAll();
}

/** @param {Picture[]} added */
function addPictures(added) {
  for (const picture of added) {
    elements.results.append(picture.element);
    pictures.push(picture);
    compact.attach(picture);
  }
  compact.update(pictures);
  elements.empty.hidden = pictures.length > 0;
  elements.clear.disabled = pictures.length === 0;
  phone.picturesChanged(pictures.length);
  enqueue(added);
  if (added.length > 0) bringIntoView(added[0]);
}

/** @param {ViewPicture} picture */
function setUpViewFields(picture) {
  buildViewFields(picture, core?.viewFields ?? [], {
    taken: () => {
      showCommand(picture, shellCommand(argvOf(picture)));
      enqueue([picture]);
    },
    split: () => splitSheet(picture),
  });
}

// The frames of a sheet, each shown on its own in the sheet's place; their
// list is no picture of its own.
/** @param {ViewPicture} picture */
function splitSheet(picture) {
  const index = pictures.indexOf(picture);
  if (index < 0) return;
  const frames = picture.sourceKinds.flatMap((kind, i) => (kind === 'frames' ? [] : [i]));
  const singles = frames.map((i) => {
    const file = picture.files[i];
    const single = makeCard({ kind: 'view', files: [file], sourceKinds: [picture.sourceKinds[i]] });
    if (single.kind === 'view') {
      single.values = { ...picture.values };
      setUpViewFields(single);
    }
    picture.element.before(single.element);
    compact.attach(single);
    return single;
  });
  picture.element.remove();
  pictures.splice(index, 1, ...singles);
  compact.update(pictures);
  queue.remove(picture);
  enqueue(singles);
}

/**
 * The argument vector of a picture's run, which its command shows.
 * @param {Picture} picture
 */
function argvOf(picture) {
  if (picture.kind === 'convert') return options.argumentsFor(picture.path, picture.own);
  return viewArguments(core?.viewFields ?? [], picture.values, picture.files.map((file) => file.path));
}

function clearAll() {
  for (const picture of pictures) {
    if (picture.kind === 'convert' && picture.url) URL.revokeObjectURL(picture.url);
    revokeDownloads(picture.element);
  }
  pictures.length = 0;
  elements.results.replaceChildren();
  elements.empty.hidden = false;
  elements.clear.disabled = true;
  elements.passedOver.textContent = '';
  zip.withdraw();
  savedSettings.withdraw();
  elements.progress.textContent = say('idle');
  phone.picturesChanged(0);
  showBatchProgress(elements.batchProgress, 0, 0);
  compact.update(pictures);
  queue.clear();
}

// ---- Converting -----------------------------------------------------------

// The pictures join the queue with the options in force.
/** @param {Picture[]} added */
function enqueue(added) {
  for (const picture of added) {
    picture.element.dataset.state = 'waiting';
    showPictureProgress(picture, STAGE.waiting);
    if (core) showCommand(picture, shellCommand(argvOf(picture)));
  }
  if (added.length > 0) {
    zip.withdraw();
    savedSettings.withdraw();
  }
  queue.add(added);
}

// The name the options are checked with: grix judges them before it reads
// any picture, so any name of a picture it takes does.
const CHECKED_NAME = 'picture.png';
let checks = 0;

// grix's own checks of the options, so that a value it refuses is marked
// in its field; a check the form has changed since is passed over.
async function checkOptions() {
  if (!core) return;
  const mine = ++checks;
  const answer = await client.ask({ type: REQUEST.check, argv: options.argumentsFor(CHECKED_NAME), locale });
  if (mine !== checks) return;
  options.showCheck(answer.type === ANSWER.checked ? answer : null);
}

function optionsChanged() {
  phone.optionsChanged(options.optionWords(), settings !== null);
  checkOptions();
  convertAll();
}

// grix's options apply to the pictures it converts; the files of grix's
// are shown as grix-view shows them, whatever the options.
function convertAll() {
  enqueue(pictures.filter((picture) => picture.kind === 'convert'));
}

// The bytes of a file, or null when the browser cannot read it.
/** @param {File | null} file */
async function bytesOf(file) {
  if (!file) return null;
  try {
    return await file.arrayBuffer();
  } catch {
    // A folder dropped as a file, or a file gone since it was chosen.
    return null;
  }
}

/**
 * One picture's run in the worker, shown on its card if it still counts.
 * @param {Picture} picture
 * @param {Turn} turn
 * @param {Core} known
 */
async function runPicture(picture, turn, known) {
  const isCurrent = () => turn.isCurrent() && pictures.includes(picture);
  const total = pictures.length;
  const done = total - turn.behind - 1;
  const name = pictureName(picture);
  elements.progress.textContent = say(picture.kind === 'convert' ? 'progress' : 'viewProgress', done, total, name);
  showBatchProgress(elements.batchProgress, done, total);
  picture.element.dataset.state = 'converting';
  showPictureProgress(picture, STAGE.converting);
  part(picture.element, '.status', HTMLElement).textContent = say(picture.kind === 'convert' ? 'converting' : 'viewing');
  const argv = argvOf(picture);
  const started = performance.now();
  if (picture.kind === 'convert') {
    const bytes = await bytesOf(picture.file);
    if (bytes === null) {
      if (isCurrent()) showUnreadable(picture);
      return;
    }
    // A file of settings the browser cannot read is missing for grix,
    // which says so as it does on the command line.
    const settingsBytes = settings ? await bytesOf(settings.file) : null;
    const settingsFile = settings && settingsBytes ? { name: settings.path, bytes: settingsBytes } : null;
    const answer = await client.ask(
      { type: REQUEST.convert, name: picture.path, bytes, argv, locale, settings: settingsFile },
      settingsFile ? [bytes, settingsFile.bytes] : [bytes],
      (preview) => {
        if (isCurrent()) showPreview(picture, preview, known);
      },
    );
    if (isCurrent() && answer.type === ANSWER.converted) lineWords.set(picture, answer.settingsWords ?? []);
    if (isCurrent()) showPictureProgress(picture, STAGE.drawing);
    if (isCurrent()) showResult(picture, answer, performance.now() - started, known, wayHooks);
  } else {
    const files = [];
    for (const file of picture.files) files.push({ name: file.path, bytes: await bytesOf(file.file) });
    const readable = files.flatMap(({ name, bytes }) => (bytes === null ? [] : [{ name, bytes }]));
    if (readable.length < files.length) {
      if (isCurrent()) showUnreadable(picture);
      return;
    }
    const answer = await client.ask(
      { type: REQUEST.view, files: readable, argv, locale },
      readable.map((file) => file.bytes),
    );
    if (isCurrent()) showViewed(picture, answer, known, known.viewFields);
  }
}

// Every picture has its result: the count of them, and the zip.
function finish() {
  if (pictures.length === 0 || !pictures.every((picture) => picture.result)) return false;
  const converted = pictures.filter((picture) => picture.kind === 'convert' && picture.result?.status === 0).length;
  const refused = pictures.filter((picture) => picture.kind === 'convert' && picture.result?.status !== 0).length;
  const shown = pictures.filter((picture) => picture.kind === 'view' && picture.result?.status === 0).length;
  // A file shown for viewing that grix-view refuses is no picture grix refused.
  const unshown = pictures.length - converted - refused - shown;
  elements.progress.textContent = say('finished', pictures.length, converted, refused, shown, unshown);
  showBatchProgress(elements.batchProgress, pictures.length, pictures.length);
  // The zip's copy of every output in a task of its own, apart from the
  // one that showed the last result, so that neither takes long.
  setTimeout(prepareZip, 0);
  prepareSettings();
  return true;
}

// The file of settings that gives each picture converted the options it
// was converted with, a line a picture: what the lines of the page's file
// of settings gave it, then the page's options, which came over them.
function prepareSettings() {
  const converted = pictures.flatMap((picture) => (picture.kind === 'convert' && picture.result?.status === 0 ? [picture] : []));
  if (converted.length === 0) return;
  const under = settings;
  const folder = under ? folderOf(under.path) : commonFolder(converted.map((picture) => picture.path));
  const words = options.optionWords();
  const { text, lines, left } = settingsText({
    folder,
    pictures: converted.map((picture) => ({
      path: picture.path,
      options: [...(under ? lineWords.get(picture) ?? [] : []), ...(picture.own.length > 0 ? options.optionWords(picture.own) : words)],
    })),
    heading: say('settingsHeading', folder),
  });
  savedSettings.offer(new TextEncoder().encode(text), under ? baseName(under.path) : 'assets.grix');
  elements.saveSettings.title = say('settingsSaved', lines, left.length);
}

async function prepareZip() {
  const ofGeneration = queue.generation;
  const entries = zipEntries(pictures.flatMap((picture) => picture.result?.outputs ?? []));
  if (entries.length === 0) return;
  const answer = await client.ask({ type: REQUEST.zip, entries }, entries.map((entry) => entry.bytes.buffer));
  // Options changed or pictures came meanwhile: a newer zip follows.
  if (ofGeneration !== queue.generation || queue.busy) return;
  if (answer.type === ANSWER.failed) {
    elements.progress.textContent = say('zipFailed', answer.error);
    return;
  }
  zip.offer(answer.bytes, say('zipName'));
}

// ---- Start ------------------------------------------------------------------

fillTexts();
setUpDropZone({
  zone: byId('drop-zone', HTMLElement),
  files: byId('files', HTMLInputElement),
  folder: byId('folder', HTMLInputElement),
  folderLabel: part(document, 'label[for="folder"]', HTMLLabelElement),
}, takeFiles);
setUpPaste(takeFiles);
// A fitted picture follows the room its card has: the window's, and the
// list's width, which a scroll bar coming or going changes too.
let resizing = 0;
const rezoom = () => {
  cancelAnimationFrame(resizing);
  resizing = requestAnimationFrame(() => {
    for (const picture of pictures) showZoom(picture);
  });
};
window.addEventListener('resize', rezoom);
let listWidth = 0;
new ResizeObserver(([entry]) => {
  if (entry && entry.contentRect.width !== listWidth) {
    listWidth = entry.contentRect.width;
    rezoom();
  }
}).observe(elements.results);
elements.clear.addEventListener('click', clearAll);
elements.stopSettings.addEventListener('click', () => useSettings(null));
client.start(locale);
