// Screenshots of the page's states, for a person to look at: each state at
// the two sizes the page is tried at, a laptop's and a phone's, written
// into the suite's log folder (GRIX_WEB_LOG, else build/web/browser-test-log/
// beside the site's build), named by the state and the size.
import { mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const project = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const logDir = resolve(process.env.GRIX_WEB_LOG ?? join(project, 'build/web/browser-test-log'));

export const SIZES = [
  { width: 1366, height: 768 },
  { width: 390, height: 844 },
];

// The whole page in the state it is in, at each size, and back to the size
// it had; settle: what to wait for once the page has its new size.
export async function screenshots(page, state, settle = async () => {}) {
  mkdirSync(logDir, { recursive: true });
  const before = page.viewportSize();
  const paths = [];
  for (const size of SIZES) {
    await page.setViewportSize(size);
    await settle();
    // The page draws a fitted picture again on the frame after a resize.
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    const path = join(logDir, `${state}-${size.width}x${size.height}.png`);
    await page.screenshot({ path, fullPage: true });
    paths.push(path);
  }
  if (before) await page.setViewportSize(before);
  return paths;
}
