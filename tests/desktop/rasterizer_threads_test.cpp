/*
 * Runs a table of core counts and user settings through RasterizerThreads, comparing
 * LP_NUM_THREADS during the object's life and after it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sdl/RasterizerThreads.h"

namespace vintrel {
namespace {

std::optional<std::string> Threads() {
  const char* value = std::getenv("LP_NUM_THREADS");
  // Only an unset variable gives nullopt; one set to nothing still gives a string. The copy stays
  // valid when setenv later changes the environment.
  return value ? std::optional<std::string>(value) : std::nullopt;
}

void SetThreads(const std::optional<std::string>& value) {
  if (value) {
    setenv("LP_NUM_THREADS", value->c_str(), 1);
  } else {
    unsetenv("LP_NUM_THREADS");
  }
}

struct Case {
  const char* what;
  unsigned cores;
  std::optional<std::string> user;
  std::optional<std::string> whileMaking;
};

TEST(RasterizerThreadsTest, AsksForTwoOnlyWhereTheUserSaidNothingAndLeavesTheEnvironmentAsItWas) {
  const Case cases[] = {
      {"many cores", 15, std::nullopt, "2"},
      {"three cores", 3, std::nullopt, "2"},
      {"two cores: llvmpipe's own choice", 2, std::nullopt, std::nullopt},
      {"one core", 1, std::nullopt, std::nullopt},
      {"unknown count", 0, std::nullopt, std::nullopt},
      {"the user's value", 15, "8", "8"},
      {"the user's empty value", 15, "", ""},
  };
  const std::optional<std::string> outside = Threads();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetThreads(c.user);
    {
      // The inner block destroys the object before the user's value is compared again.
      const RasterizerThreads threads(c.cores);
      EXPECT_EQ(Threads(), c.whileMaking);
    }
    EXPECT_EQ(Threads(), c.user);
  }
  // The environment is shared by the whole process, so later tests would otherwise inherit the
  // last case's setting.
  SetThreads(outside);
}

}  // namespace
}  // namespace vintrel
