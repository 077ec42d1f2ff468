/*
 * Turns SDL events into key presses and touches for the game, with the left mouse button acting as
 * one more finger. Positions are converted to output pixels with y up before they reach path_,
 * which tracks what is held. The conversion uses the last viewport set, so SetViewport must run
 * before the first pointer event and again after a size change. Handle returns true for events it
 * acted on or that concern the window's picture, and false for those it ignores.
 */
#include "platform/sdl/InputRouter.h"

#include <algorithm>
#include <climits>

namespace vintrel {

namespace {
// Leaves `key` untouched when the code is not in the table. Several codes may share one key: both
// Enter keys, and Escape with the system's back key.
bool KeyOf(SDL_Keycode code, InputKey& key) {
  struct Name {
    SDL_Keycode code;
    InputKey key;
  };
  static constexpr Name kNames[] = {{SDLK_LEFT, InputKey::Left},      {SDLK_RIGHT, InputKey::Right},
                                    {SDLK_UP, InputKey::Up},          {SDLK_DOWN, InputKey::Down},
                                    {SDLK_ESCAPE, InputKey::Escape},  {SDLK_AC_BACK, InputKey::Escape},
                                    {SDLK_TAB, InputKey::Tab},        {SDLK_RETURN, InputKey::Enter},
                                    {SDLK_KP_ENTER, InputKey::Enter}, {SDLK_SPACE, InputKey::Space}};
  for (const Name& n : kNames) {
    if (n.code == code) {
      key = n.key;
      return true;
    }
  }
  return false;
}

// Touches come as finger events; SDL's mouse copies of them would count twice.
bool LeftMouse(const SDL_MouseButtonEvent& e) {
  return e.which != SDL_TOUCH_MOUSEID && e.button == SDL_BUTTON_LEFT;
}
}  // namespace

InputRouter::InputRouter(Engine& engine, BackAction back) : screen_(engine, std::move(back)) {}

void InputRouter::SetViewport(const Viewport& viewport) {
  viewport_ = viewport;
  path_.SetScreenSize(static_cast<float>(viewport.pixelWidth), static_cast<float>(viewport.pixelHeight),
                      viewport.pointScale());
}

// Scales window units to output pixels, then flips y, as SDL counts it from the top. In a 540x960
// window with 1080x1920 pixels, (270, 240) becomes (540, 1440).
Vec2 InputRouter::FromWindow(int x, int y) const {
  const float sx =
      static_cast<float>(viewport_.pixelWidth) / static_cast<float>(std::max(viewport_.windowWidth, 1));
  const float sy =
      static_cast<float>(viewport_.pixelHeight) / static_cast<float>(std::max(viewport_.windowHeight, 1));
  return {static_cast<float>(x) * sx, static_cast<float>(viewport_.pixelHeight) - static_cast<float>(y) * sy};
}

// SDL gives finger positions as fractions of the window, so the window size is not needed: (0.25,
// 0.25) on 1080x1920 pixels is (270, 1440).
Vec2 InputRouter::FromNormalized(float x, float y) const {
  return {x * static_cast<float>(viewport_.pixelWidth), (1 - y) * static_cast<float>(viewport_.pixelHeight)};
}

// A finger is known by device and finger together, since two devices may use the same finger
// number. 0 means not tracked.
int InputRouter::FingerId(const SDL_TouchFingerEvent& e) const {
  for (const Finger& f : fingers_) {
    if (f.touch == e.touchId && f.finger == e.fingerId) return f.id;
  }
  return 0;
}

bool InputRouter::OnKey(const SDL_KeyboardEvent& e, double seconds) {
  InputKey key{};
  if (!KeyOf(e.keysym.sym, key)) return false;
  if (e.type == SDL_KEYDOWN) {
    // Shortcuts are not game keys. Only presses are filtered: a release goes through even if Ctrl
    // went down meanwhile, so the key does not stay held.
    if ((e.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) return false;
    return path_.KeyDown(key, (e.keysym.mod & KMOD_SHIFT) != 0, e.repeat != 0);
  }
  return path_.KeyUp(key, seconds);
}

bool InputRouter::OnWindow(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // The button-up may never come; end the touches now rather than leave them held.
      if (!path_.holdsAny()) return false;
      path_.CancelAll();
      // With the list empty, later motion or lift events of these fingers find id 0 and are
      // ignored.
      fingers_.clear();
      return true;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    // The new size is not read here; it arrives through SetViewport.
    case SDL_WINDOWEVENT_MAXIMIZED:
      return true;
    default:
      return false;
  }
}

bool InputRouter::Handle(const SDL_Event& e, double seconds) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return OnKey(e.key, seconds);
    case SDL_MOUSEBUTTONDOWN:
      if (!LeftMouse(e.button)) return false;
      path_.Down(kMouseFinger, FromWindow(e.button.x, e.button.y));
      return true;
    case SDL_MOUSEMOTION:
      // Hovering is nothing for the game.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !path_.Holds(kMouseFinger)) return false;
      path_.Move(kMouseFinger, FromWindow(e.motion.x, e.motion.y));
      return true;
    case SDL_MOUSEBUTTONUP:
      // A release whose press was cancelled, by a focus loss for instance, is dropped.
      if (!LeftMouse(e.button) || !path_.Holds(kMouseFinger)) return false;
      path_.Up(kMouseFinger, FromWindow(e.button.x, e.button.y));
      return true;
    case SDL_FINGERDOWN: {
      if (const int old = FingerId(e.tfinger); old != 0) {  // a lost finger-up
        path_.Cancel(old);
        std::erase_if(fingers_, [old](const Finger& f) { return f.id == old; });
      }
      // Fresh ids, so a finger that just went up still ends before a new one begins.
      const int id = nextFinger_;
      // Wraps to 1, which avoids signed overflow and skips 0, the mark for an untracked finger.
      nextFinger_ = nextFinger_ == INT_MAX ? 1 : nextFinger_ + 1;
      fingers_.push_back({e.tfinger.touchId, e.tfinger.fingerId, id});
      path_.Down(id, FromNormalized(e.tfinger.x, e.tfinger.y));
      return true;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int id = FingerId(e.tfinger);
      if (id == 0 || !path_.Holds(id)) return false;
      const Vec2 at = FromNormalized(e.tfinger.x, e.tfinger.y);
      if (e.type == SDL_FINGERMOTION) {
        path_.Move(id, at);
      } else {
        path_.Up(id, at);
        // Dropped only after Up, and by id, so the same SDL finger gets a new id at its next
        // touch.
        std::erase_if(fingers_, [id](const Finger& f) { return f.id == id; });
      }
      return true;
    }
    case SDL_WINDOWEVENT:
      return OnWindow(e.window);
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      return true;
    default:
      return false;
  }
}

}  // namespace vintrel
