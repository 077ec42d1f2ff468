// The browser bar's colour (theme-color) and the page around the canvas follow the chosen theme.
import assert from "node:assert/strict";
import {test} from "node:test";

import {noErrors, openPhone, tap, useBrowserAndSite, waitState} from "./helpers.mjs";

const env = useBrowserAndSite();

const colours = (page) =>
  page.evaluate(() => ({
    bar: document.querySelector('meta[name="theme-color"]').content,
    page: getComputedStyle(document.documentElement).backgroundColor,
  }));

test("the browser bar takes the theme's background, dark and then light", async () => {
  const {context, page, errors} = await openPhone(env.browser, env.site.url);
  assert.deepEqual(await colours(page), {bar: "#16181f", page: "rgb(22, 24, 31)"});
  await tap(page, "OnModeSwitch");
  await waitState(page, (s) => s.menu?.Mode === "night", "the light theme");
  await page.waitForFunction(() => document.querySelector('meta[name="theme-color"]').content !== "#16181f");
  assert.deepEqual(await colours(page), {bar: "#f6f3ec", page: "rgb(246, 243, 236)"});
  noErrors(errors);
  await context.close();
});
