// The browser's services behind the game: storage that may refuse, sharing, the store link and
// analytics events.
import assert from "node:assert/strict";
import {describe, test} from "node:test";

import {
  KEYS,
  MARKET_LINK,
  SWIPES,
  WEB_LINK,
  liveCircles,
  moved,
  noErrors,
  openPhone,
  playToEnd,
  startGrid3,
  state,
  swipe,
  tap,
  useBrowserAndSite,
  waitIdle,
  waitReady,
  waitState,
} from "./helpers.mjs";

const env = useBrowserAndSite();

const byKeys = (page) => (dir) => page.keyboard.press(KEYS[dir]);

describe("settings when the browser refuses storage", () => {
  // Every notice the page shows, in order, looked at every frame drawn.
  const watchNotices = () => {
    window.__notices = [];
    const look = () => {
      const text = typeof window.vintrelNotice === "function" ? window.vintrelNotice() : "";
      if (text !== "" && window.__notices.at(-1) !== text) window.__notices.push(text);
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  };
  const NOT_SAVED = "Scores can't be saved on this device";
  const refusals = [
    {
      name: "every Storage call throws",
      init: () => {
        const no = () => {
          throw new DOMException("storage is switched off", "SecurityError");
        };
        for (const m of ["getItem", "setItem", "removeItem", "clear", "key"]) Storage.prototype[m] = no;
        Object.defineProperty(Storage.prototype, "length", {get: no});
      },
    },
    {
      name: "reaching localStorage throws",
      init: () => {
        Object.defineProperty(window, "localStorage", {
          get() {
            throw new DOMException("the page may not use storage", "SecurityError");
          },
        });
      },
    },
    {
      name: "writes exceed the quota",
      init: () => {
        Storage.prototype.setItem = () => {
          throw new DOMException("full", "QuotaExceededError");
        };
      },
    },
  ];
  for (const refusal of refusals) {
    test(`${refusal.name}: the game plays and keeps its settings for the visit`, async () => {
      const {context, page, errors, logs, cdp} = await openPhone(env.browser, `${env.site.url}?seed=1`, {
        init: [watchNotices, refusal.init],
      });
      await tap(page, "OnModeSwitch");
      await waitState(page, (s) => s.settings.a === 1, "the theme setting, in memory");
      await page.waitForFunction((text) => window.__notices.includes(text), NOT_SAVED);
      let s = await startGrid3(page);
      await swipe(cdp, ...SWIPES.left);
      s = await moved(page);
      assert.equal(liveCircles(s)[0].position[0], -1);
      s = await playToEnd(page, byKeys(page));
      assert.equal(s.board.EndMSG, true);
      assert.equal(s.settings.HighScore3 ?? 0, s.game.Score);
      assert.ok(logs.some((l) => l.startsWith("settings: the browser refused")), "the refusal is logged");
      const notices = await page.evaluate(() => window.__notices);
      assert.equal(notices.filter((t) => t === NOT_SAVED).length, 1, `told once: ${JSON.stringify(notices)}`);

      // Nothing was kept: the next visit starts afresh, and still plays.
      await page.reload();
      await waitReady(page);
      assert.deepEqual((await state(page)).settings, {});
      await startGrid3(page);
      noErrors(errors);
      await context.close();
    });
  }
});

describe("stored items the page did not write", () => {
  test("each item is read on its own: a bad one is skipped and kept, the best still reads", async () => {
    const plant = () => {
      if (sessionStorage.getItem("planted")) return;
      sessionStorage.setItem("planted", "1");
      localStorage.setItem("vintrel:HighScore3", "40");
      localStorage.setItem("vintrel:HighScore4", "7\u0000");
      localStorage.setItem("vintrel:High\ud800Score5", "9");
      localStorage.setItem("vintrel:ratedi", "1.5");
      localStorage.setItem("someone-else", "x");
    };
    const {context, page, errors, logs} = await openPhone(env.browser, `${env.site.url}?seed=1`, {init: [plant]});
    let s = await state(page);
    assert.deepEqual(s.settings, {HighScore3: 40});
    assert.ok(logs.includes("settings: skipped 3 stored items that are not an integer setting"), logs.join("\n"));
    s = await startGrid3(page);
    assert.equal(s.game.HighScoreT.text, "Best \n40");
    s = await playToEnd(page, byKeys(page));
    assert.ok(s.game.Score < 40);
    assert.equal(s.settings.HighScore3, 40, "the real best was not overwritten");
    const kept = await page.evaluate(() => [
      localStorage.getItem("vintrel:HighScore4"),
      localStorage.getItem("vintrel:High\ud800Score5"),
      localStorage.getItem("vintrel:ratedi"),
    ]);
    assert.deepEqual(kept, ["7\u0000", "9", "1.5"]);
    noErrors(errors);
    await context.close();
  });

  test("a refusal after a write that worked is told again", async () => {
    // Counts each time the notice begins to show.
    const quota = () => {
      window.__full = true;
      const set = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (window.__full) throw new DOMException("full", "QuotaExceededError");
        return set.call(this, key, value);
      };
      window.__told = 0;
      let shown = "";
      const look = () => {
        const text = typeof window.vintrelNotice === "function" ? window.vintrelNotice() : "";
        if (text !== "" && shown === "") window.__told += 1;
        shown = text;
        requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    };
    const {context, page, errors, logs} = await openPhone(env.browser, `${env.site.url}?seed=1`, {init: [quota]});
    await tap(page, "OnModeSwitch");
    await page.waitForFunction(() => window.__told === 1);
    await waitIdle(page);
    await page.evaluate(() => (window.__full = false));
    await tap(page, "OnModeSwitch");
    await page.waitForFunction(() => localStorage.getItem("vintrel:a") === "0");
    await waitIdle(page);
    await page.evaluate(() => (window.__full = true));
    await tap(page, "OnModeSwitch");
    await page.waitForFunction(() => window.__told === 2);
    assert.equal(logs.filter((l) => l.startsWith("settings: the browser refused")).length, 2);
    // The change kept in memory goes with the next one the browser takes.
    await waitIdle(page);
    await page.evaluate(() => (window.__full = false));
    await tap(page, "OnSoundSwitch");
    await page.waitForFunction(() => localStorage.getItem("vintrel:a") === "1" && localStorage.getItem("vintrel:sound") === "0");
    noErrors(errors);
    await context.close();
  });
});

describe("sharing", () => {
  const shareSheet = (answer) => {
    navigator.share = async (data) => {
      window.__shared.push(data);
      if (answer) throw new DOMException("the sheet said no", answer);
    };
  };
  const clipboard = () => {
    window.__copied = [];
    Object.defineProperty(navigator, "clipboard", {
      value: {writeText: async (text) => void window.__copied.push(text)},
    });
  };
  const cases = [
    {name: "the Web Share API gets the subject and the link", share: true, answer: null, copied: false},
    {name: "a share sheet closed by the player copies nothing", share: true, answer: "AbortError", copied: false},
    {name: "a share sheet that fails copies the link instead", share: true, answer: "NotAllowedError", copied: true},
    {name: "without the Web Share API the link is copied, with a notice", share: false, answer: null, copied: true},
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const init = [clipboard];
      if (c.share) init.push([shareSheet, c.answer]);
      const {context, page, errors} = await openPhone(env.browser, env.site.url, {
        init: init.map((f) => (Array.isArray(f) ? {content: `(${f[0]})(${JSON.stringify(f[1])})`} : f)),
      });
      await tap(page, "OnAndroidTextSharingClick");
      const s = await waitState(page, (n) => n.shares.length === 1, "the share");
      assert.deepEqual(s.shares, [{subject: "Vintrel!", body: WEB_LINK}]);
      if (c.share) {
        await page.waitForFunction(() => window.__shared.length === 1);
        assert.deepEqual(await page.evaluate(() => window.__shared), [{title: "Vintrel!", text: WEB_LINK}]);
      }
      if (c.copied) {
        await page.waitForFunction(() => window.vintrelNotice() === "Link copied");
        assert.deepEqual(await page.evaluate(() => window.__copied), [WEB_LINK]);
        assert.equal(await page.evaluate(() => window.vintrelLoopRunning()), true, "the notice is animated");
      }
      await waitIdle(page);
      assert.equal(await page.evaluate(() => window.vintrelNotice()), "");
      if (!c.copied) assert.deepEqual(await page.evaluate(() => window.__copied), []);
      noErrors(errors);
      await context.close();
    });
  }
});

describe("rating and analytics", () => {
  const ANDROID = "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36";
  const cases = [
    {name: "the store's web page opens where there is no store app", userAgent: undefined, opened: WEB_LINK},
    {name: "the store app's market link opens on Android", userAgent: ANDROID, opened: MARKET_LINK},
  ];
  for (const c of cases) {
    test(c.name, async () => {
      // A seed whose game, played move by move, scores more than 10.
      const {context, page, errors} = await openPhone(env.browser, `${env.site.url}?seed=33`, {
        context: c.userAgent ? {userAgent: c.userAgent} : {},
      });
      await startGrid3(page);
      let s = await playToEnd(page, byKeys(page), {settle: true});
      assert.ok(s.game.Score > 10, `a good game (score ${s.game.Score}) asks for a rating`);
      assert.equal(s.game.rateui, true);
      await tap(page, "RateFun");
      s = await waitState(page, (n) => n.links.length === 1, "the rate link");
      assert.deepEqual(s.links, [MARKET_LINK], "the game asks for its store app page");
      assert.deepEqual(await page.evaluate(() => window.__opened), [{url: c.opened, target: "_blank", features: "noopener"}]);
      assert.equal(s.settings.ratedi, 1);
      await waitState(page, (n) => n.game.rateui === false, "the rate prompt to close");

      const events = await page.evaluate(() => window.__analytics);
      assert.deepEqual(events, [
        {event: "start", level: "Grid 3 "},
        {event: "finish", level: "Grid 3", completed: true, score: s.game.Score},
      ]);
      assert.deepEqual(s.analytics, events, "the page's events are the game's");
      noErrors(errors);
      await context.close();
    });
  }
});
