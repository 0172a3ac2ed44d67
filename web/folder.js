// The files a person gives the page, each with the path the page names it
// by: a file chosen or dropped on its own by its name; a file in a folder
// (dropped, where the browser hands the folder over as one, or chosen with
// the folder chooser) by its path from the folder's parent, "pics/sub/a.png",
// as grix in that parent folder names it. A folder's files come in the order
// of their paths, compared as grix sorts a pattern's matches (byte for byte,
// UTF-8), so that a folder gives the same list whatever order the browser
// read it in.
//   { file, path, inFolder }  file is null for one the browser could not
//                              hand over

const utf8 = new TextEncoder();

function comparePaths(a, b) {
  const x = utf8.encode(a);
  const y = utf8.encode(b);
  const common = Math.min(x.length, y.length);
  for (let i = 0; i < common; ++i) if (x[i] !== y[i]) return x[i] - y[i];
  return x.length - y.length;
}

function byPath(a, b) {
  return comparePaths(a.path, b.path);
}

// A reader hands a folder's entries over a batch at a time, until an empty one.
function readAll(reader) {
  return new Promise((resolve, reject) => {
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
async function filesOfFolder(folder) {
  const files = [];
  const folders = [folder];
  while (folders.length > 0) {
    let entries;
    try {
      entries = await readAll(folders.pop().createReader());
    } catch {
      continue;
    }
    for (const entry of entries) {
      if (entry.isDirectory) folders.push(entry);
      else if (entry.isFile) files.push(entry);
    }
  }
  return (await Promise.all(files.map(fileOfEntry))).sort(byPath);
}

// The files of a drop: { items, folders } with the names of the folders
// dropped. The entries are taken at once, since the browser empties the
// drop's items when the event is over; each folder's files follow in the
// drop's order.
export function filesOfDrop(dataTransfer) {
  const items = [...(dataTransfer.items ?? [])].filter((item) => item.kind === 'file');
  const entries = items.map((item) => (typeof item.webkitGetAsEntry === 'function' ? item.webkitGetAsEntry() : null));
  if (!entries.some((entry) => entry && entry.isDirectory)) {
    const files = [...dataTransfer.files].map((file) => ({ file, path: file.name, inFolder: false }));
    return Promise.resolve({ items: files, folders: [] });
  }
  const files = items.map((item, i) => (entries[i] && entries[i].isDirectory ? null : item.getAsFile()));
  return (async () => {
    const taken = [];
    const folders = [];
    for (let i = 0; i < items.length; ++i) {
      if (entries[i] && entries[i].isDirectory) {
        folders.push(entries[i].name);
        taken.push(...(await filesOfFolder(entries[i])));
      } else if (files[i]) {
        taken.push({ file: files[i], path: files[i].name, inFolder: false });
      }
    }
    return { items: taken, folders };
  })();
}

// The files of the folder chooser (<input webkitdirectory>), each with its
// path from the folder's parent.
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
export function baseName(path) {
  return path.slice(path.lastIndexOf('/') + 1);
}
