// @ts-check
// The C text grix wrote, shown in a box beside its download with a button
// that copies it: a programmer pastes an array into the game's source
// without saving a file first. A long text shows its beginning (the whole
// of it is copied and downloaded): a box of megabytes would stall the page.
import { say } from './page_language.js';

/** @typedef {import('./messages.js').Output} Output */

// The most bytes the box shows.
const SHOWN = 64 * 1024;

const utf8 = new TextDecoder('utf-8');
const shiftJis = new TextDecoder('shift_jis');

// The length of the UTF-8 sequence at i, or 0 where none begins there.
/**
 * @param {Uint8Array} bytes
 * @param {number} i
 */
function utf8Length(bytes, i) {
  const lead = bytes[i];
  const length = lead >= 0xc2 && lead <= 0xdf ? 2 : lead >= 0xe0 && lead <= 0xef ? 3 : lead >= 0xf0 && lead <= 0xf4 ? 4 : 0;
  if (length === 0 || i + length > bytes.length) return 0;
  for (let k = 1; k < length; ++k) if ((bytes[i + k] & 0xc0) !== 0x80) return 0;
  return length;
}

/**
 * The text of grix's C file. Its own words are Shift_JIS, as the old
 * converter wrote them, while a picture's name, in its comment and its
 * array's name, keeps the bytes it was given, UTF-8 in the page: each
 * sequence is read as the one of the two it is.
 * @param {Uint8Array} bytes
 */
export function sourceText(bytes) {
  const parts = [];
  let i = 0;
  while (i < bytes.length) {
    let end = i;
    while (end < bytes.length && bytes[end] < 0x80) end += 1;
    if (end > i) parts.push(utf8.decode(bytes.subarray(i, end)));
    if (end >= bytes.length) break;
    i = end;
    const length = utf8Length(bytes, i);
    if (length > 0) {
      parts.push(utf8.decode(bytes.subarray(i, i + length)));
      i += length;
      continue;
    }
    const lead = bytes[i];
    const pair = (lead >= 0x81 && lead <= 0x9f) || (lead >= 0xe0 && lead <= 0xfc) ? 2 : 1;
    parts.push(shiftJis.decode(bytes.subarray(i, Math.min(i + pair, bytes.length))));
    i += pair;
  }
  return parts.join('');
}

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
