#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"

namespace vintrel {

enum class Key : std::uint8_t { Left, Right, Up, Down };
enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Cancelled };

// Pixel position, origin at the bottom left of the screen, y up.
struct Touch {
  int fingerId = 0;
  Vec2 position;
  TouchPhase phase = TouchPhase::Began;
  friend bool operator==(const Touch&, const Touch&) = default;
};

// What the game sees of the input in one frame: arrow keys released in it, and its touches.
class InputFrame {
 public:
  void Release(Key key) { released_ |= Bit(key); }
  bool GetKeyUp(Key key) const { return (released_ & Bit(key)) != 0; }
  void AddTouch(Touch touch) { touches_.push_back(touch); }
  const std::vector<Touch>& touches() const { return touches_; }
  bool empty() const { return released_ == 0 && touches_.empty(); }
  void Clear() {
    released_ = 0;
    touches_.clear();
  }

 private:
  static std::uint8_t Bit(Key k) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(k)); }
  std::uint8_t released_ = 0;
  std::vector<Touch> touches_;
};

std::string_view KeyName(Key key);
std::string_view PhaseName(TouchPhase phase);
bool ParseKey(std::string_view name, Key& key);
bool ParsePhase(std::string_view name, TouchPhase& phase);

}  // namespace vintrel
