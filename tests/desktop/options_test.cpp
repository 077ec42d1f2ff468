/*
 * Feeds argument lists to ParseDesktopOptions and checks the filled options, the defaults and the
 * refusals. Each parse gets a fresh DesktopOptions, so no value carries over from an earlier one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Options.h"

namespace vintrel {
namespace {

TEST(DesktopOptionsTest, ParsesTheCommandLine) {
  DesktopOptions o;
  std::string error;
  ASSERT_TRUE(ParseDesktopOptions(
      {"--screenshot", "Game", "out.png", "--size", "1080x1920", "--light", "--grid", "5", "--moves", "12",
       "--seed", "77", "--dump-on-exit", "d.json", "--shot-on-exit", "s.png"},
      o, error))
      << error;
  EXPECT_EQ(o.screenshotScene, "Game");
  EXPECT_EQ(o.screenshotFile, "out.png");
  EXPECT_EQ(o.width, 1080);
  EXPECT_EQ(o.height, 1920);
  EXPECT_TRUE(o.light);
  EXPECT_EQ(o.grid, 5);
  EXPECT_EQ(o.moves, 12);
  EXPECT_EQ(o.seed, 77u);
  // Set apart from the seed's value, so a caller can tell a given seed from a default.
  EXPECT_TRUE(o.seedGiven);
  EXPECT_EQ(o.dumpOnExit, "d.json");
  EXPECT_EQ(o.shotOnExit, "s.png");

  DesktopOptions window;
  ASSERT_TRUE(ParseDesktopOptions({"--record", "game.sim", "--seed", "3"}, window, error)) << error;
  EXPECT_EQ(window.record, "game.sim");

  DesktopOptions plain;
  // An empty command line is valid and leaves the defaults, a 540 by 960 window among them.
  ASSERT_TRUE(ParseDesktopOptions({}, plain, error));
  EXPECT_TRUE(plain.screenshotFile.empty());
  EXPECT_TRUE(plain.record.empty());
  EXPECT_EQ(plain.width, 540);
  EXPECT_EQ(plain.height, 960);
  EXPECT_FALSE(plain.seedGiven);
}

TEST(DesktopOptionsTest, RejectsBadCommandLines) {
  // Numbers must be whole and in range: 540x960x2 has a tail, and 0x960 has no width. Options
  // missing a value fail too, as do --screenshot and --record together, though each is accepted
  // alone.
  const std::vector<std::vector<std::string_view>> bad = {
      {"--screenshot", "Game"},
      {"--screenshot", "Shop", "x.png"},
      {"--size", "540"},
      {"--size", "0x960"},
      {"--size", "540x960x2"},
      {"--size", "-5x5"},
      {"--grid", "6"},
      {"--grid", "three"},
      {"--moves", "-1"},
      {"--seed", "-3"},
      {"--seed"},
      {"--dump-on-exit"},
      {"--record"},
      {"--screenshot", "Menu", "x.png", "--record", "game.sim"},
      {"--what"},
      {"Menu"},
  };
  for (const auto& args : bad) {
    DesktopOptions o;
    std::string error;
    // Reading args[0] relies on each row holding at least one argument.
    EXPECT_FALSE(ParseDesktopOptions(args, o, error)) << args[0] << (args.size() > 1 ? args[1] : "");
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace vintrel
