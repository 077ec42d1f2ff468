/*
 * Turns the command line into a DesktopOptions and holds the matching usage text. The parser walks
 * the arguments once, left to right, writing values straight into the caller's struct and stopping
 * at the first bad one with a message in error. Fields may therefore be partly changed after a
 * failure, and a repeated option that takes a value keeps the last one. One check across options
 * follows the walk.
 */
#include "Options.h"

#include <charconv>

#include "game/GridModes.h"

namespace vintrel {

namespace {

// Accepts s only when from_chars consumes all of it: "12" passes, "12x" and "" fail, and so does a
// number too big for T. A minus sign fails for an unsigned T, which keeps "-1" out of the seed.
template <class T>
bool Number(std::string_view s, T& value) {
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// Splits at the first x: "540x960" gives 540 and 960, while "5x4x3" fails because "4x3" does not
// parse to its end. Each side must be 1 to 8192. w may already be written when h turns out bad.
bool Size(std::string_view s, int& w, int& h) {
  const std::size_t x = s.find('x');
  if (x == std::string_view::npos) return false;
  return Number(s.substr(0, x), w) && Number(s.substr(x + 1), h) && w > 0 && h > 0 && w <= 8192 && h <= 8192;
}

}  // namespace

std::string DesktopUsage() {
  return "usage: vintrel [options]\n"
         "  (no options)              open the game's window\n"
         "  --screenshot SCENE FILE   draw SCENE (Menu, Game or Tut) with no window into FILE (PNG)\n"
         "  --size WxH                size of the picture in pixels (540x960)\n"
         "  --light                   the light theme\n"
         "  --grid N                  the board of a Game picture: 3, 4 or 5 (3)\n"
         "  --moves N                 play N random arrow-key moves before the picture (0)\n"
         "  --seed S                  seed of the game and of those moves (1)\n"
         "  --script FILE             play a player's script (vintrel-sim's key, touch, press, frame and\n"
         "                            wait) on the scene before the picture\n"
         "  --notice TEXT             draw TEXT as the window's notice in the picture\n"
         "  --dump-on-exit FILE       write the game's state as JSON when the window closes\n"
         "  --shot-on-exit FILE       write the window's last frame (PNG) when it closes\n"
         "  --record FILE             record the session as a vintrel-sim script (replays to the same\n"
         "                            state); rewritten at most once a second while playing, and at exit\n"
         "  --reduced-motion          no sliding circles and no nudge of the board\n";
}

bool ParseDesktopOptions(const std::vector<std::string_view>& args, DesktopOptions& o, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    // True when count arguments follow the option at i. With "--screenshot Menu" alone, i is 0 and
    // the size is 2, so 0 + 2 < 2 fails before args[++i] could run past the end. What follows is
    // not inspected: "--script --light" takes "--light" as the file.
    auto value = [&](std::size_t count) {
      if (i + count < args.size()) return true;
      error = std::string(a) + " needs " + (count == 1 ? "a value" : "two values");
      return false;
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--screenshot") {
      if (!value(2)) return false;
      o.screenshotScene = args[++i];
      o.screenshotFile = args[++i];
      if (o.screenshotScene != "Menu" && o.screenshotScene != "Game" && o.screenshotScene != "Tut") {
        error = "--screenshot: the scene is Menu, Game or Tut";
        return false;
      }
    } else if (a == "--size") {
      if (!value(1)) return false;
      if (!Size(args[++i], o.width, o.height)) {
        error = "--size wants WIDTHxHEIGHT, e.g. 540x960";
        return false;
      }
    } else if (a == "--script") {
      if (!value(1)) return false;
      o.script = args[++i];
    } else if (a == "--notice") {
      if (!value(1)) return false;
      o.notice = args[++i];
    } else if (a == "--reduced-motion") {
      o.reducedMotion = true;
    } else if (a == "--light") {
      o.light = true;
    } else if (a == "--grid") {
      if (!value(1)) return false;
      if (!Number(args[++i], o.grid) || FindGridMode(o.grid) == nullptr) {
        error = "--grid is 3, 4 or 5";
        return false;
      }
    } else if (a == "--moves") {
      if (!value(1)) return false;
      if (!Number(args[++i], o.moves) || o.moves < 0 || o.moves > 100000) {
        error = "--moves wants a count from 0 to 100000";
        return false;
      }
    } else if (a == "--seed") {
      if (!value(1)) return false;
      if (!Number(args[++i], o.seed)) {
        error = "--seed wants an unsigned integer";
        return false;
      }
      // Tells "--seed 1" from the default of 1: without the flag RunWindowApp draws a fresh seed.
      o.seedGiven = true;
    } else if (a == "--dump-on-exit") {
      if (!value(1)) return false;
      o.dumpOnExit = args[++i];
    } else if (a == "--shot-on-exit") {
      if (!value(1)) return false;
      o.shotOnExit = args[++i];
    } else if (a == "--record") {
      if (!value(1)) return false;
      o.record = args[++i];
    } else {
      error = "unknown option " + std::string(a);
      return false;
    }
  }
  // Checked after the loop so that the order of the two options does not matter.
  if (!o.record.empty() && !o.screenshotFile.empty()) {
    error = "--record records the window's session; a --screenshot has none";
    return false;
  }
  return true;
}

}  // namespace vintrel
