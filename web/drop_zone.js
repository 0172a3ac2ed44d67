// @ts-check
// Where files come in: the chooser of files, the chooser of a folder
// (where the browser has one), and a drop anywhere on the page.
import { filesOfDrop, filesOfFolderInput, hasFolderInput } from './folder.js';

/** @typedef {import('./folder.js').GivenFiles} GivenFiles */

/**
 * @param {{ zone: HTMLElement, files: HTMLInputElement, folder: HTMLInputElement, folderLabel: HTMLElement }} parts
 * @param {(given: GivenFiles | Promise<GivenFiles>) => void} take  the files given, or
 *   their promise while a dropped folder is read
 */
export function setUpDropZone({ zone, files, folder, folderLabel }, take) {
  // The whole page takes a drop, so that a file dropped beside the zone is
  // not opened by the browser in place of the page.
  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    zone.classList.add('dragging');
  });
  document.addEventListener('dragleave', (event) => {
    if (event.relatedTarget === null) zone.classList.remove('dragging');
  });
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    zone.classList.remove('dragging');
    if (event.dataTransfer && event.dataTransfer.files.length > 0) take(filesOfDrop(event.dataTransfer));
  });
  files.addEventListener('change', () => {
    take({ items: [...(files.files ?? [])].map((file) => ({ file, path: file.name, inFolder: false })), folders: [] });
    files.value = '';
  });
  // The folder chooser, where the browser has one.
  if (hasFolderInput()) {
    folder.addEventListener('change', () => {
      take(filesOfFolderInput(folder.files ?? []));
      folder.value = '';
    });
  } else {
    folder.remove();
    folderLabel.remove();
  }
}
