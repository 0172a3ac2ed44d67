// @ts-check
// The text of a C file grix wrote, for the page to show and copy.
const utf8 = new TextDecoder('utf-8');
const shiftJis = new TextDecoder('shift_jis');

// The length of the UTF-8 sequence at i, or 0 where none begins there.
/**
 * @param {Uint8Array} bytes
 * @param {number} i
 */
function utf8Length(bytes, i) {
  const lead = bytes[i];
  const length = lead >= 0xc2 && lead <= 0xdf ? 2 : lead >= 0xe0 && lead <= 0xef ? 3 : lead >= 0xf0 && lead <= 0xf4 ? 4 : 0;
  if (length === 0 || i + length > bytes.length) return 0;
  for (let k = 1; k < length; ++k) if ((bytes[i + k] & 0xc0) !== 0x80) return 0;
  return length;
}

/**
 * The text of grix's C file. Its own words are Shift_JIS, as the old
 * converter wrote them, while a picture's name, in its comment and its
 * array's name, keeps the bytes it was given, UTF-8 in the page: each
 * sequence is read as the one of the two it is.
 * @param {Uint8Array} bytes
 */
export function sourceText(bytes) {
  const parts = [];
  let i = 0;
  while (i < bytes.length) {
    let end = i;
    while (end < bytes.length && bytes[end] < 0x80) end += 1;
    if (end > i) parts.push(utf8.decode(bytes.subarray(i, end)));
    if (end >= bytes.length) break;
    i = end;
    const length = utf8Length(bytes, i);
    if (length > 0) {
      parts.push(utf8.decode(bytes.subarray(i, i + length)));
      i += length;
      continue;
    }
    const lead = bytes[i];
    const pair = (lead >= 0x81 && lead <= 0x9f) || (lead >= 0xe0 && lead <= 0xfc) ? 2 : 1;
    parts.push(shiftJis.decode(bytes.subarray(i, Math.min(i + pair, bytes.length))));
    i += pair;
  }
  return parts.join('');
}
