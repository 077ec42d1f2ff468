// The tests' build of the page: what a test may ask of the running game, linked with
// --js-library into that build only (Inspection.cpp).
mergeInto(LibraryManager.library, {
  // What a page (or a test) may ask of the running game: its state as the headless driver dumps
  // it (an object, or the dump's very text), the game so far as a vintrel-sim script (and a
  // download of it), the buttons on screen in CSS pixels, whether the frame loop runs, the notice
  // on screen; and, for tests of the drawing, a hold on the frame loop and a whole repaint.
  vw_expose: function (game) {
    window.vintrelStateText = () => UTF8ToString(_vintrel_state(game));
    window.vintrelState = () => JSON.parse(window.vintrelStateText());
    window.vintrelRecording = () => UTF8ToString(_vintrel_recording(game));
    window.vintrelSaveRecording = (name = "vintrel-game.sim") => {
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([window.vintrelRecording()], {type: "text/plain"}));
      link.download = name;
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 0);
      return name;
    };
    window.vintrelButtons = () => JSON.parse(UTF8ToString(_vintrel_buttons(game)));
    window.vintrelLoopRunning = () => _vintrel_loop_running(game) !== 0;
    window.vintrelHold = (held) => _vintrel_hold(game, held ? 1 : 0);
    window.vintrelPaintWhole = () => _vintrel_paint_whole(game);
    window.vintrelNotice = () => UTF8ToString(_vintrel_notice(game));
    window.dispatchEvent(new Event("vintrel:ready"));
  },
});
