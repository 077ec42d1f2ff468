// The page's audio context rests: it is suspended about a second after the last sound ends (a
// running context keeps the browser's audio service busy in silence), and the next sound wakes it
// and is heard, the first one after the rest included.
import assert from "node:assert/strict";
import {test} from "node:test";

import {noErrors, openPhone, startGrid3, useBrowserAndSite, waitIdle} from "./helpers.mjs";

const env = useBrowserAndSite();

// Keeps the page's audio context where the test sees it, and counts the sources started and the
// ones that played to their end (a source on a context that never runs again never ends).
const listen = () => {
  window.__audio = {contexts: [], started: 0, ended: 0, states: []};
  const Base = window.AudioContext;
  window.AudioContext = class extends Base {
    constructor(...args) {
      super(...args);
      window.__audio.contexts.push(this);
      this.addEventListener("statechange", () => window.__audio.states.push(this.state));
    }
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    ++window.__audio.started;
    this.addEventListener("ended", () => ++window.__audio.ended);
    return start.apply(this, args);
  };
};

const audio = (page) => page.evaluate(() => ({...window.__audio, state: window.__audio.contexts[0]?.state, contexts: window.__audio.contexts.length}));

test("the audio context sleeps a second after the last sound, and the next sound wakes it and plays", async () => {
  const {context, page, errors} = await openPhone(env.browser, env.site.url, {init: [listen]});
  await startGrid3(page);
  await waitIdle(page);
  await page.waitForFunction(() => window.__audio.ended === window.__audio.started && window.__audio.started > 0);
  await page.waitForFunction(() => window.__audio.contexts[0].state === "suspended", null, {timeout: 5000});
  const rested = await audio(page);
  assert.equal(rested.contexts, 1, "one context for the page");
  assert.ok(rested.states.includes("running"), `it ran before it rested: ${rested.states}`);

  // A move's sound after the rest.
  await page.keyboard.press("ArrowLeft");
  await page.waitForFunction((n) => window.__audio.started > n, rested.started, {timeout: 5000});
  await page.waitForFunction(() => window.__audio.ended === window.__audio.started, null, {timeout: 5000});
  await page.waitForFunction(() => window.__audio.contexts[0].state === "suspended", null, {timeout: 5000});
  const after = await audio(page);
  assert.ok(after.states.lastIndexOf("running") > rested.states.length - 1, `it ran again for the sound: ${after.states}`);
  noErrors(errors);
  await context.close();
});
