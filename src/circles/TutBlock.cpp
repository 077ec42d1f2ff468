/*
 * Starts the count at 3, so the third Changevalue call kills the circle.
 */
#include "circles/TutBlock.h"

namespace vintrel {

void TutBlock::Start() {
  Myvalue = 3;
  ShowValue();
}

}  // namespace vintrel
