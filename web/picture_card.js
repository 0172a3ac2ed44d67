// @ts-check
// The card of one picture on the page, made from the markup's template:
// its name, the original as the browser draws it with the grid and marks
// over it, the place of the result, and the command that does the same on
// the command line, with a button that copies it. What comes back from
// the worker fills the rest (results.js).
import { part } from './dom.js';
import { baseName } from './folder.js';
import { say } from './page_language.js';
import { drawOverlay, setDisplaySize } from './preview.js';
import { addZoomControl, showFitFactor, zoomOf } from './zoom.js';

/** @typedef {import('./file_plan.js').Entry} Entry */
/** @typedef {import('./folder.js').GivenFile} GivenFile */
/** @typedef {import('./messages.js').FileKind} FileKind */
/** @typedef {import('./messages.js').Output} Output */
/** @typedef {import('./messages.js').SheetRecord} SheetRecord */
/** @typedef {import('./preview.js').Mark} Mark */

/**
 * What a picture's last run gave: its status (-1 when the page got none:
 * the browser could not read the file, or the run failed), the files
 * written, the sheet grix cut and the marks of the pixels its lines name.
 * @typedef {object} Result
 * @property {number} status
 * @property {Output[]} outputs
 * @property {SheetRecord | null} sheet
 * @property {Mark[]} marks
 */

/**
 * A picture on the page: its card, and the result of its last run once
 * there is one. A picture grix converts has its file, its path, the URL
 * its original is shown from and the original's size once the browser has
 * drawn it; files of grix's shown as grix-view shows them have the values
 * of grix-view's fields beside them, and whether grix-view found them a
 * sheet's.
 * @typedef {{ id: number, element: HTMLLIElement, result: Result | null }} Card
 * A picture grix converts has its own options too, the ways out taken for
 * it alone (own_options.js), in the command line's words.
 * @typedef {Card & { kind: 'convert', file: File | null, path: string, url: string | null, original: { width: number, height: number } | null, own: string[] }} ConvertPicture
 * @typedef {Card & { kind: 'view', files: GivenFile[], sourceKinds: FileKind[], values: Record<string, string>, sheetShown: boolean }} ViewPicture
 * @typedef {ConvertPicture | ViewPicture} Picture
 */

/**
 * The name a picture goes by on the page: its path, or a sheet's first
 * and last frames (their list is none of them).
 * @param {Picture} picture
 */
export function pictureName(picture) {
  if (picture.kind === 'convert') return picture.path;
  const { sourceKinds } = picture;
  const paths = picture.files.flatMap((file, i) => (sourceKinds[i] === 'frames' ? [] : [file.path]));
  return paths.length === 1 ? paths[0] : say('frameFilesName', paths[0], baseName(paths[paths.length - 1]), paths.length);
}

/**
 * The caption of the original: its size, and the grid grix cut it into.
 * @param {ConvertPicture} picture
 */
export function showOriginalCaption(picture) {
  const caption = part(picture.element, '.original figcaption', HTMLElement);
  const parts = [say('original')];
  if (picture.original) parts.push(say('size', picture.original.width, picture.original.height));
  const sheet = picture.result?.sheet;
  if (sheet && sheet.columns > 0 && sheet.rows > 0) {
    parts.push(say('grid', sheet.columns, sheet.rows, sheet.cell_width, sheet.cell_height));
  }
  if (sheet && !sheet.whole) parts.push(say('gridLeft', Math.max(0, sheet.left_x), Math.max(0, sheet.left_y)));
  caption.textContent = parts.join(say('joiner'));
}

/**
 * The grid of a sheet and the marked pixels over the original, once both
 * the picture and the result are there (files of grix's have none).
 * @param {Picture} picture
 */
export function showOverlays(picture) {
  const svg = part(picture.element, '.original .overlay', SVGSVGElement);
  const checker = part(picture.element, '.original .checker', HTMLElement);
  const result = picture.result;
  const original = picture.kind === 'convert' ? picture.original : null;
  if (!original || !result) {
    drawOverlay(svg, 0, 0);
    checker.style.margin = '';
    return;
  }
  const room = drawOverlay(svg, original.width, original.height, {
    sheet: result.sheet,
    marks: result.marks,
    zoom: zoomOf(picture.element, original.width, original.height),
  });
  // The rings and labels past the picture's edges stay inside its figure,
  // clear of the name above and the caption below.
  checker.style.margin = [room.top, room.right, room.bottom, room.left].map((side) => `${Math.ceil(side)}px`).join(' ');
}

/**
 * The picture's views drawn again at its zoom: after a change of the
 * card's control, or of the room the card has.
 * @param {Picture} picture
 */
export function showZoom(picture) {
  const { element } = picture;
  if (picture.kind === 'convert' && picture.original) {
    const { width, height } = picture.original;
    setDisplaySize(part(element, '.original img', HTMLImageElement), width, height, zoomOf(element, width, height));
    // An animation's original is drawn in a canvas of its frames.
    const frames = element.querySelector('.original canvas.frames');
    if (frames instanceof HTMLCanvasElement) setDisplaySize(frames, width, height, zoomOf(element, width, height));
    showFitFactor(element, zoomOf(element, width, height));
    showOverlays(picture);
  }
  const canvas = part(element, '.result canvas', HTMLCanvasElement);
  const width = Number(canvas.dataset.width);
  const height = Number(canvas.dataset.height);
  if (width > 0 && height > 0) {
    const zoom = zoomOf(element, width, height);
    setDisplaySize(canvas, width, height, zoom);
    const svg = part(element, '.result .overlay', SVGSVGElement);
    if (!svg.hasAttribute('hidden')) setDisplaySize(svg, width, height, zoom);
    if (picture.kind === 'view') showFitFactor(element, zoom);
  }
}

/**
 * Says where the picture would be that the browser cannot show or read.
 * @param {HTMLElement} figure  the original's, or a file of grix's result
 * @param {string} words
 */
export function showMissing(figure, words) {
  part(figure, '.checker', HTMLElement).hidden = true;
  const missing = part(figure, '.missing', HTMLElement);
  missing.hidden = false;
  missing.textContent = words;
}

/**
 * The command of the argument vector, under the picture.
 * @param {Picture} picture
 * @param {string} command
 */
export function showCommand(picture, command) {
  part(picture.element, '.command-text', HTMLElement).textContent = command;
}

/** @param {HTMLElement} element */
async function copyCommand(element) {
  const copyState = part(element, '.copy-state', HTMLElement);
  const command = part(element, '.command-text', HTMLElement);
  try {
    await navigator.clipboard.writeText(command.textContent ?? '');
    copyState.textContent = say('copied');
  } catch {
    // Without the clipboard (a page served over plain HTTP from another
    // host), the command is selected for the keyboard's own copy.
    const range = document.createRange();
    range.selectNodeContents(command);
    const selection = window.getSelection();
    selection?.removeAllRanges();
    selection?.addRange(range);
    copyState.textContent = say('copyFailed');
  }
}

/**
 * The cards of the template's pictures, each with an id of its own.
 * @param {HTMLTemplateElement} template
 */
export function cardMaker(template) {
  let nextId = 1;
  /**
   * The card of an entry, waiting; a view's fields are left to fill.
   * @param {Entry} entry
   * @returns {Picture}
   */
  return function makeCard(entry) {
    const element = /** @type {HTMLLIElement} */ (part(template.content, 'li', HTMLLIElement).cloneNode(true));
    const id = nextId++;
    /** @type {Picture} */
    const picture = entry.kind === 'convert'
      ? { ...entry, id, element, result: null, url: null, original: null, own: [] }
      : { ...entry, id, element, result: null, values: {}, sheetShown: false };
    element.dataset.id = String(picture.id);
    element.dataset.kind = picture.kind;
    element.dataset.state = 'waiting';
    const name = pictureName(picture);
    const heading = part(element, '.name', HTMLElement);
    heading.textContent = name;
    // The card, when it takes the focus, is named by its heading.
    heading.id = `picture-name-${picture.id}`;
    element.setAttribute('aria-labelledby', heading.id);
    part(element, '.row-name', HTMLElement).textContent = name;
    const resultCaption = part(element, '.result figcaption', HTMLElement);
    if (picture.kind === 'convert') {
      const image = part(element, '.original img', HTMLImageElement);
      const originalCaption = part(element, '.original figcaption', HTMLElement);
      image.alt = say('originalAlt', name);
      originalCaption.textContent = say('original');
      image.addEventListener('load', () => {
        picture.original = { width: image.naturalWidth, height: image.naturalHeight };
        showOriginalCaption(picture);
        showZoom(picture);
      });
      // In the picture's place, where no later line of the card overwrites
      // it; a file the browser could not read at all says so instead.
      image.addEventListener('error', () => {
        // An animation's frames are drawn from grix's own reading of it.
        if (element.dataset.animated) {
          image.hidden = true;
          return;
        }
        const original = part(element, '.original', HTMLElement);
        if (part(original, '.missing', HTMLElement).hidden) showMissing(original, say('noOriginal'));
      });
      picture.url = picture.file ? URL.createObjectURL(picture.file) : null;
      if (picture.url) image.src = picture.url;
      else image.dispatchEvent(new Event('error'));
      resultCaption.textContent = say('waiting');
    } else {
      // Shown by grix-view alone: there is no original the browser could show.
      part(element, '.original', HTMLElement).hidden = true;
      const note = part(element, '.view-note', HTMLElement);
      note.hidden = false;
      note.textContent = say('viewOnly');
      resultCaption.textContent = say('waiting');
      part(element, '.downloads', HTMLElement).hidden = true;
    }
    addZoomControl(element, () => showZoom(picture));
    part(element, '.status', HTMLElement).textContent = say('waiting');
    const messages = part(element, '.messages', HTMLElement);
    messages.setAttribute('aria-label', say(picture.kind === 'convert' ? 'messagesLabel' : 'viewMessagesLabel'));
    const label = part(element, '.command-label', HTMLElement);
    label.id = `command-label-${picture.id}`;
    label.textContent = say(picture.kind === 'convert' ? 'commandLabel' : 'viewCommandLabel');
    part(element, '.command-text', HTMLElement).setAttribute('aria-labelledby', label.id);
    const copy = part(element, '.copy', HTMLButtonElement);
    copy.textContent = say('copy');
    copy.addEventListener('click', () => copyCommand(element));
    return picture;
  };
}
