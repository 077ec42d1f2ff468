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

  // The browser's wish for less motion, as the page loads.
  vw_reduced_motion: function () {
    return matchMedia("(prefers-reduced-motion: reduce)").matches;
  },
});
