#include "platform/sdl/InputRouter.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/render/DrawList.h"

namespace vintrel {

namespace {
// Measured per axis, as the boards measure a swipe: a touch is a tap or a swipe, never neither.
bool BeyondTap(Vec2 d) {
  return std::abs(d.x) > InputRouter::kTapSlop || std::abs(d.y) > InputRouter::kTapSlop;
}
}  // namespace

InputRouter::InputRouter(Engine& engine, BackAction back) : engine_(engine), back_(std::move(back)) {}

Vec2 InputRouter::FromWindow(int x, int y) const {
  const float sx =
      static_cast<float>(viewport_.pixelWidth) / static_cast<float>(std::max(viewport_.windowWidth, 1));
  const float sy =
      static_cast<float>(viewport_.pixelHeight) / static_cast<float>(std::max(viewport_.windowHeight, 1));
  return {static_cast<float>(x) * sx, static_cast<float>(viewport_.pixelHeight) - static_cast<float>(y) * sy};
}

Vec2 InputRouter::FromNormalized(float x, float y) const {
  return {x * static_cast<float>(viewport_.pixelWidth), (1 - y) * static_cast<float>(viewport_.pixelHeight)};
}

Button* InputRouter::ButtonAt(Vec2 at) const {
  const Scene* scene = engine_.scene();
  if (scene == nullptr) return nullptr;
  return HitButton(*scene, static_cast<float>(viewport_.pixelWidth),
                   static_cast<float>(viewport_.pixelHeight), at, viewport_.pointScale());
}

InputRouter::Pointer* InputRouter::FindMouse() {
  for (Pointer& p : pointers_) {
    if (p.finger == kMouseFinger) return &p;
  }
  return nullptr;
}

InputRouter::Pointer* InputRouter::FindFinger(SDL_TouchID touch, SDL_FingerID finger) {
  for (Pointer& p : pointers_) {
    if (p.finger != kMouseFinger && p.touch == touch && p.sdlFinger == finger) return &p;
  }
  return nullptr;
}

void InputRouter::Down(int finger, SDL_TouchID touch, SDL_FingerID sdlFinger, Vec2 at) {
  const Button* button = ButtonAt(at);
  pointers_.push_back({finger, touch, sdlFinger, at, button ? button->gameObject()->id() : 0, false, false});
  tracker_.Down(finger, at);
}

void InputRouter::Move(Pointer& p, Vec2 at) {
  if (BeyondTap(at - p.start)) p.moved = true;
  // The game sees a touch begin where it went down, however far it moved before the next frame.
  if (p.reported) tracker_.Move(p.finger, at);
}

void InputRouter::Up(Pointer& p, Vec2 at) {
  if (BeyondTap(at - p.start)) p.moved = true;
  tracker_.Up(p.finger, at);
  // Like a phone: a button runs when the press that began on it ends on it without a swipe.
  if (!p.moved && p.button != 0) {
    if (const Button* button = ButtonAt(at); button != nullptr && button->gameObject()->id() == p.button) {
      presses_.push_back({p.finger, p.button});
    }
  }
  std::erase_if(pointers_, [&](const Pointer& q) { return &q == &p; });
}

void InputRouter::RunPresses(const InputFrame& frame) {
  for (const Touch& t : frame.touches()) {
    if (t.phase != TouchPhase::Ended) continue;
    const auto press = std::find_if(presses_.begin(), presses_.end(),
                                    [&](const Press& q) { return q.finger == t.fingerId; });
    if (press == presses_.end()) continue;
    const std::uint64_t id = press->button;
    presses_.erase(press);
    const Scene* scene = engine_.scene();
    if (scene == nullptr) continue;
    if (const Button* button = ActiveButtonOf(*scene, id)) PressButton(*button);
  }
}

void InputRouter::PressButton(const Button& button) {
  if (listener_ != nullptr) listener_->Pressed(button.operation);
  button.Press();
}

void InputRouter::GoBack() {
  const Back back = back_ ? back_(engine_) : Back{};
  if (back.press != nullptr) {
    PressButton(*back.press);
  } else if (!back.scene.empty()) {
    // Loaded now rather than at the end of the next frame: between two frames is where a replay
    // can load it too.
    if (listener_ != nullptr) listener_->LoadingScene(back.scene);
    engine_.LoadSceneNow(back.scene);
  } else {
    quit_ = true;
  }
}

void InputRouter::CancelAll() {
  for (const Pointer& p : pointers_) tracker_.Cancel(p.finger);
  pointers_.clear();
}

bool InputRouter::OnKey(const SDL_KeyboardEvent& key) {
  if (key.type != SDL_KEYUP) return false;
  Key released{};
  switch (key.keysym.sym) {
    case SDLK_LEFT:
      released = Key::Left;
      break;
    case SDLK_RIGHT:
      released = Key::Right;
      break;
    case SDLK_UP:
      released = Key::Up;
      break;
    case SDLK_DOWN:
      released = Key::Down;
      break;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      GoBack();
      return true;
    default:
      return false;
  }
  keys_.Release(released);
  keysPending_ = true;
  return true;
}

bool InputRouter::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return OnKey(e.key);
    case SDL_MOUSEBUTTONDOWN: {
      // Touches come as finger events; SDL's mouse copies of them would count twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      if (Pointer* old = FindMouse()) {  // a lost button-up
        tracker_.Cancel(old->finger);
        std::erase_if(pointers_, [&](const Pointer& q) { return &q == old; });
      }
      Down(kMouseFinger, 0, 0, FromWindow(e.button.x, e.button.y));
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      Pointer* p = FindMouse();
      if (p == nullptr) return false;  // hovering: nothing for the game
      Move(*p, FromWindow(e.motion.x, e.motion.y));
      return true;
    }
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      Pointer* p = FindMouse();
      if (p == nullptr) return false;
      Up(*p, FromWindow(e.button.x, e.button.y));
      return true;
    }
    case SDL_FINGERDOWN: {
      if (Pointer* old = FindFinger(e.tfinger.touchId, e.tfinger.fingerId)) {
        tracker_.Cancel(old->finger);  // a lost finger-up
        std::erase_if(pointers_, [&](const Pointer& q) { return &q == old; });
      }
      // Fresh ids, so a finger that just went up still ends before a new one begins.
      const int id = nextFinger_;
      nextFinger_ = nextFinger_ == INT_MAX ? 1 : nextFinger_ + 1;
      Down(id, e.tfinger.touchId, e.tfinger.fingerId, FromNormalized(e.tfinger.x, e.tfinger.y));
      return true;
    }
    case SDL_FINGERMOTION: {
      Pointer* p = FindFinger(e.tfinger.touchId, e.tfinger.fingerId);
      if (p == nullptr) return false;
      Move(*p, FromNormalized(e.tfinger.x, e.tfinger.y));
      return true;
    }
    case SDL_FINGERUP: {
      Pointer* p = FindFinger(e.tfinger.touchId, e.tfinger.fingerId);
      if (p == nullptr) return false;
      Up(*p, FromNormalized(e.tfinger.x, e.tfinger.y));
      return true;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // The button-up may never come; end the touches now rather than leave them held.
          if (!pointers_.empty()) {
            CancelAll();
            return true;
          }
          return false;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          return true;
        default:
          return false;
      }
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      return true;
    default:
      return false;
  }
}

void InputRouter::TakeFrame(InputFrame& frame) {
  frame = keys_;
  keys_.Clear();
  keysPending_ = false;
  tracker_.Emit(frame);
  for (Pointer& p : pointers_) p.reported = true;
  RunPresses(frame);
  if (listener_ != nullptr) listener_->Frame(frame);
}

}  // namespace vintrel
