// The page: the pictures chosen or dropped, the options, and for each
// picture what grix made of it. The conversions run in worker.js, one at a
// time in the order they were asked for; whenever the options change, every
// picture is converted again.
import { CHOICES, DEFAULT_OPTIONS, FLAGS, commandArguments, shellCommand } from './command_line.js';
import { drawLevels, setDisplaySize } from './preview.js';
import { LOCALES, pageLanguage, text } from './texts.js';

const language = pageLanguage();
const say = (key, ...values) => text(language, key, ...values);

const elements = {
  coreState: document.getElementById('core-state'),
  files: document.getElementById('files'),
  dropZone: document.getElementById('drop-zone'),
  optionGroups: document.getElementById('option-groups'),
  options: document.getElementById('options'),
  progress: document.getElementById('progress'),
  downloadAll: document.getElementById('download-all'),
  clear: document.getElementById('clear'),
  empty: document.getElementById('empty'),
  results: document.getElementById('results'),
  template: document.getElementById('picture-template'),
};

// ---- The page's own words -------------------------------------------------

function fillTexts() {
  document.documentElement.lang = language;
  for (const element of document.querySelectorAll('[data-text]')) {
    element.textContent = say(element.dataset.text);
  }
}

// "\t-2 : 2 bits per pixel (.pgd)" -> { "2": "2 bits per pixel (.pgd)" }
function optionTexts(usage) {
  const texts = {};
  for (const line of usage) {
    const match = /^\s*-(\S)\s+:\s*(.*\S)\s*$/.exec(line);
    if (match) texts[match[1]] = match[2];
  }
  return texts;
}

// ---- Options --------------------------------------------------------------

let options = { ...DEFAULT_OPTIONS };

function optionLabel(letter) {
  const label = document.createElement('label');
  const code = document.createElement('code');
  code.textContent = `-${letter}`;
  const words = document.createElement('span');
  words.className = 'option-text';
  words.dataset.letter = letter;
  label.append(code, ' ', words);
  return label;
}

function buildOptions() {
  for (const group of CHOICES) {
    const fieldset = document.createElement('fieldset');
    const legend = document.createElement('legend');
    legend.textContent = say(group.legend);
    fieldset.append(legend);
    for (const letter of group.letters) {
      const label = optionLabel(letter);
      const input = document.createElement('input');
      input.type = 'radio';
      input.name = group.name;
      input.value = letter;
      input.checked = options[group.name] === letter;
      label.prepend(input);
      fieldset.append(label);
    }
    elements.optionGroups.append(fieldset);
  }
  for (const flag of FLAGS) {
    const fieldset = document.createElement('fieldset');
    const legend = document.createElement('legend');
    legend.textContent = say(flag.legend);
    const label = optionLabel(flag.letter);
    const input = document.createElement('input');
    input.type = 'checkbox';
    input.name = flag.name;
    input.checked = options[flag.name];
    label.prepend(input);
    fieldset.append(legend, label);
    elements.optionGroups.append(fieldset);
  }
  elements.options.addEventListener('change', () => {
    const form = new FormData(elements.options);
    const next = { ...options };
    for (const group of CHOICES) next[group.name] = form.get(group.name) ?? DEFAULT_OPTIONS[group.name];
    for (const flag of FLAGS) next[flag.name] = form.get(flag.name) !== null;
    options = next;
    convertAll();
  });
}

function showOptionTexts(texts) {
  for (const words of document.querySelectorAll('.option-text')) {
    words.textContent = texts[words.dataset.letter] ?? '';
  }
}

// ---- The worker -----------------------------------------------------------

let worker = null;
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
      banner = message.banner;
      showOptionTexts(optionTexts(message.usage));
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

// { id, file, element, url, generation, result: null | { status, outputs, ... } }
const pictures = [];
let nextId = 1;

function addFiles(files) {
  const added = [];
  for (const file of files) {
    const element = elements.template.content.firstElementChild.cloneNode(true);
    const picture = { id: nextId++, file, element, url: URL.createObjectURL(file), generation: 0, result: null };
    element.dataset.id = String(picture.id);
    element.dataset.state = 'waiting';
    element.querySelector('.name').textContent = file.name;
    const image = element.querySelector('.original img');
    const originalCaption = element.querySelector('.original figcaption');
    image.alt = say('originalAlt', file.name);
    originalCaption.textContent = say('original');
    image.addEventListener('load', () => {
      setDisplaySize(image, image.naturalWidth, image.naturalHeight);
      originalCaption.textContent = `${say('original')}, ${say('size', image.naturalWidth, image.naturalHeight)}`;
    });
    image.addEventListener('error', () => {
      image.hidden = true;
      originalCaption.textContent = `${say('original')}: ${say('noOriginal')}`;
    });
    image.src = picture.url;
    element.querySelector('.result figcaption').textContent = say('result');
    element.querySelector('.status').textContent = say('waiting');
    const messages = element.querySelector('.messages');
    messages.setAttribute('aria-label', say('messagesLabel'));
    const label = element.querySelector('.command-label');
    label.id = `command-label-${picture.id}`;
    label.textContent = say('commandLabel');
    const command = element.querySelector('.command-text');
    command.setAttribute('aria-labelledby', label.id);
    const copy = element.querySelector('.copy');
    copy.textContent = say('copy');
    copy.addEventListener('click', () => copyCommand(element));
    elements.results.append(element);
    pictures.push(picture);
    added.push(picture);
  }
  elements.empty.hidden = pictures.length > 0;
  elements.clear.disabled = pictures.length === 0;
  enqueue(added);
}

function argvOf(picture) {
  return commandArguments(options, picture.file.name);
}

function showCommand(picture) {
  picture.element.querySelector('.command-text').textContent = shellCommand(argvOf(picture));
}

async function copyCommand(element) {
  const state = element.querySelector('.copy-state');
  const command = element.querySelector('.command-text');
  try {
    await navigator.clipboard.writeText(command.textContent);
    state.textContent = say('copied');
  } catch {
    // Without the clipboard (a page served over plain HTTP from another
    // host), the command is selected for the keyboard's own copy.
    const range = document.createRange();
    range.selectNodeContents(command);
    const selection = window.getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
    state.textContent = say('copyFailed');
  }
}

function clearAll() {
  for (const picture of pictures) {
    URL.revokeObjectURL(picture.url);
    revokeDownloads(picture);
  }
  pictures.length = 0;
  queue.length = 0;
  generation += 1;
  elements.results.replaceChildren();
  elements.empty.hidden = false;
  elements.clear.disabled = true;
  elements.downloadAll.disabled = true;
  elements.progress.textContent = say('idle');
  setBusy(false);
}

function revokeDownloads(picture) {
  for (const link of picture.element.querySelectorAll('.downloads a')) URL.revokeObjectURL(link.href);
}

// ---- Converting -----------------------------------------------------------

// Each change of the options starts a new generation; a result of an older
// one is dropped.
let generation = 0;
const queue = [];
let running = false;

function setBusy(busy) {
  document.documentElement.dataset.busy = busy ? 'true' : 'false';
}

// New pictures join the queue of the options in force.
function enqueue(added) {
  for (const picture of added) {
    picture.generation = generation;
    picture.element.dataset.state = 'waiting';
    showCommand(picture);
    queue.push(picture);
  }
  if (queue.length === 0) return;
  elements.downloadAll.disabled = true;
  setBusy(true);
  pump();
}

function convertAll() {
  generation += 1;
  queue.length = 0;
  enqueue(pictures);
}

async function pump() {
  if (running || !coreReady) return;
  running = true;
  while (queue.length > 0) {
    const picture = queue.shift();
    const ofGeneration = picture.generation;
    const isCurrent = () => ofGeneration === generation && pictures.includes(picture);
    const total = pictures.length;
    const done = total - queue.length - 1;
    elements.progress.textContent = say('progress', done, total, picture.file.name);
    picture.element.dataset.state = 'converting';
    picture.element.querySelector('.status').textContent = say('converting');
    let bytes;
    try {
      bytes = await picture.file.arrayBuffer();
    } catch {
      // A folder dropped as a file, or a file gone since it was chosen.
      if (isCurrent()) showUnreadable(picture);
      continue;
    }
    const argv = argvOf(picture);
    const started = performance.now();
    const answer = await ask(
      { type: 'convert', name: picture.file.name, bytes, argv, locale: LOCALES[language] },
      [bytes],
      (preview) => isCurrent() && showPreview(picture, preview),
    );
    if (!isCurrent()) continue;
    showResult(picture, answer, performance.now() - started);
  }
  running = false;
  if (pictures.length > 0 && pictures.every((picture) => picture.result)) finish();
}

function finish() {
  const written = pictures.filter((picture) => picture.result.status === 0).length;
  elements.progress.textContent = say('finished', pictures.length, written, pictures.length - written);
  elements.downloadAll.disabled = !pictures.some((picture) => picture.result.outputs.length > 0);
  setBusy(false);
}

function showUnreadable(picture) {
  const { element } = picture;
  revokeDownloads(picture);
  picture.result = { status: -1, outputs: [] };
  element.querySelector('.status').textContent = say('unreadable');
  element.querySelector('.messages').hidden = true;
  element.querySelector('.downloads').replaceChildren();
  element.dataset.status = '-1';
  element.dataset.state = 'done';
  element.dataset.preview = 'none';
}

function showResult(picture, answer, pageMilliseconds) {
  const { element } = picture;
  revokeDownloads(picture);
  delete element.dataset.preview;
  if (answer.type === 'failed') {
    picture.result = { status: -1, outputs: [] };
    element.dataset.state = 'done';
    element.dataset.preview = 'none';
    element.dataset.status = '-1';
    element.querySelector('.status').textContent = say('coreFailed', answer.error);
    return;
  }
  picture.result = answer;
  element.dataset.state = 'done';
  element.dataset.status = String(answer.status);
  // How long grix itself ran, and the whole round trip from the page.
  element.dataset.coreMs = answer.milliseconds.toFixed(1);
  element.dataset.pageMs = pageMilliseconds.toFixed(1);

  const status = element.querySelector('.status');
  if (answer.status === 0) {
    status.textContent = say(
      'written',
      answer.outputs.map((output) => `${output.name} (${say('bytes', output.bytes.length)})`).join(', '),
    );
  } else {
    status.textContent = say('refused', answer.status);
  }

  // The lines as a terminal shows them, less the banner every run begins with.
  const messages = element.querySelector('.messages');
  const lines = answer.lines.filter((line) => !(line.stream === 'err' && line.text === banner));
  messages.textContent = lines.map((line) => line.text).join('\n');
  messages.hidden = lines.length === 0;

  const downloads = element.querySelector('.downloads');
  downloads.replaceChildren();
  for (const output of answer.outputs) {
    const item = document.createElement('li');
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([output.bytes], { type: 'application/octet-stream' }));
    link.download = output.name;
    link.textContent = say('download', output.name);
    item.append(link);
    downloads.append(item);
  }
}

function showPreview(picture, preview) {
  const { element } = picture;
  const canvas = element.querySelector('.result canvas');
  const caption = element.querySelector('.result figcaption');
  if (preview) {
    canvas.hidden = false;
    canvas.setAttribute('aria-label', say('resultAlt', preview.name));
    drawLevels(canvas, preview);
    const sampled = preview.step > 1 ? `, ${say('sampled', preview.step)}` : '';
    caption.textContent = `${say('result')}: ${preview.name}, ${say('size', preview.width, preview.height)}${sampled}`;
  } else {
    canvas.hidden = true;
    const written = picture.result && picture.result.outputs.length > 0;
    caption.textContent = `${say('result')}: ${say(written ? 'noResult' : 'nothingWritten')}`;
  }
  element.dataset.preview = preview ? 'shown' : 'none';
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

async function downloadAll() {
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
  const before = elements.progress.textContent;
  elements.progress.textContent = say('zipping');
  const answer = await ask({ type: 'zip', entries }, entries.map((entry) => entry.bytes.buffer));
  elements.progress.textContent = before;
  if (answer.type !== 'zipped') return;
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([answer.bytes], { type: 'application/zip' }));
  link.download = say('zipName');
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60_000);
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
    if (event.dataTransfer && event.dataTransfer.files.length > 0) addFiles([...event.dataTransfer.files]);
  });
  elements.files.addEventListener('change', () => {
    addFiles([...elements.files.files]);
    elements.files.value = '';
  });
}

fillTexts();
buildOptions();
setUpDropZone();
elements.clear.addEventListener('click', clearAll);
elements.downloadAll.addEventListener('click', downloadAll);
setBusy(false);
startWorker();
