// @ts-check
// The messages between the page and its worker (worker.js), written down
// once: the kinds both sides spell from here, and the fields of each kind.
// Every request but start carries a job number, and its answer carries the
// same one back, so that the page can match them; a conversion is answered
// twice, by its outputs at once and by the picture of them (preview) once
// grix-view has read them. An answer of kind failed stands in for any
// other: its job is null when the core itself could not be had.

/** The page's requests, the worker's answers. */
export const REQUEST = Object.freeze(/** @type {const} */ ({
  start: 'start',
  convert: 'convert',
  view: 'view',
  plan: 'plan',
  zip: 'zip',
  check: 'check',
}));

export const ANSWER = Object.freeze(/** @type {const} */ ({
  ready: 'ready',
  converted: 'converted',
  preview: 'preview',
  viewed: 'viewed',
  planned: 'planned',
  zipped: 'zipped',
  checked: 'checked',
  failed: 'failed',
}));

// ---- What the core hands over, in the answers ------------------------------

/**
 * A row of grix's or grix-view's option table (src/web/option_table_json.h).
 * @typedef {import('./command_line.js').OptionRow} OptionRow
 */

/**
 * The statuses and greys the page and the worker act on (src/web/page_facts.h).
 * @typedef {object} PageFacts
 * @property {{ needs_width: number, no_memory: number }} status
 * @property {{ grey: number[], transparent: number }} levels
 */

/**
 * A line that a run wrote, on standard output ('out') or standard error ('err').
 * @typedef {{ stream: 'out' | 'err', text: string }} Line
 */

/**
 * The record of a note (src/web/note_record.h), with the index of the line
 * that tells it among the run's lines.
 * @typedef {object} NoteRecord
 * @property {string} path
 * @property {number} status
 * @property {number} fact
 * @property {number[]} values
 * @property {string} text
 * @property {{ rgb: number, x: number, y: number }[]} colours
 * @property {{ index: number, x: number, y: number } | null} cell
 * @property {{ x: number, y: number, rgb: number | null }[]} places
 * @property {WayOut[]} ways  the options that would convert the picture (src/web/way_out.h)
 * @property {number} line
 */

/**
 * A way out of a note: an option of grix's command line as typed, with the
 * value it takes ('' for a switch), that the page offers as a button.
 * @typedef {object} WayOut
 * @property {'by_colour' | 'dither' | 'sheet_margin' | 'sheet_spacing' | 'sheet_cell' | 'mode'} kind
 * @property {string} option
 * @property {string} value
 */

/**
 * The grid of a sheet as the page draws it (src/web/sheet_record.h).
 * @typedef {object} SheetGrid
 * @property {number} width
 * @property {number} height
 * @property {number} columns
 * @property {number} rows
 * @property {number} cell_width
 * @property {number} cell_height
 * @property {number} margin
 * @property {number} spacing
 */

/**
 * The sheet a run of grix cut: its grid, whether the picture is a whole
 * number of cells and what is left over if not, and each cell's file in
 * binary form (null for C source), and the list of frames written with them
 * (src/output/frame_list.h; null for C source).
 * @typedef {SheetGrid & { whole: boolean, left_x: number, left_y: number, frames: string[] | null, list: string | null }} SheetRecord
 */

/**
 * A file a run wrote, by its path in the folder the run worked in.
 * @typedef {{ name: string, bytes: Uint8Array<ArrayBuffer> }} Output
 */

/**
 * A picture as grix-view reads it: its size, and a byte a pixel (0 to 3,
 * past them transparent) of the picture sampled every step pixels (width
 * and height divided by step, rounded up); frames: how many frames it
 * shows together, 0 for one picture.
 * @typedef {object} LevelPicture
 * @property {number} width
 * @property {number} height
 * @property {number} step
 * @property {Uint8Array<ArrayBuffer>} levels
 * @property {number} frames
 * @property {ImageBitmap} [bitmap]  the sampled picture drawn by the worker
 *   in the greys, transferred; absent where the worker has no OffscreenCanvas
 */

/**
 * The picture of a conversion's outputs: the first output grix-view reads
 * (by its name), or a sheet's frames laid out as the sheet (name null);
 * for an animation, its first frame, and in animation every frame as
 * grix-view reads it (null for one not written).
 * @typedef {LevelPicture & { name: string | null, animation?: { frames: (LevelPicture | null)[] } }} Preview
 */

/**
 * An animation's own frames as grix's reader composites them
 * (src/web/original_frames.h): one frame's size, how many, the step they
 * are sampled at, each frame's milliseconds as the file gives them, and
 * the frames one after the other, R, G, B, A, each of width and height
 * divided by step, rounded up.
 * @typedef {object} OriginalAnimation
 * @property {'gif' | 'aseprite'} format
 * @property {number} width
 * @property {number} height
 * @property {number} frames
 * @property {number} step
 * @property {number[]} durations
 * @property {Uint8Array<ArrayBuffer>} rgba
 */

/**
 * The kind of a file given to the page, by the core's plan of them
 * (src/web/file_plan.h): "frames" for the list of frames beside a
 * sheet's frames; null for a file of any other kind.
 * @typedef {'picture' | 'pgd' | 'pid' | 'psp' | 'source' | 'frames'} FileKind
 */

// ---- The page's requests ----------------------------------------------------

/**
 * The core's tables, the version and the facts, answered by ready; the
 * locale is the one grix runs under for the page's language.
 * @typedef {{ type: typeof REQUEST.start, locale: string }} StartRequest
 */

/**
 * One run of grix over one picture, at its path in the folder it runs in.
 * @typedef {object} ConvertRequest
 * @property {typeof REQUEST.convert} type
 * @property {string} name
 * @property {ArrayBuffer} bytes  transferred
 * @property {string[]} argv
 * @property {string} locale
 * @property {{ name: string, bytes: ArrayBuffer } | null} settings  the file
 *   of settings that argv names, at its path, its bytes transferred
 */

/**
 * One run of grix-view over files of grix's, each at its path.
 * @typedef {object} ViewRequest
 * @property {typeof REQUEST.view} type
 * @property {{ name: string, bytes: ArrayBuffer }[]} files  the bytes transferred
 * @property {string[]} argv
 * @property {string} locale
 */

/**
 * How the page takes the files of a choice, a drop or a folder.
 * @typedef {{ type: typeof REQUEST.plan, paths: string[] }} PlanRequest
 */

/**
 * The zip of every output, each entry under its name.
 * @typedef {{ type: typeof REQUEST.zip, entries: { name: string, bytes: Uint8Array<ArrayBuffer> }[] }} ZipRequest
 */

/**
 * grix's checks of the page's options before it reads any picture: the
 * argument vector of a picture's run.
 * @typedef {{ type: typeof REQUEST.check, argv: string[], locale: string }} CheckRequest
 */

/** @typedef {ConvertRequest | ViewRequest | PlanRequest | ZipRequest | CheckRequest} JobRequest  a request answered under its job */
/** @typedef {JobRequest & { job: number }} NumberedRequest */
/** @typedef {StartRequest | NumberedRequest} Request  what the page posts */

// ---- The worker's answers ---------------------------------------------------

/**
 * The answer to start: grix's and grix-view's option tables, the lines of
 * grix --version (its first is the banner every run begins with) and the
 * facts.
 * @typedef {object} ReadyAnswer
 * @property {typeof ANSWER.ready} type
 * @property {OptionRow[]} options
 * @property {OptionRow[]} viewOptions
 * @property {string[]} version
 * @property {string[]} usage  the lines of grix --help, which grix also
 *   prints after refusing its options
 * @property {PageFacts} facts
 */

/**
 * What grix made of a picture: its status, its lines, the records of its
 * notes, the sheet it cut (or null), the options the lines of its settings
 * file gave it (src/web/settings_words.h; null without one), every file it
 * wrote (their bytes transferred), how long it ran, and an animation's
 * own frames.
 * @typedef {object} ConvertedAnswer
 * @property {typeof ANSWER.converted} type
 * @property {number} job
 * @property {number} status
 * @property {Line[]} lines
 * @property {NoteRecord[]} notes
 * @property {SheetRecord | null} sheet
 * @property {string[] | null} settingsWords
 * @property {Output[]} outputs
 * @property {number} milliseconds
 * @property {OriginalAnimation | null} animation  the input's own frames,
 *   when it is an animation (its rgba transferred)
 */

/**
 * The picture of a conversion's outputs, after its answer: null when
 * grix-view reads none of them, a status alone when the worker could not
 * hold them (no_memory).
 * @typedef {object} PreviewAnswer
 * @property {typeof ANSWER.preview} type
 * @property {number} job
 * @property {Preview | { status: number } | null} preview
 */

/**
 * What grix-view made of files of grix's: its status, its lines and notes,
 * and when it gave 0 its picture and the grid it laid frames out in (null
 * for one picture).
 * @typedef {object} ViewedAnswer
 * @property {typeof ANSWER.viewed} type
 * @property {number} job
 * @property {number} status
 * @property {Line[]} lines
 * @property {NoteRecord[]} notes
 * @property {LevelPicture | null} preview
 * @property {SheetGrid | null} sheet
 */

/**
 * The plan of the files, in the order of the paths: each one's kind, and
 * the indices of those that are the frames of one sheet.
 * @typedef {object} PlannedAnswer
 * @property {typeof ANSWER.planned} type
 * @property {number} job
 * @property {(FileKind | null)[]} kinds
 * @property {number[][]} sheets
 */

/** @typedef {{ type: typeof ANSWER.zipped, job: number, bytes: Uint8Array<ArrayBuffer> }} ZippedAnswer */

/**
 * What grix's checks made of the options: the status grix would end with
 * before reading the picture (0: it would read it), the line it prints
 * about the option at fault, and that option's spelling ("--sheet", "-c";
 * null when the line names no one option).
 * @typedef {object} CheckedAnswer
 * @property {typeof ANSWER.checked} type
 * @property {number} job
 * @property {number} status
 * @property {Line[]} lines
 * @property {string | null} spelling
 */

/**
 * The request of the job failed (its error says why); job null: the core
 * could not be had, and no request will be answered otherwise.
 * @typedef {{ type: typeof ANSWER.failed, job: number | null, error: string }} FailedAnswer
 */

/** @typedef {ReadyAnswer | ConvertedAnswer | PreviewAnswer | ViewedAnswer | PlannedAnswer | ZippedAnswer | CheckedAnswer | FailedAnswer} Answer */

/**
 * The answer each request gets when it does not fail.
 * @typedef {object} AnswerOf
 * @property {ConvertedAnswer} convert
 * @property {ViewedAnswer} view
 * @property {PlannedAnswer} plan
 * @property {ZippedAnswer} zip
 * @property {CheckedAnswer} check
 */
