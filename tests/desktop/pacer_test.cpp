/*
 * Feeds present periods in seconds to a PresentPacer and checks whether it goes on relying on
 * vsync. It assumes vsync while sampling, decides once kSamples periods are in, and then ignores
 * later ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/PresentPacer.h"

namespace vintrel {
namespace {

TEST(PresentPacerTest, DecidesFromTheMedianPresentPeriod) {
  struct Case {
    const char* name;
    bool vsyncAsked;
    double refreshHz;
    std::vector<double> periods;  // repeated to fill the samples
    bool vsync;
  };
  // The median discards rare stalls: of 0.0167, 0.0166, 0.034, 0.0167 and 0.0168 it is 0.0167,
  // which fits 60 Hz. A median near 0.010 is too short for that display, so vsync is judged
  // absent.
  const Case cases[] = {
      {"no vsync asked", false, 60, {}, false},
      {"60 Hz display", true, 60, {0.0167, 0.0166, 0.0168}, true},
      {"60 Hz with a late frame now and then", true, 60, {0.0167, 0.0166, 0.034, 0.0167, 0.0168}, true},
      {"144 Hz display", true, 144, {0.0069, 0.0070}, true},
      {"unknown rate taken as 60", true, 0, {0.0167}, true},
      {"presents return at once", true, 60, {0.0004, 0.0011, 0.0006}, false},
      {"faster than the display", true, 60, {0.009, 0.010}, false},
      {"a few stalls among fast presents", true, 60, {0.001, 0.001, 0.05, 0.001}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PresentPacer p(c.vsyncAsked, c.refreshHz);
    // Without periods the loop is skipped, so that pacer must be decided from construction.
    for (std::size_t i = 0; !c.periods.empty() && i < PresentPacer::kSamples; ++i) {
      EXPECT_FALSE(p.decided());
      EXPECT_TRUE(p.vsync()) << "vsync is trusted while it is measured";
      p.Sample(c.periods[i % c.periods.size()]);
    }
    EXPECT_TRUE(p.decided());
    EXPECT_EQ(p.vsync(), c.vsync);
    // Once decided, it stays so.
    for (int i = 0; i < 100; ++i) p.Sample(c.vsync ? 0.0001 : 0.0167);
    EXPECT_EQ(p.vsync(), c.vsync);
  }
}

}  // namespace
}  // namespace vintrel
