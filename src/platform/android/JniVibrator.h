#pragma once
#include "platform/audio/Sound.h"

namespace vintrel {

class JniAndroidBridge;

// The feedback's pulses on the device's vibrator, through the JNI bridge. A device without one
// says so once and stays still.
class JniVibrator final : public Vibrator {
 public:
  explicit JniVibrator(JniAndroidBridge& bridge) : bridge_(bridge) {}
  void Pulse(int milliseconds) override;

 private:
  JniAndroidBridge& bridge_;
  bool missing_ = false;
};

}  // namespace vintrel
