#include "platform/web/WebInput.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <iterator>

#include "platform/web/CanvasRenderer.h"
#include "platform/web/Export.h"
#include "platform/web/WebJs.h"

namespace vintrel {

namespace {

// Touch identifiers are small numbers counted from 0; the mouse never collides with them.
constexpr int kMouseFinger = -1;

// The keys the page passes on, in the order of its list (library_web.js).
constexpr InputKey kPageKeys[] = {InputKey::Left,   InputKey::Right, InputKey::Up,    InputKey::Down,
                                  InputKey::Escape, InputKey::Tab,   InputKey::Enter, InputKey::Space};

}  // namespace

WebInput::WebInput(Engine& engine, BackAction back, const CanvasRenderer& canvas, std::string selector)
    : canvas_(canvas), selector_(std::move(selector)), screen_(engine, std::move(back)) {}

void WebInput::Install() {
  // The page's listeners hold this object, which lives as long as the page.
  vw_input_install(this, selector_.c_str());
  vw_history_install(this);
}

void WebInput::FollowHistory() const {
  const BackTarget back = screen_.Back();
  vw_history_want(back.button != 0 || !back.scene.empty() ? 1 : 0);
}

void WebInput::Back() {
  path_.KeyUp(InputKey::Escape, Now());
  Wake();
}

double WebInput::Now() {
  // The clock of the animation frames' times, which the loop runs the frames by.
  return emscripten_get_now() / 1000.0;
}

Vec2 WebInput::At(double cssX, double cssY) {
  // The canvas may have been resized since the last frame.
  screen_.SetSafe(canvas_.safe());
  path_.SetScreenSize(static_cast<float>(canvas_.width()), static_cast<float>(canvas_.height()),
                      canvas_.pointScale());
  return canvas_.ToTouchPixels(cssX, cssY);
}

void WebInput::Touch(int phase, int id, double cssX, double cssY) {
  const Vec2 at = At(cssX, cssY);
  switch (phase) {
    case 0:
      path_.Down(id, at);
      break;
    case 1:
      // A held finger's travel is seen at its end: it wakes no resting loop.
      path_.Move(id, at);
      if (!path_.Busy()) return;
      break;
    case 2:
      path_.Up(id, at);
      break;
    default:
      path_.Cancel(id);
      break;
  }
  Wake();
}

bool WebInput::Mouse(int phase, int button, double cssX, double cssY) {
  if (button != 0 && phase != 1) return false;
  if (phase != 0 && !path_.Holds(kMouseFinger)) return false;
  // The canvas covers the viewport from its top left corner: client positions are canvas ones.
  // The mouse is one more finger, with a touch's first three phases.
  Touch(std::min(phase, 2), kMouseFinger, cssX, cssY);
  return true;
}

bool WebInput::Key(bool down, int code, bool shift, bool repeat) {
  if (code < 0 || code >= static_cast<int>(std::size(kPageKeys))) return false;
  const InputKey key = kPageKeys[code];
  // Tab walks the game's buttons, in place of the page's own order. Enter and Space stay the
  // page's: they press its focused layer button, which presses the game's (library_a11y.js).
  if (key == InputKey::Tab) {
    if (!down) return true;
    // The focus walks the buttons as the canvas lays them out now.
    screen_.SetSafe(canvas_.safe());
    path_.SetScreenSize(static_cast<float>(canvas_.width()), static_cast<float>(canvas_.height()),
                        canvas_.pointScale());
    if (path_.KeyDown(key, shift, repeat)) Wake();
    return true;
  }
  if (!InputPath::Handles(key)) return false;
  // A key the game takes on its release keeps the page from scrolling on its press too.
  if (down) return true;
  if (!path_.KeyUp(key, Now())) return false;
  Wake();
  return true;
}

void WebInput::Blur() {
  // A finger or button held while the page loses focus never reports its release.
  path_.CancelAll();
  Wake();
}

}  // namespace vintrel

extern "C" VINTREL_WEB_EXPORT void vintrel_web_back(vintrel::WebInput* input) {
  input->Back();
}

extern "C" VINTREL_WEB_EXPORT void vintrel_web_touch(vintrel::WebInput* input, int phase, int id, double x,
                                                     double y) {
  input->Touch(phase, id, x, y);
}

extern "C" VINTREL_WEB_EXPORT int vintrel_web_mouse(vintrel::WebInput* input, int phase, int button, double x,
                                                    double y) {
  return input->Mouse(phase, button, x, y) ? 1 : 0;
}

extern "C" VINTREL_WEB_EXPORT int vintrel_web_key(vintrel::WebInput* input, int down, int key, int shift,
                                                  int repeat) {
  return input->Key(down != 0, key, shift != 0, repeat != 0) ? 1 : 0;
}

extern "C" VINTREL_WEB_EXPORT void vintrel_web_blur(vintrel::WebInput* input) {
  input->Blur();
}
