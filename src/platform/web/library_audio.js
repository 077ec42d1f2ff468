// The feedback's sounds and vibration in the browser, linked with --js-library (WebAudio.cpp).
// The clips come from the game's own synthesizer once at start-up; Web Audio plays them.
// A running context costs the browser's audio process a steady share of a core even in silence:
// it is suspended a second after the last sound ends, and the next sound resumes it (a source
// started on a suspended context plays once it runs again, so that sound is not lost).
mergeInto(LibraryManager.library, {
  $vwAudio: {context: null, clips: [], buffers: [], rest: 0},

  // The context sleeps `seconds` from now plus a second, unless a sound comes first.
  $vwAudioRest__deps: ["$vwAudio"],
  $vwAudioRest: function (seconds) {
    clearTimeout(vwAudio.rest);
    vwAudio.rest = setTimeout(() => {
      const context = vwAudio.context;
      if (context && context.state === "running") context.suspend().catch(() => {});
    }, seconds * 1000 + 1000);
  },

  // Keeps a copy of one clip: `length` float samples at `samples`, `rate` per second.
  vw_audio_clip__deps: ["$vwAudio"],
  vw_audio_clip: function (index, samples, length, rate) {
    const first = samples >> 2;
    vwAudio.clips[index] = {data: HEAPF32.slice(first, first + length), rate: rate};
  },

  vw_audio_install__deps: ["$vwAudio", "$vwAudioRest"],
  vw_audio_install: function () {
    // Browsers let a page make sound only after a gesture: the first tap or key makes the
    // context; a later one wakes a sleeping context ahead of the sound it may bring, within
    // the gesture as some browsers require.
    const start = () => {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context || document.hidden) return;
      try {
        if (!vwAudio.context) vwAudio.context = new Context();
        else if (vwAudio.context.state === "suspended") vwAudio.context.resume().catch(() => {});
        else return;
        vwAudioRest(0);
      } catch (e) {
        // No audio here: the game plays on silently.
      }
    };
    for (const type of ["pointerdown", "keydown", "touchend"]) {
      window.addEventListener(type, start, {capture: true, passive: true});
    }
    // A hidden page makes no sound: its context sleeps, and the next sound wakes it.
    document.addEventListener("visibilitychange", () => {
      const context = vwAudio.context;
      if (document.hidden && context && context.state === "running") context.suspend().catch(() => {});
    });
  },

  vw_audio_play__deps: ["$vwAudio", "$vwAudioRest"],
  vw_audio_play: function (index) {
    const context = vwAudio.context;
    const clip = vwAudio.clips[index];
    if (!context || context.state === "closed" || document.hidden || !clip) return;
    if (context.state === "suspended") context.resume().catch(() => {});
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
    vwAudioRest(buffer.duration);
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
