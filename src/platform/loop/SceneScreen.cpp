/*
 * Answers the input path's questions from the scene the engine is running at the moment of each
 * call. Buttons are passed around as object ids, with 0 for none, and every lookup starts again
 * from the scene, so an id whose object has gone or been switched off finds no button.
 */
#include "platform/loop/SceneScreen.h"

#include "platform/engine/Engine.h"
#include "platform/render/DrawList.h"
#include "platform/render/ReadingOrder.h"

namespace vintrel {

std::uint64_t SceneScreen::ButtonAt(Vec2 at, float width, float height, float pointScale) const {
  const Scene* scene = engine_.scene();
  if (scene == nullptr) return 0;
  const Button* button = HitButton(*scene, width, height, at, pointScale, safe_);
  return button != nullptr && button->gameObject() != nullptr ? button->gameObject()->id() : 0;
}

// The returned pointer leads into the button component itself, so it must not outlive that
// component.
const std::string* SceneScreen::Operation(std::uint64_t id) const {
  const Scene* scene = engine_.scene();
  const Button* button = scene != nullptr ? ActiveButtonOf(*scene, id) : nullptr;
  return button != nullptr ? &button->operation : nullptr;
}

void SceneScreen::Press(std::uint64_t id) {
  const Scene* scene = engine_.scene();
  if (const Button* button = scene != nullptr ? ActiveButtonOf(*scene, id) : nullptr) button->Press();
}

// An empty `back_` is tested first, since calling an empty std::function throws.
BackTarget SceneScreen::Back() const {
  const Scene* scene = engine_.scene();
  return scene != nullptr && back_ ? back_(*scene) : BackTarget{};
}

std::uint64_t SceneScreen::NextButton(std::uint64_t from, bool backwards, float width, float height,
                                      float pointScale) const {
  const Scene* scene = engine_.scene();
  if (scene == nullptr) return 0;
  return NextInReadingOrder(
      ButtonsInReadingOrder(*scene, MappingFor(*scene, width, height, pointScale, safe_)), from, backwards);
}

void SceneScreen::LoadSceneNow(const std::string& name) {
  engine_.LoadSceneNow(name);
}

}  // namespace vintrel
