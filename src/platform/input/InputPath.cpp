#include "platform/input/InputPath.h"

#include <algorithm>
#include <cmath>

namespace vintrel {

namespace {
// Measured per axis, as the boards measure a swipe.
bool BeyondTap(Vec2 d) {
  return std::abs(d.x) > kSwipeTravel || std::abs(d.y) > kSwipeTravel;
}

// The arrows come first in both, in the same order.
bool Arrow(InputKey key, Key& arrow) {
  static_assert(static_cast<int>(InputKey::Down) == static_cast<int>(Key::Down));
  if (key > InputKey::Down) return false;
  arrow = static_cast<Key>(key);
  return true;
}
}  // namespace

InputPath::Pointer* InputPath::Find(int finger) {
  for (Pointer& p : pointers_) {
    if (p.finger == finger) return &p;
  }
  return nullptr;
}

bool InputPath::Holds(int finger) const {
  return std::any_of(pointers_.begin(), pointers_.end(),
                     [finger](const Pointer& p) { return p.finger == finger; });
}

void InputPath::Down(int finger, Vec2 at) {
  if (Holds(finger)) Cancel(finger);  // its up event was lost
  focus_ = 0;                         // pointing ends keyboard use: the ring goes
  pointers_.push_back({finger, at, screen_.ButtonAt(at, width_, height_, pointScale_), false});
  tracker_.Down(finger, at);
}

void InputPath::Travel(Pointer& p, Vec2 at) {
  if (BeyondTap(at - p.start)) p.travelled = true;
}

void InputPath::Move(int finger, Vec2 at) {
  Pointer* p = Find(finger);
  if (p == nullptr) return;
  Travel(*p, at);
  tracker_.Move(finger, at);
}

void InputPath::Up(int finger, Vec2 at) {
  Pointer* p = Find(finger);
  if (p == nullptr) return;
  Travel(*p, at);
  tracker_.Up(finger, at);
  // Like a phone: a button runs when the press that began on it ends on it without a swipe.
  // Object ids are never reused, so the same id is the very button the touch began on.
  if (!p->travelled && p->button != 0 && screen_.ButtonAt(at, width_, height_, pointScale_) == p->button) {
    presses_.push_back({finger, p->button});
  }
  std::erase_if(pointers_, [finger](const Pointer& q) { return q.finger == finger; });
}

void InputPath::Cancel(int finger) {
  tracker_.Cancel(finger);
  std::erase_if(pointers_, [finger](const Pointer& q) { return q.finger == finger; });
}

void InputPath::CancelAll() {
  for (const Pointer& p : pointers_) tracker_.Cancel(p.finger);
  pointers_.clear();
}

bool InputPath::KeyUp(InputKey key, double seconds) {
  if (key == InputKey::Escape) {
    GoBack();
    return true;
  }
  Key arrow{};
  if (!Arrow(key, arrow)) return false;
  const auto same =
      std::count_if(releases_.begin(), releases_.end(), [arrow](const Release& r) { return r.key == arrow; });
  if (static_cast<std::size_t>(same) < kMostWaitingPerKey) releases_.push_back({arrow, seconds});
  return true;
}

bool InputPath::KeyDown(InputKey key, bool shift, bool repeat) {
  switch (key) {
    case InputKey::Tab:
      focus_ = screen_.NextButton(focusRing(), shift, width_, height_, pointScale_);
      return true;
    case InputKey::Enter:
    case InputKey::Space:
      if (repeat || focusRing() == 0) return false;
      soon_.push_back(focus_);
      return true;
    default:
      return false;
  }
}

void InputPath::GoBack() {
  const BackTarget back = screen_.Back();
  if (back.button != 0) {
    PressButton(back.button);
  } else if (!back.scene.empty()) {
    // Loaded now rather than at the end of the next frame: between two frames is where a replay
    // can load it too.
    if (listener_ != nullptr) listener_->LoadingScene(back.scene);
    screen_.LoadSceneNow(back.scene);
    // Every release waiting came before the new scene.
    releases_.clear();
  } else {
    leave_ = true;
  }
}

void InputPath::PressButton(std::uint64_t id) {
  const std::string* operation = screen_.Operation(id);
  if (operation == nullptr) return;  // gone: another press switched the scene
  if (listener_ != nullptr) listener_->Pressed(*operation);
  screen_.Press(id);
}

void InputPath::RunPresses(const InputFrame& frame) {
  for (const Touch& t : frame.touches()) {
    if (t.phase != TouchPhase::Ended) continue;
    const auto press = std::find_if(presses_.begin(), presses_.end(),
                                    [&t](const Press& q) { return q.finger == t.fingerId; });
    if (press == presses_.end()) continue;
    const std::uint64_t id = press->button;
    presses_.erase(press);
    PressButton(id);
  }
}

void InputPath::TakeFrame(InputFrame& frame, double until) {
  frame.Clear();
  // The game reads each key once a frame: a key's second release stays for the next frame
  // rather than be lost.
  for (auto r = releases_.begin(); r != releases_.end();) {
    if (r->at < until && !frame.GetKeyUp(r->key)) {
      frame.Release(r->key);
      r = releases_.erase(r);
    } else {
      ++r;
    }
  }
  tracker_.Emit(frame);
  if (!presses_.empty()) RunPresses(frame);
  if (!soon_.empty()) {
    const std::vector<std::uint64_t> soon = std::move(soon_);
    soon_.clear();
    for (const std::uint64_t id : soon) PressButton(id);
  }
  if (listener_ != nullptr) listener_->Frame(frame);
}

double InputPath::FirstReleaseWaiting() const {
  double first = kAllWaiting;
  for (const Release& r : releases_) first = std::min(first, r.at);
  return first;
}

void InputPath::SceneLoaded(double until) {
  std::erase_if(releases_, [until](const Release& r) { return r.at < until; });
}

}  // namespace vintrel
