/*
 * Passes pulses to the bridge until one fails, then drops all later ones.
 */
#include "platform/android/JniVibrator.h"

#include "platform/android/JniAndroidBridge.h"

namespace vintrel {

void JniVibrator::Pulse(int milliseconds) {
  if (missing_) return;
  if (!bridge_.Vibrate(milliseconds)) missing_ = true;
}

}  // namespace vintrel
