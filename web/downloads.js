// @ts-check
// The downloads of what grix wrote: a link for each output beside its
// picture, and one zip of every output. The zip is made as soon as the
// last picture is done, so that its button is a plain link: a click on it
// is a download the browser never takes for one the page started on its
// own.
import { baseName } from './folder.js';
import { say } from './page_language.js';
import { addSourceBox } from './source_box.js';

/** @typedef {import('./messages.js').Output} Output */

/**
 * The blob: URLs of a card's downloads, given back to the browser.
 * @param {ParentNode} card
 */
export function revokeDownloads(card) {
  for (const link of card.querySelectorAll('.downloads a')) {
    if (link instanceof HTMLAnchorElement) URL.revokeObjectURL(link.href);
  }
}

/**
 * A link for each output, in the list of the card's downloads.
 * @param {HTMLElement} list
 * @param {Output[]} outputs
 */
export function showDownloads(list, outputs) {
  list.replaceChildren();
  list.setAttribute('aria-label', say('downloadsLabel', outputs.length));
  for (const output of outputs) {
    const item = document.createElement('li');
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([output.bytes], { type: 'application/octet-stream' }));
    // A download is saved under its name alone; the zip keeps the folders.
    link.download = baseName(output.name);
    link.textContent = say('download', output.name);
    // The whole name, however the line wraps on a narrow screen.
    link.title = output.name;
    item.append(link);
    addSourceBox(item, output);
    list.append(item);
  }
  list.classList.toggle('many', outputs.length > 4);
}

/**
 * The name of an entry of the zip: two pictures of the same name from
 * different folders give outputs of the same name, and the zip keeps
 * both, the later one numbered before its extension.
 * @param {string} name
 * @param {Set<string>} taken  the names of the entries before it
 */
export function uniqueName(name, taken) {
  if (!taken.has(name)) return name;
  const dot = name.lastIndexOf('.');
  const stem = dot > 0 ? name.slice(0, dot) : name;
  const extension = dot > 0 ? name.slice(dot) : '';
  for (let n = 2; ; ++n) {
    const candidate = `${stem} (${n})${extension}`;
    if (!taken.has(candidate)) return candidate;
  }
}

/**
 * The entries of the zip, in the order of the outputs, each under a name
 * of its own and with a copy of its bytes (which go to the worker, while
 * the downloads keep theirs).
 * @param {Output[]} outputs
 */
export function zipEntries(outputs) {
  /** @type {Set<string>} */
  const taken = new Set();
  return outputs.map((output) => {
    const name = uniqueName(output.name, taken);
    taken.add(name);
    return { name, bytes: output.bytes.slice() };
  });
}

/**
 * The button of the zip (or of another file the page makes of all the
 * pictures, of the type given): a link once there is one, disabled
 * otherwise.
 * @param {HTMLAnchorElement} link
 */
export function zipLink(link, type = 'application/zip') {
  /** @type {string | null} */
  let url = null;
  return {
    withdraw() {
      link.removeAttribute('href');
      link.removeAttribute('download');
      link.setAttribute('aria-disabled', 'true');
      if (url) URL.revokeObjectURL(url);
      url = null;
    },
    /**
     * @param {Uint8Array<ArrayBuffer>} bytes
     * @param {string} name
     */
    offer(bytes, name) {
      this.withdraw();
      url = URL.createObjectURL(new Blob([bytes], { type }));
      link.href = url;
      link.download = name;
      link.removeAttribute('aria-disabled');
    },
  };
}
