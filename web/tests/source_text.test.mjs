// The C text the page shows and copies: grix's own words in Shift_JIS, a
// picture's name in the UTF-8 it was given, side by side in one line.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sourceText } from '../source_text.js';

const bytes = (...parts) => Uint8Array.from(parts.flatMap((part) => (typeof part === 'string' ? [...Buffer.from(part, 'utf8')] : part)));

test('reads each sequence of a C file as the encoding it is in', () => {
  const cases = [
    // "バイナリ" in Shift_JIS: trail bytes 6F and 43 are ASCII letters
    // when read alone.
    { bytes: bytes([0x83, 0x6f, 0x83, 0x43, 0x83, 0x69, 0x83, 0x8a], '[a.pgd]\r\n'), text: 'バイナリ[a.pgd]\r\n' },
    // "ソ" is 83 5C: its trail is a backslash, which must not start an escape
    // or end the pair.
    { bytes: bytes([0x83, 0x5c], 'x'), text: 'ソx' },
    // A name of UTF-8 after Shift_JIS words, and in the array's name.
    { bytes: bytes('//', [0x83, 0x66, 0x81, 0x5b, 0x83, 0x5e], '[my icon ü.pgd]\r\nconst unsigned char my_icon_ü[] = {'), text: '//データ[my icon ü.pgd]\r\nconst unsigned char my_icon_ü[] = {' },
    { bytes: bytes('🙂 é'), text: '🙂 é' },
    // Half-width katakana, one byte each in Shift_JIS.
    { bytes: bytes([0xb1, 0xb2]), text: 'ｱｲ' },
    // A lead byte cut off at the end of what is shown stays one mark.
    { bytes: bytes('ab', [0x83]), text: 'ab\uFFFD' },
  ];
  for (const { bytes: given, text } of cases) assert.equal(sourceText(given), text, Buffer.from(given).toString('hex'));
});
