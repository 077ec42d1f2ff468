#pragma once
#include <functional>

#include "platform/input/InputPath.h"
#include "platform/render/DrawList.h"

namespace vintrel {

class Engine;
class Scene;

// Where back goes in a scene; the app gives it, the game's screens being its business.
using BackAction = std::function<BackTarget(const Scene& scene)>;

// The input path's view of the engine's running scene: its buttons, and back.
class SceneScreen final : public InputScreen {
 public:
  SceneScreen(Engine& engine, BackAction back) : engine_(engine), back_(std::move(back)) {}
  // What of the screen the scene keeps clear, as the front end draws it.
  void SetSafe(SafeInsets safe) { safe_ = safe; }

  std::uint64_t ButtonAt(Vec2 at, float width, float height, float pointScale) const override;
  const std::string* Operation(std::uint64_t id) const override;
  void Press(std::uint64_t id) override;
  BackTarget Back() const override;
  void LoadSceneNow(const std::string& name) override;
  std::uint64_t NextButton(std::uint64_t from, bool backwards, float width, float height,
                           float pointScale) const override;

 private:
  Engine& engine_;
  BackAction back_;
  SafeInsets safe_{};
};

}  // namespace vintrel
