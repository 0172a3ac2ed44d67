// @ts-check
// The page's side of the worker: each request gets a job number, and its
// promise settles with the worker's answer to that job. Once the worker
// cannot answer any more (its script failed, or the core could not be
// had), every request still waiting, and every later one, settles at once
// as failed with the reason, so that the page reports the failure in
// place of waiting for an answer that never comes.
import { ANSWER, REQUEST } from './messages.js';

/** @typedef {import('./messages.js').Answer} Answer */
/** @typedef {import('./messages.js').AnswerOf} AnswerOf */
/** @typedef {import('./messages.js').FailedAnswer} FailedAnswer */
/** @typedef {import('./messages.js').JobRequest} JobRequest */
/** @typedef {import('./messages.js').PreviewAnswer} PreviewAnswer */
/** @typedef {import('./messages.js').ReadyAnswer} ReadyAnswer */
/** @typedef {import('./messages.js').Request} Request */

/**
 * What the client needs of a Worker, so that a test can stand in for one.
 * @typedef {object} WorkerPort
 * @property {(message: Request, transfer: Transferable[]) => void} postMessage
 * @property {((event: MessageEvent) => void) | null} onmessage
 * @property {((event: ErrorEvent) => void) | null} onerror
 */

/**
 * @typedef {object} ClientHooks
 * @property {(answer: ReadyAnswer) => void} ready  the core is there
 * @property {(reason: string) => void} stopped  the worker answers no more
 */

/**
 * @typedef {object} WorkerClient
 * @property {(locale: string) => void} start
 * @property {<R extends JobRequest>(request: R, transfer?: Transferable[], onPreview?: ((preview: PreviewAnswer['preview']) => void) | null) => Promise<AnswerOf[R['type']] | FailedAnswer>} ask
 *   settles with the answer to the request, or as failed; onPreview gets
 *   the picture of a conversion's outputs, which follows its answer
 */

/**
 * @param {WorkerPort} worker
 * @param {ClientHooks} hooks
 * @returns {WorkerClient}
 */
export function connectWorker(worker, hooks) {
  let nextJob = 1;
  /** @type {Map<number, (answer: Answer) => void>} */
  const waiting = new Map();
  /** @type {Map<number, (preview: PreviewAnswer['preview']) => void>} */
  const previews = new Map();
  /** @type {string | null} why the worker answers no more */
  let stoppedBy = null;

  /** @param {string} reason */
  function stop(reason) {
    if (stoppedBy !== null) return;
    stoppedBy = reason;
    previews.clear();
    const settles = [...waiting];
    waiting.clear();
    for (const [job, settle] of settles) settle({ type: ANSWER.failed, job, error: reason });
    hooks.stopped(reason);
  }

  worker.onmessage = (event) => {
    /** @type {Answer} */
    const answer = event.data;
    if (answer.type === ANSWER.ready) {
      hooks.ready(answer);
    } else if (answer.type === ANSWER.failed && answer.job === null) {
      stop(answer.error);
    } else if (answer.type === ANSWER.preview) {
      const draw = previews.get(answer.job);
      previews.delete(answer.job);
      if (draw) draw(answer.preview);
    } else if (answer.job !== null) {
      const settle = waiting.get(answer.job);
      waiting.delete(answer.job);
      if (settle) settle(answer);
    }
  };
  // A script that cannot be loaded (an event without a message), or an
  // error nothing in the worker caught.
  worker.onerror = (event) => {
    stop(event.message || 'worker.js');
  };

  return {
    start(locale) {
      worker.postMessage({ type: REQUEST.start, locale }, []);
    },
    ask(request, transfer = [], onPreview = null) {
      const job = nextJob++;
      if (stoppedBy !== null) return Promise.resolve({ type: ANSWER.failed, job, error: stoppedBy });
      return new Promise((resolve) => {
        // The answer is the one of this request's kind (the worker's side
        // of the same description), or failed.
        waiting.set(job, /** @type {(answer: Answer) => void} */ (resolve));
        if (onPreview) previews.set(job, onPreview);
        worker.postMessage({ ...request, job }, transfer);
      });
    },
  };
}
