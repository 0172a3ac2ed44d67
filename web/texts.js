// The page's own words, one table a language, each text found by its key.
// What grix says is not here: the option descriptions come from grix's own
// usage text, and the status messages, diagnostics and warnings from the run
// itself, in the language of the locale the page runs grix under (LOCALES),
// so that they stay the command line's words in every language grix has.
// A value is a string, or a function of the values a text needs.

export const TEXTS = {
  en: {
    pageTitle: 'grix in the browser',
    heading: 'grix',
    intro:
      'Converts palette BMP and PNG pictures into the .pgd, .pid and .psp images of the four-grey handheld, ' +
      'or into C source, with the same program as the grix command line, compiled to WebAssembly. ' +
      'Your pictures stay on your computer: nothing is uploaded.',
    coreLoading: 'Loading the converter…',
    coreReady: 'The converter is ready.',
    coreFailed: (reason) => `The converter stopped: ${reason}. Reload the page to start it again.`,
    chooseFiles: 'Choose pictures',
    dropHint: 'or drop BMP and PNG files here',
    optionsHeading: 'Options',
    modeLegend: 'Output',
    orderLegend: 'Palette order',
    formLegend: 'Form',
    colourLegend: 'Colours',
    resultsHeading: 'Pictures',
    noPictures: 'No pictures yet.',
    clearAll: 'Remove all pictures',
    downloadAll: 'Download all outputs (.zip)',
    zipName: 'grix-outputs.zip',
    zipping: 'Packing the zip…',
    idle: '',
    progress: (done, total, name) => `Converting ${done + 1} of ${total}: ${name}`,
    finished: (total, written, refused) =>
      `${total} ${total === 1 ? 'picture' : 'pictures'}: ${written} converted` +
      (refused > 0 ? `, ${refused} refused.` : '.'),
    original: 'Original',
    result: 'Result',
    originalAlt: (name) => `${name} as drawn`,
    resultAlt: (name) => `${name} as the device shows it`,
    size: (width, height) => `${width} × ${height}`,
    sampled: (step) => `shown at 1:${step}`,
    noOriginal: 'the browser cannot show this file.',
    noResult: 'grix-view cannot show it.',
    nothingWritten: 'nothing written.',
    waiting: 'Waiting…',
    converting: 'Converting…',
    written: (names) => `Written: ${names}`,
    bytes: (count) => `${count.toLocaleString('en')} ${count === 1 ? 'byte' : 'bytes'}`,
    refused: (status) => `grix ended with status ${status}.`,
    unreadable: 'The browser could not read this file (a folder, or a file that has gone).',
    messagesLabel: 'What grix said',
    download: (name) => `Download ${name}`,
    commandLabel: 'The same on the command line',
    copy: 'Copy',
    copied: 'Copied.',
    copyFailed: 'Select the command and copy it.',
    transparentNote: 'Transparent pixels show as a checkerboard.',
  },
};

// The locale grix runs under for each page language: it picks grix's own
// language and lets the messages come out in UTF-8.
export const LOCALES = { en: 'C.UTF-8' };

// English until the page's texts have their Japanese; then the browser's
// preferred language of those in TEXTS.
export function pageLanguage() {
  return 'en';
}

export function text(language, key, ...values) {
  const entry = (TEXTS[language] && TEXTS[language][key]) ?? TEXTS.en[key];
  return typeof entry === 'function' ? entry(...values) : entry;
}
