// @ts-check
// The fields of grix-view's options beside files of grix's, made from
// grix-view's own table (command_line.js viewControls), labelled as
// grix-view --help words them and its command takes them: -w for a sprite's file, the layout of a
// sheet for several frames or a sheet's C text, and a button that shows a
// sheet's frames each on its own. A field is taken on Enter or on leaving
// it.
import { commandSpelling } from './command_line.js';
import { part } from './dom.js';
import { optionLabel, valueField } from './options.js';
import { language, say } from './page_language.js';
import { VIEW_OPTION_TEXTS } from './texts.js';

/** @typedef {import('./command_line.js').ViewControl} ViewControl */
/** @typedef {import('./picture_card.js').ViewPicture} ViewPicture */

/**
 * The fields of the picture, filled with its values, built again whenever
 * grix-view's table comes; taken: the values changed; split: the button
 * of a sheet's frames was pressed.
 * @param {ViewPicture} picture
 * @param {ViewControl[]} fields
 * @param {{ taken: () => void, split: () => void }} hooks
 */
export function buildViewFields(picture, fields, hooks) {
  const box = part(picture.element, '.view-options', HTMLElement);
  box.replaceChildren();
  const sprite = picture.sourceKinds.some((kind) => kind === 'psp' || kind === 'source');
  for (const field of fields) {
    if (field.forSprite && !sprite) continue;
    const input = valueField(field.row);
    input.inputMode = 'numeric';
    input.name = field.key;
    input.value = picture.values[field.key] ?? '';
    // "-w width", as grix-view takes it and the command beside shows it.
    const label = optionLabel(field.row, input, VIEW_OPTION_TEXTS[language], commandSpelling(field.row, language));
    label.classList.add('value-option');
    if (field.forSheet) label.classList.add('sheet-option');
    box.append(label);
  }
  const take = () => {
    const next = { ...picture.values };
    for (const input of box.querySelectorAll('input')) next[input.name] = input.value.trim();
    if (JSON.stringify(next) === JSON.stringify(picture.values)) return;
    picture.values = next;
    hooks.taken();
  };
  // Set, not added: the fields are built again once grix-view's table is there.
  box.onchange = take;
  box.onkeydown = (event) => {
    if (event.key === 'Enter' && event.target instanceof Element && event.target.matches('input')) {
      event.preventDefault();
      take();
    }
  };
  if (picture.files.length > 1) {
    const split = document.createElement('button');
    split.type = 'button';
    split.className = 'split';
    split.textContent = say('splitSheet');
    split.addEventListener('click', hooks.split);
    box.append(split);
  }
  showSheetFields(picture, fields);
}

/**
 * The layout of a sheet is offered for several frames, and for C text once
 * grix-view has found it a sheet's (or a value is given).
 * @param {ViewPicture} picture
 * @param {ViewControl[]} fields
 */
export function showSheetFields(picture, fields) {
  const given = fields.some((field) => field.forSheet && picture.values[field.key]);
  const sheet = picture.files.length > 1 || picture.sheetShown || given;
  for (const label of picture.element.querySelectorAll('.view-options .sheet-option')) {
    if (label instanceof HTMLElement) label.hidden = !sheet;
  }
  part(picture.element, '.view-options', HTMLElement).hidden =
    picture.element.querySelector('.view-options label:not([hidden]), .view-options button') === null;
}
