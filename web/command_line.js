// The argument vector that the page's options make, and the same as a
// command to type. The worker runs exactly this vector, and the page shows
// exactly this command, so the two cannot drift apart.

// The options of grix that the page offers: the groups of letters of which
// one is chosen, and the flags. Their words come from grix's usage text,
// found there by the letter.
export const CHOICES = [
  { name: 'mode', legend: 'modeLegend', letters: ['1', '2', 'm', 'i', 's'] },
  { name: 'order', legend: 'orderLegend', letters: ['n', 'r'] },
  { name: 'form', legend: 'formLegend', letters: ['b', 'd', 'h'] },
];
export const FLAGS = [{ name: 'colour', legend: 'colourLegend', letter: 'c' }];

// The options as the page's form holds them:
//   { mode: '1' | '2' | 'm' | 'i' | 's', order: 'n' | 'r', form: 'b' | 'd' | 'h', colour: bool }
export const DEFAULT_OPTIONS = Object.freeze({ mode: 'm', order: 'n', form: 'b', colour: false });

// The mode is always named, since it decides what is written; the order and
// the form only when they are not grix's defaults.
export function optionArguments(options) {
  const argv = [`-${options.mode}`];
  if (options.order !== 'n') argv.push(`-${options.order}`);
  if (options.form !== 'b') argv.push(`-${options.form}`);
  if (options.colour) argv.push('-c');
  return argv;
}

// grix's argument vector for one input file in the folder grix runs in.
export function commandArguments(options, name) {
  const argv = ['grix', ...optionArguments(options)];
  // A name that begins like an option is a name only after --.
  if (name.startsWith('-') || name.startsWith('/')) argv.push('--');
  argv.push(name);
  return argv;
}

// For a POSIX shell: every argument that holds anything but the plainest
// characters is quoted, so that the shell hands grix the very same bytes
// and expands no wildcard of its own.
export function shellWord(argument) {
  if (/^[A-Za-z0-9_.,+:@%=\/-]+$/.test(argument)) return argument;
  return `'${argument.replace(/'/g, `'\\''`)}'`;
}

export function shellCommand(argv) {
  return argv.map(shellWord).join(' ');
}
