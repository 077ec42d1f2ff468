/*
 * Checks Utf8ToUtf16 and Utf16ToUtf8 against fixed pairs: valid text has to convert exactly in
 * both directions, while malformed input is checked in one direction only, because U+FFFD does not
 * lead back to what it replaced.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/android/Utf16.h"

namespace vintrel {
namespace {

struct Utf16Case {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

TEST(Utf16, ValidTextConvertsBothWays) {
  const std::vector<Utf16Case> cases{
      {"empty", "", u""},
      {"ascii", "Share Via", u"Share Via"},
      {"two bytes", "\xC3\xBC", u"\u00FC"},
      {"three bytes", "\xE2\x9E\xA6", u"\u27A6"},
      {"four bytes: a surrogate pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
      {"highest code point", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
      {"nul inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const Utf16Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
    EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
  }
}

TEST(Utf16, BytesThatAreNotUtf8BecomeReplacementCharacters) {
  // Every byte that belongs to no valid sequence gives its own U+FFFD: the cut-off E2 9E gives two
  // and F4 90 80 80 gives four, while an ASCII byte after a bad lead survives.
  const std::vector<Utf16Case> cases{
      {"stray continuation byte", "a\x80z", u"a\uFFFDz"},
      {"lead byte at the end", "a\xE2\x9E", u"a\uFFFD\uFFFD"},
      {"lead byte before ascii keeps the ascii", "\xC3z", u"\uFFFDz"},
      {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"invalid lead byte", "\xFF", u"\uFFFD"},
  };
  for (const Utf16Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
  }
}

TEST(Utf16, UnpairedSurrogatesBecomeReplacementCharacters) {
  // EF BF BD is U+FFFD in UTF-8; the z beside the lone surrogate must not be swallowed.
  EXPECT_EQ(Utf16ToUtf8(u"\xD83Dz"), "\xEF\xBF\xBDz");
  EXPECT_EQ(Utf16ToUtf8(u"z\xDE00"), "z\xEF\xBF\xBD");
  EXPECT_EQ(Utf16ToUtf8(u"\xDE00\xD83D"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // the wrong order is no pair
}

}  // namespace
}  // namespace vintrel
