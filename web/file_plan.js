// @ts-check
// The files of a choice, a drop or a folder, taken as the core's plan of
// them says (src/web/file_plan.h): pictures to convert, files of grix's to
// show (the frames of one sheet together, where the first of them stood),
// and, in a folder, the files of any other kind passed over. A file chosen
// or dropped on its own is always taken: grix says what is wrong with it.

/** @typedef {import('./folder.js').GivenFile} GivenFile */
/** @typedef {import('./messages.js').FileKind} FileKind */

/**
 * A picture the page is to show: one grix converts, or files of grix's
 * that it shows as grix-view does, for viewing only (one file, or the
 * frames of one sheet), each with the kind the plan gave it.
 * @typedef {{ kind: 'convert', file: File | null, path: string }
 *   | { kind: 'view', files: GivenFile[], sourceKinds: FileKind[] }} Entry
 */

/**
 * @param {GivenFile[]} items
 * @param {{ kinds: (FileKind | null)[], sheets: number[][] }} plan  the
 *   plan of the items' paths, in their order
 * @returns {{ entries: Entry[], passed: number }}  passed: how many files
 *   of the folders were passed over
 */
export function entriesOfPlan(items, plan) {
  /** @type {Map<number, number[]>} */
  const sheetOf = new Map();
  for (const sheet of plan.sheets) for (const index of sheet) sheetOf.set(index, sheet);
  /** @type {Entry[]} */
  const entries = [];
  let passed = 0;
  items.forEach((item, index) => {
    const kind = plan.kinds[index];
    const sheet = sheetOf.get(index);
    if (kind === null && item.inFolder) {
      passed += 1;
    } else if (kind === null || kind === 'picture') {
      entries.push({ kind: 'convert', file: item.file, path: item.path });
    } else if (!sheet) {
      entries.push({ kind: 'view', files: [item], sourceKinds: [kind] });
    } else if (sheet[0] === index) {
      entries.push({
        kind: 'view',
        files: sheet.map((i) => items[i]),
        sourceKinds: sheet.map((i) => /** @type {FileKind} */ (plan.kinds[i])),
      });
    }
  });
  return { entries, passed };
}
