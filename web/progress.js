// @ts-check
// How far the conversions have come: a bar on each card from the moment
// it waits until its result is drawn (the stages of its run: waiting,
// converting, drawing), with the caption of its result saying so while
// there is none yet, in place of an empty box; and a bar for the batch,
// the pictures done of those asked for.
import { part } from './dom.js';
import { say } from './page_language.js';
import { pictureName } from './picture_card.js';

/** @typedef {import('./picture_card.js').Picture} Picture */

/** The stages of a run, each a step of its card's bar. */
export const STAGE = Object.freeze(/** @type {const} */ ({ waiting: 0, converting: 1, drawing: 2 }));

/**
 * The card's bar at a stage; the style hides it once the card's result is
 * drawn (its state done, its preview told).
 * @param {Picture} picture
 * @param {number} stage  a value of STAGE
 */
export function showPictureProgress(picture, stage) {
  const bar = part(picture.element, '.picture-progress', HTMLProgressElement);
  bar.value = stage;
  bar.setAttribute('aria-label', say(picture.kind === 'convert' ? 'pictureProgress' : 'viewProgressLabel', pictureName(picture)));
  // A result from the options before stays, dimmed, until the new one.
  if (picture.result) return;
  const caption = part(picture.element, '.result figcaption', HTMLElement);
  if (stage === STAGE.waiting) caption.textContent = say('waiting');
  else if (stage === STAGE.drawing) caption.textContent = say('drawing');
  else caption.textContent = say(picture.kind === 'convert' ? 'converting' : 'viewing');
}

/**
 * The batch's bar: done of total, hidden when nothing is under way.
 * @param {HTMLProgressElement} bar
 * @param {number} done
 * @param {number} total
 */
export function showBatchProgress(bar, done, total) {
  bar.hidden = total === 0 || done >= total;
  bar.max = Math.max(total, 1);
  bar.value = Math.min(done, total);
  bar.setAttribute('aria-label', say('batchProgress'));
  bar.setAttribute('aria-valuetext', `${done} / ${total}`);
}
