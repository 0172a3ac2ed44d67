// @ts-check
// The worker's part of an animation: the file's own frames as grix's
// reader composites them (the original the page plays), and the frames
// grix wrote, each as grix-view reads it (the result the page plays beside
// it).
import { cropLevels, frameOfStrip, framesByNumber } from './animation_timing.js';
import { framesOfList } from './frame_list.js';

/** @typedef {import('./grix.js').Core} Core */
/** @typedef {import('./messages.js').LevelPicture} LevelPicture */
/** @typedef {import('./messages.js').OriginalAnimation} OriginalAnimation */
/** @typedef {import('./messages.js').Output} Output */

const encoder = new TextEncoder();
const utf8 = new TextDecoder();

/**
 * The frames of the file at path in the core's folder, at most budget
 * pixels in all; null for a picture that is no animation, or one the
 * reader refuses (the run's own lines say why).
 * @param {Core} core
 * @param {string} path
 * @param {number} budget
 * @returns {OriginalAnimation | null}
 */
export function originalFrames(core, path, budget) {
  const name = encoder.encode(path);
  const pointer = core._malloc(name.length + 1);
  if (pointer === 0) return null;
  try {
    core.HEAPU8.set(name, pointer);
    core.HEAPU8[pointer + name.length] = 0;
    if (core._grix_web_original_frames(pointer, budget) !== 0) return null;
    const size = core._grix_web_original_frames_json_size();
    const at = core._grix_web_original_frames_json() >>> 0;
    /** @type {Omit<OriginalAnimation, 'rgba'> | null} */
    const facts = size > 0 ? JSON.parse(utf8.decode(core.HEAPU8.subarray(at, at + size))) : null;
    if (!facts) return null;
    const bytes = Math.ceil(facts.width / facts.step) * Math.ceil(facts.height / facts.step) * 4 * facts.frames;
    const rgba = core._grix_web_original_frames_rgba() >>> 0;
    return { ...facts, rgba: core.HEAPU8.slice(rgba, rgba + bytes) };
  } finally {
    core._free(pointer);
    core._grix_web_original_frames_release();
  }
}

/**
 * Each frame's file among the outputs, by the list written with them
 * ('' for a frame not written); null when no list was (C source). Read
 * before the outputs go to the page.
 * @param {Output[]} outputs
 * @param {number} count
 */
export function framesOfOutputs(outputs, count) {
  /** @type {Set<string> | null} */
  let listed = null;
  for (const output of outputs) {
    if (!output.name.endsWith('.frames')) continue;
    const names = framesOfList(output.name, output.bytes);
    if (names) listed = new Set([...(listed ?? []), ...names]);
  }
  return framesByNumber(outputs.map((output) => output.name), listed, count);
}

/**
 * The result's frames, each sampled as the original's: the files of the
 * frames where they are named, else the first output grix-view reads as a
 * row of the frames (C source); null when there are none to play.
 * @template {{ name: string }} H
 * @param {H[]} held  the outputs, as the worker holds them for grix-view
 * @param {string[] | null} names  framesOfOutputs's
 * @param {OriginalAnimation} animation
 * @param {(output: H, width: number) => LevelPicture | null} read  grix-view's reading, whole
 * @returns {(LevelPicture | null)[] | null}
 */
export function resultFrames(held, names, animation, read) {
  const { frames: count, width, step } = animation;
  if (names) {
    const frames = names.map((name) => {
      const output = name === '' ? undefined : held.find((item) => item.name === name);
      const picture = output ? read(output, width) : null;
      return picture ? cropLevels(picture, 0, picture.width, step) : null;
    });
    return frames.some((frame) => frame !== null) ? frames : null;
  }
  for (const output of held) {
    if (!/\.c$/i.test(output.name)) continue;
    const strip = read(output, width);
    if (!strip || strip.width !== width * count) continue;
    return Array.from({ length: count }, (_, frame) => frameOfStrip(strip, frame, count, step));
  }
  return null;
}
