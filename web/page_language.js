// @ts-check
// The page's language, chosen once from the browser's preferences, the
// locale grix runs under for it, and the page's own words in it.
import { LOCALES, isTextKey, pageLanguage, text } from './texts.js';

/** @typedef {import('./texts.js').TextKey} TextKey */

export const language = pageLanguage();
export const locale = LOCALES[language];

/**
 * @template {TextKey} K
 * @param {K} key
 * @param {import('./texts.js').TextValues<K>} values
 */
export function say(key, ...values) {
  return text(language, key, ...values);
}

/**
 * The page's words for a key it may have no text of, or null.
 * @param {string} key
 */
export function sayIfAny(key) {
  return isTextKey(key) ? text(language, key) : null;
}
