/*
 * Checks which link gets opened, depending on whether a store app answers, and that the build's
 * two link constants are of the kinds this choice relies on.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/services/StoreLink.h"

namespace vintrel {
namespace {

struct Case {
  const char* url;
  bool storeAppAnswers;
  // A std::string, so EXPECT_EQ compares the text and not pointers.
  std::string opened;
};

TEST(StoreLink, AStoreAppLinkNobodyAnswersOpensTheWebPage) {
  // The web page replaces any unanswered store app link, even one with another id; web and empty
  // links pass through unchanged.
  const Case cases[] = {
      {kStoreAppLink, true, kStoreAppLink},
      {kStoreAppLink, false, kStoreWebLink},
      {"market://details?id=other", false, kStoreWebLink},
      {"market://details?id=other", true, "market://details?id=other"},
      {"https://example.org/a", false, "https://example.org/a"},
      {"https://example.org/a", true, "https://example.org/a"},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StoreLinkFor(c.url, c.storeAppAnswers), c.opened) << c.url << " " << c.storeAppAnswers;
  }
}

TEST(StoreLink, TheBuildsLinksAreTheStoreAppsAndAWebPage) {
  EXPECT_TRUE(IsStoreAppLink(kStoreAppLink));
  EXPECT_FALSE(IsStoreAppLink(kStoreWebLink));
  // Position 0 means the link starts with the scheme; a missing scheme gives npos and fails too.
  EXPECT_EQ(std::string(kStoreWebLink).find("https://"), 0u);
}

}  // namespace
}  // namespace vintrel
