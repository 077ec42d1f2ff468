// The page's pictures for the README, from a scripted game on a phone in headless Chromium:
//   node scripts/web-pictures.mjs DIR web-menu.png web-game.png
// The menu, then a 3 x 3 game (seed 1) after four swipes, each made and taken once nothing animates.
// VINTREL_WEB_SITE names the site (build/web/site-tests by default: the pictures wait on the
// state dump only the tests' build has). scripts/pictures calls this.
import {join} from "node:path";

import {SWIPES, launchBrowser, moved, noErrors, openPhone, startGrid3, startSite, swipe, waitIdle} from "../tests/web/helpers.mjs";

const [dir, menuName, gameName] = process.argv.slice(2);
if (!dir || !menuName || !gameName) {
  console.error("usage: node scripts/web-pictures.mjs DIR MENU.png GAME.png");
  process.exit(2);
}

const browser = await launchBrowser();
const site = await startSite();
try {
  const {context, page, errors, cdp} = await openPhone(browser, `${site.url}?seed=1`);
  await waitIdle(page);
  await page.screenshot({path: join(dir, menuName)});
  await startGrid3(page);
  for (const direction of ["left", "up", "right", "down"]) {
    await swipe(cdp, ...SWIPES[direction]);
    await moved(page);
    await waitIdle(page);  // each move on a still board: the same game on every run
  }
  await page.screenshot({path: join(dir, gameName)});
  noErrors(errors);
  await context.close();
} finally {
  await browser.close();
  await site.stop();
}
