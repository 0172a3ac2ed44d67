// @ts-check
// The marks over an original: a ring around each pixel a line of grix
// names, and for each such line one numbered label, outside the picture on
// its right, tied to each of its pixels by a leader. Nothing of a mark lies
// over a marked pixel at any zoom: the ring's inside clears the pixel's
// corners, the labels are off the picture, and a label's place is chosen so
// that its leaders cross no other marked pixel. Sizes are in CSS pixels,
// drawn in the picture's own units (the overlay's viewBox) divided by the
// zoom.

/** @typedef {import('./preview.js').Mark} Mark */
/** @typedef {import('./preview.js').DrawnSheet} DrawnSheet */

const SVG = 'http://www.w3.org/2000/svg';
// The radius of a numbered label.
const BADGE = 9;
// The room between two labels.
const BADGE_GAP = 3;
// How far a ring, with its casing, stays from the middle of any marked pixel.
const RING_CLEAR = 3;

/**
 * The radius of a pixel's ring at a zoom: past the pixel's corners (half
 * its diagonal) by more than the ring's stroke, so that even its casing
 * leaves the whole pixel clear.
 * @param {number} zoom
 */
export function ringRadius(zoom) {
  return Math.SQRT1_2 * zoom + 6;
}

/**
 * @param {string} name
 * @param {Record<string, string | number>} attributes
 */
function svgElement(name, attributes) {
  const element = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
  return element;
}

/**
 * Whether the segment from a to b crosses the box (Liang-Barsky).
 * @param {{ x: number, y: number }} a
 * @param {{ x: number, y: number }} b
 * @param {{ left: number, top: number, right: number, bottom: number }} box
 */
function crosses(a, b, box) {
  let low = 0;
  let high = 1;
  const dx = b.x - a.x;
  const dy = b.y - a.y;
  const sides = [[-dx, a.x - box.left], [dx, box.right - a.x], [-dy, a.y - box.top], [dy, box.bottom - a.y]];
  for (const [p, q] of sides) {
    if (p === 0) {
      if (q < 0) return false;
      continue;
    }
    const t = q / p;
    if (p < 0) low = Math.max(low, t);
    else high = Math.min(high, t);
    if (low > high) return false;
  }
  return true;
}

/**
 * What a mark points at, on the screen: a pixel's ring, or a cell's box.
 * @typedef {{ mark: Mark, box: { left: number, top: number, right: number, bottom: number },
 *   centre: { x: number, y: number }, ring: number | null }} Target
 */

/**
 * @param {Mark} mark
 * @param {DrawnSheet | null} sheet
 * @param {number} zoom
 * @returns {Target}
 */
function targetOf(mark, sheet, zoom) {
  if (mark.cell) {
    const width = (sheet ? sheet.cell_width : 1) * zoom;
    const height = (sheet ? sheet.cell_height : 1) * zoom;
    const left = mark.cell.x * zoom;
    const top = mark.cell.y * zoom;
    return { mark, box: { left, top, right: left + width, bottom: top + height }, centre: { x: left + width / 2, y: top + height / 2 }, ring: null };
  }
  const left = mark.x * zoom;
  const top = mark.y * zoom;
  return {
    mark,
    box: { left, top, right: left + zoom, bottom: top + zoom },
    centre: { x: left + zoom / 2, y: top + zoom / 2 },
    ring: ringRadius(zoom),
  };
}

/**
 * A leader's way out of the picture from a target: straight to the right,
 * up or down from its ring (or its cell's outline) to just past the
 * picture's edge, the way that crosses no other marked pixel and is
 * shortest inside the picture. Gives the points from the target to the
 * edge.
 * @param {Target} target
 * @param {Target[]} pixels  every marked pixel
 * @param {{ across: number, down: number, lane: number }} picture
 */
function wayOut(target, pixels, { across, down, lane }) {
  const reach = target.ring ?? 0;
  const { centre, box } = target;
  const ways = target.ring === null
    ? [[{ x: box.right + 2, y: centre.y }, { x: Math.max(box.right + 2, across + lane), y: centre.y }]]
    : [
        [{ x: centre.x + reach, y: centre.y }, { x: Math.max(centre.x + reach, across + lane), y: centre.y }],
        [{ x: centre.x, y: centre.y - reach }, { x: centre.x, y: Math.min(centre.y - reach, -lane) }],
        [{ x: centre.x, y: centre.y + reach }, { x: centre.x, y: Math.max(centre.y + reach, down + lane) }],
      ];
  /** @param {{ x: number, y: number }[]} way */
  const crossings = (way) => pixels.filter((other) => other !== target && crosses(way[0], way[1], other.box)).length;
  /** @param {{ x: number, y: number }[]} way */
  const inside = (way) => Math.hypot(way[1].x - way[0].x, way[1].y - way[0].y);
  return ways
    .map((way) => ({ way, crossings: crossings(way), length: inside(way) }))
    .sort((a, b) => a.crossings - b.crossings || a.length - b.length)[0].way;
}

/**
 * The rings and labels of the marks, drawn into svg (whose units are the
 * picture's pixels) for a picture of width x height at the zoom. Gives the
 * room the marks take past each edge of the picture, in CSS pixels, which
 * the page keeps free around it.
 * @param {SVGSVGElement} svg
 * @param {Mark[]} marks
 * @param {DrawnSheet | null} sheet
 * @param {number} zoom
 * @param {number} width
 * @param {number} height
 */
export function drawMarks(svg, marks, sheet, zoom, width, height) {
  const room = { top: 0, right: 0, bottom: 0, left: 0 };
  if (marks.length === 0) return room;
  const unit = 1 / zoom;
  const across = width * zoom;
  const down = height * zoom;
  const targets = marks.map((mark) => targetOf(mark, sheet, zoom));
  const pixelBoxes = targets.filter((target) => target.ring !== null);
  // A ring that would pass over the middle of another marked pixel grows
  // past it, so that every marked pixel's middle stays in sight.
  for (const target of pixelBoxes) {
    let ring = target.ring ?? 0;
    const distances = pixelBoxes.filter((other) => other !== target).map((other) => Math.hypot(other.centre.x - target.centre.x, other.centre.y - target.centre.y));
    while (distances.some((distance) => Math.abs(distance - ring) < RING_CLEAR)) ring += 1;
    target.ring = ring;
  }

  for (const target of targets) {
    const { mark } = target;
    const group = svgElement('g', { class: mark.cell ? 'mark cell-mark' : 'mark', 'data-number': mark.number });
    const title = svgElement('title', {});
    title.textContent = mark.title;
    group.append(title);
    if (mark.cell) {
      group.dataset.x = String(mark.cell.x);
      group.dataset.y = String(mark.cell.y);
      // Just outside the cell, so that its edge pixels stay in sight.
      const outline = {
        x: (target.box.left - 2) * unit,
        y: (target.box.top - 2) * unit,
        width: (target.box.right - target.box.left + 4) * unit,
        height: (target.box.bottom - target.box.top + 4) * unit,
        'vector-effect': 'non-scaling-stroke',
      };
      group.append(svgElement('rect', { ...outline, class: 'casing' }), svgElement('rect', outline));
    } else {
      group.dataset.x = String(mark.x);
      group.dataset.y = String(mark.y);
      if (mark.rgb !== null) group.dataset.rgb = `#${mark.rgb.toString(16).padStart(6, '0')}`;
      const r = (target.ring ?? 0) * unit;
      const cx = target.centre.x * unit;
      const cy = target.centre.y * unit;
      // The casing keeps the ring seen over every grey.
      group.append(
        svgElement('ellipse', { class: 'casing', cx, cy, rx: r, ry: r, 'vector-effect': 'non-scaling-stroke' }),
        svgElement('circle', { cx, cy, r, 'vector-effect': 'non-scaling-stroke' }),
      );
      const ring = target.ring ?? 0;
      room.left = Math.max(room.left, ring - target.centre.x + 2);
      room.top = Math.max(room.top, ring - target.centre.y + 2);
      room.right = Math.max(room.right, target.centre.x + ring - across + 2);
      room.bottom = Math.max(room.bottom, target.centre.y + ring - down + 2);
    }
    svg.append(group);
  }

  // One label a line, in a column right of the picture and of any ring
  // that reaches past its edge. A leader leaves the picture by its way out,
  // runs outside it to the lane of its label's line, down or up that lane
  // and into the label: nothing of it lies over the picture but the way
  // out, which crosses no other marked pixel where it can help it.
  /** @type {Map<number, Target[]>} */
  const notes = new Map();
  for (const target of targets) notes.set(target.mark.number, [...(notes.get(target.mark.number) ?? []), target]);
  const lane = 6;
  const firstLane = across + Math.max(lane, room.right) + 4;
  const column = firstLane + 4 * notes.size + BADGE;
  /** @type {number[]} */
  const placed = [];
  const step = 2 * BADGE + BADGE_GAP;
  const lowest = down >= 2 * BADGE ? BADGE : down / 2;
  const highest = down >= 2 * BADGE ? down - BADGE : down / 2;
  let index = 0;
  for (const [number, ofNote] of notes) {
    const wanted = Math.min(Math.max(ofNote[0].centre.y, lowest), highest);
    // The free place of the column nearest the note's first pixel.
    const free = (/** @type {number} */ y) => !placed.some((other) => Math.abs(other - y) < step);
    const stride = Math.max(1, (highest - lowest) / 2048);
    /** @type {number | null} */
    let best = free(wanted) ? wanted : null;
    for (let y = lowest; y <= highest; y += stride) {
      if (free(y) && (best === null || Math.abs(y - wanted) < Math.abs(best - wanted))) best = y;
    }
    // More labels than the picture's height holds: below it.
    if (best === null) best = Math.max(highest, ...placed) + step;
    placed.push(best);
    const laneX = firstLane + 4 * index;
    index += 1;
    const label = svgElement('g', { class: 'mark-label', 'data-number': number });
    const title = svgElement('title', {});
    title.textContent = ofNote[0].mark.title;
    label.append(title);
    for (const target of ofNote) {
      const [start, edge] = wayOut(target, pixelBoxes, { across, down, lane });
      const points = [start, edge, { x: laneX, y: edge.y }, { x: laneX, y: best }, { x: column - BADGE, y: best }];
      room.top = Math.max(room.top, -edge.y + 2);
      room.bottom = Math.max(room.bottom, edge.y - down + 2);
      const attributes = { points: points.map((point) => `${point.x * unit},${point.y * unit}`).join(' '), 'vector-effect': 'non-scaling-stroke' };
      const x = target.mark.cell ? target.mark.cell.x : target.mark.x;
      const y = target.mark.cell ? target.mark.cell.y : target.mark.y;
      label.append(
        svgElement('polyline', { ...attributes, class: 'leader casing' }),
        svgElement('polyline', { ...attributes, class: 'leader', 'data-x': x, 'data-y': y }),
      );
    }
    label.append(svgElement('circle', { class: 'badge', cx: column * unit, cy: best * unit, r: BADGE * unit }));
    const text = svgElement('text', { x: column * unit, y: best * unit, 'font-size': 11 * unit, 'text-anchor': 'middle', 'dominant-baseline': 'central' });
    text.textContent = String(number);
    label.append(text);
    svg.append(label);
    room.top = Math.max(room.top, BADGE - best + 1);
    room.bottom = Math.max(room.bottom, best + BADGE - down + 1);
  }
  room.right = Math.max(room.right, column + BADGE + 2 - across);
  return room;
}
