/*
 * Ties the class-level fields of several classes to names and launch values in one constant table
 * that the lookup, the reset and callers outside share. The table holds pointers, so it reaches
 * the live fields, not copies.
 */
#include "game/LaunchState.h"

#include <array>

#include "board/Masters.h"
#include "circles/Blocks.h"
#include "frontend/MenuController.h"
#include "game/GameMg.h"

namespace vintrel {

namespace {

const std::array kFields{
    LaunchField{"MenuController.ModeNum", &MenuController::ModeNum, 0},
    LaunchField{"MenuController.a", &MenuController::a, 0},
    LaunchField{"GameMg.Thevalue", &GameMg::Thevalue, 0},
    LaunchField{"GameMg.ratedi", &GameMg::ratedi, 0},
    LaunchField{"GameMg.HighScore3", &GameMg::HighScore3, 0},
    LaunchField{"GameMg.HighScore4", &GameMg::HighScore4, 0},
    LaunchField{"GameMg.HighScore5", &GameMg::HighScore5, 0},
    LaunchField{"Blocks.deactivated", &Blocks::deactivated, false},
    LaunchField{"Master3.GameEnded", &Master3::GameEnded, false},
    LaunchField{"Master4.GameEnded", &Master4::GameEnded, false},
    LaunchField{"Master5.GameEnded", &Master5::GameEnded, false},
};

}  // namespace

std::span<const LaunchField> LaunchFields() {
  return kFields;
}

const LaunchField* FindLaunchField(std::string_view name) {
  for (const auto& f : kFields) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

void ResetLaunchState() {
  for (const auto& f : kFields) {
    // The visitor is compiled once for int* and once for bool*; the launch value is kept as an int
    // and cast to the field's type, so 0 becomes false for a flag.
    std::visit([&](auto* field) { *field = static_cast<std::remove_pointer_t<decltype(field)>>(f.launch); },
               f.ref);
  }
}

}  // namespace vintrel
