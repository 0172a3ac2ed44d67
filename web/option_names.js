// @ts-check
// The spellings of options inside a text ("undoes --sheet-margin"), each
// kept whole on one line: a browser breaks a line after a hyphen, and
// "--sheet-" / "margin=M" reads as two options that grix does not have.

// "-c", "--sheet-margin", "--sheet=16x16": a dash or two at the start of a
// word, and the value after "=" up to a space or a closing mark.
const SPELLING = /(?<![\w-])--?[A-Za-z0-9][\w-]*(?:=[^\s,;)]+)?/g;
// Longer than this (a long value typed after "=") it may break after all,
// so that it never runs past a phone's edge.
const LONGEST = 32;

/**
 * The text into the element, each option's spelling in a span of its own
 * that the style keeps on one line.
 * @param {HTMLElement} element
 * @param {string} text
 */
export function putWithOptionNames(element, text) {
  element.replaceChildren();
  let at = 0;
  for (const found of text.matchAll(SPELLING)) {
    const start = found.index ?? 0;
    if (found[0].length > LONGEST) continue;
    if (start > at) element.append(text.slice(at, start));
    const name = document.createElement('span');
    name.className = 'option-name';
    name.textContent = found[0];
    element.append(name);
    at = start + found[0].length;
  }
  if (at < text.length) element.append(text.slice(at));
}
