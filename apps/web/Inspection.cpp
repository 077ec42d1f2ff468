// What the tests' build of the page lets a test ask of the running game (window.vintrelState()
// and the rest, library_inspect.js): the state dump, the recorded game, the buttons on screen.
#include <string>

#include "WebGame.h"
#include "inspect/Buttons.h"
#include "inspect/StateDump.h"
#include "platform/web/Export.h"

extern "C" {
void vw_expose(void* game);
}

namespace vintrel {

void Expose(WebGame& game) {
  vw_expose(&game);
}

namespace {

WebGame& Game(void* game) {
  return *static_cast<WebGame*>(game);
}

}  // namespace

}  // namespace vintrel

extern "C" {

VINTREL_WEB_EXPORT const char* vintrel_state(void* game) {
  auto& g = vintrel::Game(game);
  const vintrel::DumpRecords records{&g.analytics.events(),
                                     &g.os.links(),
                                     &g.os.shares(),
                                     &g.log.lines(),
                                     &g.feedback.record().sounds(),
                                     &g.feedback.record().pulses()};
  g.reply = vintrel::DumpState(g.engine, records);
  return g.reply.c_str();
}

// The game so far as a vintrel-sim script.
VINTREL_WEB_EXPORT const char* vintrel_recording(void* game) {
  auto& g = vintrel::Game(game);
  g.reply = g.recording.Text();
  return g.reply.c_str();
}

VINTREL_WEB_EXPORT const char* vintrel_buttons(void* game) {
  auto& g = vintrel::Game(game);
  // Where a player would tap, in CSS pixels from the page's top left.
  g.reply = vintrel::ButtonsJson(g.engine.scene(), static_cast<float>(g.canvas.width()),
                                 static_cast<float>(g.canvas.height()), g.canvas.pointScale(),
                                 g.canvas.cssPerPixel(), g.canvas.safe());
  return g.reply.c_str();
}

// The notice on screen, empty when none shows.
VINTREL_WEB_EXPORT const char* vintrel_notice(void* game) {
  const vintrel::Notice& notice = vintrel::Game(game).notice;
  return notice.showing() ? notice.text().c_str() : "";
}

// Holds the frame loop (1) or lets it go on (0), and paints the frame on screen whole: a test
// compares the layered drawing of a frame with the whole one.
VINTREL_WEB_EXPORT void vintrel_hold(void* game, int held) {
  vintrel::Game(game).loop.Hold(held != 0);
}

VINTREL_WEB_EXPORT void vintrel_paint_whole(void* game) {
  vintrel::Game(game).loop.PaintWhole();
}

VINTREL_WEB_EXPORT int vintrel_loop_running(void* game) {
  return vintrel::Game(game).loop.running() ? 1 : 0;
}

}  // extern "C"
