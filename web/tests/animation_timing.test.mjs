// The timing of an animation's frames as the page plays them, its frames
// among grix's outputs, and a frame cut from C source's row of them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cropLevels, frameOfStrip, framesByNumber, playedDuration, stepFrame } from '../animation_timing.js';

test('plays a GIF delay of 0 or 1 hundredths as browsers do, every other duration as the file gives it', () => {
  const cases = [
    { ms: 0, format: 'gif', played: 100 },
    { ms: 10, format: 'gif', played: 100 },
    { ms: 20, format: 'gif', played: 20 },
    { ms: 250, format: 'gif', played: 250 },
    { ms: 10, format: 'aseprite', played: 10 },
    { ms: 0, format: 'aseprite', played: 100 },
    { ms: 1000, format: 'aseprite', played: 1000 },
  ];
  for (const { ms, format, played } of cases) assert.equal(playedDuration(ms, format), played, `${format} ${ms} ms`);
});

test('steps round the frames both ways', () => {
  assert.deepEqual([0, 1, 2, 3].map((frame) => stepFrame(frame, 4)), [1, 2, 3, 0]);
  assert.deepEqual([0, 1, 2, 3].map((frame) => stepFrame(frame, 4, -1)), [3, 0, 1, 2]);
  assert.equal(stepFrame(0, 1), 0);
});

test('finds each frame by its number among the outputs, those the list names only', () => {
  const names = ['art/walk_12_02.psp', 'art/walk_12_00.psp', 'art/walk_12.psp.frames', 'art/walk_12_01.psp', 'art/walk_12_09.psp'];
  // Frame 1 was empty under --skip-empty: no file, not in the list; frame 9 is
  // past the animation's frames, a stale file of the same name.
  const listed = new Set(['art/walk_12_00.psp', 'art/walk_12_02.psp', 'art/walk_12_09.psp']);
  assert.deepEqual(framesByNumber(names, listed, 3), ['art/walk_12_00.psp', '', 'art/walk_12_02.psp']);
  assert.equal(framesByNumber(['walk.c'], null, 3), null);
});

test('cuts a frame out of a row of frames, sampled where asked, and no frame of a row that does not divide', () => {
  // Three frames of 4 x 2, each pixel its frame, column and row.
  const strip = { width: 12, height: 2, levels: Uint8Array.from({ length: 24 }, (_, i) => (i % 12) + 16 * Math.floor(i / 12)) };
  assert.deepEqual([...frameOfStrip(strip, 1, 3, 1).levels], [4, 5, 6, 7, 20, 21, 22, 23]);
  const sampled = frameOfStrip(strip, 2, 3, 2);
  assert.deepEqual({ ...sampled, levels: [...sampled.levels] }, { width: 4, height: 2, step: 2, levels: [8, 10], frames: 0 });
  assert.equal(frameOfStrip(strip, 0, 5, 1), null);
  assert.deepEqual([...cropLevels(strip, 3, 3, 1).levels], [3, 4, 5, 19, 20, 21]);
});
