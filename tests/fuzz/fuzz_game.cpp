// libFuzzer target: the fuzzer's bytes become what a player and a backend can do to the game --
// frames, real frame times, arrow keys, touches with any id, phase and position (huge, negative
// and not-a-number ones included), swipes, taps and presses of whatever buttons the current scene
// has, raw pointer events through the backends' touch tracker, and draw lists at any window size.
// After every frame the game's rules must hold.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Invariants.h"
#include "Session.h"
#include "platform/engine/FrameClock.h"
#include "platform/input/TouchTracker.h"
#include "platform/render/DrawList.h"

namespace vintrel::fuzz {
namespace {

// Reads the input front to back; past its end every read gives zeros.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  template <class T>
  T Raw() {
    unsigned char buf[sizeof(T)] = {};
    for (unsigned char& b : buf) b = Byte();
    T value;
    std::memcpy(&value, buf, sizeof value);
    return value;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

class Run {
 public:
  explicit Run(Bytes& in) : in_(in), session_(Seed(in), false, &settings_), checker_(settings_) {
    session_.engine().LoadSceneNow("Menu");
  }

  // Keeps one input quick: a long run of pauses would otherwise take seconds.
  static constexpr long kMaxFrames = 3000;
  bool done() const { return frames_ >= kMaxFrames; }

  void Step() {
    switch (in_.Byte() % 11) {
      case 0:
        Frames(1 + in_.Byte() % 8);
        break;
      case 1:
        next_.Release(static_cast<Key>(in_.Byte() % 4));
        break;
      case 2: {
        const int id = in_.Raw<std::int32_t>();
        const auto phase = static_cast<TouchPhase>(in_.Byte() % 5);
        const float x = in_.Raw<float>(), y = in_.Raw<float>();
        next_.AddTouch({id, {x, y}, phase});
        break;
      }
      case 3:
        PressAny(in_.Byte());
        break;
      case 4:  // a backend's drawn frame: real seconds become 0 to 4 logic frames
        Frames(pacer_.Advance(static_cast<double>(in_.Raw<float>())));
        break;
      case 5:
        Tap();
        break;
      case 6: {
        const float w = in_.Raw<float>(), h = in_.Raw<float>();
        BuildDrawList(*session_.engine().scene(), w, h, list_);
        break;
      }
      case 7:
        Swipe();
        break;
      case 8:  // a pause: dead circles shrink and switch off
        Frames(20 + in_.Byte() % 80);
        break;
      case 9:
        HitTest();
        break;
      case 10:
        Pointer();
        break;
    }
  }

  void Finish() {
    Frames(1);
    if (checker_.ok()) return;
    for (const std::string& v : checker_.violations())
      std::fprintf(stderr, "invariant broken: %s\n", v.c_str());
    std::abort();
  }

 private:
  // Settings as a damaged or foreign store might hand them over, and the game's random seed.
  std::uint64_t Seed(Bytes& in) {
    const std::uint8_t flags = in.Byte();
    if (flags & 1) {
      for (const char* key : {"HighScore3", "HighScore4", "HighScore5", "ratedi"}) {
        settings_.SetInt(key, in.Raw<std::int32_t>());
      }
    }
    return in.Byte();
  }

  void Frames(int n) {
    for (int i = 0; i < n && !done(); ++i, ++frames_) {
      tracker_.Emit(next_);
      session_.engine().Tick(next_);
      next_.Clear();
      checker_.AfterFrame(session_.engine(), session_.analytics().TakeRecent());
    }
  }

  void Press(Button& button) {
    checker_.BeforePress(session_.engine(), button.operation);
    button.Press();
  }

  // One of the buttons switched on now, by its operation, as the driver's `press` finds it.
  void PressAny(std::uint8_t pick) {
    std::vector<std::string> operations;
    for (const auto& o : session_.engine().scene()->objects()) {
      const auto* b = o->GetComponent<Button>();
      if (b != nullptr && o->activeInHierarchy()) operations.push_back(b->operation);
    }
    if (operations.empty()) return;
    if (Button* b = FindButton(*session_.engine().scene(), operations[pick % operations.size()])) Press(*b);
  }

  // A click or tap on a window of any size: the button under it is pressed, as a backend does.
  void Tap() {
    const float w = static_cast<float>(1 + in_.Raw<std::uint16_t>() % 4096);
    const float h = static_cast<float>(1 + in_.Raw<std::uint16_t>() % 4096);
    const Vec2 at{static_cast<float>(in_.Raw<std::uint16_t>() % 4096),
                  static_cast<float>(in_.Raw<std::uint16_t>() % 4096)};
    if (Button* b = HitButton(*session_.engine().scene(), w, h, at)) Press(*b);
  }

  void HitTest() {
    const float w = in_.Raw<float>(), h = in_.Raw<float>();
    const Vec2 at{in_.Raw<float>(), in_.Raw<float>()};
    HitButton(*session_.engine().scene(), w, h, at);
  }

  // Down and up in one frame, moved by up to 127 pixels each way: mostly swipes past the threshold.
  void Swipe() {
    const int id = in_.Byte() % 4;
    const Vec2 from{static_cast<float>(in_.Raw<std::uint16_t>() % 2048),
                    static_cast<float>(in_.Raw<std::uint16_t>() % 2048)};
    const Vec2 to{from.x + static_cast<float>(in_.Raw<std::int8_t>()),
                  from.y + static_cast<float>(in_.Raw<std::int8_t>())};
    next_.AddTouch({id, from, TouchPhase::Began});
    next_.AddTouch({id, to, TouchPhase::Ended});
    Frames(1);
  }

  // A backend's raw pointer events, any finger and place; the tracker turns them into touches.
  void Pointer() {
    const std::uint8_t kind = in_.Byte() % 4;
    const int finger = in_.Raw<std::int32_t>();
    const Vec2 at{in_.Raw<float>(), in_.Raw<float>()};
    if (kind == 0) tracker_.Down(finger, at);
    if (kind == 1) tracker_.Move(finger, at);
    if (kind == 2) tracker_.Up(finger, at);
    if (kind == 3) tracker_.Cancel(finger);
  }

  Bytes& in_;
  MemorySettingsStore settings_;
  soak::Session session_;
  soak::InvariantChecker checker_;
  InputFrame next_;
  FramePacer pacer_;
  TouchTracker tracker_;
  DrawList list_;
  long frames_ = 0;
};

}  // namespace
}  // namespace vintrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vintrel::fuzz::Bytes in(data, size);
  vintrel::fuzz::Run run(in);
  // Each step reads at least one byte, so a run ends with its input, or at the frame cap.
  while (!in.empty() && !run.done()) run.Step();
  run.Finish();
  return 0;
}
