// Two tabs of the page on one browser profile share its storage: a best stored in one is never
// lowered by the other, shows in the other at once, and one that a lost race lowered is written
// back.
import assert from "node:assert/strict";
import {describe, test} from "node:test";

import {KEYS, noErrors, openPhone, playToEnd, startGrid3, state, tap, useBrowserAndSite, waitReady, waitState} from "./helpers.mjs";

const env = useBrowserAndSite();
const ITEM = "vintrel:HighScore3";

// Another tab of the same profile, opened after `first`.
async function openTab(context, url) {
  const page = await context.newPage();
  const errors = [];
  page.on("console", (m) => m.type() === "error" && errors.push(m.text()));
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(url);
  await waitReady(page);
  return {page, errors};
}

// Every value the best's item takes, as a tab sees it: read every millisecond and on each storage
// event. Runs in the page.
const watchBest = (item) => {
  window.__bests = [];
  const look = () => {
    const value = localStorage.getItem(item);
    if (value !== null && window.__bests.at(-1) !== Number(value)) window.__bests.push(Number(value));
  };
  setInterval(look, 1);
  window.addEventListener("storage", look);
};

const byKeys = (page) => (dir) => page.keyboard.press(KEYS[dir]);
const stored = (page) => page.evaluate((item) => localStorage.getItem(item), ITEM);

describe("two tabs", () => {
  test("a best stored in another tab shows at once and a lower score leaves it", async () => {
    // B is opened first and starts its game before A stores.
    const b = await openPhone(env.browser, `${env.site.url}?seed=1`);
    let s = await startGrid3(b.page);
    assert.equal(s.game.HighScoreT.text, "Best \n0");
    const a = await openTab(b.context, `${env.site.url}?seed=2`);
    await a.page.evaluate((item) => localStorage.setItem(item, "500"), ITEM);
    s = await waitState(b.page, (n) => n.game.HighScoreT.text === "Best \n500", "the other tab's best on the label");
    assert.equal(s.statics["GameMg.HighScore3"], 500);

    // Only the tab in front gets its frames at full pace.
    await b.page.bringToFront();
    s = await playToEnd(b.page, byKeys(b.page));
    assert.ok(s.game.Score < 500);
    assert.equal(s.game.NewBestT.text, "", "no new best over the other tab's");
    assert.equal(s.settings.HighScore3, 500);
    assert.equal(await stored(a.page), "500");

    // Two games ending at once in two tabs that both read 500 before: the lower score of one
    // written last. The tab that knows the higher best writes it back.
    await a.page.evaluate((item) => localStorage.setItem(item, "3"), ITEM);
    await a.page.waitForFunction((item) => localStorage.getItem(item) === "500", ITEM);
    assert.equal((await state(b.page)).settings.HighScore3, 500);

    // Someone else's item under the page's name is skipped and kept: the best still reads.
    await a.page.evaluate(() => localStorage.setItem("vintrel:HighScore4", "12\u0000junk"));
    await tap(b.page, "Home");
    s = await waitState(b.page, (n) => n.scene === "Menu", "the menu");
    assert.deepEqual(s.settings, {HighScore3: 500});
    assert.equal(await a.page.evaluate(() => localStorage.getItem("vintrel:HighScore4")), "12\u0000junk");
    noErrors(b.errors);
    noErrors(a.errors);
    await b.context.close();
  });

  test("two tabs taking turns never lower the best and end with the highest score made", async () => {
    const a = await openPhone(env.browser, `${env.site.url}?seed=3`);
    const b = await openTab(a.context, `${env.site.url}?seed=4`);
    const watcher = await openTab(a.context, `${env.site.url}?seed=5`);
    await watcher.page.evaluate(watchBest, ITEM);
    const rounds = 16;
    let highest = 0;
    let rises = 0;  // how often a game beat every score before it: the stored best rose
    const seen = [0, 0];
    // Each tab plays its own key order, so the two make different scores.
    const patterns = [
      ["left", "right", "up", "down"],
      ["up", "left", "down", "right", "left"],
    ];
    const tabs = [a.page, b.page];
    for (let round = 0; round < rounds; ++round) {
      // The one that starts first reads the best before the other stores its own, then ends its
      // game on that old reading, as a tab left open in the background would.
      const [early, late] = round % 2 === 0 ? [0, 1] : [1, 0];
      await tabs[early].bringToFront();
      await startGrid3(tabs[early]);
      const ends = [];
      for (const i of [late, early]) {
        const page = tabs[i];
        await page.bringToFront();
        if (i === late) await startGrid3(page);
        const pattern = patterns[i].slice(round % 3).concat(patterns[i]);
        const end = await playToEnd(page, byKeys(page), {pattern});
        await tap(page, "Home");
        ends[i] = {end, menu: await waitState(page, (n) => n.scene === "Menu", "the menu")};
      }
      for (const i of [late, early]) {
        if (ends[i].end.game.Score > highest) ++rises;
        highest = Math.max(highest, ends[i].end.game.Score);
      }
      ends.forEach(({end, menu}, i) => {
        for (const best of [end.settings.HighScore3, menu.settings.HighScore3]) {
          assert.ok(best >= seen[i], `round ${round}: tab ${i} read a best of ${best} after ${seen[i]}`);
          assert.ok(best >= end.game.Score, `round ${round}: tab ${i} scored ${end.game.Score}, reads ${best}`);
          seen[i] = best;
        }
      });
    }
    assert.equal(Number(await stored(a.page)), highest);
    const bests = await watcher.page.evaluate(() => window.__bests);
    // How many games beat the best depends on which keys land in one frame, so on the machine's load.
    assert.equal(bests.at(-1), highest, `the watcher saw ${bests.join(", ")}, the highest score is ${highest}`);
    assert.ok(bests.length >= Math.min(rises, 2), `the best rose ${rises} times, the watcher saw ${bests.join(", ")}`);
    bests.forEach((best, i) => assert.ok(i === 0 || best > bests[i - 1], `the best went down: ${bests.join(", ")}`));
    for (const tab of [a, b, watcher]) noErrors(tab.errors);
    await a.context.close();
  });
});
