// @ts-check
// The files a person gives the page, each with the path the page names it
// by: a file chosen or dropped on its own by its name; a file in a folder
// (dropped, where the browser hands the folder over as one, or chosen with
// the folder chooser) by its path from the folder's parent, "pics/sub/a.png",
// as grix in that parent folder names it. A folder's files come in grix's
// order, so that a folder gives the same list whatever order the browser
// read it in: the names in one folder as grix orders a pattern's matches
// (src/platform/search_posix.cpp), byte for byte in UTF-8 with the letters
// a-z taken as A-Z, and names equal but for that in plain byte order; a
// subfolder's files, in the same order, where the subfolder's name stands
// among the names of its folder. The files of one folder so come in the
// order grix converts them in for a pattern there.

/**
 * A file given to the page; file is null for one the browser could not
 * hand over.
 * @typedef {{ file: File | null, path: string, inFolder: boolean }} GivenFile
 */

/** @typedef {{ items: GivenFile[], folders: string[] }} GivenFiles  with the names of the folders given */

const utf8 = new TextEncoder();

/**
 * The byte with a-z taken as A-Z: folded up, "_" (5F) sorts after every
 * letter and "[" (5B), as it does for grix.
 * @param {number} byte
 */
function folded(byte) {
  return byte >= 0x61 && byte <= 0x7a ? byte - 0x20 : byte;
}

/**
 * grix's order of two names in one folder: negative when a comes first.
 * @param {string} a
 * @param {string} b
 */
export function compareNames(a, b) {
  const x = utf8.encode(a);
  const y = utf8.encode(b);
  const common = Math.min(x.length, y.length);
  for (let i = 0; i < common; ++i) if (folded(x[i]) !== folded(y[i])) return folded(x[i]) - folded(y[i]);
  if (x.length !== y.length) return x.length - y.length;
  for (let i = 0; i < common; ++i) if (x[i] !== y[i]) return x[i] - y[i];
  return 0;
}

/**
 * The order of two paths ("/" between folders): folder by folder, the
 * names in each as grix orders them.
 * @param {string} a
 * @param {string} b
 */
export function comparePaths(a, b) {
  const x = a.split('/');
  const y = b.split('/');
  const common = Math.min(x.length, y.length);
  for (let i = 0; i < common; ++i) {
    const order = compareNames(x[i], y[i]);
    if (order !== 0) return order;
  }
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
