// @ts-check
// The page's own words, one table a language, each text found by its key.
// What grix says is not here: the option texts come from grix's own option
// table, and the status messages, diagnostics and warnings from the run
// itself, in the language of the locale the page runs grix under (LOCALES),
// so that they stay the command line's words in every language grix has.
// A value is a string, or a function of the values a text needs; the
// English table gives each function's types, and every other language has
// every text of it, with the same values.

const EN = {
  pageTitle: 'grix in the browser',
  heading: 'grix',
  intro:
    'Converts palette BMP and PNG pictures, GIF and Aseprite animations into the .pgd, .pid and .psp images of the four-grey handheld, ' +
    'or into C source, with the same program as the grix command line, compiled to WebAssembly, ' +
    'and shows the files grix wrote as grix-view shows them. ' +
    'Your pictures stay on your computer: nothing is uploaded.',
  coreLoading: 'Loading the converter…',
  coreReady: 'The converter is ready.',
  /** @param {string} reason */
  coreFailed: (reason) => `The converter stopped: ${reason}. Reload the page to start it again.`,
  chooseFiles: 'Choose pictures',
  chooseFolder: 'Choose a folder',
  dropHint: 'or drop BMP, PNG, GIF and Aseprite files here, files grix wrote to see them, a file of settings (.grix), or a folder',
  /** @param {string} folders @param {number} taken @param {number} passed */
  folderTaken: (folders, taken, passed) =>
    `From ${folders}: ${taken} ${taken === 1 ? 'file' : 'files'} taken` +
    (passed > 0
      ? `; ${passed} ${passed === 1 ? 'file' : 'files'} of other kinds passed over (neither BMP, PNG nor a file grix-view shows, such as a C header).`
      : '.'),
  /** @param {string} path @param {number} passed */
  settingsTaken: (path, passed) =>
    `Settings: ${path}. Its lines apply to the pictures as grix --settings=${path} applies them; ` +
    'an option set here comes over them, as on the command line.' +
    (passed > 0 ? ` ${passed} other ${passed === 1 ? 'file' : 'files'} of settings passed over.` : ''),
  stopSettings: 'Stop using the settings',
  saveSettings: 'Save the settings (.grix)',
  /** @param {string} folder */
  settingsHeading: (folder) =>
    `The options the grix page converted each picture with, for grix --settings.\n` +
    `Its patterns are relative to ${folder === '' ? 'the folder of the pictures' : folder}: save it there, as assets.grix for example.`,
  /** @param {number} lines @param {number} left */
  settingsSaved: (lines, left) =>
    `The settings hold ${lines} ${lines === 1 ? 'line' : 'lines'} of pictures` +
    (left > 0 ? `; ${left} ${left === 1 ? 'picture' : 'pictures'} left out (outside the folder of the settings, or a name with * or ?).` : '.'),
  optionsHeading: 'Options',
  defaultOptions: 'grix\'s defaults',
  linesOptions: 'the settings\' lines',
  // The legends of grix's groups of choices, by the spelling of their
  // first row; a group without one here is named by its spellings.
  legend_1: 'Output',
  legend_n: 'Palette order',
  legend_b: 'Form',
  moreLegend: 'More options',
  resetOptions: 'Back to grix\'s defaults',
  resetToSettings: 'Back to the settings\' lines (every option not given)',
  leftOutHeading: 'Options of grix that the page leaves out',
  notGiven: 'not given',
  /** @param {string} name */
  valueHint: (name) => `${name}; empty: not given`,
  /** @param {string} spellings */
  excludedBy: (spellings) => `not with ${spellings}`,
  resultsHeading: 'Pictures',
  noPictures: 'No pictures yet.',
  clearAll: 'Remove all pictures',
  downloadAll: 'Download all outputs (.zip)',
  zipName: 'grix-outputs.zip',
  /** @param {string} reason */
  zipFailed: (reason) => `The zip could not be made: ${reason}.`,
  idle: '',
  /** @param {number} done @param {number} total @param {string} name */
  progress: (done, total, name) => `Converting ${done + 1} of ${total}: ${name}`,
  /** @param {number} total @param {number} written @param {number} refused @param {number} [shown] @param {number} [unshown] */
  finished: (total, written, refused, shown = 0, unshown = 0) =>
    `${total} ${total === 1 ? 'picture' : 'pictures'}: ${written} converted` +
    (shown > 0 ? `, ${shown} shown as grix-view shows ${shown === 1 ? 'it' : 'them'}` : '') +
    (unshown > 0 ? `, ${unshown} ${unshown === 1 ? 'file' : 'files'} of grix's that grix-view cannot show` : '') +
    (refused > 0 ? `, ${refused} refused.` : '.'),
  joiner: ', ',
  original: 'Original',
  result: 'Result',
  /** @param {string} name */
  originalAlt: (name) => `${name} as drawn`,
  /** @param {string} name */
  resultAlt: (name) => `${name} as the device shows it`,
  /** @param {number} width @param {number} height */
  size: (width, height) => `${width} × ${height}`,
  /** @param {number} step */
  sampled: (step) => `shown at 1:${step}`,
  /** @param {number} columns @param {number} rows @param {number} width @param {number} height */
  grid: (columns, rows, width, height) => `cut into ${columns} × ${rows} cells of ${width} × ${height}`,
  /** @param {number} x @param {number} y */
  gridLeft: (x, y) => `${x} pixels left over across, ${y} down`,
  /** @param {number} count */
  frames: (count) => `${count} ${count === 1 ? 'frame' : 'frames'} laid out as the sheet`,
  noOriginal: 'The browser cannot show this file.',
  // An animation's frames, played on the card (animation_player.js).
  animationLabel: 'Animation',
  pause: 'Pause',
  play: 'Play',
  previousFrame: 'Previous frame',
  nextFrame: 'Next frame',
  /** @param {number} frame @param {number} count @param {number} ms */
  frameOf: (frame, count, ms) => `Frame ${frame} of ${count}, ${ms} ms`,
  /** @param {number} count */
  animationFrames: (count) => `${count} frames, played at the file's timing`,
  frameNotWritten: 'this frame was not written (empty)',
  noResult: 'grix-view cannot show it.',
  nothingWritten: 'nothing written.',
  waiting: 'Waiting…',
  converting: 'Converting…',
  drawing: 'Drawing the result…',
  /** @param {string} names */
  written: (names) => `Written: ${names}`,
  /** @param {number} count @param {string} bytes */
  writtenMany: (count, bytes) => `Written: ${count} files, ${bytes} in all`,
  /** @param {number} count */
  bytes: (count) => `${count.toLocaleString('en')} ${count === 1 ? 'byte' : 'bytes'}`,
  /** @param {number} status */
  refused: (status) => `grix ended with status ${status}.`,
  unreadable: 'The browser could not read this file (a folder, or a file that has gone).',
  waysLabel: 'Ways out',
  /** @param {string} word */
  wayByColour: (word) => `Convert it by its colours (${word})`,
  /** @param {string} word */
  wayDither: (word) => `Dither it to the four greys (${word})`,
  /** @param {string} word */
  wayMargin: (word) => `Take the margin that fills the sheet (${word})`,
  /** @param {string} word */
  waySpacing: (word) => `Take the spacing that fills the sheet (${word})`,
  /** @param {string} word */
  wayCell: (word) => `Take the cell size that fills the sheet (${word})`,
  /** @param {string} word */
  wayMode: (word) => `Convert it in a mode its size fits (${word})`,
  /** @param {string} words */
  ownOptions: (words) => `This picture's own options: ${words}`,
  dropOwn: 'Drop them',
  /** @param {string} name */
  pictureProgress: (name) => `Converting ${name}`,
  /** @param {string} name */
  viewProgressLabel: (name) => `Reading ${name}`,
  batchProgress: 'Pictures done',
  /** @param {number} count */
  compactNote: (count) => `${count} pictures: one row each; open a row to see its card.`,
  messagesLabel: 'What grix said',
  /** @param {number} n */
  markLabel: (n) => `mark ${n} on the original`,
  /** @param {string} name */
  download: (name) => `Download ${name}`,
  /** @param {number} count */
  downloadsLabel: (count) => `${count} ${count === 1 ? 'file' : 'files'} to download`,
  commandLabel: 'The same on the command line',
  copy: 'Copy',
  copied: 'Copied.',
  copyFailed: 'Select the command and copy it.',
  copySource: 'Copy the C text',
  /** @param {string} name */
  copySourceLabel: (name) => `Copy the text of ${name}`,
  /** @param {string} name */
  sourceLabel: (name) => `The text of ${name}`,
  /** @param {number} shown @param {number} total */
  sourceCut: (shown, total) =>
    `… the first ${shown.toLocaleString('en')} of ${total.toLocaleString('en')} bytes shown; the copy and the download hold them all.`,
  zoom: 'Zoom',
  zoomFit: 'Fit',
  /** @param {number} factor */
  zoomTimes: (factor) => `${factor}×`,
  /** @param {number} part */
  zoomPart: (part) => `1:${part}`,
  transparentNote:
    'Transparent pixels show as a checkerboard; a ring marks each pixel that a line of grix names, ' +
    'tied to a label right of the picture that bears the line\'s number.',
  /** @param {string} banner */
  version: (banner) => banner,
  // A file grix wrote, shown as grix-view shows it.
  /** @param {string} first @param {string} last @param {number} count */
  frameFilesName: (first, last, count) => `${first} … ${last} (${count} frames)`,
  viewOnly:
    'A file grix wrote, shown as grix-view shows it, for viewing only: ' +
    'the options above do not apply to it, and nothing is written.',
  asGrixView: 'As grix-view shows it',
  /** @param {string} name */
  viewAlt: (name) => `${name} as grix-view shows it`,
  /** @param {number} count */
  viewFrames: (count) => `${count} ${count === 1 ? 'frame' : 'frames'} as one sheet`,
  viewNothing: 'nothing to show.',
  /** @param {number} done @param {number} total @param {string} name */
  viewProgress: (done, total, name) => `Reading ${done + 1} of ${total}: ${name}`,
  viewing: 'Reading…',
  viewShown: 'Shown as grix-view shows it.',
  /** @param {number} status */
  viewRefused: (status) => `grix-view ended with status ${status}.`,
  viewNeedsWidth: 'Give the sprite\'s width in the field -w above.',
  viewMessagesLabel: 'What grix-view said',
  viewCommandLabel: 'The same with grix-view',
  splitSheet: 'Show each frame on its own',
  /** @param {string} reason */
  pageFailed: (reason) => `The page could not show what came back for this file: ${reason}.`,
};

/** @typedef {typeof EN} Words */
/** @typedef {keyof Words} TextKey */
/**
 * The values a text needs: none for a plain string.
 * @template {TextKey} K
 * @typedef {Words[K] extends (...values: infer V) => string ? V : []} TextValues
 */

/** @type {Words} */
const JA = {
  pageTitle: 'ブラウザで grix',
  heading: 'grix',
  intro:
    'パレット形式の BMP と PNG の画像、GIF と Aseprite のアニメーションを、4階調の携帯ゲーム機の .pgd、.pid、.psp 画像か C ソースに変換します。' +
    'grix コマンドと同じプログラムを WebAssembly にしたもので、grix が書いたファイルは grix-view と同じく表示します。' +
    '画像はこのコンピュータから出ません(何もアップロードしません)。',
  coreLoading: '変換プログラムを読み込んでいます…',
  coreReady: '変換の準備ができました。',
  coreFailed: (reason) => `変換プログラムが止まりました: ${reason}。ページを再読み込みしてください。`,
  chooseFiles: '画像を選ぶ',
  chooseFolder: 'フォルダを選ぶ',
  dropHint: 'または BMP、PNG、GIF、Aseprite のファイル、grix が書いたファイル(表示のみ)、設定ファイル(.grix)、フォルダをここにドロップ',
  folderTaken: (folders, taken, passed) =>
    `${folders} から ${taken} 個のファイルを読み込みました` +
    (passed > 0 ? `。ほかの種類のファイル ${passed} 個(BMP、PNG、grix-view で表示できるファイルのどれでもないもの。C ヘッダなど)は飛ばしました。` : '。'),
  settingsTaken: (path, passed) =>
    `設定: ${path}。その行は grix --settings=${path} と同じく画像に当てはまります。` +
    'ここで指定したオプションは、コマンドラインと同じく行より優先されます。' +
    (passed > 0 ? ` ほかの設定ファイル ${passed} 個は飛ばしました。` : ''),
  stopSettings: '設定を使わない',
  saveSettings: '設定を保存 (.grix)',
  settingsHeading: (folder) =>
    `grix のページが各画像の変換に使ったオプション(grix --settings 用)。\n` +
    `パターンは ${folder === '' ? '画像のフォルダ' : folder} からの相対パスです。そこに保存してください(例: assets.grix)。`,
  settingsSaved: (lines, left) =>
    `設定には画像の行が ${lines} 行あります` +
    (left > 0 ? `。${left} 件の画像は入れていません(設定のフォルダの外にあるか、名前に * か ? があります)。` : '。'),
  optionsHeading: 'オプション',
  defaultOptions: 'grix の既定値',
  linesOptions: '設定の行のとおり',
  legend_1: '出力',
  legend_n: 'パレットの順序',
  legend_b: '形式',
  moreLegend: 'その他のオプション',
  resetOptions: 'grix の既定値に戻す',
  resetToSettings: '設定の行に戻す(すべてのオプションを指定しない)',
  leftOutHeading: 'ページにない grix のオプション',
  notGiven: '指定しない',
  valueHint: (name) => `${name}(空欄: 指定しない)`,
  excludedBy: (spellings) => `${spellings} とは併用できません`,
  resultsHeading: '画像',
  noPictures: 'まだ画像がありません。',
  clearAll: 'すべての画像を外す',
  downloadAll: 'すべての出力をダウンロード (.zip)',
  zipName: 'grix-outputs.zip',
  zipFailed: (reason) => `zip を作れませんでした: ${reason}。`,
  idle: '',
  progress: (done, total, name) => `${total} 件中 ${done + 1} 件目を変換中: ${name}`,
  finished: (total, written, refused, shown = 0, unshown = 0) =>
    `${total} 件: ${written} 件を変換` +
    (shown > 0 ? `、${shown} 件を grix-view と同じく表示` : '') +
    (refused > 0 ? `、${refused} 件は変換できませんでした` : 'しました') +
    (unshown > 0 ? `。grix のファイル ${unshown} 件は grix-view で表示できませんでした` : '') +
    '。',
  joiner: '、',
  original: '元の画像',
  result: '変換結果',
  originalAlt: (name) => `${name}(元の画像)`,
  resultAlt: (name) => `${name}(実機での見え方)`,
  size: (width, height) => `${width} × ${height}`,
  sampled: (step) => `1/${step} に縮小して表示`,
  grid: (columns, rows, width, height) => `${width} × ${height} のセル ${columns} × ${rows} 個に分割`,
  gridLeft: (x, y) => `横に ${x} ピクセル、縦に ${y} ピクセル余り`,
  frames: (count) => `${count} 枚のフレームをシートの形に並べて表示`,
  noOriginal: 'このファイルはブラウザで表示できません。',
  animationLabel: 'アニメーション',
  pause: '一時停止',
  play: '再生',
  previousFrame: '前のフレーム',
  nextFrame: '次のフレーム',
  frameOf: (frame, count, ms) => `フレーム ${frame} / ${count}(${ms} ミリ秒)`,
  animationFrames: (count) => `${count} 枚のフレームをファイルどおりの間隔で再生`,
  frameNotWritten: 'このフレームは書かれていません(空)',
  noResult: 'grix-view で表示できません。',
  nothingWritten: '何も出力されませんでした。',
  waiting: '待機中…',
  converting: '変換中…',
  drawing: '結果を描画中…',
  written: (names) => `出力: ${names}`,
  writtenMany: (count, bytes) => `出力: ${count} ファイル、合計 ${bytes}`,
  bytes: (count) => `${count.toLocaleString('ja')} バイト`,
  refused: (status) => `grix は状態 ${status} で終了しました。`,
  unreadable: 'このファイルをブラウザで読めませんでした(フォルダか、なくなったファイルです)。',
  waysLabel: '解決方法',
  wayByColour: (word) => `色で変換する(${word})`,
  wayDither: (word) => `4階調にディザリングする(${word})`,
  wayMargin: (word) => `シートが埋まる余白にする(${word})`,
  waySpacing: (word) => `シートが埋まる間隔にする(${word})`,
  wayCell: (word) => `シートが埋まるセルの大きさにする(${word})`,
  wayMode: (word) => `大きさに合うモードで変換する(${word})`,
  ownOptions: (words) => `この画像だけのオプション: ${words}`,
  dropOwn: '外す',
  pictureProgress: (name) => `${name} を変換中`,
  viewProgressLabel: (name) => `${name} を読み込み中`,
  batchProgress: '済んだ画像',
  compactNote: (count) => `${count} 件の画像を1行ずつ表示しています。行を開くと詳細が見られます。`,
  messagesLabel: 'grix の出力',
  markLabel: (n) => `元の画像の印 ${n}`,
  download: (name) => `${name} をダウンロード`,
  downloadsLabel: (count) => `ダウンロードできるファイル ${count} 個`,
  commandLabel: 'コマンドラインでは',
  copy: 'コピー',
  copied: 'コピーしました。',
  copyFailed: 'コマンドを選択してコピーしてください。',
  copySource: 'C のテキストをコピー',
  copySourceLabel: (name) => `${name} のテキストをコピー`,
  sourceLabel: (name) => `${name} のテキスト`,
  sourceCut: (shown, total) =>
    `…${total.toLocaleString('ja')} バイトのうち最初の ${shown.toLocaleString('ja')} バイトを表示しています。コピーとダウンロードにはすべて入っています。`,
  zoom: '拡大率',
  zoomFit: '合わせる',
  zoomTimes: (factor) => `${factor}倍`,
  zoomPart: (part) => `1/${part}`,
  transparentNote: '透明な画素は市松模様で表示します。丸は grix の出力が指す画素で、線で結んだ画像の右の番号が出力の行の番号です。',
  version: (banner) => banner,
  frameFilesName: (first, last, count) => `${first} … ${last}(${count} フレーム)`,
  viewOnly: 'grix が書いたファイルを grix-view と同じく表示します(表示のみ: 上のオプションは効かず、何も出力しません)。',
  asGrixView: 'grix-view での表示',
  viewAlt: (name) => `${name}(grix-view での表示)`,
  viewFrames: (count) => `${count} 枚のフレームを1枚のシートとして表示`,
  viewNothing: '表示するものがありません。',
  viewProgress: (done, total, name) => `${total} 件中 ${done + 1} 件目を読み込み中: ${name}`,
  viewing: '読み込み中…',
  viewShown: 'grix-view と同じく表示しました。',
  viewRefused: (status) => `grix-view は状態 ${status} で終了しました。`,
  viewNeedsWidth: 'スプライトの横幅を上の -w の欄に入れてください。',
  viewMessagesLabel: 'grix-view の出力',
  viewCommandLabel: 'grix-view では',
  splitSheet: 'フレームを1枚ずつ表示',
  pageFailed: (reason) => `このファイルの結果をページで表示できませんでした: ${reason}。`,
};

export const TEXTS = { en: EN, ja: JA };

// The descriptions of the options beside their spellings, by spelling, where
// the page words them itself: English takes grix --help's own words from
// the option table, and so has none here; grix's Japanese lines mix in the
// usage's English words (1pixel=2BIT+Mask, default, PNG), which the page
// puts in Japanese, every word of it but the option's own name. An option
// without a text here is worded as grix's table words it.
/** @type {Record<Language, Record<string, string>>} */
export const OPTION_TEXTS = {
  en: {},
  ja: {
    '-1': '1ピクセル1ビットに変換(.pgd)',
    '-2': '1ピクセル2ビットに変換(.pgd)',
    '-m': '1ピクセル2ビットと透明マスクに変換(.pgd、既定)',
    '-i': '32×32ピクセル・2ビットのアイコンに変換(.pid)',
    '-s': 'マスク付き2ビットのスプライト形式で出力(.psp)',
    '-n': 'パレット０\uFF5E３を、白\uFF5E黒で出力(既定)',
    '-r': 'パレット０\uFF5E３を、黒\uFF5E白で出力',
    '-c': '色の明るさで白\uFF5E黒に変換(フルカラーの画像も可、パレットの逆順とは併用不可)',
    '-b': 'バイナリ形式で出力(既定)',
    '-d': 'C言語ソース形式(10進数)で出力(.c)',
    '-h': 'C言語ソース形式(16進数)で出力(.c)',
    '--sheet': '画像を横W×縦Hピクセルのセルに分け、セルごとに変換',
    '--no-sheet': 'シートに分けない(シートの指定と、その余白・間隔・空のセルの省略を打ち消す)',
    '--sheet-margin': 'シートの周りの余白(ピクセル)',
    '--sheet-spacing': 'セルの間隔(ピクセル)',
    '--skip-empty': 'すべて透明なセルは出力しない',
    '--no-skip-empty': '透明なセルも出力する(空のセルの省略を打ち消す)',
    '--max-pixels': '画像の画素数の上限(既定268435456、0で無制限)',
    '--colours': 'レベル0\uFF5E3の色(#に続く16進6桁、白から順に)。色による変換を含む',
    '--no-colours': 'レベルの色を指定しない(色の指定を打ち消す)',
    '--dither': 'ディザをかける(方式は一覧から)。色による変換を含む',
    '--no-dither': 'ディザをかけない(ディザの指定を打ち消す)',
    '--alpha-threshold': 'アルファがN未満の画素は透明(既定128)。色による変換を含む',
    '--no-by-colour': 'インデックスで変換(色による変換と、それを含むオプションを打ち消す)',
    '--header': 'Cソースと一緒にヘッダ(.h)を出力(C言語ソース形式と併用)',
    '--no-header': 'ヘッダを出力しない(ヘッダの出力を打ち消す)',
    '--name': 'C配列の名前(Cの識別子)',
    '--no-name': '配列の名前を出力ファイル名から作る(名前の指定を打ち消す)',
  },
};

// The same for grix-view's options beside the files of grix's.
/** @type {Record<Language, Record<string, string>>} */
export const VIEW_OPTION_TEXTS = {
  en: {},
  ja: {
    '-w': 'スプライト(.psp)の横幅、またはシートのフレームの横幅(8の倍数)',
    '--columns': 'シートの1行のセルの数(既定: すべてを1行に)',
    '--spacing': 'シートのフレームの間の透明なピクセル(既定0)',
    '--margin': 'シートの周りの透明なピクセル(既定0)',
  },
};
/** @typedef {keyof typeof TEXTS} Language */

// The locale grix runs under for each page language: it picks grix's own
// language and lets the messages come out in UTF-8.
export const LOCALES = { en: 'C.UTF-8', ja: 'ja_JP.UTF-8' };

// The first of the browser's preferred languages that the page has, by its
// primary tag (ja-JP is ja); English when none is.
/**
 * @param {readonly string[]} preferred
 * @returns {Language}
 */
export function pageLanguage(preferred = navigator.languages ?? [navigator.language]) {
  for (const tag of preferred) {
    const primary = String(tag).toLowerCase().split('-')[0];
    if (isLanguage(primary)) return primary;
  }
  return 'en';
}

/**
 * @param {string} tag
 * @returns {tag is Language}
 */
function isLanguage(tag) {
  return Object.hasOwn(TEXTS, tag);
}

/**
 * Whether the page has a text of the key (a legend of a group of choices
 * is there for some groups alone).
 * @param {string} key
 * @returns {key is TextKey}
 */
export function isTextKey(key) {
  return Object.hasOwn(EN, key);
}

/**
 * @template {TextKey} K
 * @param {Language} language
 * @param {K} key
 * @param {TextValues<K>} values
 * @returns {string}
 */
export function text(language, key, ...values) {
  // The entry of the key takes the values of the key: a correlation the
  // checker cannot follow through the table's union of entries.
  const entry = /** @type {string | ((...values: TextValues<K>) => string)} */ (/** @type {unknown} */ (TEXTS[language][key]));
  return typeof entry === 'function' ? entry(...values) : entry;
}
