/*
 * FrameWatch::Observe starts from this reset, so a field left out would carry an earlier frame's
 * value along.
 */
#include "feedback/FrameChanges.h"

namespace vintrel {

void FrameChanges::Clear() {
  frame = 0;
  sceneStarted = false;
  gameStarted.reset();
  moved.clear();
  created.clear();
  removed.clear();
  circlesKept = false;
  moves.clear();
  blocked.reset();
  points = 0;
  score = 0;
  endShown = false;
  finished.reset();
  rateCard.clear();
  presses = 0;
}

}  // namespace vintrel
