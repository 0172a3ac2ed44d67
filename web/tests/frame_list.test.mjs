// The page reads the list of a sheet's frames as grix writes it, and takes
// nothing else for one.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { framesOfList } from '../frame_list.js';

const bytes = (text) => new TextEncoder().encode(text);
const list = 'grix frames 1\nmode sprite\ngrid 2 2 8 8\nbytes 24\ncount 2\n' +
  '2011a8bbb5be4c8f hero_00.psp\na3463cdf3f1b70cb hero_02.psp\n';

test('names the frames of a list in its own folder', () => {
  assert.deepEqual([...framesOfList('art/hero.psp.frames', bytes(list))], ['art/hero_00.psp', 'art/hero_02.psp']);
  assert.deepEqual([...framesOfList('hero.psp.frames', bytes(list))], ['hero_00.psp', 'hero_02.psp']);
  const none = 'grix frames 1\nmode icon\ngrid 1 1 16 16\nbytes 32\ncount 0\n';
  assert.deepEqual([...framesOfList('icon.pid.frames', bytes(none))], []);
});

test('takes no other text for a list', () => {
  const broken = [
    '',
    list.slice(0, -1),                           // no line feed at the end
    list.replace('grix frames 1', 'grix frames 2'),
    list.replace('count 2', 'count 3'),           // fewer frames than the count
    list + 'ffffffffffffffff hero_03.psp\n',      // more
    list.replace('mode sprite', 'mode big'),
    list.replace('hero_02.psp', '../hero_02.psp'), // another folder
    list.replace('2011a8bbb5be4c8f', '2011A8BBB5BE4C8F'),
    list.replaceAll('\n', '\r\n'),
  ];
  for (const text of broken) assert.equal(framesOfList('hero.psp.frames', bytes(text)), null, JSON.stringify(text));
});
