// @ts-check
// Many pictures: past COMPACT_AFTER of them the list of results is a
// compact one, a row a picture with its name and its status, each row a
// button that opens its card and closes it again; the cards of a few
// pictures stand open as they are. And the first result of a choice or a
// drop brought into view and given the focus, so that a person, or a
// screen reader, is taken to it.
import { part } from './dom.js';
import { say } from './page_language.js';

/** @typedef {import('./picture_card.js').Picture} Picture */

// Two cards fill a laptop's screen: past eight a person is scrolling
// through screens of cards to find the one refused, where a row each keeps
// the whole batch within a screen or two.
export const COMPACT_AFTER = 8;

/**
 * @param {HTMLElement} list  the list of the cards
 * @param {HTMLElement} note  the line that says the list is compact
 */
export function setUpCompactList(list, note) {
  return {
    /**
     * The card's row: its button opens the card, and its status follows
     * the card's.
     * @param {Picture} picture
     */
    attach(picture) {
      const { element } = picture;
      const row = part(element, '.row', HTMLButtonElement);
      const body = part(element, '.card-body', HTMLElement);
      const status = part(element, '.status', HTMLElement);
      const rowStatus = part(element, '.row-status', HTMLElement);
      body.id = `picture-body-${picture.id}`;
      row.setAttribute('aria-controls', body.id);
      row.addEventListener('click', () => {
        const open = element.dataset.expanded !== 'true';
        element.dataset.expanded = String(open);
        row.setAttribute('aria-expanded', String(open));
      });
      // A refusal's row tells its fact; the status number is on the card.
      const mirror = () => {
        rowStatus.textContent = (status.querySelector('.headline') ?? status).textContent;
      };
      new MutationObserver(mirror).observe(status, { childList: true, characterData: true, subtree: true });
      mirror();
    },
    /**
     * Compact or not for the pictures on the page now.
     * @param {Picture[]} pictures
     */
    update(pictures) {
      const compact = pictures.length > COMPACT_AFTER;
      list.classList.toggle('compact', compact);
      for (const { element } of pictures) part(element, '.row', HTMLButtonElement).hidden = !compact;
      note.hidden = !compact;
      note.textContent = compact ? say('compactNote', pictures.length) : '';
    },
  };
}

/**
 * The picture's card, or its row in a compact list, at the top of the
 * view, with the focus.
 * @param {Picture} picture
 */
export function bringIntoView(picture) {
  const { element } = picture;
  const compact = element.parentElement?.classList.contains('compact') ?? false;
  const target = compact ? part(element, '.row', HTMLButtonElement) : element;
  element.scrollIntoView({ block: 'start' });
  target.focus({ preventScroll: true });
}
