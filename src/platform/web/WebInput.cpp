#include "platform/web/WebInput.h"

#include <cstring>

#include "platform/web/CanvasRenderer.h"
#include "platform/web/Export.h"
#include "platform/web/WebJs.h"

namespace vintrel {

namespace {

// Touch identifiers are small numbers counted from 0; the mouse never collides with them.
constexpr int kMouseFinger = -1;

bool KeyOf(const char* name, InputKey& key) {
  struct Name {
    const char* text;
    InputKey key;
  };
  static constexpr Name kNames[] = {{"ArrowLeft", InputKey::Left}, {"ArrowRight", InputKey::Right},
                                    {"ArrowUp", InputKey::Up},     {"ArrowDown", InputKey::Down},
                                    {"Escape", InputKey::Escape},  {"Tab", InputKey::Tab},
                                    {"Enter", InputKey::Enter},    {" ", InputKey::Space}};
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

WebInput::WebInput(Engine& engine, BackAction back, const CanvasRenderer& canvas, std::string selector)
    : canvas_(canvas), selector_(std::move(selector)), screen_(engine, std::move(back)) {}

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
  vw_history_install(this);
}

void WebInput::FollowHistory() const {
  const BackTarget back = screen_.Back();
  vw_history_want(back.button != 0 || !back.scene.empty() ? 1 : 0);
}

void WebInput::Back() {
  path_.KeyUp(InputKey::Escape);
  Wake();
}

Vec2 WebInput::At(double cssX, double cssY) {
  // The canvas may have been resized since the last frame.
  path_.SetScreenSize(static_cast<float>(canvas_.width()), static_cast<float>(canvas_.height()),
                      canvas_.pointScale());
  return canvas_.ToTouchPixels(cssX, cssY);
}

EM_BOOL WebInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  auto& in = *static_cast<WebInput*>(self);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& t = event->touches[i];
    if (!t.isChanged) continue;
    const Vec2 at = in.At(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
    const int id = static_cast<int>(t.identifier);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        in.path_.Down(id, at);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        in.path_.Move(id, at);
        break;
      case EMSCRIPTEN_EVENT_TOUCHEND:
        in.path_.Up(id, at);
        break;
      default:
        in.path_.Cancel(id);
        break;
    }
  }
  in.Wake();
  return EM_FALSE;  // vw_canvas_hold_touches cancels what can be cancelled
}

EM_BOOL WebInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  auto& in = *static_cast<WebInput*>(self);
  if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  if (type != EMSCRIPTEN_EVENT_MOUSEDOWN && !in.path_.Holds(kMouseFinger)) return EM_FALSE;
  // The canvas covers the viewport from its top left corner: client positions are canvas ones.
  const Vec2 at = in.At(static_cast<double>(event->clientX), static_cast<double>(event->clientY));
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      in.path_.Down(kMouseFinger, at);
      break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      in.path_.Move(kMouseFinger, at);
      break;
    default:
      in.path_.Up(kMouseFinger, at);
      break;
  }
  in.Wake();
  return EM_TRUE;
}

EM_BOOL WebInput::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
  auto& in = *static_cast<WebInput*>(self);
  InputKey key{};
  if (Modified(*event) || !KeyOf(event->key, key)) return EM_FALSE;
  // Tab walks the game's buttons, in place of the page's own order. Enter and Space stay the
  // page's: they press its focused layer button, which presses the game's (library_a11y.js).
  if (key == InputKey::Tab) {
    if (type != EMSCRIPTEN_EVENT_KEYDOWN) return EM_TRUE;
    // The focus walks the buttons as the canvas lays them out now.
    in.path_.SetScreenSize(static_cast<float>(in.canvas_.width()), static_cast<float>(in.canvas_.height()),
                           in.canvas_.pointScale());
    if (in.path_.KeyDown(key, event->shiftKey, event->repeat)) in.Wake();
    return EM_TRUE;
  }
  if (!InputPath::Handles(key)) return EM_FALSE;
  // A key the game takes on its release keeps the page from scrolling on its press too.
  if (type == EMSCRIPTEN_EVENT_KEYDOWN) return EM_TRUE;
  if (!in.path_.KeyUp(key)) return EM_FALSE;
  in.Wake();
  return EM_TRUE;
}

EM_BOOL WebInput::OnBlur(int, const EmscriptenFocusEvent*, void* self) {
  // A finger or button held while the page loses focus never reports its release.
  auto& in = *static_cast<WebInput*>(self);
  in.path_.CancelAll();
  in.Wake();
  return EM_FALSE;
}

}  // namespace vintrel

extern "C" VINTREL_WEB_EXPORT void vintrel_web_back(vintrel::WebInput* input) {
  input->Back();
}
