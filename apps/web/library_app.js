// The page's side of the web main, linked with --js-library.
mergeInto(LibraryManager.library, {
  // 53 random bits, or the seed the address names ("?seed=12").
  vw_seed: function () {
    const text = new URLSearchParams(location.search).get("seed");
    const seed = text === null || text === "" ? NaN : Number(text);
    if (Number.isSafeInteger(seed) && seed >= 0) return seed;
    const words = new Uint32Array(2);
    crypto.getRandomValues(words);
    return words[0] * 2097152 + (words[1] >>> 11);
  },

  // What a page (or a test) may ask of the running game: its state as the headless driver dumps
  // it, the buttons on screen in CSS pixels, whether the frame loop runs, the notice on screen.
  vw_expose: function (game) {
    window.vintrelState = () => JSON.parse(UTF8ToString(_vintrel_state(game)));
    window.vintrelButtons = () => JSON.parse(UTF8ToString(_vintrel_buttons(game)));
    window.vintrelLoopRunning = () => _vintrel_loop_running(game) !== 0;
    window.vintrelNotice = () => UTF8ToString(_vintrel_notice(game));
    window.dispatchEvent(new Event("vintrel:ready"));
  },
});
