#pragma once
#include "circles/CountDownCircle.h"

namespace vintrel {

// A circle on a tutorial page: always shows 3, keeps its template's colour and size, and never
// scores when it dies.
class TutBlock final : public CountDownCircle<TutBlock> {
 public:
  void Start() override;

 private:
  friend class CountDownCircle<TutBlock>;
  void Died() {}
};

}  // namespace vintrel
