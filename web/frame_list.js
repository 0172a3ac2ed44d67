// @ts-check
// The list grix writes beside a sheet's frames (src/output/frame_list.h):
// the page reads the names of the frames it holds, so that it shows the
// frames the list names and no other file of a frame's name.

/**
 * The paths of the frames a list names, each in the list's own folder
 * (art/hero.psp.frames naming hero_00.psp: art/hero_00.psp); null for
 * bytes that are not such a list, which then names nothing.
 * @param {string} listPath  the list's path, "/" between folders
 * @param {Uint8Array} bytes
 * @returns {Set<string> | null}
 */
export function framesOfList(listPath, bytes) {
  const text = new TextDecoder('utf-8', { fatal: false }).decode(bytes);
  if (!text.endsWith('\n')) return null;
  const lines = text.slice(0, -1).split('\n');
  if (lines[0] !== 'grix frames 1' || !/^mode (1bit|2bit|mask|icon|sprite)$/.test(lines[1] ?? '')) return null;
  if (!/^grid [1-9]\d* [1-9]\d* (0|[1-9]\d*) (0|[1-9]\d*)$/.test(lines[2] ?? '')) return null;
  if (!/^bytes (0|[1-9]\d*)$/.test(lines[3] ?? '')) return null;
  const count = /^count (0|[1-9]\d*)$/.exec(lines[4] ?? '');
  if (!count || lines.length !== 5 + Number(count[1])) return null;
  const folder = listPath.slice(0, listPath.lastIndexOf('/') + 1);
  const frames = new Set();
  for (const line of lines.slice(5)) {
    const frame = /^[0-9a-f]{16} ([^/\\]+)$/.exec(line);
    if (!frame) return null;
    frames.add(folder + frame[1]);
  }
  return frames;
}
