#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vintrel {

// The command line of `vintrel`.
struct DesktopOptions {
  bool help = false;
  // --screenshot SCENE FILE.png: draw SCENE with no window and write the picture.
  std::string screenshotScene;
  std::string screenshotFile;
  int width = 540;  // --size WxH of the picture
  int height = 960;
  bool light = false;      // --light: the light theme
  int grid = 3;            // --grid N: the board of a "Game" picture
  int moves = 0;           // --moves N: random arrow-key moves before the picture
  std::uint64_t seed = 1;  // --seed S: the game's random source and the moves
  bool seedGiven = false;
  std::string dumpOnExit;      // --dump-on-exit FILE: the state as JSON when the window closes
  std::string shotOnExit;      // --shot-on-exit FILE.png: the last frame when the window closes
  std::string record;          // --record FILE: the session as a vintrel-sim script
  std::string script;          // --script FILE: a player's script played before the picture
  std::string notice;          // --notice TEXT: the picture shows this notice as the window would
  bool reducedMotion = false;  // --reduced-motion: circles jump to their cells, no nudges
};

// False with `error` set for a bad command line.
bool ParseDesktopOptions(const std::vector<std::string_view>& args, DesktopOptions& options,
                         std::string& error);
std::string DesktopUsage();

}  // namespace vintrel
