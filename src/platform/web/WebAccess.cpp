/*
 * Carries the game's screen out to the page's accessibility layer, and the page's focus, Enter and
 * presses back into the input path. The exported C functions get the WebAccess pointer that
 * Install gave the page, so the object must outlive the page's calls.
 */
#include "platform/web/WebAccess.h"

#include "platform/engine/Engine.h"
#include "platform/input/InputPath.h"
#include "platform/render/DrawList.h"
#include "platform/web/CanvasRenderer.h"
#include "platform/web/Export.h"

extern "C" {
// library_a11y.js
void vw_a11y_install(void* access);
void vw_a11y_sync(const char* json);
void vw_a11y_say(const char* text);
}

namespace vintrel {

WebAccess::WebAccess(Engine& engine, const CanvasRenderer& canvas, InputPath& input, Describe describe)
    : engine_(engine), canvas_(canvas), describe_(std::move(describe)), input_(input) {}

void WebAccess::Install() {
  vw_a11y_install(this);
}

void WebAccess::Sync() {
  const Scene* scene = engine_.scene();
  if (scene == nullptr || !describe_) return;
  const ScreenMapping m =
      MappingFor(*scene, static_cast<float>(canvas_.width()), static_cast<float>(canvas_.height()),
                 canvas_.pointScale(), canvas_.safe());
  std::string json = describe_(*scene, m, canvas_.cssPerPixel(), input_.focusRing());
  // An identical description is not sent again, so a frame that changes nothing described costs
  // the page no call.
  if (json == last_) return;
  last_ = std::move(json);
  vw_a11y_sync(last_.c_str());
}

void WebAccess::Say(const std::string& text) const {
  vw_a11y_say(text.c_str());
}

void WebAccess::Focused(std::uint64_t id) {
  // A report of the focus the ring already has ends here, so a focus the page took from Sync
  // cannot wake the loop again by echoing back.
  if (id == input_.focusRing()) return;
  input_.SetFocus(id);
  Wake();
}

std::uint64_t WebAccess::ring() const {
  return input_.focusRing();
}

void WebAccess::Enter(bool repeat) {
  // The false means Shift is not held; the loop wakes only when the input path returns true for
  // the key.
  if (input_.KeyDown(InputKey::Enter, false, repeat)) Wake();
}

void WebAccess::Pressed(std::uint64_t id) {
  input_.PressSoon(id);
  Wake();
}

}  // namespace vintrel

// Ids are small whole numbers: a double carries them exactly.
extern "C" {
VINTREL_WEB_EXPORT void vintrel_a11y_focus(vintrel::WebAccess* access, double id) {
  access->Focused(static_cast<std::uint64_t>(id));
}
VINTREL_WEB_EXPORT double vintrel_a11y_ring(vintrel::WebAccess* access) {
  return static_cast<double>(access->ring());
}
VINTREL_WEB_EXPORT void vintrel_a11y_enter(vintrel::WebAccess* access, int repeat) {
  access->Enter(repeat != 0);
}
VINTREL_WEB_EXPORT void vintrel_a11y_press(vintrel::WebAccess* access, double id) {
  access->Pressed(static_cast<std::uint64_t>(id));
}
}
