#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>

#include "SimDriver.h"
#include "game/LaunchState.h"

namespace vintrel {
namespace {

// The value a field shows in a dump, as JSON text.
std::string Shown(const LaunchField& f) {
  return std::visit(
      [](auto* field) -> std::string {
        if constexpr (std::is_same_v<decltype(field), bool*>) {
          return *field ? "true" : "false";
        } else {
          return std::to_string(*field);
        }
      },
      f.ref);
}

std::string StaticsOf(const std::string& dump) {
  const auto from = dump.find("\"statics\":");
  const auto to = dump.find('}', from);
  return dump.substr(from, to - from);
}

// The reset, the dump and the driver's `static` command read one table: every field a script sets
// shows in the dump under its name and goes back to its launch value on a reset.
TEST(LaunchState, EveryFieldIsSetDumpedAndResetThroughOneTable) {
  ResetLaunchState();
  for (const auto& f : LaunchFields()) {
    std::ostringstream out, err;
    SimDriver driver(out, err);
    const bool flag = std::holds_alternative<bool*>(f.ref);
    const std::string value = flag ? (f.launch ? "false" : "true") : std::to_string(f.launch + 7);
    std::string error;
    ASSERT_TRUE(driver.Execute("static " + std::string(f.name) + " " + value, error)) << error;
    EXPECT_EQ(Shown(f), value) << f.name;
    EXPECT_NE(StaticsOf(driver.Dump()).find("\"" + std::string(f.name) + "\":" + value), std::string::npos)
        << f.name;

    ResetLaunchState();
    EXPECT_EQ(Shown(f), flag ? (f.launch ? "true" : "false") : std::to_string(f.launch)) << f.name;
  }
}

TEST(LaunchState, AFieldOfTheWrongKindOrNameIsRefused) {
  std::ostringstream out, err;
  SimDriver driver(out, err);
  std::string error;
  EXPECT_FALSE(driver.Execute("static Blocks.deactivated 1", error));
  EXPECT_EQ(error, "static Blocks.deactivated needs true or false");
  EXPECT_FALSE(driver.Execute("static GameMg.Thevalue true", error));
  EXPECT_EQ(error, "static GameMg.Thevalue needs an integer");
  EXPECT_FALSE(driver.Execute("static GameMg.Nothing 1", error));
  EXPECT_EQ(error, "unknown static field GameMg.Nothing");
  ResetLaunchState();
}

}  // namespace
}  // namespace vintrel
