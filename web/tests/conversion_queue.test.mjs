// The queue of the pictures waiting for the worker: one run at a time in
// the order asked for, a result of an older generation dropped, and a run
// that throws failing its own picture alone, never the queue.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createQueue } from '../conversion_queue.js';

// A queue whose runs are recorded and wait for the test to end them: run
// i is ended by calling ends[i] (with an error to make it throw).
function recordedQueue({ complete = () => true } = {}) {
  const log = [];
  const ends = [];
  const turns = new Map();
  const busy = [];
  const queue = createQueue({
    run: (item, turn) => {
      log.push(`run ${item}`);
      turns.set(ends.length, turn);
      return new Promise((resolve, reject) => ends.push((error) => (error ? reject(error) : resolve())));
    },
    failed: (item, error) => log.push(`failed ${item}: ${error.message}`),
    drained: () => complete(),
    showBusy: (value) => busy.push(value),
  });
  return { queue, log, ends, turns, busy };
}

// Lets the queue's promises settle.
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

test('runs one at a time in the order asked for, once started, and is busy until the last is done', async () => {
  const { queue, log, ends, busy } = recordedQueue();
  assert.deepEqual(busy, [false]);
  queue.add(['a', 'b']);
  await settle();
  assert.deepEqual(log, [], 'nothing runs before the core is there');
  assert.equal(queue.busy, true);
  queue.start();
  queue.add(['c']);
  await settle();
  assert.deepEqual(log, ['run a']);
  ends[0]();
  await settle();
  assert.deepEqual(log, ['run a', 'run b']);
  ends[1]();
  await settle();
  ends[2]();
  await settle();
  assert.deepEqual(log, ['run a', 'run b', 'run c']);
  assert.equal(queue.busy, false);
  assert.equal(busy.at(-1), false);
});

test('a run that throws fails its own picture; the others run, and so does every later one', async () => {
  const { queue, log, ends } = recordedQueue();
  queue.start();
  queue.add(['a', 'b', 'c']);
  await settle();
  ends[0](new Error('a broke'));
  await settle();
  ends[1]();
  await settle();
  ends[2]();
  await settle();
  assert.deepEqual(log, ['run a', 'failed a: a broke', 'run b', 'run c']);
  assert.equal(queue.busy, false);
  // The last run of a batch throwing leaves the queue running for the next.
  queue.add(['d']);
  await settle();
  ends[3](new Error('d broke'));
  await settle();
  queue.add(['e']);
  await settle();
  assert.deepEqual(log.slice(4), ['run d', 'failed d: d broke', 'run e']);
  ends[4]();
  await settle();
  assert.equal(queue.busy, false);
});

test('a picture asked for again while it runs: the running result no longer counts, and it runs again last', async () => {
  const { queue, log, ends, turns } = recordedQueue();
  queue.start();
  queue.add(['a', 'b', 'c']);
  await settle();
  assert.equal(turns.get(0).isCurrent(), true);
  assert.equal(turns.get(0).behind, 2);
  queue.add(['a', 'b']);
  assert.equal(turns.get(0).isCurrent(), false);
  ends[0]();
  await settle();
  // b moved behind c; a joined again, behind b.
  assert.deepEqual(log, ['run a', 'run c']);
  queue.remove('b');
  ends[1]();
  await settle();
  assert.deepEqual(log, ['run a', 'run c', 'run a']);
  assert.equal(turns.get(2).isCurrent(), true);
  queue.clear();
  assert.equal(turns.get(2).isCurrent(), false, 'taken off the page');
  ends[2]();
  await settle();
  assert.deepEqual(log, ['run a', 'run c', 'run a']);
});

test('busy while files are taken, and until every picture has its result', async () => {
  let complete = false;
  const { queue, ends, busy } = recordedQueue({ complete: () => complete });
  assert.deepEqual(busy, [false]);
  queue.start();
  let endTaking;
  const taking = queue.whileTaking(() => new Promise((resolve) => {
    endTaking = resolve;
  }));
  queue.add(['a']);
  await settle();
  ends[0]();
  await settle();
  assert.equal(queue.busy, true, 'the files given are still being taken');
  endTaking();
  await taking;
  assert.equal(queue.busy, false);

  // A drained queue whose pictures are not all done stays busy.
  queue.add(['b']);
  await settle();
  ends[1]();
  await settle();
  assert.equal(queue.busy, true);
  complete = true;
  queue.add(['b']);
  await settle();
  ends[2]();
  await settle();
  assert.equal(queue.busy, false);
  assert.equal(busy.at(-1), false);
});
