/*
 * Sends the game's share intent through a ShareOnlyAndroidBridge into a recording OsBridge, and
 * checks which requests come out at the far end.
 */
#include <gtest/gtest.h>

#include "platform/services/OsBridge.h"
#include "platform/services/ShareIntent.h"
#include "platform/services/ShareOnlyAndroidBridge.h"

namespace vintrel::testing {
namespace {

TEST(ShareOnlyAndroidBridge, TheGamesShareIntentBecomesOneShareWithItsSubjectAndText) {
  RecordingOsBridge os;
  ShareOnlyAndroidBridge bridge{os};
  SendShareIntent(bridge, "Vintrel!", "https://example.invalid/vintrel");

  ASSERT_EQ(os.shares().size(), 1u);
  EXPECT_EQ(os.shares()[0], (ShareRequest{"Vintrel!", "https://example.invalid/vintrel"}));
  // The address travels as the share's text and must not also be opened as a link.
  EXPECT_TRUE(os.links().empty());
}

TEST(ShareOnlyAndroidBridge, EachShareSendsItsOwnTexts) {
  RecordingOsBridge os;
  ShareOnlyAndroidBridge bridge{os};
  SendShareIntent(bridge, "first", "one");
  SendShareIntent(bridge, "second", "two");

  ASSERT_EQ(os.shares().size(), 2u);
  // One bridge serves both shares, so nothing of the first may linger.
  EXPECT_EQ(os.shares()[1], (ShareRequest{"second", "two"}));
}

}  // namespace
}  // namespace vintrel::testing
