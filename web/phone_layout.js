// @ts-check
// The page on a narrow screen: once a picture is on it, the options fold
// into their heading, which names what they hold, and the pictures come
// before them, so that the result is what a phone shows first. The
// pictures move in the document itself, not only on the screen, so that
// the order of the keyboard and of a screen reader is the order seen. A
// wider screen keeps the options open and in their place.
import { say } from './page_language.js';

/**
 * @param {{ main: HTMLElement, input: HTMLElement, output: HTMLElement, fold: HTMLDetailsElement, words: HTMLElement, narrow: MediaQueryList }} parts
 */
export function setUpPhoneLayout({ main, input, output, fold, words, narrow }) {
  let pictures = 0;

  function arrange() {
    const first = narrow.matches && pictures > 0;
    if (first && output.nextElementSibling !== input) main.insertBefore(output, input);
    if (!first && input.nextElementSibling !== output) main.insertBefore(input, output);
  }

  narrow.addEventListener('change', () => {
    if (!narrow.matches) fold.open = true;
    else if (pictures > 0) fold.open = false;
    arrange();
  });

  return {
    /**
     * The pictures on the page now: the first folds the options away.
     * @param {number} count
     */
    picturesChanged(count) {
      if (narrow.matches && pictures === 0 && count > 0) fold.open = false;
      if (count === 0) fold.open = true;
      pictures = count;
      arrange();
    },
    /**
     * What the options hold, in the command line's words (none: grix's
     * defaults, or the lines of a file of settings), for the heading they
     * fold into.
     * @param {string[]} optionWords
     * @param {boolean} underSettings
     */
    optionsChanged(optionWords, underSettings) {
      words.textContent = optionWords.length > 0 ? optionWords.join(' ') : say(underSettings ? 'linesOptions' : 'defaultOptions');
    },
  };
}
