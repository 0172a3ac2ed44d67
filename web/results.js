// @ts-check
// What came back for a picture, on its card: grix's status and every line
// it wrote (less the banner), numbered where a line names a pixel or a
// cell, which the original shows marked; the downloads of what it wrote;
// and the picture of the result as grix-view reads it. For files of
// grix's, what grix-view made of them.
import { showOriginalFrames, showResultFrames } from './animation_player.js';
import { part } from './dom.js';
import { revokeDownloads, showDownloads } from './downloads.js';
import { ANSWER } from './messages.js';
import { withoutUsage } from './option_exclusions.js';
import { say } from './page_language.js';
import { pictureName, showMissing, showOriginalCaption, showOverlays } from './picture_card.js';
import { drawLevels, drawOverlay } from './preview.js';
import { showSheetFields } from './view_fields.js';
import { showFitFactor, zoomOf } from './zoom.js';
import { refusalFact, showOwnOptions, showStatus, showWays, waysOf } from './ways_out.js';

/** @typedef {import('./messages.js').ConvertedAnswer} ConvertedAnswer */
/** @typedef {import('./messages.js').FailedAnswer} FailedAnswer */
/** @typedef {import('./messages.js').Line} Line */
/** @typedef {import('./messages.js').NoteRecord} NoteRecord */
/** @typedef {import('./messages.js').PageFacts} PageFacts */
/** @typedef {import('./messages.js').PreviewAnswer} PreviewAnswer */
/** @typedef {import('./messages.js').ViewedAnswer} ViewedAnswer */
/** @typedef {import('./command_line.js').ViewControl} ViewControl */
/** @typedef {import('./picture_card.js').ConvertPicture} ConvertPicture */
/** @typedef {import('./picture_card.js').Picture} Picture */
/** @typedef {import('./picture_card.js').Result} Result */
/** @typedef {import('./picture_card.js').ViewPicture} ViewPicture */
/** @typedef {import('./preview.js').Mark} Mark */
/** @typedef {import('./ways_out.js').WayHooks} WayHooks */

/**
 * What the core told the page once it was ready, which the results need:
 * the banner every run begins with, grix's usage block (the lines of grix
 * --help), which the page's options stand for, and the facts.
 * @typedef {{ banner: string, usage: string[], facts: PageFacts }} CoreFacts
 */

/** @returns {Result} */
function noResult() {
  return { status: -1, outputs: [], sheet: null, marks: [] };
}

/**
 * The marks of the notes that name a pixel or a cell, numbered in the
 * order of their lines, each with the line that tells it.
 * @param {{ notes: NoteRecord[], lines: Line[] }} answer
 * @returns {Mark[]}
 */
export function marksOf(answer) {
  /** @type {Mark[]} */
  const marks = [];
  let number = 0;
  for (const note of answer.notes) {
    if (note.places.length === 0 && !note.cell) continue;
    number += 1;
    const title = answer.lines[note.line]?.text ?? '';
    for (const place of note.places) marks.push({ number, line: note.line, x: place.x, y: place.y, rgb: place.rgb, title });
    if (note.places.length === 0 && note.cell) marks.push({ number, line: note.line, cell: note.cell, title });
  }
  return marks;
}

/**
 * The lines as a terminal shows them, less the banner every run begins
 * with; a line that tells a mark bears its number.
 * @param {Picture} picture
 * @param {Line[]} lines
 * @param {Mark[]} marks
 * @param {string} banner
 */
function showLines(picture, lines, marks, banner) {
  const messages = part(picture.element, '.messages', HTMLElement);
  messages.replaceChildren();
  /** @type {Map<number, number>} */
  const markOfLine = new Map();
  for (const mark of marks) markOfLine.set(mark.line, mark.number);
  lines.forEach((line, index) => {
    if (line.stream === 'err' && line.text === banner) return;
    const item = document.createElement('div');
    item.className = 'line';
    item.dataset.stream = line.stream;
    const number = markOfLine.get(index);
    if (number !== undefined) {
      const badge = document.createElement('span');
      badge.className = 'mark-number';
      badge.textContent = String(number);
      badge.setAttribute('aria-label', say('markLabel', number));
      item.dataset.mark = String(number);
      item.append(badge, ' ');
    }
    const words = document.createElement('span');
    words.className = 'words';
    words.textContent = line.text;
    item.append(words);
    messages.append(item);
  });
  messages.hidden = messages.childElementCount === 0;
}

/**
 * The browser could not read the picture's file (or one of the files).
 * @param {Picture} picture
 */
export function showUnreadable(picture) {
  const { element } = picture;
  revokeDownloads(element);
  picture.result = noResult();
  part(element, '.status', HTMLElement).textContent = say('unreadable');
  part(element, '.messages', HTMLElement).hidden = true;
  part(element, '.downloads', HTMLElement).replaceChildren();
  part(element, '.result canvas', HTMLCanvasElement).hidden = true;
  showNoResultCaption(picture);
  element.dataset.status = '-1';
  element.dataset.state = 'done';
  element.dataset.preview = 'none';
  // Where the picture would be: the original, or a file of grix's drawing.
  showMissing(part(element, picture.kind === 'convert' ? '.original' : '.result', HTMLElement), say('unreadable'));
  if (picture.kind === 'convert') part(element, '.result figcaption', HTMLElement).textContent = `${say('result')}: ${say('nothingWritten')}`;
  showOverlays(picture);
}

// The caption of a result the run did not get to, in place of the one that
// told it was under way.
/** @param {Picture} picture */
function showNoResultCaption(picture) {
  const caption = part(picture.element, '.result figcaption', HTMLElement);
  caption.textContent = picture.kind === 'convert' ? `${say('result')}: ${say('nothingWritten')}` : `${say('asGrixView')}: ${say('viewNothing')}`;
}

/**
 * The page could not get or show what came back: the picture is done, with
 * the reason in place of a status.
 * @param {Picture} picture
 * @param {string} reason  the whole text to show
 */
export function showFailure(picture, reason) {
  const { element } = picture;
  revokeDownloads(element);
  picture.result = noResult();
  element.dataset.state = 'done';
  element.dataset.preview = 'none';
  element.dataset.status = '-1';
  part(element, '.result canvas', HTMLCanvasElement).hidden = true;
  showNoResultCaption(picture);
  part(element, '.status', HTMLElement).textContent = reason;
}

/**
 * What grix made of a picture, at once; its preview follows.
 * @param {ConvertPicture} picture
 * @param {ConvertedAnswer | FailedAnswer} answer
 * @param {number} pageMilliseconds  from the request to the answer
 * @param {CoreFacts} core
 * @param {WayHooks} ways  what the buttons of a refusal's ways out do
 */
export function showResult(picture, answer, pageMilliseconds, core, ways) {
  const { element } = picture;
  revokeDownloads(element);
  delete element.dataset.preview;
  showOwnOptions(picture, ways);
  if (answer.type === ANSWER.failed) {
    picture.result = noResult();
    element.dataset.state = 'done';
    element.dataset.preview = 'none';
    element.dataset.status = '-1';
    showWays(picture, [], ways);
    showNoResultCaption(picture);
    part(element, '.status', HTMLElement).textContent = say('coreFailed', answer.error);
    return;
  }
  const marks = marksOf(answer);
  picture.result = { status: answer.status, outputs: answer.outputs, sheet: answer.sheet, marks };
  element.dataset.state = 'done';
  element.dataset.status = String(answer.status);
  // How long grix itself ran, and the whole round trip from the page.
  element.dataset.coreMs = answer.milliseconds.toFixed(1);
  element.dataset.pageMs = pageMilliseconds.toFixed(1);

  const status = part(element, '.status', HTMLElement);
  if (answer.status === 0) {
    const total = answer.outputs.reduce((sum, output) => sum + output.bytes.length, 0);
    status.textContent =
      answer.outputs.length <= 4
        ? say('written', answer.outputs.map((output) => `${output.name} (${say('bytes', output.bytes.length)})`).join(', '))
        : say('writtenMany', answer.outputs.length, say('bytes', total));
    showWays(picture, [], ways);
  } else {
    showStatus(status, refusalFact(answer, core.banner), say('refused', answer.status));
    showWays(picture, waysOf(answer.notes, ways.given(picture)), ways);
  }
  // A refusal of the options is marked in their field; the usage grix
  // prints after it is the form itself.
  showLines(picture, withoutUsage(answer.lines, core.usage), marks, core.banner);
  showOriginalFrames(picture, answer.animation);
  showOriginalCaption(picture);
  showOverlays(picture);
  showDownloads(part(element, '.downloads', HTMLElement), answer.outputs);
}

/**
 * The picture of the result as grix-view reads it, or why there is none.
 * @param {ConvertPicture} picture
 * @param {PreviewAnswer['preview']} answer
 * @param {CoreFacts} core
 */
export function showPreview(picture, answer, core) {
  // A preview the worker could not hold (status no_memory) shows nothing,
  // as none.
  const preview = answer && 'levels' in answer ? answer : null;
  const { element } = picture;
  const canvas = part(element, '.result canvas', HTMLCanvasElement);
  const caption = part(element, '.result figcaption', HTMLElement);
  const svg = part(element, '.result .overlay', SVGSVGElement);
  if (preview) {
    canvas.hidden = false;
    const name = preview.name ?? picture.path;
    canvas.setAttribute('aria-label', say('resultAlt', name));
    const zoom = zoomOf(element, preview.width, preview.height);
    drawLevels(canvas, preview, core.facts.levels, zoom);
    const sampled = preview.step > 1 ? [say('sampled', preview.step)] : [];
    const what = preview.frames ? say('frames', preview.frames) : preview.name;
    const sheet = preview.frames ? picture.result?.sheet ?? null : null;
    caption.textContent = `${say('result')}: ${[what, say('size', preview.width, preview.height), ...sampled].join(say('joiner'))}`;
    // A sheet's frames stand in the original's grid.
    drawOverlay(svg, preview.width, preview.height, {
      sheet: sheet && sheet.width === preview.width && sheet.height === preview.height ? sheet : null,
      zoom,
    });
  } else {
    canvas.hidden = true;
    drawOverlay(svg, 0, 0);
    const written = picture.result && picture.result.outputs.length > 0;
    caption.textContent = `${say('result')}: ${say(written ? 'noResult' : 'nothingWritten')}`;
  }
  element.dataset.preview = preview ? 'shown' : 'none';
  showResultFrames(element, preview?.animation?.frames ?? null, core.facts.levels);
}

/**
 * What grix-view made of files of grix's: the picture as it would draw it,
 * with the line it writes under its drawing; or, when it refuses them,
 * its status and every line it wrote, in the page's language. Nothing is
 * written, so there is nothing to download.
 * @param {ViewPicture} picture
 * @param {ViewedAnswer | FailedAnswer} answer
 * @param {CoreFacts} core
 * @param {ViewControl[]} fields  grix-view's fields beside the files
 */
export function showViewed(picture, answer, core, fields) {
  const { element } = picture;
  const canvas = part(element, '.result canvas', HTMLCanvasElement);
  const caption = part(element, '.result figcaption', HTMLElement);
  const svg = part(element, '.result .overlay', SVGSVGElement);
  const status = part(element, '.status', HTMLElement);
  element.dataset.state = 'done';
  drawOverlay(svg, 0, 0);
  if (answer.type === ANSWER.failed) {
    picture.result = noResult();
    element.dataset.status = '-1';
    element.dataset.preview = 'none';
    canvas.hidden = true;
    showNoResultCaption(picture);
    status.textContent = say('coreFailed', answer.error);
    return;
  }
  picture.result = { status: answer.status, outputs: [], sheet: null, marks: [] };
  element.dataset.status = String(answer.status);
  showLines(picture, answer.lines, [], core.banner);
  const { preview } = answer;
  if (answer.status === 0 && preview) {
    status.textContent = say('viewShown');
    canvas.hidden = false;
    canvas.setAttribute('aria-label', say('viewAlt', pictureName(picture)));
    const zoom = zoomOf(element, preview.width, preview.height);
    drawLevels(canvas, preview, core.facts.levels, zoom);
    showFitFactor(element, zoom);
    const parts = [say('size', preview.width, preview.height)];
    if (preview.frames > 0) parts.push(say('viewFrames', preview.frames));
    if (preview.step > 1) parts.push(say('sampled', preview.step));
    caption.textContent = `${say('asGrixView')}: ${parts.join(say('joiner'))}`;
    if (preview.frames > 0) picture.sheetShown = true;
    // The frames in the grid grix-view laid them out in.
    drawOverlay(svg, preview.width, preview.height, { sheet: answer.sheet, zoom });
  } else {
    canvas.hidden = true;
    // The status a sprite without its width gets: the field to give it is here.
    showStatus(
      status,
      refusalFact(answer, core.banner, picture.files.map((file) => file.path)),
      say('viewRefused', answer.status) + (answer.status === core.facts.status.needs_width ? ` ${say('viewNeedsWidth')}` : ''),
    );
    caption.textContent = `${say('asGrixView')}: ${say('viewNothing')}`;
  }
  showSheetFields(picture, fields);
  element.dataset.preview = answer.status === 0 && preview ? 'shown' : 'none';
}
