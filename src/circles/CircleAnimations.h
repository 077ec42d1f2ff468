#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/render/Components.h"

namespace vintrel {

// The shrink of a dead circle, shared by the board circle and the tutorial circle: one step a
// frame, each taking i/30 off the x and y scale while i runs down from 1 over about a second.
// `owner` is the circle's behaviour, which runs the routine.
Routine ShrinkAway(const Behaviour& owner, bool Shrink);

// One growth or shrink step: x and y change by `amount`, z is set to 1.
void StepScale(GameObject& circle, float amount);

// States, in this frame, how the routine of `owner` goes on changing its object (a plan with no
// frames left: it stops).
void PlanMotion(const Behaviour& owner, MotionPlan plan);

// The steps a countdown from `i` still takes, one a frame, while i minus the frame's time stays
// at or above 0.
int StepsBeforeZero(float i);

}  // namespace vintrel
