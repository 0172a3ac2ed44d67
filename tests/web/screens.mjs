// Screenshots of the page's states at a laptop's size and a phone's, into
// the suite's log folder, for a person to look at: GRIX_WEB_LOG, or
// build/web/browser-test-log.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';

export const SIZES = [
  { name: '1366x768', width: 1366, height: 768 },
  { name: '390x844', width: 390, height: 844 },
];

export function logFolder(project) {
  const folder = process.env.GRIX_WEB_LOG ?? join(project, 'build/web/browser-test-log');
  mkdirSync(folder, { recursive: true });
  return folder;
}

// The page as it is, at each size, the viewport put back after; the view
// is scrolled to the element given (a selector) at each size.
export async function saveScreens(page, folder, state, at = null) {
  const before = page.viewportSize();
  for (const size of SIZES) {
    await page.setViewportSize({ width: size.width, height: size.height });
    if (at) await page.locator(at).first().evaluate((element) => element.scrollIntoView({ block: 'start' }));
    await page.screenshot({ path: join(folder, `${state}-${size.name}.png`) });
  }
  if (before) await page.setViewportSize(before);
}
