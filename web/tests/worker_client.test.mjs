// The page's side of the worker: each answer settles the request of its
// job, and once the worker answers no more every request settles as
// failed, so that the page reports the failure in place of waiting for
// good.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ANSWER, REQUEST } from '../messages.js';
import { connectWorker } from '../worker_client.js';

// A worker that records what the page posts; the test answers for it.
function fakeWorker() {
  const posted = [];
  const worker = {
    onmessage: null,
    onerror: null,
    postMessage: (message, transfer) => posted.push({ message, transfer }),
    answer: (message) => worker.onmessage({ data: message }),
  };
  return { worker, posted };
}

function connected() {
  const { worker, posted } = fakeWorker();
  const events = [];
  const client = connectWorker(worker, {
    ready: (answer) => events.push(['ready', answer.version]),
    stopped: (reason) => events.push(['stopped', reason]),
  });
  return { worker, posted, events, client };
}

// Whether the promise has settled, and with what.
async function state(promise) {
  const pending = Symbol('pending');
  const value = await Promise.race([promise, new Promise((resolve) => setTimeout(() => resolve(pending), 0))]);
  return value === pending ? 'pending' : value;
}

test('each answer settles the request of its job, whatever their order; a preview goes to its conversion\'s drawing', async () => {
  const { worker, posted, events, client } = connected();
  client.start('C.UTF-8');
  assert.deepEqual(posted[0], { message: { type: REQUEST.start, locale: 'C.UTF-8' }, transfer: [] });
  worker.answer({ type: ANSWER.ready, options: [], viewOptions: [], version: ['grix 1'], facts: {} });
  assert.deepEqual(events, [['ready', ['grix 1']]]);

  const bytes = new ArrayBuffer(4);
  const previews = [];
  const converted = client.ask({ type: REQUEST.convert, name: 'a.png', bytes, argv: ['grix', 'a.png'], locale: 'C.UTF-8' }, [bytes], (preview) => previews.push(preview));
  const planned = client.ask({ type: REQUEST.plan, paths: ['a.png'] });
  const [convertJob, planJob] = [posted[1].message.job, posted[2].message.job];
  assert.notEqual(convertJob, planJob);
  assert.deepEqual(posted[1].transfer, [bytes]);
  assert.deepEqual(posted[2].message, { type: REQUEST.plan, paths: ['a.png'], job: planJob });

  worker.answer({ type: ANSWER.planned, job: planJob, kinds: ['picture'], sheets: [] });
  assert.equal(await state(converted), 'pending');
  assert.deepEqual(await planned, { type: ANSWER.planned, job: planJob, kinds: ['picture'], sheets: [] });
  worker.answer({ type: ANSWER.converted, job: convertJob, status: 0 });
  assert.equal((await converted).status, 0);
  worker.answer({ type: ANSWER.preview, job: convertJob, preview: { width: 1 } });
  assert.deepEqual(previews, [{ width: 1 }]);
  // A job's failure is that job's alone.
  const zipped = client.ask({ type: REQUEST.zip, entries: [] });
  const other = client.ask({ type: REQUEST.zip, entries: [] });
  worker.answer({ type: ANSWER.failed, job: posted[3].message.job, error: 'no memory' });
  assert.deepEqual(await zipped, { type: ANSWER.failed, job: posted[3].message.job, error: 'no memory' });
  assert.equal(await state(other), 'pending');
  assert.deepEqual(events, [['ready', ['grix 1']]]);
});

test('a worker that fails settles every request waiting, and every later one, as failed with the reason', async (t) => {
  const stops = [
    ['an error event with its message', (worker) => worker.onerror({ message: 'Uncaught SyntaxError' }), 'Uncaught SyntaxError'],
    // A module that cannot be loaded gives an event without a message.
    ['an error event without one', (worker) => worker.onerror({}), 'worker.js'],
    ['the core that could not be had', (worker) => worker.answer({ type: ANSWER.failed, job: null, error: 'no WebAssembly' }), 'no WebAssembly'],
  ];
  for (const [what, stop, reason] of stops) {
    await t.test(what, async () => {
      const { worker, posted, events, client } = connected();
      client.start('C.UTF-8');
      const previews = [];
      const waiting = [
        client.ask({ type: REQUEST.plan, paths: ['a.png'] }),
        client.ask({ type: REQUEST.convert, name: 'a.png', bytes: new ArrayBuffer(1), argv: ['grix', 'a.png'], locale: 'C.UTF-8' }, [], (p) => previews.push(p)),
      ];
      const jobs = posted.slice(1).map((post) => post.message.job);
      stop(worker);
      assert.deepEqual(events, [['stopped', reason]]);
      assert.deepEqual(await Promise.all(waiting), jobs.map((job) => ({ type: ANSWER.failed, job, error: reason })));
      // Later requests are not sent: nothing would answer them.
      const later = await state(client.ask({ type: REQUEST.zip, entries: [] }));
      assert.equal(later.type, ANSWER.failed);
      assert.equal(later.error, reason);
      assert.equal(posted.length, 3);
      // The worker's last words change nothing.
      worker.answer({ type: ANSWER.preview, job: jobs[1], preview: null });
      worker.onerror({ message: 'again' });
      assert.deepEqual(previews, []);
      assert.deepEqual(events, [['stopped', reason]]);
    });
  }
});
