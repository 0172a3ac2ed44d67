// @ts-check
// An option grix refuses, marked where it is: its field is invalid, with
// grix's own line about it beside it and tied to it, in place of grix's
// usage block on every picture. A refusal that names no field of the
// page's stands at the top of the form.
import { part } from './dom.js';
import { putWithOptionNames } from './option_names.js';

const LINE_ID = 'fault-line';

/**
 * The element's aria-describedby with the id of one kind of note in place
 * of any before it (null: none of that kind), the other kinds kept.
 * @param {Element} element
 * @param {string} kind  the start of the note's id
 * @param {string | null} id
 */
export function describeBy(element, kind, id) {
  const ids = (element.getAttribute('aria-describedby') ?? '').split(' ').filter((word) => word !== '' && !word.startsWith(`${kind}-`));
  if (id !== null) ids.push(id);
  if (ids.length > 0) element.setAttribute('aria-describedby', ids.join(' '));
  else element.removeAttribute('aria-describedby');
}

/**
 * The field of the option of the spelling ("--sheet", or "-r", a choice's
 * button), or null when the form has none.
 * @param {HTMLFormElement} form
 * @param {string} spelling
 * @returns {HTMLInputElement | HTMLSelectElement | null}
 */
function fieldOf(form, spelling) {
  const radio = form.querySelector(`#option-groups input[type=radio][value="${CSS.escape(spelling)}"]`);
  if (radio instanceof HTMLInputElement) return radio;
  const named = form.querySelector(`#option-groups [name="${CSS.escape(spelling)}"]`);
  return named instanceof HTMLInputElement || named instanceof HTMLSelectElement ? named : null;
}

/** @param {HTMLFormElement} form */
export function clearFault(form) {
  for (const marked of form.querySelectorAll('[aria-invalid]')) {
    marked.removeAttribute('aria-invalid');
    describeBy(marked, 'fault', null);
  }
  form.removeAttribute('aria-describedby');
  form.querySelector(`#${LINE_ID}`)?.remove();
}

/**
 * grix's line about the option of the spelling, beside its field.
 * @param {HTMLFormElement} form
 * @param {string | null} spelling
 * @param {string} line
 */
export function showFault(form, spelling, line) {
  clearFault(form);
  const note = document.createElement('p');
  note.className = 'fault-line';
  note.id = LINE_ID;
  putWithOptionNames(note, line);
  const field = spelling === null ? null : fieldOf(form, spelling);
  const label = field?.closest('label');
  if (field && label) {
    label.after(note);
    field.setAttribute('aria-invalid', 'true');
    describeBy(field, 'fault', LINE_ID);
  } else {
    part(form, '#option-groups', HTMLElement).before(note);
    form.setAttribute('aria-describedby', LINE_ID);
  }
  // Folded options (a phone's, once a picture is there) open on the fault.
  const fold = note.closest('details');
  if (fold) fold.open = true;
}
