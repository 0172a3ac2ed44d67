// @ts-check
// The files a person gives the page, each with the path the page names it
// by: a file chosen or dropped on its own by its name; a file in a folder
// (dropped, where the browser hands the folder over as one, or chosen with
// the folder chooser) by its path from the folder's parent, "pics/sub/a.png",
// as grix in that parent folder names it. A folder's files come in the order
// of their paths, compared as grix sorts a pattern's matches (byte for byte,
// UTF-8), so that a folder gives the same list whatever order the browser
// read it in.

/**
 * A file given to the page; file is null for one the browser could not
 * hand over.
 * @typedef {{ file: File | null, path: string, inFolder: boolean }} GivenFile
 */

/** @typedef {{ items: GivenFile[], folders: string[] }} GivenFiles  with the names of the folders given */

const utf8 = new TextEncoder();

/**
 * @param {string} a
 * @param {string} b
 */
function comparePaths(a, b) {
  const x = utf8.encode(a);
  const y = utf8.encode(b);
  const common = Math.min(x.length, y.length);
  for (let i = 0; i < common; ++i) if (x[i] !== y[i]) return x[i] - y[i];
  return x.length - y.length;
}

/**
 * @param {GivenFile} a
 * @param {GivenFile} b
 */
function byPath(a, b) {
  return comparePaths(a.path, b.path);
}

// A reader hands a folder's entries over a batch at a time, until an empty one.
/**
 * @param {FileSystemDirectoryReader} reader
 * @returns {Promise<FileSystemEntry[]>}
 */
function readAll(reader) {
  return new Promise((resolve, reject) => {
    /** @type {FileSystemEntry[]} */
    const all = [];
    const next = () =>
      reader.readEntries((batch) => {
        if (batch.length === 0) {
          resolve(all);
        } else {
          all.push(...batch);
          next();
        }
      }, reject);
    next();
  });
}

/**
 * @param {FileSystemFileEntry} entry
 * @returns {Promise<GivenFile>}
 */
function fileOfEntry(entry) {
  const path = entry.fullPath.replace(/^\/+/, '');
  return new Promise((resolve) => {
    entry.file(
      (file) => resolve({ file, path, inFolder: true }),
      () => resolve({ file: null, path, inFolder: true }),
    );
  });
}

// Every file under a dropped folder (a FileSystemDirectoryEntry), however
// deep; a subfolder that cannot be read is passed over as empty.
/** @param {FileSystemDirectoryEntry} folder */
async function filesOfFolder(folder) {
  /** @type {FileSystemFileEntry[]} */
  const files = [];
  const folders = [folder];
  for (let next = folders.pop(); next; next = folders.pop()) {
    let entries;
    try {
      entries = await readAll(next.createReader());
    } catch {
      continue;
    }
    for (const entry of entries) {
      if (isFolder(entry)) folders.push(entry);
      else if (isFile(entry)) files.push(entry);
    }
  }
  return (await Promise.all(files.map(fileOfEntry))).sort(byPath);
}

// The files of a drop: { items, folders } with the names of the folders
// dropped. The entries are taken at once, since the browser empties the
// drop's items when the event is over; each folder's files follow in the
// drop's order.
/**
 * @param {DataTransfer} dataTransfer
 * @returns {Promise<GivenFiles>}
 */
export function filesOfDrop(dataTransfer) {
  const items = [...(dataTransfer.items ?? [])].filter((item) => item.kind === 'file');
  const entries = items.map((item) => (typeof item.webkitGetAsEntry === 'function' ? item.webkitGetAsEntry() : null));
  if (!entries.some((entry) => entry && isFolder(entry))) {
    const files = [...dataTransfer.files].map((file) => ({ file, path: file.name, inFolder: false }));
    return Promise.resolve({ items: files, folders: [] });
  }
  const files = items.map((item, i) => {
    const entry = entries[i];
    return entry && isFolder(entry) ? null : item.getAsFile();
  });
  return (async () => {
    /** @type {GivenFile[]} */
    const taken = [];
    /** @type {string[]} */
    const folders = [];
    for (let i = 0; i < items.length; ++i) {
      const entry = entries[i];
      const file = files[i];
      if (entry && isFolder(entry)) {
        folders.push(entry.name);
        taken.push(...(await filesOfFolder(entry)));
      } else if (file) {
        taken.push({ file, path: file.name, inFolder: false });
      }
    }
    return { items: taken, folders };
  })();
}

/**
 * @param {FileSystemEntry} entry
 * @returns {entry is FileSystemDirectoryEntry}
 */
function isFolder(entry) {
  return entry.isDirectory;
}

/**
 * @param {FileSystemEntry} entry
 * @returns {entry is FileSystemFileEntry}
 */
function isFile(entry) {
  return entry.isFile;
}

// The files of the folder chooser (<input webkitdirectory>), each with its
// path from the folder's parent.
/**
 * @param {Iterable<File>} fileList
 * @returns {GivenFiles}
 */
export function filesOfFolderInput(fileList) {
  const items = [...fileList].map((file) => ({ file, path: file.webkitRelativePath || file.name, inFolder: true })).sort(byPath);
  const folders = [...new Set(items.map((item) => item.path.split('/')[0]))];
  return { items, folders };
}

// Whether this browser has the folder chooser.
export function hasFolderInput() {
  return 'webkitdirectory' in HTMLInputElement.prototype;
}

// The last part of a path: what a download of the file is named, since a
// browser saves a download under its name alone.
/** @param {string} path */
export function baseName(path) {
  return path.slice(path.lastIndexOf('/') + 1);
}
