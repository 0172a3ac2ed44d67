// The page: the pictures chosen or dropped, the options, and for each
// picture what grix made of it. The conversions run in worker.js, one at a
// time in the order they were asked for; whenever the options change, every
// picture is converted again.
import {
  commandArguments,
  initialState,
  leftOutReason,
  pageControls,
  shellCommand,
  spellingOf,
  tableText,
  usageSpelling,
  viewArguments,
  viewControls,
} from './command_line.js';
import { baseName, filesOfDrop, filesOfFolderInput, hasFolderInput } from './folder.js';
import { drawLevels, drawOverlay, setDisplaySize } from './preview.js';
import { LOCALES, pageLanguage, text } from './texts.js';


const language = pageLanguage();
const say = (key, ...values) => text(language, key, ...values);

const elements = {
  coreState: document.getElementById('core-state'),
  files: document.getElementById('files'),
  folder: document.getElementById('folder'),
  passedOver: document.getElementById('passed-over'),
  dropZone: document.getElementById('drop-zone'),
  optionGroups: document.getElementById('option-groups'),
  options: document.getElementById('options'),
  progress: document.getElementById('progress'),
  downloadAll: document.getElementById('download-all'),
  clear: document.getElementById('clear'),
  empty: document.getElementById('empty'),
  results: document.getElementById('results'),
  template: document.getElementById('picture-template'),
  version: document.getElementById('version'),
};

// ---- The page's own words -------------------------------------------------

function fillTexts() {
  document.documentElement.lang = language;
  for (const element of document.querySelectorAll('[data-text]')) {
    element.textContent = say(element.dataset.text);
  }
}

// ---- Options --------------------------------------------------------------

// Made from grix's option table once the core hands it over.
let controls = [];
let state = {};

// "-1 : 1 bit per pixel (.pgd)" as grix --help words the row, its spelling
// in code.
function optionLabel(row, control) {
  const label = document.createElement('label');
  const code = document.createElement('code');
  code.textContent = usageSpelling(row, language);
  const words = document.createElement('span');
  words.className = 'option-text';
  words.textContent = tableText(row.usage, language);
  label.append(control, ' ', code, ' : ', words);
  label.dataset.spelling = spellingOf(row);
  return label;
}

function choiceFieldset(control) {
  const fieldset = document.createElement('fieldset');
  const legend = document.createElement('legend');
  // The page's name for the group where it has one, else its spellings
  // as the usage synopsis joins them.
  legend.textContent = say(`legend_${control.key.replace(/^-/, '')}`) ??
    control.rows.map((row, i) => (i === 0 ? spellingOf(row) : spellingOf(row).replace(/^-/, ''))).join('|');
  fieldset.append(legend);
  const rows = control.defaultRow ? control.rows : [null, ...control.rows];
  for (const row of rows) {
    const input = document.createElement('input');
    input.type = 'radio';
    input.name = control.key;
    input.value = row ? spellingOf(row) : '';
    // The form's reset comes back to grix's defaults.
    input.defaultChecked = state[control.key] === input.value;
    if (row) {
      fieldset.append(optionLabel(row, input));
    } else {
      const label = document.createElement('label');
      label.append(input, ' ', say('notGiven'));
      fieldset.append(label);
    }
  }
  return fieldset;
}

function flagLabel(control) {
  const input = document.createElement('input');
  input.type = 'checkbox';
  input.name = control.key;
  return optionLabel(control.row, input);
}

function valueLabel(control) {
  let input;
  if (control.choices) {
    input = document.createElement('select');
    for (const choice of ['', ...control.choices]) {
      const option = document.createElement('option');
      option.value = choice;
      option.textContent = choice === '' ? say('notGiven') : choice;
      input.append(option);
    }
  } else {
    input = document.createElement('input');
    input.type = 'text';
    input.spellcheck = false;
    input.autocomplete = 'off';
    input.placeholder = tableText(control.row.value, language);
    input.title = say('valueHint', tableText(control.row.value, language));
  }
  input.name = control.key;
  const label = optionLabel(control.row, input);
  label.classList.add('value-option');
  return label;
}

function buildOptions(table) {
  controls = pageControls(table);
  state = initialState(controls);
  elements.optionGroups.replaceChildren();
  const more = document.createElement('fieldset');
  const legend = document.createElement('legend');
  legend.textContent = say('moreLegend');
  more.append(legend);
  for (const control of controls) {
    if (control.kind === 'choice') elements.optionGroups.append(choiceFieldset(control));
    else if (control.kind === 'flag') more.append(flagLabel(control));
    else more.append(valueLabel(control));
  }
  elements.optionGroups.append(more);
  elements.optionGroups.append(leftOutList(table));
}

// The options of grix that the page does not offer, and why.
function leftOutList(table) {
  const details = document.createElement('details');
  details.className = 'left-out';
  const summary = document.createElement('summary');
  summary.textContent = say('leftOutHeading');
  const list = document.createElement('ul');
  for (const row of table) {
    const reason = leftOutReason(row, language);
    if (reason === null) continue;
    const item = document.createElement('li');
    const code = document.createElement('code');
    code.textContent = usageSpelling(row, language);
    item.dataset.spelling = spellingOf(row);
    item.append(code, `: ${reason}`);
    list.append(item);
  }
  details.append(summary, list);
  return details;
}

function readOptions() {
  const form = new FormData(elements.options);
  const next = {};
  for (const control of controls) {
    const value = form.get(control.key);
    if (control.kind === 'flag') next[control.key] = value !== null;
    else next[control.key] = value === null ? '' : String(value);
  }
  return next;
}

function setUpOptions() {
  elements.options.addEventListener('change', () => {
    const next = readOptions();
    if (JSON.stringify(next) === JSON.stringify(state)) return;
    state = next;
    convertAll();
  });
  // The reset button: the controls are back to their defaults once the
  // event is over.
  elements.options.addEventListener('reset', () => {
    setTimeout(() => elements.options.dispatchEvent(new Event('change')), 0);
  });
  // Enter in a value's field takes the value, as leaving it does; the form
  // is never sent anywhere.
  elements.options.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && event.target.matches('input[type=text]')) {
      event.preventDefault();
      elements.options.dispatchEvent(new Event('change'));
    }
  });
  elements.options.addEventListener('submit', (event) => event.preventDefault());
}

// ---- The worker -----------------------------------------------------------

let worker = null;
// The statuses and greys the page acts on, as the core hands them over
// when it is ready (src/web/page_facts.h).
let facts = null;
let banner = '';
let coreReady = false;
let nextJob = 1;
const waiting = new Map(); // job -> resolve
const previews = new Map(); // job -> what draws its preview

function startWorker() {
  worker = new Worker('worker.js');
  worker.onmessage = (event) => {
    const message = event.data;
    if (message.type === 'ready') {
      coreReady = true;
      facts = message.facts;
      banner = message.version[0] ?? '';
      elements.version.textContent = say('version', banner);
      buildOptions(message.options);
      viewFields = viewControls(message.viewOptions);
      for (const picture of pictures) {
        if (picture.kind === 'view') {
          picture.values = Object.fromEntries(viewFields.map((field) => [field.key, '']));
          buildViewFields(picture);
        }
        showCommand(picture);
      }
      elements.coreState.textContent = say('coreReady');
      // For the browser test: when, after the start of the page's load,
      // the core could convert.
      document.documentElement.dataset.coreReadyMs = String(Math.round(performance.now()));
      pump();
      return;
    }
    if (message.type === 'failed' && message.job === null) {
      elements.coreState.textContent = say('coreFailed', message.error);
      return;
    }
    if (message.type === 'preview') {
      const draw = previews.get(message.job);
      previews.delete(message.job);
      if (draw) draw(message.preview);
      return;
    }
    const resolve = waiting.get(message.job);
    if (resolve) {
      waiting.delete(message.job);
      resolve(message);
    }
  };
  worker.onerror = (event) => {
    elements.coreState.textContent = say('coreFailed', event.message || 'worker.js');
  };
  worker.postMessage({ type: 'start', locale: LOCALES[language] });
}

function ask(request, transfer = [], onPreview = null) {
  const job = nextJob++;
  if (onPreview) previews.set(job, onPreview);
  return new Promise((resolve) => {
    waiting.set(job, resolve);
    worker.postMessage({ ...request, job }, transfer);
  });
}

// ---- Pictures ---------------------------------------------------------------

// Each picture on the page is one of two kinds:
//   convert  a picture grix converts (any file but those below):
//            { file, path, url, original: {width, height} | null }
//   view     files of grix's that the page shows as grix-view does, for
//            viewing only: one file, or the frames of one sheet:
//            { files: [{ file, path }], sourceKinds, values, sheetShown }
// and both { id, kind, element, generation, result }.
const pictures = [];
let nextId = 1;

// grix-view's options the page offers beside a file of grix's, made from
// grix-view's table once the core hands it over.
let viewFields = [];

// The files of a choice, a drop or a folder, taken as the core's plan of
// them says (src/web/file_plan.h): pictures to convert, files of grix's to
// show (the frames of one sheet together), and, in a folder, the files of
// any other kind passed over. A file chosen or dropped on its own is always
// taken: grix says what is wrong with it.
// The page is busy from the moment files are given, while a dropped folder
// is read and the plan is made, not only once they convert: a person (or a
// test) waiting for the page to settle waits for these files too.
let taking = 0;

async function takeFiles(given) {
  taking += 1;
  setBusy(true);
  try {
    await takeFilesNow(await given);
  } finally {
    taking -= 1;
    if (taking === 0 && !running && queue.length === 0) setBusy(false);
  }
}

async function takeFilesNow({ items, folders }) {
  if (items.length === 0 && folders.length === 0) return;
  const answer = items.length > 0 ? await ask({ type: 'plan', paths: items.map((item) => item.path) }) : { kinds: [], sheets: [] };
  if (answer.type === 'failed') {
    elements.passedOver.textContent = say('coreFailed', answer.error);
    return;
  }
  const sheetOf = new Map();
  for (const sheet of answer.sheets) for (const index of sheet) sheetOf.set(index, sheet);
  const entries = [];
  let passed = 0;
  items.forEach((item, index) => {
    const kind = answer.kinds[index];
    if (kind === null && item.inFolder) {
      passed += 1;
    } else if (kind === null || kind === 'picture') {
      entries.push({ kind: 'convert', file: item.file, path: item.path });
    } else if (!sheetOf.has(index)) {
      entries.push({ kind: 'view', files: [item], sourceKinds: [kind] });
    } else if (sheetOf.get(index)[0] === index) {
      const sheet = sheetOf.get(index);
      entries.push({ kind: 'view', files: sheet.map((i) => items[i]), sourceKinds: sheet.map((i) => answer.kinds[i]) });
    }
  });
  if (folders.length > 0) {
    elements.passedOver.textContent = say('folderTaken', folders.join(say('joiner')), items.length - passed, passed);
  }
  addPictures(entries.map(makePicture));
}

// The name a picture goes by on the page: its path, or a sheet's first
// and last frames.
function pictureName(picture) {
  if (picture.kind === 'convert') return picture.path;
  const paths = picture.files.map((file) => file.path);
  return paths.length === 1 ? paths[0] : say('frameFilesName', paths[0], baseName(paths.at(-1)), paths.length);
}

function makePicture(entry) {
  const element = elements.template.content.firstElementChild.cloneNode(true);
  const picture = { ...entry, id: nextId++, element, generation: 0, result: null, original: null };
  element.dataset.id = String(picture.id);
  element.dataset.kind = picture.kind;
  element.dataset.state = 'waiting';
  const name = pictureName(picture);
  element.querySelector('.name').textContent = name;
  const image = element.querySelector('.original img');
  const originalCaption = element.querySelector('.original figcaption');
  if (picture.kind === 'convert') {
    image.alt = say('originalAlt', name);
    originalCaption.textContent = say('original');
    image.addEventListener('load', () => {
      picture.original = { width: image.naturalWidth, height: image.naturalHeight };
      setDisplaySize(image, image.naturalWidth, image.naturalHeight);
      showOriginalCaption(picture);
      showOverlays(picture);
    });
    image.addEventListener('error', () => {
      image.hidden = true;
      originalCaption.textContent = `${say('original')}: ${say('noOriginal')}`;
    });
    picture.url = picture.file ? URL.createObjectURL(picture.file) : null;
    if (picture.url) image.src = picture.url;
    else image.dispatchEvent(new Event('error'));
    element.querySelector('.result figcaption').textContent = say('result');
  } else {
    // Shown by grix-view alone: there is no original the browser could show.
    element.querySelector('.original').hidden = true;
    element.querySelector('.view-note').hidden = false;
    element.querySelector('.view-note').textContent = say('viewOnly');
    element.querySelector('.result figcaption').textContent = say('asGrixView');
    element.querySelector('.downloads').hidden = true;
    picture.values = Object.fromEntries(viewFields.map((field) => [field.key, '']));
    picture.sheetShown = false;
    buildViewFields(picture);
  }
  element.querySelector('.status').textContent = say('waiting');
  const messages = element.querySelector('.messages');
  messages.setAttribute('aria-label', say(picture.kind === 'convert' ? 'messagesLabel' : 'viewMessagesLabel'));
  const label = element.querySelector('.command-label');
  label.id = `command-label-${picture.id}`;
  label.textContent = say(picture.kind === 'convert' ? 'commandLabel' : 'viewCommandLabel');
  const command = element.querySelector('.command-text');
  command.setAttribute('aria-labelledby', label.id);
  const copy = element.querySelector('.copy');
  copy.textContent = say('copy');
  copy.addEventListener('click', () => copyCommand(element));
  return picture;
}

function addPictures(added) {
  for (const picture of added) {
    elements.results.append(picture.element);
    pictures.push(picture);
  }
  elements.empty.hidden = pictures.length > 0;
  elements.clear.disabled = pictures.length === 0;
  enqueue(added);
}

// The fields of grix-view's options beside a file of grix's, labelled as
// grix-view --help words them; a field is taken on Enter or on leaving it,
// and shows the file again.
function buildViewFields(picture) {
  const box = picture.element.querySelector('.view-options');
  box.replaceChildren();
  const sprite = picture.sourceKinds.some((kind) => kind === 'psp' || kind === 'source');
  for (const field of viewFields) {
    if (field.forSprite && !sprite) continue;
    const input = document.createElement('input');
    input.type = 'text';
    input.spellcheck = false;
    input.autocomplete = 'off';
    input.inputMode = 'numeric';
    input.name = field.key;
    input.value = picture.values[field.key] ?? '';
    input.placeholder = tableText(field.row.value, language);
    input.title = say('valueHint', tableText(field.row.value, language));
    const label = optionLabel(field.row, input);
    label.classList.add('value-option');
    if (field.forSheet) label.classList.add('sheet-option');
    box.append(label);
  }
  const take = () => {
    const next = { ...picture.values };
    for (const input of box.querySelectorAll('input')) next[input.name] = input.value.trim();
    if (JSON.stringify(next) === JSON.stringify(picture.values)) return;
    picture.values = next;
    showCommand(picture);
    enqueue([picture]);
  };
  // Set, not added: the fields are built again once grix-view's table is there.
  box.onchange = take;
  box.onkeydown = (event) => {
    if (event.key === 'Enter' && event.target.matches('input')) {
      event.preventDefault();
      take();
    }
  };
  if (picture.files.length > 1) {
    const split = document.createElement('button');
    split.type = 'button';
    split.className = 'split';
    split.textContent = say('splitSheet');
    split.addEventListener('click', () => splitSheet(picture));
    box.append(split);
  }
  showSheetFields(picture);
}

// The layout of a sheet is offered for several frames, and for C text once
// grix-view has found it a sheet's (or a value is given).
function showSheetFields(picture) {
  const given = viewFields.some((field) => field.forSheet && picture.values[field.key]);
  const sheet = picture.files.length > 1 || picture.sheetShown || given;
  for (const label of picture.element.querySelectorAll('.view-options .sheet-option')) label.hidden = !sheet;
  picture.element.querySelector('.view-options').hidden = picture.element.querySelector('.view-options label:not([hidden]), .view-options button') === null;
}

// The frames of a sheet, each shown on its own in the sheet's place.
function splitSheet(picture) {
  const index = pictures.indexOf(picture);
  if (index < 0) return;
  const singles = picture.files.map((file, i) =>
    makePicture({ kind: 'view', files: [file], sourceKinds: [picture.sourceKinds[i]] }),
  );
  for (const single of singles) {
    single.values = { ...picture.values };
    buildViewFields(single);
    picture.element.before(single.element);
  }
  picture.element.remove();
  pictures.splice(index, 1, ...singles);
  const queued = queue.indexOf(picture);
  if (queued >= 0) queue.splice(queued, 1);
  enqueue(singles);
}

function argvOf(picture) {
  if (picture.kind === 'convert') return commandArguments(controls, state, picture.path);
  return viewArguments(viewFields, picture.values, picture.files.map((file) => file.path));
}

function showCommand(picture) {
  picture.element.querySelector('.command-text').textContent = shellCommand(argvOf(picture));
}

async function copyCommand(element) {
  const copyState = element.querySelector('.copy-state');
  const command = element.querySelector('.command-text');
  try {
    await navigator.clipboard.writeText(command.textContent);
    copyState.textContent = say('copied');
  } catch {
    // Without the clipboard (a page served over plain HTTP from another
    // host), the command is selected for the keyboard's own copy.
    const range = document.createRange();
    range.selectNodeContents(command);
    const selection = window.getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
    copyState.textContent = say('copyFailed');
  }
}

// The zip of every output is made as soon as the last picture is done, so
// that the button is a plain link: a click on it is a download the browser
// never takes for one the page started on its own.
let zipUrl = null;

function withdrawZip() {
  const link = elements.downloadAll;
  link.removeAttribute('href');
  link.removeAttribute('download');
  link.setAttribute('aria-disabled', 'true');
  if (zipUrl) URL.revokeObjectURL(zipUrl);
  zipUrl = null;
}

function clearAll() {
  for (const picture of pictures) {
    if (picture.url) URL.revokeObjectURL(picture.url);
    revokeDownloads(picture);
  }
  pictures.length = 0;
  queue.length = 0;
  generation += 1;
  elements.results.replaceChildren();
  elements.empty.hidden = false;
  elements.clear.disabled = true;
  elements.passedOver.textContent = '';
  withdrawZip();
  elements.progress.textContent = say('idle');
  setBusy(false);
}

function revokeDownloads(picture) {
  for (const link of picture.element.querySelectorAll('.downloads a')) URL.revokeObjectURL(link.href);
}

// ---- Converting -----------------------------------------------------------

// Every change (of the options, of a file's fields, new pictures) starts a
// new generation; a picture keeps the one it was last asked for in, and a
// result of an older one is dropped.
let generation = 0;
const queue = [];
let running = false;

function setBusy(busy) {
  document.documentElement.dataset.busy = busy ? 'true' : 'false';
}

// The pictures join the queue with the options in force, each once.
function enqueue(added) {
  generation += 1;
  for (const picture of added) {
    picture.generation = generation;
    picture.element.dataset.state = 'waiting';
    if (coreReady) showCommand(picture);
    const queued = queue.indexOf(picture);
    if (queued >= 0) queue.splice(queued, 1);
    queue.push(picture);
  }
  if (queue.length === 0) return;
  withdrawZip();
  setBusy(true);
  pump();
}

// grix's options apply to the pictures it converts; the files of grix's
// are shown as grix-view shows them, whatever the options.
function convertAll() {
  enqueue(pictures.filter((picture) => picture.kind === 'convert'));
}

// The bytes of a file, or null when the browser cannot read it.
async function bytesOf(file) {
  if (!file) return null;
  try {
    return await file.arrayBuffer();
  } catch {
    // A folder dropped as a file, or a file gone since it was chosen.
    return null;
  }
}

async function pump() {
  if (running || !coreReady) return;
  running = true;
  while (queue.length > 0) {
    const picture = queue.shift();
    const ofGeneration = picture.generation;
    const isCurrent = () => ofGeneration === picture.generation && pictures.includes(picture);
    const total = pictures.length;
    const done = total - queue.length - 1;
    const name = pictureName(picture);
    elements.progress.textContent = say(picture.kind === 'convert' ? 'progress' : 'viewProgress', done, total, name);
    picture.element.dataset.state = 'converting';
    picture.element.querySelector('.status').textContent = say(picture.kind === 'convert' ? 'converting' : 'viewing');
    const argv = argvOf(picture);
    const started = performance.now();
    if (picture.kind === 'convert') {
      const bytes = await bytesOf(picture.file);
      if (bytes === null) {
        if (isCurrent()) showUnreadable(picture);
        continue;
      }
      const answer = await ask(
        { type: 'convert', name: picture.path, bytes, argv, locale: LOCALES[language] },
        [bytes],
        (preview) => isCurrent() && showPreview(picture, preview),
      );
      if (isCurrent()) showResult(picture, answer, performance.now() - started);
    } else {
      const files = [];
      for (const file of picture.files) files.push({ name: file.path, bytes: await bytesOf(file.file) });
      if (files.some((file) => file.bytes === null)) {
        if (isCurrent()) showUnreadable(picture);
        continue;
      }
      const answer = await ask(
        { type: 'view', files, argv, locale: LOCALES[language] },
        files.map((file) => file.bytes),
      );
      if (isCurrent()) showViewed(picture, answer);
    }
  }
  running = false;
  if (pictures.length > 0 && pictures.every((picture) => picture.result)) finish();
}

function finish() {
  const converted = pictures.filter((picture) => picture.kind === 'convert' && picture.result.status === 0).length;
  const shown = pictures.filter((picture) => picture.kind === 'view' && picture.result.status === 0).length;
  elements.progress.textContent = say('finished', pictures.length, converted, pictures.length - converted - shown, shown);
  if (taking === 0) setBusy(false);
  prepareZip();
}

function showUnreadable(picture) {
  const { element } = picture;
  revokeDownloads(picture);
  picture.result = { status: -1, outputs: [], notes: [], sheet: null };
  element.querySelector('.status').textContent = say('unreadable');
  element.querySelector('.messages').hidden = true;
  element.querySelector('.downloads').replaceChildren();
  element.querySelector('.result canvas').hidden = true;
  element.dataset.status = '-1';
  element.dataset.state = 'done';
  element.dataset.preview = 'none';
  showOverlays(picture);
}

// The marks of the notes that name a pixel or a cell, numbered in the
// order of their lines.
function marksOf(result) {
  const marks = [];
  let number = 0;
  for (const note of result.notes ?? []) {
    if (note.places.length === 0 && !note.cell) continue;
    number += 1;
    const title = result.lines[note.line]?.text ?? '';
    note.mark = number;
    for (const place of note.places) marks.push({ number, x: place.x, y: place.y, rgb: place.rgb, title });
    if (note.places.length === 0) marks.push({ number, cell: note.cell, title });
  }
  return marks;
}

function showOriginalCaption(picture) {
  const caption = picture.element.querySelector('.original figcaption');
  const parts = [say('original')];
  if (picture.original) parts.push(say('size', picture.original.width, picture.original.height));
  const sheet = picture.result?.sheet;
  if (sheet && sheet.columns > 0 && sheet.rows > 0) {
    parts.push(say('grid', sheet.columns, sheet.rows, sheet.cell_width, sheet.cell_height));
  }
  if (sheet && !sheet.whole) parts.push(say('gridLeft', Math.max(0, sheet.left_x), Math.max(0, sheet.left_y)));
  caption.textContent = parts.join(say('joiner'));
}

// The grid of a sheet and the marked pixels over the original, once both
// the picture and the result are there.
function showOverlays(picture) {
  const svg = picture.element.querySelector('.original .overlay');
  const result = picture.result;
  if (!picture.original || !result) {
    drawOverlay(svg, 0, 0);
    return;
  }
  drawOverlay(svg, picture.original.width, picture.original.height, {
    sheet: result.sheet,
    marks: result.marks ?? [],
  });
}

function showLines(picture, answer) {
  const messages = picture.element.querySelector('.messages');
  messages.replaceChildren();
  const marked = new Map();
  for (const note of answer.notes) if (note.mark) marked.set(note.line, note);
  // The lines as a terminal shows them, less the banner every run begins with.
  answer.lines.forEach((line, index) => {
    if (line.stream === 'err' && line.text === banner) return;
    const item = document.createElement('div');
    item.className = 'line';
    item.dataset.stream = line.stream;
    const note = marked.get(index);
    if (note) {
      const badge = document.createElement('span');
      badge.className = 'mark-number';
      badge.textContent = String(note.mark);
      badge.setAttribute('aria-label', say('markLabel', note.mark));
      item.dataset.mark = String(note.mark);
      item.append(badge, ' ');
    }
    const words = document.createElement('span');
    words.className = 'words';
    words.textContent = line.text;
    item.append(words);
    messages.append(item);
  });
  messages.hidden = messages.childElementCount === 0;
}

function showResult(picture, answer, pageMilliseconds) {
  const { element } = picture;
  revokeDownloads(picture);
  delete element.dataset.preview;
  if (answer.type === 'failed') {
    picture.result = { status: -1, outputs: [], notes: [], sheet: null };
    element.dataset.state = 'done';
    element.dataset.preview = 'none';
    element.dataset.status = '-1';
    element.querySelector('.status').textContent = say('coreFailed', answer.error);
    return;
  }
  picture.result = answer;
  answer.marks = marksOf(answer);
  element.dataset.state = 'done';
  element.dataset.status = String(answer.status);
  // How long grix itself ran, and the whole round trip from the page.
  element.dataset.coreMs = answer.milliseconds.toFixed(1);
  element.dataset.pageMs = pageMilliseconds.toFixed(1);

  const status = element.querySelector('.status');
  if (answer.status === 0) {
    const total = answer.outputs.reduce((sum, output) => sum + output.bytes.length, 0);
    status.textContent =
      answer.outputs.length <= 4
        ? say('written', answer.outputs.map((output) => `${output.name} (${say('bytes', output.bytes.length)})`).join(', '))
        : say('writtenMany', answer.outputs.length, say('bytes', total));
  } else {
    status.textContent = say('refused', answer.status);
  }
  showLines(picture, answer);
  showOriginalCaption(picture);
  showOverlays(picture);

  const downloads = element.querySelector('.downloads');
  downloads.replaceChildren();
  downloads.setAttribute('aria-label', say('downloadsLabel', answer.outputs.length));
  for (const output of answer.outputs) {
    const item = document.createElement('li');
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([output.bytes], { type: 'application/octet-stream' }));
    // A download is saved under its name alone; the zip keeps the folders.
    link.download = baseName(output.name);
    link.textContent = say('download', output.name);
    item.append(link);
    downloads.append(item);
  }
  downloads.classList.toggle('many', answer.outputs.length > 4);
}

function showPreview(picture, answer) {
  // A preview the worker could not hold (status 11) shows nothing, as none.
  const preview = answer && !answer.status ? answer : null;
  const { element } = picture;
  const canvas = element.querySelector('.result canvas');
  const caption = element.querySelector('.result figcaption');
  const svg = element.querySelector('.result .overlay');
  if (preview) {
    canvas.hidden = false;
    const name = preview.name ?? picture.path;
    canvas.setAttribute('aria-label', say('resultAlt', name));
    drawLevels(canvas, preview, facts.levels);
    const sampled = preview.step > 1 ? [say('sampled', preview.step)] : [];
    const what = preview.frames ? say('frames', preview.frames) : preview.name;
    const sheet = preview.frames ? picture.result.sheet : null;
    caption.textContent = `${say('result')}: ${[what, say('size', preview.width, preview.height), ...sampled].join(say('joiner'))}`;
    // A sheet's frames stand in the original's grid.
    drawOverlay(svg, preview.width, preview.height, {
      sheet: sheet && sheet.width === preview.width && sheet.height === preview.height ? sheet : null,
    });
  } else {
    canvas.hidden = true;
    drawOverlay(svg, 0, 0);
    const written = picture.result && picture.result.outputs.length > 0;
    caption.textContent = `${say('result')}: ${say(written ? 'noResult' : 'nothingWritten')}`;
  }
  element.dataset.preview = preview ? 'shown' : 'none';
}

// What grix-view made of files of grix's: the picture as it would draw it,
// with the line it writes under its drawing; or, when it refuses them,
// its status and every line it wrote, in the page's language. Nothing is
// written, so there is nothing to download.
function showViewed(picture, answer) {
  const { element } = picture;
  const canvas = element.querySelector('.result canvas');
  const caption = element.querySelector('.result figcaption');
  const svg = element.querySelector('.result .overlay');
  const status = element.querySelector('.status');
  element.dataset.state = 'done';
  drawOverlay(svg, 0, 0);
  if (answer.type !== 'viewed') {
    picture.result = { status: -1, outputs: [], notes: [], sheet: null, lines: [] };
    element.dataset.status = '-1';
    element.dataset.preview = 'none';
    canvas.hidden = true;
    status.textContent = say('coreFailed', answer.error);
    return;
  }
  picture.result = { status: answer.status, outputs: [], notes: [], sheet: null, lines: answer.lines };
  element.dataset.status = String(answer.status);
  showLines(picture, answer);
  const { preview } = answer;
  if (answer.status === 0 && preview) {
    status.textContent = say('viewShown');
    canvas.hidden = false;
    canvas.setAttribute('aria-label', say('viewAlt', pictureName(picture)));
    drawLevels(canvas, preview, facts.levels);
    const parts = [say('size', preview.width, preview.height)];
    if (preview.frames > 0) parts.push(say('viewFrames', preview.frames));
    if (preview.step > 1) parts.push(say('sampled', preview.step));
    caption.textContent = `${say('asGrixView')}: ${parts.join(say('joiner'))}`;
    if (preview.frames > 0) picture.sheetShown = true;
    // The frames in the grid grix-view laid them out in.
    drawOverlay(svg, preview.width, preview.height, { sheet: answer.sheet });
  } else {
    canvas.hidden = true;
    // The status a sprite without its width gets: the field to give it is here.
    status.textContent = say('viewRefused', answer.status) + (answer.status === facts.status.needs_width ? ` ${say('viewNeedsWidth')}` : '');
    caption.textContent = `${say('asGrixView')}: ${say('viewNothing')}`;
  }
  showSheetFields(picture);
  element.dataset.preview = answer.status === 0 && preview ? 'shown' : 'none';
}

// ---- The zip of every output ------------------------------------------------

// Two pictures of the same name from different folders give outputs of the
// same name; the zip keeps both, the later one numbered.
function uniqueName(name, taken) {
  if (!taken.has(name)) return name;
  const dot = name.lastIndexOf('.');
  const stem = dot > 0 ? name.slice(0, dot) : name;
  const extension = dot > 0 ? name.slice(dot) : '';
  for (let n = 2; ; ++n) {
    const candidate = `${stem} (${n})${extension}`;
    if (!taken.has(candidate)) return candidate;
  }
}

async function prepareZip() {
  const ofGeneration = generation;
  const taken = new Set();
  const entries = [];
  for (const picture of pictures) {
    if (!picture.result) continue;
    for (const output of picture.result.outputs) {
      const name = uniqueName(output.name, taken);
      taken.add(name);
      entries.push({ name, bytes: output.bytes.slice() });
    }
  }
  if (entries.length === 0) return;
  const answer = await ask({ type: 'zip', entries }, entries.map((entry) => entry.bytes.buffer));
  // Options changed or pictures came meanwhile: a newer zip follows.
  if (ofGeneration !== generation || document.documentElement.dataset.busy === 'true') return;
  if (answer.type !== 'zipped') {
    elements.progress.textContent = say('zipFailed', answer.error);
    return;
  }
  withdrawZip();
  zipUrl = URL.createObjectURL(new Blob([answer.bytes], { type: 'application/zip' }));
  const link = elements.downloadAll;
  link.href = zipUrl;
  link.download = say('zipName');
  link.removeAttribute('aria-disabled');
}

// ---- Start ------------------------------------------------------------------

function setUpDropZone() {
  const zone = elements.dropZone;
  // The whole page takes a drop, so that a file dropped beside the zone is
  // not opened by the browser in place of the page.
  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    zone.classList.add('dragging');
  });
  document.addEventListener('dragleave', (event) => {
    if (event.relatedTarget === null) zone.classList.remove('dragging');
  });
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    zone.classList.remove('dragging');
    if (event.dataTransfer && event.dataTransfer.files.length > 0) takeFiles(filesOfDrop(event.dataTransfer));
  });
  elements.files.addEventListener('change', () => {
    takeFiles({ items: [...elements.files.files].map((file) => ({ file, path: file.name, inFolder: false })), folders: [] });
    elements.files.value = '';
  });
  // The folder chooser, where the browser has one.
  if (hasFolderInput()) {
    elements.folder.addEventListener('change', () => {
      takeFiles(filesOfFolderInput(elements.folder.files));
      elements.folder.value = '';
    });
  } else {
    elements.folder.remove();
    document.querySelector('label[for="folder"]').remove();
  }
}

fillTexts();
setUpOptions();
setUpDropZone();
elements.clear.addEventListener('click', clearAll);
setBusy(false);
startWorker();
