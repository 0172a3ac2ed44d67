// @ts-check
// A refusal on its card: a headline that says the fact in grix's own
// words, with the status under it, and a button for each way out that the
// note's typed facts give (src/web/way_out.h), which converts the picture
// again with that option as its own; and the line that names the
// picture's own options, with a button that drops them.
import { part } from './dom.js';
import { wayWord } from './own_options.js';
import { say } from './page_language.js';

/** @typedef {import('./messages.js').Line} Line */
/** @typedef {import('./messages.js').NoteRecord} NoteRecord */
/** @typedef {import('./messages.js').WayOut} WayOut */
/** @typedef {import('./picture_card.js').ConvertPicture} ConvertPicture */

// The words of each kind's button.
/** @type {Record<WayOut['kind'], 'wayByColour' | 'wayDither' | 'wayMargin' | 'waySpacing' | 'wayCell' | 'wayMode'>} */
const WAY_TEXTS = {
  by_colour: 'wayByColour',
  dither: 'wayDither',
  sheet_margin: 'wayMargin',
  sheet_spacing: 'waySpacing',
  sheet_cell: 'wayCell',
  mode: 'wayMode',
};

/**
 * What the card needs of the page to offer ways out: the words the
 * picture's command already gives, and what a button does.
 * @typedef {object} WayHooks
 * @property {(picture: ConvertPicture) => string[]} given
 * @property {(picture: ConvertPicture, word: string) => void} apply
 * @property {(picture: ConvertPicture) => void} drop  the picture's own options go
 */

/**
 * The fact of the refusal in words: the line of its note, less the path
 * the program puts in front of it (the card's heading names the picture);
 * without a note (grix-view tells none), the first line that names one of
 * the run's files so; else the last line it wrote; null when it wrote none.
 * @param {{ notes: NoteRecord[], lines: Line[] }} run
 * @param {string} banner  the line every run begins with
 * @param {string[]} [paths]  the files of the run
 */
export function refusalFact(run, banner, paths = []) {
  const note = run.notes.find((candidate) => candidate.status !== 0 && run.lines[candidate.line]);
  if (note) {
    const text = run.lines[note.line].text;
    const prefix = `${note.path}: `;
    return note.path && text.startsWith(prefix) ? text.slice(prefix.length) : text;
  }
  for (const line of run.lines) {
    const path = paths.find((candidate) => line.text.startsWith(`${candidate}: `));
    if (path !== undefined) return line.text.slice(path.length + 2);
  }
  const last = run.lines.filter((line) => line.text !== banner).at(-1);
  return last ? last.text : null;
}

/**
 * The ways out of the refusal's notes, each once, less those the command
 * gives already.
 * @param {NoteRecord[]} notes
 * @param {string[]} given
 * @returns {WayOut[]}
 */
export function waysOf(notes, given) {
  /** @type {Map<string, WayOut>} */
  const ways = new Map();
  for (const note of notes) {
    if (note.status === 0) continue;
    for (const way of note.ways ?? []) {
      const word = wayWord(way);
      if (!given.includes(word) && !ways.has(word)) ways.set(word, way);
    }
  }
  return [...ways.values()];
}

/**
 * The status line of a run: its headline and the status, smaller, for a
 * refusal; the text alone otherwise.
 * @param {HTMLElement} status
 * @param {string | null} headline
 * @param {string} text
 */
export function showStatus(status, headline, text) {
  status.replaceChildren();
  if (headline === null) {
    status.textContent = text;
    return;
  }
  const fact = document.createElement('span');
  fact.className = 'headline';
  fact.textContent = headline;
  const code = document.createElement('span');
  code.className = 'status-code';
  code.textContent = text;
  status.append(fact, ' ', code);
}

/**
 * The buttons of the ways out on the card, none when there are none.
 * @param {ConvertPicture} picture
 * @param {WayOut[]} ways
 * @param {WayHooks} hooks
 */
export function showWays(picture, ways, hooks) {
  const box = part(picture.element, '.ways', HTMLElement);
  box.replaceChildren();
  box.hidden = ways.length === 0;
  if (ways.length === 0) return;
  box.setAttribute('aria-label', say('waysLabel'));
  for (const way of ways) {
    const word = wayWord(way);
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'way';
    button.dataset.word = word;
    button.textContent = say(WAY_TEXTS[way.kind], word);
    button.addEventListener('click', () => {
      // The focus stays on the card, at its status, which tells the new run.
      part(picture.element, '.status', HTMLElement).focus();
      hooks.apply(picture, word);
    });
    box.append(button);
  }
}

/**
 * The line of the picture's own options, hidden when it has none.
 * @param {ConvertPicture} picture
 * @param {WayHooks} hooks
 */
export function showOwnOptions(picture, hooks) {
  const line = part(picture.element, '.own-options', HTMLElement);
  line.replaceChildren();
  line.hidden = picture.own.length === 0;
  if (picture.own.length === 0) return;
  const words = document.createElement('span');
  words.textContent = say('ownOptions', picture.own.join(' '));
  const drop = document.createElement('button');
  drop.type = 'button';
  drop.className = 'drop-own';
  drop.textContent = say('dropOwn');
  drop.addEventListener('click', () => {
    part(picture.element, '.status', HTMLElement).focus();
    hooks.drop(picture);
  });
  line.append(words, ' ', drop);
}
