// The feedback's sounds and vibration in the browser, linked with --js-library (WebAudio.cpp).
// The clips come from the game's own synthesizer once at start-up; Web Audio plays them.
mergeInto(LibraryManager.library, {
  $vwAudio: {context: null, clips: [], buffers: []},

  // Keeps a copy of one clip: `length` float samples at `samples`, `rate` per second.
  vw_audio_clip__deps: ["$vwAudio"],
  vw_audio_clip: function (index, samples, length, rate) {
    const first = samples >> 2;
    vwAudio.clips[index] = {data: HEAPF32.slice(first, first + length), rate: rate};
  },

  vw_audio_install__deps: ["$vwAudio"],
  vw_audio_install: function () {
    // Browsers let a page make sound only after a gesture: the first tap or key makes the
    // context (and any later one wakes it if the browser put it to sleep).
    const start = () => {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context || document.hidden) return;
      try {
        if (!vwAudio.context) vwAudio.context = new Context();
        if (vwAudio.context.state === "suspended") vwAudio.context.resume();
      } catch (e) {
        // No audio here: the game plays on silently.
      }
    };
    for (const type of ["pointerdown", "keydown", "touchend"]) {
      window.addEventListener(type, start, {capture: true, passive: true});
    }
    // A hidden page makes no sound: its context sleeps until the page shows again.
    document.addEventListener("visibilitychange", () => {
      const context = vwAudio.context;
      if (!context || context.state === "closed") return;
      (document.hidden ? context.suspend() : context.resume()).catch(() => {});
    });
  },

  vw_audio_play__deps: ["$vwAudio"],
  vw_audio_play: function (index) {
    const context = vwAudio.context;
    const clip = vwAudio.clips[index];
    if (!context || context.state !== "running" || document.hidden || !clip) return;
    let buffer = vwAudio.buffers[index];
    if (!buffer) {
      buffer = context.createBuffer(1, clip.data.length, clip.rate);
      buffer.copyToChannel(clip.data, 0);
      vwAudio.buffers[index] = buffer;
    }
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    source.start();
  },

  vw_vibrate: function (ms) {
    if (document.hidden || typeof navigator.vibrate !== "function") return;
    try {
      navigator.vibrate(ms);
    } catch (e) {
      // Refused (no gesture yet, or a frame that may not vibrate): nothing to do.
    }
  },
});
