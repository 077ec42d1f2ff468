#pragma once
#include "platform/engine/Behaviour.h"

namespace vintrel {

// The marker of a scored point: rises a little and fades out over about a second.
class PointAnim final : public BehaviourBase<PointAnim> {
 public:
  void Start() override;
  void Kill();

 private:
  Routine FadeImage(bool fadeAway);
  void FadeStep(float i, int left);
};

}  // namespace vintrel
