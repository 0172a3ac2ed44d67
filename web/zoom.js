// @ts-check
// How large a picture is drawn: a whole number of screen pixels to each of
// its pixels, so that every pixel stays a crisp square, or one screen pixel
// to a whole number of them for a picture larger than its place. "Fit", the
// default, is the largest of these that the card holds: a picture of the
// device's screen fills its half of the card instead of sitting small in a
// corner. Each card has its own control; the original and the result share
// it, so that their pixels can be compared side by side.
import { say } from './page_language.js';

// The whole factors offered besides fit.
export const ZOOMS = [1, 2, 3, 4, 6, 8, 12, 16, 24, 32];

// Room kept beside a picture for the rings and numbered labels of the
// marks (marks.js), in CSS pixels, so that fitting it leaves them inside
// the card.
const RESERVE = 64;
// The gap between the original and the result (style.css .views).
const GAP = 24;
// The box of a card not laid out yet (a card folded away has no width).
const FALLBACK_BOX = 256;

/**
 * The factor of a choice for a picture of width x height in a box: a
 * whole number, or 1 / a whole number where the picture is larger than
 * the box.
 * @param {'fit' | number} choice
 * @param {number} width
 * @param {number} height
 * @param {{ width: number, height: number }} box
 */
export function zoomFactor(choice, width, height, box) {
  if (choice !== 'fit') return choice;
  const room = Math.min(box.width / Math.max(width, 1), box.height / Math.max(height, 1));
  if (room >= 1) return Math.floor(room);
  return 1 / Math.ceil(1 / Math.max(room, 1e-9));
}

/** @param {HTMLElement} card */
function choiceOf(card) {
  const value = card.dataset.zoom ?? 'fit';
  return value === 'fit' ? 'fit' : Number(value);
}

// The box a picture of the card may fill: beside the other view, so that
// the two are compared at a glance, unless that would draw it at less than
// half the size the card's whole width gives, or smaller than its own
// pixels where the whole width would not (on a phone), where the views
// stand one above the other; no taller than the window leaves room for,
// so that the whole picture is seen at once.
/**
 * @param {HTMLElement} card
 * @param {number} width
 * @param {number} height
 */
function fitBox(card, width, height) {
  const views = card.querySelector('.views');
  const across = views instanceof HTMLElement ? views.clientWidth : 0;
  if (across <= 0) return { width: FALLBACK_BOX, height: FALLBACK_BOX };
  const tall = Math.max(FALLBACK_BOX, window.innerHeight - 200);
  const shown = views ? [...views.children].filter((child) => child instanceof HTMLElement && !child.hidden).length : 1;
  const whole = { width: Math.max(16, across - RESERVE), height: tall };
  if (shown < 2) return whole;
  const beside = { width: Math.max(16, (across - GAP) / 2 - RESERVE), height: tall };
  const besideFactor = zoomFactor('fit', width, height, beside);
  const wholeFactor = zoomFactor('fit', width, height, whole);
  // Never shrunk beside the other view where the whole width shows every pixel.
  if (besideFactor < 1 && wholeFactor >= 1) return whole;
  return besideFactor * 2 >= wholeFactor ? beside : whole;
}

/**
 * The factor the card's control gives a picture of width x height.
 * @param {HTMLElement} card
 * @param {number} width
 * @param {number} height
 */
export function zoomOf(card, width, height) {
  const choice = choiceOf(card);
  return zoomFactor(choice, width, height, choice === 'fit' ? fitBox(card, width, height) : { width: 0, height: 0 });
}

/**
 * The factor in words: "3×", or "1:4" for a picture shown smaller.
 * @param {number} factor
 */
export function zoomWords(factor) {
  return factor >= 1 ? say('zoomTimes', factor) : say('zoomPart', Math.round(1 / factor));
}

/**
 * The control of a card, before its views; changed: the choice changed.
 * @param {HTMLElement} card
 * @param {() => void} changed
 */
export function addZoomControl(card, changed) {
  const label = document.createElement('label');
  label.className = 'zoom';
  const select = document.createElement('select');
  select.name = 'zoom';
  for (const value of ['fit', ...ZOOMS.map(String)]) {
    const option = document.createElement('option');
    option.value = value;
    option.textContent = value === 'fit' ? say('zoomFit') : zoomWords(Number(value));
    select.append(option);
  }
  select.addEventListener('change', () => {
    card.dataset.zoom = select.value;
    changed();
  });
  label.append(say('zoom'), ' ', select);
  const views = card.querySelector('.views');
  if (views) views.before(label);
  else card.append(label);
}

/**
 * The fit choice names the factor it gives now.
 * @param {HTMLElement} card
 * @param {number} factor
 */
export function showFitFactor(card, factor) {
  const fit = card.querySelector('.zoom option[value="fit"]');
  if (fit) fit.textContent = `${say('zoomFit')} (${zoomWords(factor)})`;
}
