#pragma once
#include <span>
#include <string_view>
#include <variant>

namespace vintrel {

// One class-level field of the game: the name scripts and dumps use, the field itself and its
// value at launch. The kind is the pointer's type.
struct LaunchField {
  std::string_view name;
  std::variant<int*, bool*> ref;
  int launch = 0;
};

// Every class-level field the rules name, in the order the state dump lists them. A new field is
// one line here: the reset, the dump and the driver's `static` command all read this table.
std::span<const LaunchField> LaunchFields();

// The field called `name`, or null.
const LaunchField* FindLaunchField(std::string_view name);

// Puts every class-level field of the game back to its value at launch, as a fresh process has
// it (the headless driver and tests run many games in one process).
void ResetLaunchState();

}  // namespace vintrel
