// @ts-check
// How long the page shows each frame of an animation, which of grix's
// outputs are its frames, and how a frame is cut out of a strip of them:
// the parts of playing an animation that need no page, so that Node's
// tests reach them.

/** @typedef {import('./messages.js').LevelPicture} LevelPicture */

// Browsers show a GIF frame of 0 or 1 hundredths of a second for 100 ms:
// tools wrote such delays meaning "no delay given", and a frame shown for
// them flickers past. The page plays a GIF as the artist sees it
// elsewhere; a frame of no duration at all would spin the timer.
const SHORT_GIF_DELAY_MS = 10;
const BROWSER_DELAY_MS = 100;

/**
 * The milliseconds the page shows a frame for, of the milliseconds the
 * file gives it (a GIF's hundredths times ten).
 * @param {number} ms
 * @param {'gif' | 'aseprite'} format
 */
export function playedDuration(ms, format) {
  if (ms <= 0 || (format === 'gif' && ms <= SHORT_GIF_DELAY_MS)) return BROWSER_DELAY_MS;
  return ms;
}

/**
 * The frame after frame, the first after the last: the page plays an
 * animation round and round, as an editor's preview does.
 * @param {number} frame
 * @param {number} count
 * @param {1 | -1} [by]
 */
export function stepFrame(frame, count, by = 1) {
  return (((frame + by) % count) + count) % count;
}

/**
 * Each frame's output among the files a run wrote, by the number grix
 * names it with (hero_03.psp is frame 3), '' where none was written (an
 * empty frame under --skip-empty); null when the run wrote no list of
 * frames (C source holds them all, or nothing was written).
 * @param {string[]} names  the run's outputs
 * @param {Set<string> | null} listed  the frames its list names
 * @param {number} count
 * @returns {string[] | null}
 */
export function framesByNumber(names, listed, count) {
  if (!listed) return null;
  const frames = new Array(count).fill('');
  for (const name of names) {
    const number = /_(\d+)\.(pgd|pid|psp)$/i.exec(name);
    if (!number || !listed.has(name)) continue;
    const frame = Number(number[1]);
    if (frame < count) frames[frame] = name;
  }
  return frames;
}

/**
 * Frame `frame` of a row of `count` frames (as grix-view lays out the
 * frames of C source), every step-th pixel kept; null when the picture is
 * not such a row.
 * @param {{ width: number, height: number, levels: Uint8Array }} strip  whole, not sampled
 * @param {number} frame
 * @param {number} count
 * @param {number} step
 * @returns {LevelPicture | null}
 */
export function frameOfStrip(strip, frame, count, step) {
  if (count <= 0 || strip.width % count !== 0) return null;
  const width = strip.width / count;
  return cropLevels(strip, frame * width, width, step);
}

/**
 * The columns left to left + width of a picture of levels, every step-th
 * pixel of every step-th row.
 * @param {{ width: number, height: number, levels: Uint8Array }} picture  whole, not sampled
 * @param {number} left
 * @param {number} width
 * @param {number} step
 * @returns {LevelPicture}
 */
export function cropLevels(picture, left, width, step) {
  const sampledWidth = Math.ceil(width / step);
  const sampledHeight = Math.ceil(picture.height / step);
  const levels = new Uint8Array(sampledWidth * sampledHeight);
  for (let y = 0; y < sampledHeight; ++y) {
    const row = y * step * picture.width + left;
    for (let x = 0; x < sampledWidth; ++x) levels[y * sampledWidth + x] = picture.levels[row + x * step];
  }
  return { width, height: picture.height, step, levels, frames: 0 };
}
