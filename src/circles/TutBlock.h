#pragma once
#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/render/Components.h"

namespace vintrel {

// A circle on a tutorial page: always shows 3, keeps its template's colour and size, and never
// scores when it dies.
class TutBlock final : public BehaviourBase<TutBlock> {
 public:
  std::int32_t Myvalue = 0;
  WorldText* Mytext = nullptr;

  void Start() override;
  void Changevalue();
  void Shrinkblock();
  void CancleShrinking();
  void Remap(const CloneMap& map) override { Mytext = map(Mytext); }

 private:
  Routine FadeImage(bool Shrink);
};

}  // namespace vintrel
