// @ts-check
// The pictures waiting for the worker, run one at a time in the order they
// were asked for, the first once the core is there. Every change (of the
// options, of a file's fields, new pictures) starts a new generation; a
// picture keeps the one it was last asked for in, and a result of an older
// one is dropped. A run that throws fails its own picture alone: the
// pictures behind it still run, and so does every later one.
//
// The page is busy from the moment files are given, while a dropped folder
// is read and the plan is made, not only once they convert: a person (or a
// test) waiting for the page to settle waits for these files too.

/**
 * A picture's turn: whether its result still counts (it was not asked for
 * again since, nor taken off the page), and how many wait behind it.
 * @typedef {{ isCurrent: () => boolean, behind: number }} Turn
 */

/**
 * @template T
 * @typedef {object} QueueHooks
 * @property {(item: T, turn: Turn) => Promise<void>} run
 * @property {(item: T, error: unknown, turn: Turn) => void} failed  the run threw
 * @property {() => boolean} drained  nothing waits any more: whether every
 *   picture on the page has its result, so that the page is no longer busy
 * @property {(busy: boolean) => void} showBusy
 */

/**
 * @template T
 * @param {QueueHooks<T>} hooks
 */
export function createQueue(hooks) {
  /** @type {T[]} */
  const waiting = [];
  /** @type {Map<T, number>} each item's generation, while it is on the page */
  const askedIn = new Map();
  let generation = 0;
  let running = false;
  let started = false;
  let taking = 0;
  let busy = false;

  /** @param {boolean} value */
  function showBusy(value) {
    busy = value;
    hooks.showBusy(value);
  }
  showBusy(false);

  async function pump() {
    if (running || !started) return;
    running = true;
    try {
      while (waiting.length > 0) {
        const item = /** @type {T} */ (waiting.shift());
        const ofGeneration = askedIn.get(item);
        /** @type {Turn} */
        const turn = { isCurrent: () => ofGeneration !== undefined && askedIn.get(item) === ofGeneration, behind: waiting.length };
        try {
          await hooks.run(item, turn);
        } catch (error) {
          hooks.failed(item, error, turn);
        }
      }
    } finally {
      running = false;
    }
    if (hooks.drained() && taking === 0) showBusy(false);
  }

  return {
    /** The number of the latest generation: a change since makes it another. */
    get generation() {
      return generation;
    },
    /** Whether the page was last shown busy. */
    get busy() {
      return busy;
    },
    /**
     * The items join the end of the queue in a new generation, each once.
     * @param {T[]} items
     */
    add(items) {
      generation += 1;
      for (const item of items) {
        askedIn.set(item, generation);
        const queued = waiting.indexOf(item);
        if (queued >= 0) waiting.splice(queued, 1);
        waiting.push(item);
      }
      if (waiting.length === 0) return;
      showBusy(true);
      pump();
    },
    /**
     * An item taken off the page: it runs no more, and a run of it in
     * progress counts for nothing.
     * @param {T} item
     */
    remove(item) {
      askedIn.delete(item);
      const queued = waiting.indexOf(item);
      if (queued >= 0) waiting.splice(queued, 1);
    },
    /** Every item taken off the page; the page is idle. */
    clear() {
      waiting.length = 0;
      askedIn.clear();
      generation += 1;
      showBusy(false);
    },
    /** The core is there (or will never be): the queue runs. */
    start() {
      started = true;
      pump();
    },
    /**
     * Busy while the files given are taken, whatever the queue does.
     * @param {() => Promise<void>} work
     */
    async whileTaking(work) {
      taking += 1;
      showBusy(true);
      try {
        await work();
      } finally {
        taking -= 1;
        if (taking === 0 && !running && waiting.length === 0) showBusy(false);
      }
    },
  };
}
