// @ts-check
// A file of settings (art/assets.grix) among the files given to the page,
// and the one the page writes for a user who tuned pictures in the browser.
// The page never reads a file of settings itself: it hands the file to
// grix with --settings, as the command line does, so that its lines are
// read and matched by grix's own code; what is here is only how the page
// knows one when it sees it, which one it takes, and how it writes the
// words of a line of its own.
import { comparePaths } from './folder.js';

/** @typedef {import('./folder.js').GivenFile} GivenFile */

// Files of settings end in .grix, as the build's own rules name them.
const EXTENSION = '.grix';

/** @param {string} path */
export function isSettingsPath(path) {
  return path.endsWith(EXTENSION) && path.length > EXTENSION.length && !path.endsWith(`/${EXTENSION}`);
}

/** @param {string} path  the folder a path's file lies in, '' for none */
export function folderOf(path) {
  const slash = path.lastIndexOf('/');
  return slash < 0 ? '' : path.slice(0, slash);
}

/**
 * The files given, the files of settings among them apart: the one the
 * page takes (null for none) and those it passes over. Of several, the
 * one nearest the top of the folder is taken (the first in grix's order
 * among equals), since a folder's own settings lie at its top and a
 * subfolder's file is more likely a left-over copy.
 * @param {GivenFile[]} items
 * @returns {{ items: GivenFile[], settings: GivenFile | null, passed: GivenFile[] }}
 */
export function takeSettings(items) {
  const found = items.filter((item) => isSettingsPath(item.path));
  if (found.length === 0) return { items, settings: null, passed: [] };
  const depth = (/** @type {GivenFile} */ item) => item.path.split('/').length;
  const [settings, ...passed] = [...found].sort((a, b) => depth(a) - depth(b) || comparePaths(a.path, b.path));
  return { items: items.filter((item) => !found.includes(item)), settings, passed };
}

/**
 * The path of a file relative to a folder ('' for the page's own), or
 * null when it lies outside it: a line of settings matches nothing there.
 * @param {string} folder
 * @param {string} path
 */
export function relativePath(folder, path) {
  if (folder === '') return path;
  return path.startsWith(`${folder}/`) ? path.slice(folder.length + 1) : null;
}

/**
 * The folder every one of the paths lies in, '' when they share none.
 * @param {string[]} paths
 */
export function commonFolder(paths) {
  if (paths.length === 0) return '';
  let common = folderOf(paths[0]).split('/');
  for (const path of paths.slice(1)) {
    const parts = folderOf(path).split('/');
    let same = 0;
    while (same < common.length && same < parts.length && common[same] === parts[same]) ++same;
    common = common.slice(0, same);
  }
  return common.join('/');
}

// A word of a line as grix reads it back: one with blanks, quotes or a
// "#" (which begins a comment where a word begins) is quoted, in double
// quotes, inside which a backslash and a double quote are escaped; a
// pattern that begins with "-" is quoted too, since unquoted it reads as an
// option. A word with a line break cannot be written and is null.
/**
 * @param {string} word
 * @param {boolean} [pattern]
 */
export function settingsWord(word, pattern = false) {
  if (/[\r\n]/.test(word)) return null;
  if (word !== '' && /^[^\s"'#]+$/.test(word) && !(pattern && word.startsWith('-'))) return word;
  return `"${word.replace(/[\\"]/g, '\\$&')}"`;
}

// A pattern without "/" matches the name in every folder below the file's
// too (ASCII letters without regard to case): a picture at the top whose
// name another picture below shares is written with a leading "/", which
// ties the pattern to the file's own folder, as in a .gitattributes file,
// so that a line's --name names one array.
/**
 * @param {string | null} relative
 * @param {(string | null)[]} all
 */
function anchored(relative, all) {
  if (relative === null || relative.includes('/')) return relative;
  const below = `/${asciiLower(relative)}`;
  return all.some((other) => other !== null && asciiLower(other).endsWith(below)) ? `/${relative}` : relative;
}

/** @param {string} text */
function asciiLower(text) {
  return text.replace(/[A-Z]/g, (letter) => letter.toLowerCase());
}

/**
 * A picture converted, by its path on the page, with the options it was
 * converted with in the command line's words (without --settings): a
 * line's words and the page's after them may name one option twice, and
 * the later wins, as on the command line.
 * @typedef {{ path: string, options: string[] }} Converted
 */

/**
 * The text of a file of settings, in folder, that gives each picture the
 * options the page converted it with (those of the lines of the settings
 * it was converted under, then the page's, which came over them, as a
 * command line does): a line for each picture, its path as a pattern
 * without a wildcard (every picture converted is
 * given, so that a name shared with a subfolder's picture is tied to its
 * folder). A picture that took none of the page's options needs no line;
 * one outside the folder, or whose path or options no line can hold (a
 * "*" or "?" in its name would be a wildcard), is left out and counted.
 * @param {{ folder: string, pictures: Converted[], heading: string }} what
 *   heading: the comment the file begins with
 * @returns {{ text: string, lines: number, left: string[] }}
 */
export function settingsText({ folder, pictures, heading }) {
  const lines = heading.split('\n').map((line) => `# ${line}`);
  /** @type {string[]} */
  const left = [];
  let written = 0;
  const relatives = pictures.map((picture) => relativePath(folder, picture.path));
  for (const [index, picture] of pictures.entries()) {
    if (picture.options.length === 0) continue;
    const pattern = anchored(relatives[index], relatives);
    const words = [pattern === null ? null : settingsWord(pattern, true), ...picture.options.map((word) => settingsWord(word))];
    if (pattern === null || /[*?]/.test(pattern) || words.includes(null)) {
      left.push(picture.path);
      continue;
    }
    lines.push(words.join(' '));
    written += 1;
  }
  return { text: `${lines.join('\n')}\n`, lines: written, left };
}
