// The core as the web build writes it into the site (src/web/CMakeLists.txt:
// emscripten's factory, the default export of grix.js), for the type check
// of the worker that loads it; not part of the site. Its functions are
// those src/web/web_entry.cpp exports, a pointer or a size_t as a number.

/** The part of emscripten's in-memory file system the worker uses. */
export interface CoreFileSystem {
  mkdir(path: string): void;
  mkdirTree(path: string): void;
  chdir(path: string): void;
  readdir(path: string): string[];
  stat(path: string): { mode: number; mtime: Date };
  isDir(mode: number): boolean;
  rmdir(path: string): void;
  unlink(path: string): void;
  writeFile(path: string, data: Uint8Array, options?: { canOwn?: boolean }): void;
  readFile(path: string): Uint8Array<ArrayBuffer>;
  utime(path: string, atime: number, mtime: number): void;
  // A file written in one piece is a view of the core's memory or an
  // array of its own, of which usedBytes are the file's.
  lookupPath(path: string): { node: { contents: ArrayBufferView<ArrayBuffer> | number[] | null; usedBytes: number } };
}

export interface Core {
  HEAPU8: Uint8Array<ArrayBuffer>;
  FS: CoreFileSystem;
  _malloc(size: number): number;
  _free(pointer: number): void;

  // A whole run of grix's main or grix-view's: the locale, the arguments
  // one behind the other, each ending in a zero byte, and their count; the
  // status of the run.
  _grix_web_run(locale: number, argv: number, count: number): number;
  _grix_web_view(locale: number, argv: number, count: number): number;
  // grix's checks of a command line before any picture: the status, grix's
  // line on standard error, and the option at fault in the JSON below.
  _grix_web_check_options(locale: number, argv: number, count: number): number;
  _grix_web_option_fault(): number;
  _grix_web_option_fault_size(): number;
  // The JSON texts the core keeps for the worker to read: a pointer and
  // the size of each.
  _grix_web_run_record(): number;
  _grix_web_run_record_size(): number;
  _grix_web_options(): number;
  _grix_web_options_size(): number;
  _grix_web_view_options(): number;
  _grix_web_view_options_size(): number;
  _grix_web_page_facts(): number;
  _grix_web_page_facts_size(): number;
  _grix_web_view_sheet(): number;
  _grix_web_view_sheet_size(): number;
  // The plan of the paths (one behind the other, each ending in a zero
  // byte): the size of its JSON, 0 when memory ran out.
  _grix_web_file_plan(paths: number, count: number): number;
  _grix_web_file_plan_text(): number;

  // grix-view's reading of one file: its status; on 0 the picture below
  // is held until it is released.
  _grix_web_decode(bytes: number, size: number, name: number, width: number, columns: number, spacing: number, margin: number): number;
  _grix_web_picture_width(): number;
  _grix_web_picture_height(): number;
  _grix_web_picture_frames(): number;
  _grix_web_picture_pixels(): number;
  _grix_web_picture_release(): void;

  // An animation's own frames (src/web/original_frames.h) of the file at
  // the path, at most budget pixels: its status; on 0 the JSON (null for a
  // picture without frames) and the RGBA, held until they are released.
  _grix_web_original_frames(path: number, budget: number): number;
  _grix_web_original_frames_json(): number;
  _grix_web_original_frames_json_size(): number;
  _grix_web_original_frames_rgba(): number;
  _grix_web_original_frames_release(): void;
}

/** What the worker hands the factory: where the lines of a run go. */
export interface CoreHooks {
  print(line: string): void;
  printErr(line: string): void;
  // The record of a note and its ways out, as UTF-8 JSON, just before its
  // line is printed.
  onNote(bytes: Uint8Array, ways: Uint8Array): void;
}

export default function createGrix(hooks: CoreHooks): Promise<Core>;
