// @ts-check
// A picture's own options: the ways out a refusal offered that the person
// took for that picture alone (-c for an RGBA sprite, the margin that
// fills a sheet). They stand after the page's options in the picture's
// command, as a line of a file of settings for it would, and each takes
// the place of a page option of its own control or one the option table
// says it cannot go with, so that the command is one grix takes.
import { spellingOf } from './command_line.js';

/** @typedef {import('./command_line.js').Control} Control */
/** @typedef {import('./command_line.js').OptionRow} OptionRow */
/** @typedef {import('./messages.js').WayOut} WayOut */

/**
 * The word of the command line a way out adds: "-c", "--sheet-margin=2".
 * @param {WayOut} way
 */
export function wayWord(way) {
  return way.value === '' ? way.option : `${way.option}=${way.value}`;
}

/**
 * The row a word of the command line sets, and the control it is of.
 * @param {Control[]} controls
 * @param {string} word
 * @returns {{ control: Control, row: OptionRow } | null}
 */
function rowOf(controls, word) {
  const equals = word.startsWith('--') ? word.indexOf('=') : -1;
  const spelling = equals > 0 ? word.slice(0, equals) : word;
  for (const control of controls) {
    const rows = control.kind === 'choice' ? control.rows : [control.row];
    const row = rows.find((candidate) => spellingOf(candidate) === spelling);
    if (row) return { control, row };
  }
  return null;
}

/**
 * Whether the two words cannot both stand: the same control (two modes,
 * two margins), or rows the table says exclude each other (-r and -c).
 * @param {Control[]} controls
 * @param {OptionRow[]} table
 * @param {string} word
 * @param {string} other
 */
function clash(controls, table, word, other) {
  const a = rowOf(controls, word);
  const b = rowOf(controls, other);
  if (!a || !b) return false;
  if (a.control === b.control) return true;
  const ia = table.indexOf(a.row);
  const ib = table.indexOf(b.row);
  return a.row.excludes.includes(ib) || b.row.excludes.includes(ia);
}

/**
 * The picture's own words with one more, which takes the place of any of
 * them it clashes with.
 * @param {Control[]} controls
 * @param {OptionRow[]} table
 * @param {string[]} own
 * @param {string} word
 */
export function withOwnWord(controls, table, own, word) {
  return [...own.filter((other) => !clash(controls, table, word, other)), word];
}

/**
 * The page's option words for a picture, then its own, less each page
 * word one of its own takes the place of.
 * @param {Control[]} controls
 * @param {OptionRow[]} table
 * @param {string[]} pageWords
 * @param {string[]} own
 */
export function ownArguments(controls, table, pageWords, own) {
  const kept = pageWords.filter((word) => !own.some((mine) => clash(controls, table, mine, word)));
  return [...kept, ...own];
}
