#include "platform/web/WebInput.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/Engine.h"
#include "platform/render/DrawList.h"
#include "platform/web/CanvasRenderer.h"
#include "platform/web/WebJs.h"

namespace vintrel {

namespace {

// Touch identifiers are small numbers counted from 0; the mouse never collides with them.
constexpr int kMouseFinger = -1;

bool ArrowKey(const char* name, Key& key) {
  struct Name {
    const char* text;
    Key key;
  };
  static constexpr Name kNames[] = {
      {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up}, {"ArrowDown", Key::Down}};
  for (const Name& n : kNames) {
    if (std::strcmp(name, n.text) == 0) {
      key = n.key;
      return true;
    }
  }
  return false;
}

bool Modified(const EmscriptenKeyboardEvent& e) {
  return e.ctrlKey || e.altKey || e.metaKey;
}

}  // namespace

WebInput::WebInput(Engine& engine, const CanvasRenderer& canvas, std::string selector)
    : engine_(engine), canvas_(canvas), selector_(std::move(selector)) {}

WebInput::~WebInput() {
  // Callbacks hold a pointer to this object.
  emscripten_html5_remove_all_event_listeners();
}

void WebInput::Install() {
  const char* canvas = selector_.c_str();
  emscripten_set_touchstart_callback(canvas, this, false, &WebInput::OnTouch);
  emscripten_set_touchmove_callback(canvas, this, false, &WebInput::OnTouch);
  emscripten_set_touchend_callback(canvas, this, false, &WebInput::OnTouch);
  emscripten_set_touchcancel_callback(canvas, this, false, &WebInput::OnTouch);
  vw_canvas_hold_touches(canvas);
  // A drag may leave the canvas and the window: follow it on the window.
  emscripten_set_mousedown_callback(canvas, this, false, &WebInput::OnMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &WebInput::OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &WebInput::OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &WebInput::OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &WebInput::OnKey);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &WebInput::OnBlur);
}

EM_BOOL WebInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  auto& in = *static_cast<WebInput*>(self);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& t = event->touches[i];
    if (!t.isChanged) continue;
    const Vec2 at = in.canvas_.ToTouchPixels(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
    const int id = static_cast<int>(t.identifier);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        in.Down(id, at);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        in.Move(id, at);
        break;
      case EMSCRIPTEN_EVENT_TOUCHEND:
        in.Up(id, at);
        break;
      default:
        in.Cancel(id);
        break;
    }
  }
  in.Wake();
  return EM_FALSE;  // vw_canvas_hold_touches cancels what can be cancelled
}

EM_BOOL WebInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  auto& in = *static_cast<WebInput*>(self);
  if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  // The canvas covers the viewport from its top left corner: client positions are canvas ones.
  const Vec2 at =
      in.canvas_.ToTouchPixels(static_cast<double>(event->clientX), static_cast<double>(event->clientY));
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      in.mouseDown_ = true;
      in.Down(kMouseFinger, at);
      break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      if (!in.mouseDown_) return EM_FALSE;
      in.Move(kMouseFinger, at);
      break;
    default:
      if (!in.mouseDown_) return EM_FALSE;
      in.mouseDown_ = false;
      in.Up(kMouseFinger, at);
      break;
  }
  in.Wake();
  return EM_TRUE;
}

EM_BOOL WebInput::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
  auto& in = *static_cast<WebInput*>(self);
  if (Modified(*event)) return EM_FALSE;
  if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
    Key key{};
    return ArrowKey(event->key, key) ? EM_TRUE : EM_FALSE;  // keeps the page from scrolling
  }
  if (!in.KeyUp(*event)) return EM_FALSE;
  in.Wake();
  return EM_TRUE;
}

EM_BOOL WebInput::OnBlur(int, const EmscriptenFocusEvent*, void* self) {
  // A finger or button held while the page loses focus never reports its release.
  auto& in = *static_cast<WebInput*>(self);
  in.CancelAll();
  in.Wake();
  return EM_FALSE;
}

bool WebInput::KeyUp(const EmscriptenKeyboardEvent& event) {
  Key key{};
  if (ArrowKey(event.key, key)) {
    keys_.push_back(key);
    return true;
  }
  if (std::strcmp(event.key, "Escape") == 0) {
    Scene* scene = engine_.scene();
    if (scene == nullptr || scene->name() != "Game") return false;
    if (const Button* home = FindButton(*scene, "Home")) PressButton(*home);
    return true;
  }
  return false;
}

Button* WebInput::ButtonAt(Vec2 at) const {
  const Scene* scene = engine_.scene();
  if (scene == nullptr) return nullptr;
  return HitButton(*scene, static_cast<float>(canvas_.width()), static_cast<float>(canvas_.height()), at,
                   canvas_.pointScale());
}

std::uint64_t WebInput::ButtonId(const Button* button) {
  return button != nullptr && button->gameObject() != nullptr ? button->gameObject()->id() : 0;
}

void WebInput::Down(int id, Vec2 at) {
  std::erase_if(pointers_, [id](const Pointer& p) { return p.id == id; });
  pointers_.push_back({id, at, ButtonId(ButtonAt(at))});
  DropHeldMove(id);
  unseen_.push_back(id);
  tracker_.Down(id, at);
}

void WebInput::Move(int id, Vec2 at) {
  if (std::find(unseen_.begin(), unseen_.end(), id) == unseen_.end()) {
    tracker_.Move(id, at);
    return;
  }
  DropHeldMove(id);
  heldMoves_.push_back({id, at});
}

void WebInput::DropHeldMove(int id) {
  std::erase_if(heldMoves_, [id](const HeldMove& m) { return m.finger == id; });
}

void WebInput::Up(int id, Vec2 at) {
  DropHeldMove(id);  // the touch ends where it went up
  tracker_.Up(id, at);
  const auto p =
      std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& q) { return q.id == id; });
  if (p == pointers_.end()) return;
  const Pointer pointer = *p;
  pointers_.erase(p);
  const bool tap =
      std::abs(at.x - pointer.start.x) <= kTapTravel && std::abs(at.y - pointer.start.y) <= kTapTravel;
  if (!tap || pointer.button == 0) return;
  // Object ids are never reused: this is the very button the touch began on, in this scene.
  if (ButtonId(ButtonAt(at)) == pointer.button) presses_.push_back({id, pointer.button});
}

void WebInput::Cancel(int id) {
  DropHeldMove(id);
  tracker_.Cancel(id);
  std::erase_if(pointers_, [id](const Pointer& p) { return p.id == id; });
}

void WebInput::CancelAll() {
  for (const Pointer& p : pointers_) tracker_.Cancel(p.id);
  pointers_.clear();
  heldMoves_.clear();
  mouseDown_ = false;
}

void WebInput::Fill(InputFrame& frame) {
  std::size_t taken = 0;
  while (taken < keys_.size() && !frame.GetKeyUp(keys_[taken])) frame.Release(keys_[taken++]);
  keys_.erase(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(taken));
  tracker_.Emit(frame);
  unseen_.clear();
  for (const HeldMove& m : heldMoves_) tracker_.Move(m.finger, m.at);
  heldMoves_.clear();
  if (!presses_.empty()) PressEnded(frame);
  if (listener_ != nullptr) listener_->Frame(frame);
}

void WebInput::PressButton(const Button& button) {
  if (listener_ != nullptr) listener_->Pressed(button.operation);
  button.Press();
}

void WebInput::PressEnded(const InputFrame& frame) {
  for (const Touch& t : frame.touches()) {
    if (t.phase != TouchPhase::Ended) continue;
    const auto p = std::find_if(presses_.begin(), presses_.end(),
                                [&t](const Press& q) { return q.finger == t.fingerId; });
    if (p == presses_.end()) continue;
    const std::uint64_t id = p->button;
    presses_.erase(p);
    const Scene* scene = engine_.scene();
    if (scene == nullptr) continue;
    if (const Button* b = ActiveButtonOf(*scene, id)) PressButton(*b);
  }
}

}  // namespace vintrel
