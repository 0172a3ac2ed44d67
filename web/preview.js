// @ts-check
// How pictures are shown: at a whole zoom factor, without smoothing, the
// result in the four greys with its transparent pixels left clear over the
// checkerboard behind them; over either, the grid of a sprite sheet and the
// marks of the pixels that grix's lines name (marks.js).
import { drawMarks } from './marks.js';

/** @typedef {import('./messages.js').LevelPicture} LevelPicture */
/** @typedef {import('./messages.js').PageFacts} PageFacts */
/** @typedef {import('./messages.js').SheetGrid} SheetGrid */

/**
 * A mark over a picture: a pixel that a line of grix names (with its
 * colour, where it has one), or a cell of a sheet; numbered as the line
 * that names it, which is its title.
 * @typedef {{ number: number, line: number, title: string }
 *   & ({ x: number, y: number, rgb: number | null, cell?: undefined } | { cell: { x: number, y: number } })} Mark
 */

/**
 * A sheet's grid as drawn: whole, or with what is left over beside its
 * whole cells.
 * @typedef {SheetGrid & { whole?: boolean, left_x?: number, left_y?: number }} DrawnSheet
 */

// The size on the page at a zoom (zoom.js): a whole factor, or one over a
// whole factor, so that every pixel stays square.
/**
 * @param {number} width
 * @param {number} height
 * @param {number} zoom
 */
function displaySize(width, height, zoom) {
  return { width: Math.max(1, Math.round(width * zoom)), height: Math.max(1, Math.round(height * zoom)), zoom };
}

/**
 * @param {HTMLElement | SVGElement} element
 * @param {number} width
 * @param {number} height
 * @param {number} zoom
 */
export function setDisplaySize(element, width, height, zoom) {
  const size = displaySize(width, height, zoom);
  element.style.width = `${size.width}px`;
  element.style.height = `${size.height}px`;
  return size;
}

// preview: { width, height, step, levels } with levels a byte a pixel of
// the sampled picture (width and height divided by step, rounded up).
// greys: the core's levels (src/web/page_facts.h), whose grey values are
// those grix-view draws; a level past them is transparent.
/**
 * @param {HTMLCanvasElement} canvas
 * @param {LevelPicture} preview
 * @param {PageFacts['levels']} greys
 * @param {number} zoom
 */
export function drawLevels(canvas, preview, greys, zoom) {
  const width = Math.ceil(preview.width / preview.step);
  const height = Math.ceil(preview.height / preview.step);
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  if (!context) throw new Error('the browser gives the canvas no 2d context');
  // The picture's own size, which a sampled preview's canvas is not: a
  // later zoom sizes the canvas by it.
  canvas.dataset.width = String(preview.width);
  canvas.dataset.height = String(preview.height);
  // The worker drew it: placing it costs the main thread no pass over the pixels.
  if (preview.bitmap) {
    context.drawImage(preview.bitmap, 0, 0);
    preview.bitmap.close();
    setDisplaySize(canvas, preview.width, preview.height, zoom);
    return;
  }
  const image = context.createImageData(width, height);
  const { data } = image;
  const { levels } = preview;
  const { grey } = greys;
  for (let i = 0; i < levels.length; ++i) {
    if (levels[i] >= grey.length) continue;
    const value = grey[levels[i]];
    data[i * 4] = value;
    data[i * 4 + 1] = value;
    data[i * 4 + 2] = value;
    data[i * 4 + 3] = 0xff;
  }
  context.putImageData(image, 0, 0);
  setDisplaySize(canvas, preview.width, preview.height, zoom);
}

const SVG = 'http://www.w3.org/2000/svg';

/**
 * @param {string} name
 * @param {Record<string, string | number>} attributes
 */
function svgElement(name, attributes) {
  const element = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
  return element;
}

// The lines of a sheet's grid: both edges of every column and row of cells,
// one path however many cells there are; what is left over beside the
// whole cells of a picture grix refused, shaded.
/**
 * @param {SVGSVGElement} svg
 * @param {DrawnSheet} sheet
 */
function drawGrid(svg, sheet) {
  const edges = [];
  const stepX = sheet.cell_width + sheet.spacing;
  const stepY = sheet.cell_height + sheet.spacing;
  const right = sheet.margin + sheet.columns * stepX - sheet.spacing;
  const bottom = sheet.margin + sheet.rows * stepY - sheet.spacing;
  for (let column = 0; column < sheet.columns; ++column) {
    const left = sheet.margin + column * stepX;
    edges.push(`M${left} ${sheet.margin}V${bottom}`, `M${left + sheet.cell_width} ${sheet.margin}V${bottom}`);
  }
  for (let row = 0; row < sheet.rows; ++row) {
    const top = sheet.margin + row * stepY;
    edges.push(`M${sheet.margin} ${top}H${right}`, `M${sheet.margin} ${top + sheet.cell_height}H${right}`);
  }
  const grid = svgElement('g', { class: 'grid' });
  // A light casing under a dark line: one of the two stands out against
  // every grey and the checkerboard.
  for (const tone of ['casing', 'line']) grid.append(svgElement('path', { class: tone, d: edges.join(''), 'vector-effect': 'non-scaling-stroke' }));
  if (!sheet.whole) {
    const over = svgElement('g', { class: 'left-over' });
    if (sheet.left_x !== undefined && sheet.left_x > 0) {
      over.append(svgElement('rect', { x: sheet.width - sheet.margin - sheet.left_x, y: 0, width: sheet.left_x, height: sheet.height }));
    }
    if (sheet.left_y !== undefined && sheet.left_y > 0) {
      over.append(svgElement('rect', { x: 0, y: sheet.height - sheet.margin - sheet.left_y, width: sheet.width, height: sheet.left_y }));
    }
    grid.append(over);
  }
  svg.append(grid);
}

// Fits the overlay over a picture of width x height shown at the zoom, and
// draws the grid and the marks on it. Gives the room the marks take past
// the picture's edges (marks.js), none without marks.
/**
 * @param {SVGSVGElement} svg
 * @param {number} width
 * @param {number} height
 * @param {{ sheet?: DrawnSheet | null, marks?: Mark[], zoom?: number }} [over]
 */
export function drawOverlay(svg, width, height, { sheet = null, marks = [], zoom = 1 } = {}) {
  svg.replaceChildren();
  const none = { top: 0, right: 0, bottom: 0, left: 0 };
  // An SVG element has no hidden property of its own: the attribute hides it.
  if (!(width > 0 && height > 0) || (!sheet && marks.length === 0)) {
    svg.setAttribute('hidden', '');
    return none;
  }
  setDisplaySize(svg, width, height, zoom);
  svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
  svg.setAttribute('preserveAspectRatio', 'none');
  svg.removeAttribute('hidden');
  if (sheet) drawGrid(svg, sheet);
  return drawMarks(svg, marks, sheet, zoom, width, height);
}
