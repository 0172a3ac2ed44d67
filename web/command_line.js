// @ts-check
// The options the page offers, made from grix's own option table (the core
// hands it over, src/web/option_table_json.h), and the argument vector they
// make, with the same as a command to type. The worker runs exactly this
// vector and the page shows exactly this command, so the two cannot drift
// apart; and an option that grix gains appears here without a change of
// this file, as one of its three kinds:
//   choice  rows the usage synopsis joins ([-1|2|m|i|s]): one of them
//   flag    a row without a value (-c, --skip-empty, and --no-skip-empty,
//           which switches off what a line of a file of settings switched on)
//   value   a row with one: a list of its completion words where it has
//           them (--dither=METHOD), a free text otherwise (--sheet=WxH)

/**
 * A text of the option table in both languages: English as UTF-8, Japanese
 * as its Shift_JIS bytes, one code unit a byte (json_bytes); either null
 * where the row has none.
 * @typedef {{ en: string | null, ja: string | null }} TableText
 */

/**
 * A row of grix's or grix-view's option table (src/web/option_table_json.h).
 * @typedef {object} OptionRow
 * @property {string | null} letter
 * @property {string | null} long
 * @property {'set' | 'help' | 'version' | 'end_of_options'} action
 * @property {TableText | null} value  the value's name; null: the row takes none
 * @property {TableText} usage
 * @property {string | null} completion  "file", "folder", or the value's words
 * @property {number} group  the index of the first row of its choices
 * @property {boolean} default
 * @property {boolean} conversion  false for an option of the run (-k, --help), which the page leaves out
 * @property {number[]} excludes  the indices of the rows it cannot go with
 */

/**
 * A control of the page's option form, found by its key: the spelling of
 * its (first) row, unique in the table.
 * @typedef {{ kind: 'choice', key: string, rows: OptionRow[], defaultRow: OptionRow | null }
 *   | { kind: 'flag', key: string, row: OptionRow }
 *   | { kind: 'value', key: string, row: OptionRow, choices: string[] | null }} Control
 */

/**
 * What the form holds, by each control's key: a choice's chosen spelling
 * ('' for none), a flag's true or false, a value's text ('' for none given).
 * @typedef {Record<string, string | boolean>} FormState
 */

/**
 * Whether the page's options come over the lines of a file of settings
 * (so that each option not given leaves the lines' choice), and the path
 * of the file, as grix in the page's folder names it.
 * @typedef {{ settings: string | null }} Mode
 */

/** @type {Mode} */
const NO_SETTINGS = { settings: null };

/**
 * A field of grix-view's beside a file of grix's (viewControls).
 * @typedef {{ key: string, row: OptionRow, forSprite: boolean, forSheet: boolean }} ViewControl
 */

// Why the page leaves out the options of a run, which grix's table marks as
// no option of a conversion, in the page's languages; a row of the run that
// this list does not name gets NO_CONVERSION.
/** @type {{ spelling: string, reason: Reason }[]} */
const LEFT_OUT = [
  {
    spelling: '-k',
    reason: {
      en: 'each picture is a run of its own in the page: there is no batch to keep going',
      ja: 'ページでは画像ごとに別々に実行するため、続行する一括処理がありません',
    },
  },
  {
    spelling: '-q',
    reason: {
      en: 'the page shows every warning beside its picture, which -q would hide',
      ja: 'ページはすべての警告を画像の横に表示します(-q では隠れてしまいます)',
    },
  },
  {
    spelling: '--output-dir',
    reason: {
      en: 'the outputs are downloads: there is no folder to write into',
      ja: '出力はダウンロードなので、書き出すフォルダがありません',
    },
  },
  {
    spelling: '--settings',
    reason: {
      en: 'a file of settings (.grix) chosen or dropped with the pictures, or found in their folder, is given to grix this way by the page itself',
      ja: '設定ファイル(.grix)は、画像と一緒に選ぶかドロップするか、フォルダにあれば、ページが自分でこの形で grix に渡します',
    },
  },
  {
    spelling: '--help',
    reason: { en: 'the page shows the option texts itself', ja: 'オプションの説明はページ自身が表示します' },
  },
  {
    spelling: '--version',
    reason: { en: 'the page shows the version itself', ja: '版はページ自身が表示します' },
  },
  {
    spelling: '--',
    reason: {
      en: 'the page puts it before a name that begins like an option',
      ja: 'オプションのように始まる名前の前にはページが自分で付けます',
    },
  },
];

/** @typedef {{ en: string, ja: string }} Reason */

// The reasons for a row that the list above does not name.
/** @type {Reason} */
const NO_CONVERSION = { en: 'it is no option of a conversion', ja: '変換のオプションではありません' };
/** @type {Reason} */
const NAMES_A_PATH = { en: 'its value names a file or a folder', ja: '値がファイルかフォルダを指します' };

// Values that name a file or a folder of the user's: the page has none.
const PATH_COMPLETIONS = new Set(['file', 'folder']);

/** @param {string | null} completion */
function isPathCompletion(completion) {
  return completion !== null && PATH_COMPLETIONS.has(completion);
}

/** @param {OptionRow} row */
export function spellingOf(row) {
  if (row.action === 'end_of_options') return '--';
  return row.letter !== null ? `-${row.letter}` : `--${row.long}`;
}

// Why the page leaves the row out, in the language, or null when it offers
// it.
/**
 * @param {OptionRow} row
 * @param {'en' | 'ja'} [language]
 * @returns {string | null}
 */
export function leftOutReason(row, language = 'en') {
  const spelling = spellingOf(row);
  const named = LEFT_OUT.find((entry) => entry.spelling === spelling);
  /** @type {Reason | null} */
  let reason = null;
  if (named) reason = named.reason;
  else if (row.value !== null && isPathCompletion(row.completion)) reason = NAMES_A_PATH;
  else if (!row.conversion || row.action !== 'set') reason = NO_CONVERSION;
  return reason === null ? null : reason[language] ?? reason.en;
}

// rows: the option table. The controls in the table's order, each
//   { kind: 'choice', key, rows, defaultRow }   defaultRow: null when none
//   { kind: 'flag', key, row }
//   { kind: 'value', key, row, choices }        choices: null for a free value
// key: the spelling of its (first) row, unique in the table.
/**
 * @param {OptionRow[]} rows
 * @returns {Control[]}
 */
export function pageControls(rows) {
  /** @type {Control[]} */
  const controls = [];
  /** @type {Map<number, Extract<Control, { kind: 'choice' }>>} */
  const groups = new Map();
  for (const row of rows) {
    if (leftOutReason(row) !== null) continue;
    const grouped = rows.filter((other) => other.group === row.group);
    if (grouped.length > 1 && row.value === null) {
      let control = groups.get(row.group);
      if (!control) {
        control = { kind: 'choice', key: spellingOf(row), rows: [], defaultRow: null };
        groups.set(row.group, control);
        controls.push(control);
      }
      control.rows.push(row);
      if (row.default) control.defaultRow = row;
    } else if (row.value === null) {
      controls.push({ kind: 'flag', key: spellingOf(row), row });
    } else {
      const choices = row.completion ? row.completion.split(' ').filter((word) => word !== '') : null;
      controls.push({ kind: 'value', key: spellingOf(row), row, choices });
    }
  }
  return controls;
}

// What the form holds: for each control's key, a choice's chosen spelling
// (its default's, or '' where it has none; '' for every choice under a
// file of settings, whose lines then decide), a flag's true or false, a
// value's text ('' for none given).
/**
 * @param {Control[]} controls
 * @param {Mode} [mode]
 * @returns {FormState}
 */
export function initialState(controls, mode = NO_SETTINGS) {
  /** @type {FormState} */
  const state = {};
  for (const control of controls) {
    if (control.kind === 'choice') {
      state[control.key] = control.defaultRow && mode.settings === null ? spellingOf(control.defaultRow) : '';
    }
    else if (control.kind === 'flag') state[control.key] = false;
    else state[control.key] = '';
  }
  return state;
}

// The options' arguments in the table's order: a choice unless it is
// grix's default (a command line without it means the same; under a file
// of settings it does not, since it wins over a line's), a flag that is
// set, a value that is given.
/**
 * @param {Control[]} controls
 * @param {FormState} state
 * @param {Mode} [mode]
 */
export function optionArguments(controls, state, mode = NO_SETTINGS) {
  /** @type {string[]} */
  const argv = [];
  for (const control of controls) {
    const value = state[control.key];
    if (control.kind === 'choice') {
      const isDefault = control.defaultRow !== null && value === spellingOf(control.defaultRow);
      if (typeof value === 'string' && value !== '' && (mode.settings !== null || !isDefault)) argv.push(value);
    } else if (control.kind === 'flag') {
      if (value) argv.push(control.key);
    } else if (typeof value === 'string' && value !== '') {
      argv.push(`${control.key}=${value}`);
    }
  }
  return argv;
}

// grix's argument vector for one input file in the folder grix runs in;
// the file of settings first, so that the page's options, as a command
// line's, come over its lines.
/**
 * @param {Control[]} controls
 * @param {FormState} state
 * @param {string} name
 * @param {Mode} [mode]
 */
export function commandArguments(controls, state, name, mode = NO_SETTINGS) {
  return argumentsOfWords(optionArguments(controls, state, mode), name, mode);
}

// As commandArguments, of the option words given.
/**
 * @param {string[]} words
 * @param {string} name
 * @param {Mode} [mode]
 */
export function argumentsOfWords(words, name, mode = NO_SETTINGS) {
  const settings = mode.settings === null ? [] : [`--settings=${mode.settings}`];
  const argv = ['grix', ...settings, ...words];
  // "-" alone is standard input, even after --: the file of that name is ./-.
  if (name === '-') return [...argv, './-'];
  // A name that begins like an option is a name only after --.
  if (name.startsWith('-') || name.startsWith('/')) argv.push('--');
  argv.push(name);
  return argv;
}

// For a POSIX shell: every argument that holds anything but the plainest
// characters is quoted, so that the shell hands grix the very same bytes
// and expands no wildcard of its own.
/** @param {string} argument */
function shellWord(argument) {
  if (/^[A-Za-z0-9_.,+:@%=\/-]+$/.test(argument)) return argument;
  return `'${argument.replace(/'/g, `'\\''`)}'`;
}

/** @param {string[]} argv */
export function shellCommand(argv) {
  return argv.map(shellWord).join(' ');
}

// A text of the table in a language: English as it is, Japanese from its
// Shift_JIS bytes (one code unit a byte in the table's JSON), decoded as
// the browser decodes Shift_JIS.
const shiftJis = new TextDecoder('shift_jis');
/**
 * @param {TableText | null} text
 * @param {'en' | 'ja'} language
 */
export function tableText(text, language) {
  if (text === null) return '';
  if (language === 'ja' && text.ja !== null) {
    return shiftJis.decode(Uint8Array.from(text.ja, (unit) => unit.charCodeAt(0)));
  }
  return text.en ?? '';
}

// "-1", "--sheet=WxH": as grix --help spells the row.
/**
 * @param {OptionRow} row
 * @param {'en' | 'ja'} language
 */
export function usageSpelling(row, language) {
  const spelling = spellingOf(row);
  return row.value === null ? spelling : `${spelling}=${tableText(row.value, language)}`;
}

// ---- grix-view, for the files of grix's that the page shows --------------

// A row's spelling with its value as a command takes it: a letter's value
// is the next argument ("-w width", as viewArguments writes it), a long
// option's follows "=" ("--columns=N").
/**
 * @param {OptionRow} row
 * @param {'en' | 'ja'} language
 */
export function commandSpelling(row, language) {
  if (row.letter !== null && row.value !== null) return `-${row.letter} ${tableText(row.value, language)}`;
  return usageSpelling(row, language);
}

// The rows of grix-view's options that lay out a sheet: the page offers
// them for a sheet's files alone.
const SHEET_LAYOUT = new Set(['--columns', '--spacing', '--margin']);

// grix-view's options that the page offers beside a file of grix's, made
// from grix-view's own table (src/web/option_table_json.h): every row with
// a value that names no file (-o writes a file, which the page does not;
// it draws the picture itself). Each { key, row, forSprite, forSheet }:
// -w matters to a .psp and to C text, which may be a sprite's; the layout
// of a sheet to several frames or a sheet's C text; any other row (one
// that grix-view gains) to every file.
/**
 * @param {OptionRow[]} rows
 * @returns {ViewControl[]}
 */
export function viewControls(rows) {
  return rows
    .filter((row) => row.action === 'set' && row.value !== null && !isPathCompletion(row.completion))
    .map((row) => {
      const key = spellingOf(row);
      return { key, row, forSprite: key === '-w', forSheet: SHEET_LAYOUT.has(key) };
    });
}

// grix-view's argument vector for the files, in the folder the page's
// paths are relative to: each field that holds a value, as typed (a
// letter's value as the argument after it, "-w 16"; a long one's after
// "=", "--columns=4"), and the paths.
/**
 * @param {ViewControl[]} controls
 * @param {Record<string, string>} values
 * @param {string[]} paths
 */
export function viewArguments(controls, values, paths) {
  const argv = ['grix-view'];
  for (const control of controls) {
    const value = values[control.key] ?? '';
    if (value === '') continue;
    if (control.row.letter !== null) argv.push(control.key, value);
    else argv.push(`${control.key}=${value}`);
  }
  // grix-view takes "-" for a name of its own; any other name that begins
  // like an option is one only after --.
  if (paths.some((path) => path.startsWith('-') && path !== '-')) argv.push('--');
  argv.push(...paths);
  return argv;
}
