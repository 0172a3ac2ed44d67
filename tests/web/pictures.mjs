// Small PNG and BMP writers for the pictures the browser test makes itself:
// palette pictures of a given size whose indices come from a function.
import { deflateSync } from 'node:zlib';

const CRC_TABLE = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'latin1');
  Buffer.from(data).copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

// An indexed PNG of the given bit depth (1, 2, 4 or 8). palette: [r, g, b]
// entries; alpha: optional tRNS values for the first entries.
export function indexedPng({ width, height, bits, palette, alpha, index }) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = bits;
  header[9] = 3; // indexed colour
  const stride = Math.ceil((width * bits) / 8);
  const raw = Buffer.alloc((stride + 1) * height);
  for (let y = 0; y < height; ++y) {
    const row = y * (stride + 1) + 1;
    for (let x = 0; x < width; ++x) {
      const value = index(x, y);
      const bit = x * bits;
      raw[row + (bit >> 3)] |= value << (8 - bits - (bit & 7));
    }
  }
  const parts = [
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('PLTE', Buffer.from(palette.flat())),
  ];
  if (alpha) parts.push(chunk('tRNS', Buffer.from(alpha)));
  parts.push(chunk('IDAT', deflateSync(raw, { level: 6 })), chunk('IEND', Buffer.alloc(0)));
  return Buffer.concat(parts);
}

// An 8-bit RGBA PNG; colour(x, y) gives [r, g, b, a].
export function rgbaPng({ width, height, colour }) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = 6; // RGBA
  const stride = width * 4;
  const raw = Buffer.alloc((stride + 1) * height);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) Buffer.from(colour(x, y)).copy(raw, y * (stride + 1) + 1 + x * 4);
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(raw)),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// An uncompressed bottom-up palette BMP of 4 or 8 bits per pixel.
export function paletteBmp({ width, height, bits, palette, index }) {
  const stride = Math.ceil((width * bits) / 32) * 4;
  const colours = 1 << bits;
  const offset = 14 + 40 + colours * 4;
  const out = Buffer.alloc(offset + stride * height);
  out.write('BM', 0, 'latin1');
  out.writeUInt32LE(out.length, 2);
  out.writeUInt32LE(offset, 10);
  out.writeUInt32LE(40, 14);
  out.writeInt32LE(width, 18);
  out.writeInt32LE(height, 22);
  out.writeUInt16LE(1, 26);
  out.writeUInt16LE(bits, 28);
  out.writeUInt32LE(stride * height, 34);
  out.writeUInt32LE(colours, 46);
  palette.forEach(([r, g, b], i) => {
    out[54 + i * 4] = b;
    out[54 + i * 4 + 1] = g;
    out[54 + i * 4 + 2] = r;
  });
  for (let y = 0; y < height; ++y) {
    const row = offset + (height - 1 - y) * stride;
    for (let x = 0; x < width; ++x) {
      const value = index(x, y);
      if (bits === 8) out[row + x] = value;
      else out[row + (x >> 1)] |= x & 1 ? value : value << 4;
    }
  }
  return out;
}

export const GREYS = [
  [255, 255, 255],
  [170, 170, 170],
  [85, 85, 85],
  [0, 0, 0],
];

// An animated GIF of the given frames, made by hand: a global palette of
// [r, g, b] entries, a loop for ever, and each frame a whole picture with
// its delay (hundredths of a second), its transparent index (or none) and
// its indices from a function. The image data is LZW of literals alone,
// a clear code before the table would need a wider code, which every
// decoder reads.
export function animatedGif({ width, height, palette, frames }) {
  let bits = 2;
  while (1 << bits < palette.length) bits += 1;
  const table = Buffer.alloc(3 << bits);
  palette.forEach((colour, i) => table.set(colour, i * 3));
  const screen = Buffer.alloc(7);
  screen.writeUInt16LE(width, 0);
  screen.writeUInt16LE(height, 2);
  screen[4] = 0x80 | ((bits - 1) << 4) | (bits - 1);
  const parts = [Buffer.from('GIF89a', 'latin1'), screen, table, Buffer.from([0x21, 0xff, 11, ...Buffer.from('NETSCAPE2.0', 'latin1'), 3, 1, 0, 0, 0])];
  for (const frame of frames) {
    const transparent = frame.transparent ?? null;
    parts.push(Buffer.from([0x21, 0xf9, 4, (1 << 2) | (transparent === null ? 0 : 1), frame.delayCs & 0xff, frame.delayCs >> 8, transparent ?? 0, 0]));
    const descriptor = Buffer.alloc(10);
    descriptor[0] = 0x2c;
    descriptor.writeUInt16LE(width, 5);
    descriptor.writeUInt16LE(height, 7);
    parts.push(descriptor, Buffer.from([bits]));
    const clear = 1 << bits;
    const codes = [];
    let run = 0;
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        if (run === 0) codes.push(clear);
        codes.push(frame.index(x, y));
        run = (run + 1) % (clear - 2);
      }
    }
    codes.push(clear + 1);
    // Codes of bits + 1 bits each, least significant first.
    const data = [];
    let value = 0;
    let filled = 0;
    for (const code of codes) {
      value |= code << filled;
      filled += bits + 1;
      while (filled >= 8) {
        data.push(value & 0xff);
        value >>= 8;
        filled -= 8;
      }
    }
    if (filled > 0) data.push(value & 0xff);
    for (let at = 0; at < data.length; at += 255) {
      const block = data.slice(at, at + 255);
      parts.push(Buffer.from([block.length, ...block]));
    }
    parts.push(Buffer.from([0]));
  }
  parts.push(Buffer.from([0x3b]));
  return Buffer.concat(parts);
}
