// @ts-check
// A picture pasted on the page (a copy in a drawing program, a screenshot)
// is taken as a chosen file is. Text pasted into a field of the options
// stays the field's: only a paste that holds files is the page's.

/** @typedef {import('./folder.js').GivenFiles} GivenFiles */

/**
 * The name a pasted file goes by: its own, as the browser gives it
 * ("image.png" for a copied picture in most), or one of its type.
 * @param {File} file
 */
export function pastedName(file) {
  if (file.name) return file.name;
  return file.type === 'image/bmp' ? 'pasted.bmp' : 'pasted.png';
}

/** @param {(given: GivenFiles) => void} take */
export function setUpPaste(take) {
  document.addEventListener('paste', (event) => {
    const files = [...(event.clipboardData?.files ?? [])];
    if (files.length === 0) return;
    event.preventDefault();
    take({ items: files.map((file) => ({ file, path: pastedName(file), inFolder: false })), folders: [] });
  });
}
