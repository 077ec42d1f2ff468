#pragma once
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace vintrel {

// The shrink of a dead circle, shared by the board circle and the tutorial circle: one step a
// frame, each taking i/30 off the x and y scale while i runs down from 1 over about a second.
Routine ShrinkAway(GameObject& circle, bool Shrink);

// One growth or shrink step: x and y change by `amount`, z is set to 1.
void StepScale(GameObject& circle, float amount);

}  // namespace vintrel
