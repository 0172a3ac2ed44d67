// @ts-check
// The C text grix wrote, shown in a box beside its download with a button
// that copies it: a programmer pastes an array into the game's source
// without saving a file first. A long text shows its beginning (the whole
// of it is copied and downloaded): a box of megabytes would stall the page.
import { say } from './page_language.js';
import { sourceText } from './source_text.js';

/** @typedef {import('./messages.js').Output} Output */

// The most bytes the box shows.
const SHOWN = 64 * 1024;

/** @param {string} name */
export function isSourceText(name) {
  return /\.[ch]$/i.test(name);
}

/**
 * @param {HTMLElement} state
 * @param {HTMLElement} box
 * @param {Uint8Array} bytes
 */
async function copySource(state, box, bytes) {
  try {
    await navigator.clipboard.writeText(sourceText(bytes));
    state.textContent = say('copied');
  } catch {
    // Without the clipboard, the text shown is selected for the keyboard's
    // own copy.
    const range = document.createRange();
    range.selectNodeContents(box);
    const selection = window.getSelection();
    selection?.removeAllRanges();
    selection?.addRange(range);
    state.textContent = say('copyFailed');
  }
}

/**
 * The copy button beside the download of a C text, and the box with its
 * text under them, in the download's item.
 * @param {HTMLLIElement} item
 * @param {Output} output
 */
export function addSourceBox(item, output) {
  if (!isSourceText(output.name)) return;
  item.classList.add('source-output');
  const copy = document.createElement('button');
  copy.type = 'button';
  copy.className = 'copy-source';
  copy.textContent = say('copySource');
  copy.setAttribute('aria-label', say('copySourceLabel', output.name));
  const state = document.createElement('span');
  state.className = 'source-copy-state';
  state.setAttribute('role', 'status');
  const box = document.createElement('pre');
  box.className = 'source';
  // Reached with the keyboard, to scroll it.
  box.tabIndex = 0;
  box.setAttribute('role', 'region');
  box.setAttribute('aria-label', say('sourceLabel', output.name));
  const code = document.createElement('code');
  code.textContent = sourceText(output.bytes.subarray(0, SHOWN));
  box.append(code);
  if (output.bytes.length > SHOWN) {
    const more = document.createElement('span');
    more.className = 'source-cut';
    more.textContent = `\n${say('sourceCut', SHOWN, output.bytes.length)}`;
    box.append(more);
  }
  copy.addEventListener('click', () => copySource(state, box, output.bytes));
  item.append(' ', copy, ' ', state, box);
}
