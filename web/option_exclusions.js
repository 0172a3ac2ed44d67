// @ts-check
// Which of the page's options cannot be chosen with what the form holds,
// as grix's option table says (each row's "excludes", both ways): -r
// beside -c or an option that implies it, --header beside -b. A choice
// excluded by another is held back until the other is undone, so that the
// form never holds a pair that grix refuses; and grix's usage block, which
// follows every refusal of its options, is left to --help, since the form
// and its marked field stand for it.
import { spellingOf } from './command_line.js';

/** @typedef {import('./command_line.js').Control} Control */
/** @typedef {import('./command_line.js').FormState} FormState */
/** @typedef {import('./command_line.js').Mode} Mode */
/** @typedef {import('./command_line.js').OptionRow} OptionRow */

/**
 * The rows the form gives grix: a choice's chosen row (grix's default one
 * too, which is in effect without being typed; under a file of settings a
 * choice not given is the lines', and gives nothing), a flag that is set,
 * a value that is given.
 * @param {Control[]} controls
 * @param {FormState} state
 * @returns {OptionRow[]}
 */
function rowsInEffect(controls, state) {
  /** @type {OptionRow[]} */
  const rows = [];
  for (const control of controls) {
    const value = state[control.key];
    if (control.kind === 'choice') {
      const chosen = control.rows.find((row) => spellingOf(row) === value);
      if (chosen) rows.push(chosen);
    } else if (value === true || (typeof value === 'string' && value !== '')) {
      rows.push(control.row);
    }
  }
  return rows;
}

/**
 * For each row that cannot be chosen with the rows in effect, by its
 * spelling, the spellings of the rows in effect that exclude it. A row in
 * effect is never held back itself, so that a pair given some other way
 * (a form restored by the browser) can still be undone from either side.
 * @param {OptionRow[]} table  grix's whole option table
 * @param {Control[]} controls
 * @param {FormState} state
 * @returns {Map<string, string[]>}
 */
export function excludedRows(table, controls, state) {
  const inEffect = rowsInEffect(controls, state);
  /** @type {Map<string, string[]>} */
  const excluded = new Map();
  for (const row of inEffect) {
    for (const index of row.excludes) {
      const other = table[index];
      if (!other || inEffect.includes(other)) continue;
      const spelling = spellingOf(other);
      excluded.set(spelling, [...(excluded.get(spelling) ?? []), spellingOf(row)]);
    }
  }
  return excluded;
}

/**
 * The lines of a run less grix's usage block at their end (the lines of
 * grix --help), which grix prints after refusing its options.
 * @template {{ text: string }} L
 * @param {L[]} lines
 * @param {string[]} usage
 * @returns {L[]}
 */
export function withoutUsage(lines, usage) {
  if (usage.length === 0 || lines.length < usage.length) return lines;
  const start = lines.length - usage.length;
  const ends = usage.every((text, i) => lines[start + i].text === text);
  return ends ? lines.slice(0, start) : lines;
}
