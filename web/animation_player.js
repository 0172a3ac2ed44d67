// @ts-check
// An animation on its card: the original's frames as grix's reader
// composites them, in place of the browser's drawing (which knows no
// Aseprite file and plays a GIF on a clock of its own), and the result's
// frames as grix-view reads them, played together at the file's timing,
// with a button that pauses and plays them and two that step a frame.
// The card's frame is in its data-frame, for the browser test.
import { playedDuration, stepFrame } from './animation_timing.js';
import { part } from './dom.js';
import { say } from './page_language.js';
import { drawLevels, setDisplaySize } from './preview.js';
import { zoomOf } from './zoom.js';

/** @typedef {import('./messages.js').LevelPicture} LevelPicture */
/** @typedef {import('./messages.js').OriginalAnimation} OriginalAnimation */
/** @typedef {import('./messages.js').PageFacts} PageFacts */
/** @typedef {import('./picture_card.js').ConvertPicture} ConvertPicture */

/**
 * @typedef {object} Player
 * @property {HTMLElement} card
 * @property {OriginalAnimation} original
 * @property {ImageData[]} originalFrames
 * @property {number[]} durations  as played
 * @property {(LevelPicture | null)[] | null} result
 * @property {PageFacts['levels'] | null} greys
 * @property {number} frame
 * @property {boolean} playing
 * @property {ReturnType<typeof setTimeout> | null} timer
 */

/** @type {WeakMap<HTMLElement, Player>} */
const players = new WeakMap();

/** @param {HTMLElement} card */
function stop(card) {
  const player = players.get(card);
  if (player?.timer) clearTimeout(player.timer);
  players.delete(card);
}

/** @param {Player} player */
function originalCanvas(player) {
  return part(player.card, '.original canvas.frames', HTMLCanvasElement);
}

/** @param {Player} player */
function draw(player) {
  const { card, frame, original } = player;
  card.dataset.frame = String(frame);
  const canvas = originalCanvas(player);
  const image = player.originalFrames[frame];
  canvas.width = image.width;
  canvas.height = image.height;
  canvas.getContext('2d')?.putImageData(image, 0, 0);
  // Both pictures at the card's zoom, as a still one's are.
  const zoom = zoomOf(card, original.width, original.height);
  setDisplaySize(canvas, original.width, original.height, zoom);
  const result = player.result;
  if (result && player.greys && card.dataset.preview === 'shown') {
    const resultCanvas = part(card, '.result canvas', HTMLCanvasElement);
    const shown = result[frame];
    if (shown) {
      drawLevels(resultCanvas, shown, player.greys, zoom);
      resultCanvas.removeAttribute('title');
    } else {
      // An empty frame that --skip-empty left out: nothing, at its size.
      resultCanvas.getContext('2d')?.clearRect(0, 0, resultCanvas.width, resultCanvas.height);
      resultCanvas.title = say('frameNotWritten');
    }
  }
  const state = card.querySelector('.animation .frame-state');
  if (state) state.textContent = say('frameOf', frame + 1, original.frames, player.durations[frame]);
}

/** @param {Player} player */
function schedule(player) {
  if (player.timer) clearTimeout(player.timer);
  player.timer = null;
  if (!player.playing || player.original.frames < 2) return;
  player.timer = setTimeout(() => {
    if (players.get(player.card) !== player) return;
    player.frame = stepFrame(player.frame, player.original.frames);
    draw(player);
    schedule(player);
  }, player.durations[player.frame]);
}

/**
 * @param {Player} player
 * @param {boolean} playing
 */
function setPlaying(player, playing) {
  player.playing = playing;
  const controls = part(player.card, '.animation', HTMLElement);
  part(controls, '.play-pause', HTMLButtonElement).textContent = say(playing ? 'pause' : 'play');
  // Each frame is read out only while the frames stand still: playing,
  // they would talk over everything else.
  part(controls, '.frame-state', HTMLElement).setAttribute('aria-live', playing ? 'off' : 'polite');
  player.card.dataset.playing = String(playing);
  schedule(player);
}

/**
 * @param {HTMLElement} card
 * @returns {HTMLElement}
 */
function controlsOf(card) {
  const found = card.querySelector('.animation');
  if (found instanceof HTMLElement) return found;
  const controls = document.createElement('div');
  controls.className = 'animation';
  controls.setAttribute('role', 'group');
  controls.setAttribute('aria-label', say('animationLabel'));
  /** @type {[string, string, (player: Player) => void][]} */
  const buttons = [
    ['previous-frame', 'previousFrame', (player) => step(player, -1)],
    ['play-pause', 'pause', (player) => setPlaying(player, !player.playing)],
    ['next-frame', 'nextFrame', (player) => step(player, 1)],
  ];
  for (const [name, text, act] of buttons) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = name;
    button.textContent = say(/** @type {'pause'} */ (text));
    button.addEventListener('click', () => {
      const player = players.get(card);
      if (player) act(player);
    });
    controls.append(button);
  }
  const state = document.createElement('span');
  state.className = 'frame-state';
  controls.append(state);
  part(card, '.views', HTMLElement).after(controls);
  return controls;
}

// A step stops the frames where the artist put them.
/**
 * @param {Player} player
 * @param {1 | -1} by
 */
function step(player, by) {
  player.frame = stepFrame(player.frame, player.original.frames, by);
  setPlaying(player, false);
  draw(player);
}

/**
 * The original's frames on the card, from the conversion's answer; none
 * (a picture that is no animation) leaves the browser's drawing of it.
 * @param {ConvertPicture} picture
 * @param {OriginalAnimation | null} animation
 */
export function showOriginalFrames(picture, animation) {
  const card = picture.element;
  stop(card);
  const figure = part(card, '.original', HTMLElement);
  const image = part(figure, 'img', HTMLImageElement);
  if (!animation) {
    card.querySelector('.animation')?.remove();
    figure.querySelector('canvas.frames')?.remove();
    delete card.dataset.animated;
    delete card.dataset.frame;
    delete card.dataset.playing;
    return;
  }
  card.dataset.animated = 'true';
  image.hidden = true;
  // The browser could not show the file (it reads no Aseprite), and said
  // so in the picture's place: grix's own frames take that place.
  const checker = figure.querySelector('.checker');
  if (checker instanceof HTMLElement) checker.hidden = false;
  const missing = figure.querySelector('.missing');
  if (missing instanceof HTMLElement) missing.hidden = true;
  let canvas = figure.querySelector('canvas.frames');
  if (!(canvas instanceof HTMLCanvasElement)) {
    canvas = document.createElement('canvas');
    canvas.className = 'frames';
    canvas.setAttribute('role', 'img');
    image.after(canvas);
  }
  canvas.setAttribute('aria-label', say('originalAlt', picture.path));
  picture.original = { width: animation.width, height: animation.height };
  const width = Math.ceil(animation.width / animation.step);
  const height = Math.ceil(animation.height / animation.step);
  const frameBytes = width * height * 4;
  /** @type {Player} */
  const player = {
    card,
    original: animation,
    originalFrames: Array.from({ length: animation.frames }, (_, frame) =>
      new ImageData(new Uint8ClampedArray(animation.rgba.buffer, animation.rgba.byteOffset + frame * frameBytes, frameBytes), width, height)),
    durations: animation.durations.map((ms) => playedDuration(ms, animation.format)),
    result: null,
    greys: null,
    frame: 0,
    // Still for a visitor who asked for less motion; the button plays them.
    playing: !window.matchMedia('(prefers-reduced-motion: reduce)').matches,
    timer: null,
  };
  players.set(card, player);
  if (animation.frames > 1) {
    controlsOf(card);
    setPlaying(player, player.playing);
  } else {
    card.querySelector('.animation')?.remove();
  }
  draw(player);
}

/**
 * The result's frames, once grix-view has read them, played with the
 * original's from the frame it shows.
 * @param {HTMLElement} card
 * @param {(LevelPicture | null)[] | null} frames
 * @param {PageFacts['levels']} greys
 */
export function showResultFrames(card, frames, greys) {
  const player = players.get(card);
  if (!player) return;
  player.result = frames && frames.length === player.original.frames ? frames : null;
  player.greys = greys;
  if (!player.result) return;
  const caption = part(card, '.result figcaption', HTMLElement);
  caption.textContent = `${say('result')}: ${[say('animationFrames', player.original.frames), say('size', player.original.width, player.original.height)].join(say('joiner'))}`;
  draw(player);
}
