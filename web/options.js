// @ts-check
// The form of grix's options: built from grix's own option table once the
// core hands it over (command_line.js makes the controls of its rows),
// worded as grix --help words each row, and read back whenever it changes;
// what it holds makes the argument vector of every picture it converts.
import { argumentsOfWords, initialState, leftOutReason, optionArguments, pageControls, spellingOf, tableText, usageSpelling } from './command_line.js';
import { excludedRows } from './option_exclusions.js';
import { clearFault, describeBy, showFault } from './option_faults.js';
import { putWithOptionNames } from './option_names.js';
import { language, say, sayIfAny } from './page_language.js';
import { ownArguments, withOwnWord } from './own_options.js';
import { OPTION_TEXTS } from './texts.js';

/** @typedef {import('./command_line.js').OptionRow} OptionRow */
/** @typedef {import('./command_line.js').Control} Control */
/** @typedef {import('./command_line.js').FormState} FormState */
/** @typedef {import('./command_line.js').Mode} Mode */
/** @typedef {import('./messages.js').CheckedAnswer} CheckedAnswer */

/**
 * "-1 : 1 bit per pixel (.pgd)" as grix --help words the row, its spelling
 * in code; grix-view's fields are labelled the same way, spelled as its
 * command takes them. own: the page's own words of the rows, by spelling,
 * where it has them.
 * @param {OptionRow} row
 * @param {HTMLElement} control
 * @param {Record<string, string>} [own]
 * @param {string} [spelling]
 */
export function optionLabel(row, control, own = OPTION_TEXTS[language], spelling = usageSpelling(row, language)) {
  const label = document.createElement('label');
  const code = document.createElement('code');
  code.textContent = spelling;
  const words = document.createElement('span');
  words.className = 'option-text';
  putWithOptionNames(words, own[spellingOf(row)] ?? tableText(row.usage, language));
  label.append(control, ' ', code, ' : ', words);
  label.dataset.spelling = spellingOf(row);
  return label;
}

/**
 * A text field of an option's value, its name as the placeholder.
 * @param {OptionRow} row
 */
export function valueField(row) {
  const input = document.createElement('input');
  input.type = 'text';
  input.spellcheck = false;
  input.autocomplete = 'off';
  input.placeholder = tableText(row.value, language);
  input.title = say('valueHint', tableText(row.value, language));
  return input;
}

/**
 * @param {Extract<Control, { kind: 'choice' }>} control
 * @param {FormState} state
 * @param {Mode} mode  under a file of settings, every group can be left
 *   to its lines
 */
function choiceFieldset(control, state, mode) {
  const fieldset = document.createElement('fieldset');
  const legend = document.createElement('legend');
  // The page's name for the group where it has one, else its spellings
  // as the usage synopsis joins them.
  legend.textContent = sayIfAny(`legend_${control.key.replace(/^-/, '')}`) ??
    control.rows.map((row, i) => (i === 0 ? spellingOf(row) : spellingOf(row).replace(/^-/, ''))).join('|');
  fieldset.append(legend);
  const rows = control.defaultRow && mode.settings === null ? control.rows : [null, ...control.rows];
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

/** @param {Extract<Control, { kind: 'flag' }>} control */
function flagLabel(control) {
  const input = document.createElement('input');
  input.type = 'checkbox';
  input.name = control.key;
  return optionLabel(control.row, input);
}

/** @param {Extract<Control, { kind: 'value' }>} control */
function valueLabel(control) {
  /** @type {HTMLInputElement | HTMLSelectElement} */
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
    input = valueField(control.row);
  }
  input.name = control.key;
  const label = optionLabel(control.row, input);
  label.classList.add('value-option');
  return label;
}

/**
 * The options of grix that the page does not offer, and why.
 * @param {OptionRow[]} table
 */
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

/**
 * The form, empty until build; changed: called when what the form holds
 * is no longer what it held.
 * @param {HTMLFormElement} form
 * @param {HTMLElement} groups  where the controls go
 * @param {() => void} changed
 */
export function setUpOptions(form, groups, changed) {
  /** @type {Control[]} */
  let controls = [];
  /** @type {FormState} */
  let state = {};
  /** @type {OptionRow[]} */
  let table = [];
  /** @type {Mode} */
  let mode = { settings: null };

  // What the controls hold, a control held back by an exclusion too: it
  // holds nothing unless a script or the browser's restoring of the form
  // set it, and then grix's check marks it.
  function read() {
    /** @type {FormState} */
    const next = {};
    for (const control of controls) {
      const element = form.elements.namedItem(control.key);
      if (control.kind === 'choice') {
        const checked = form.querySelector(`input[type=radio][name="${CSS.escape(control.key)}"]:checked`);
        next[control.key] = checked instanceof HTMLInputElement ? checked.value : '';
      } else if (control.kind === 'flag') {
        next[control.key] = element instanceof HTMLInputElement && element.checked;
      } else {
        next[control.key] = element instanceof HTMLInputElement || element instanceof HTMLSelectElement ? element.value : '';
      }
    }
    return next;
  }

  form.addEventListener('change', () => {
    const next = read();
    if (JSON.stringify(next) === JSON.stringify(state)) return;
    state = next;
    holdBack();
    changed();
  });
  // The reset button: the controls are back to their defaults once the
  // event is over.
  form.addEventListener('reset', () => {
    setTimeout(() => form.dispatchEvent(new Event('change')), 0);
  });
  // Enter in a value's field takes the value, as leaving it does; the form
  // is never sent anywhere.
  form.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && event.target instanceof Element && event.target.matches('input[type=text]')) {
      event.preventDefault();
      form.dispatchEvent(new Event('change'));
    }
  });
  form.addEventListener('submit', (event) => event.preventDefault());

  return {
    /**
     * The controls of grix's option table, in grix's defaults, or all of
     * them not given under a file of settings.
     * @param {OptionRow[]} rows
     */
    build(rows) {
      table = rows;
      controls = pageControls(table);
      rebuild();
    },
    /**
     * A file of settings comes (its path) or goes (null): the controls
     * start again, not given under one so that its lines decide.
     * @param {string | null} settings
     */
    useSettings(settings) {
      mode = { settings };
      if (table.length > 0) rebuild();
    },
    /**
     * grix's argument vector for a picture at its path, with the options
     * the form holds and the picture's own after them.
     * @param {string} path
     * @param {string[]} [own]
     */
    argumentsFor(path, own = []) {
      return argumentsOfWords(ownArguments(controls, table, optionArguments(controls, state, mode), own), path, mode);
    },
    /**
     * The options the form holds in the command line's words, without
     * --settings, and a picture's own after them.
     * @param {string[]} [own]
     */
    optionWords(own = []) {
      return ownArguments(controls, table, optionArguments(controls, state, mode), own);
    },
    /**
     * A picture's own words with one more in place of those it clashes with.
     * @param {string[]} own
     * @param {string} word
     */
    withOwnWord(own, word) {
      return withOwnWord(controls, table, own, word);
    },
    /**
     * What grix's checks made of the options the form holds, as its field
     * shows it; null: the form changed since, and a newer check follows.
     * @param {CheckedAnswer | null} answer
     */
    showCheck(answer) {
      if (answer === null || answer.status === 0) clearFault(form);
      else showFault(form, answer.spelling, answer.lines.map((line) => line.text).join('\n'));
    },
  };

  // The controls of the rows that what the form holds excludes are held
  // back, each with the options that exclude it beside it.
  function holdBack() {
    const excluded = excludedRows(table, controls, state);
    for (const note of form.querySelectorAll('.excluded-note')) note.remove();
    for (const element of form.querySelectorAll('#option-groups input, #option-groups select')) {
      if (!(element instanceof HTMLInputElement || element instanceof HTMLSelectElement)) continue;
      const spelling = element.type === 'radio' ? element.value : element.name;
      const by = excluded.get(spelling);
      element.disabled = by !== undefined;
      const label = element.closest('label');
      if (!by || !label) {
        describeBy(element, 'excluded', null);
        continue;
      }
      const note = document.createElement('span');
      note.className = 'excluded-note';
      note.id = `excluded-${spelling.replace(/[^A-Za-z0-9]/g, '')}`;
      note.textContent = say('excludedBy', by.join(say('joiner')));
      label.after(note);
      describeBy(element, 'excluded', note.id);
    }
  }

  // The controls anew, in the state the mode starts them in.
  function rebuild() {
    state = initialState(controls, mode);
    groups.replaceChildren();
    const more = document.createElement('fieldset');
    const legend = document.createElement('legend');
    legend.textContent = say('moreLegend');
    more.append(legend);
    for (const control of controls) {
      if (control.kind === 'choice') groups.append(choiceFieldset(control, state, mode));
      else if (control.kind === 'flag') more.append(flagLabel(control));
      else if (control.kind === 'value') more.append(valueLabel(control));
    }
    groups.append(more, leftOutList(table));
    clearFault(form);
    holdBack();
  }
}

