/*
 * Makes a scene's camera and grid cells and returns each for the caller to wire up.
 */
#include "scenes/BoardPieces.h"

namespace vintrel {

Camera& MainCamera(Scene& scene, float halfHeight) {
  auto& cam = scene.Create("Main Camera").AddComponent<Camera>();
  cam.backgroundColor = palette::kNight;
  cam.orthographicSize = halfHeight;
  return cam;
}

GameObject& BoardCell(Scene& scene, GameObject& parent, std::string name, Vec2 at) {
  GameObject& cell = scene.Create(std::move(name), &parent);
  cell.SetPosition({at.x, at.y, 1});
  // Cells lie one unit apart, so 0.94 leaves a gap of 0.06.
  cell.SetLocalScale({0.94f, 0.94f, 1});
  auto& sprite = cell.AddComponent<Sprite>();
  sprite.shape = Shape::RoundedRect;
  sprite.color = palette::kCell;
  sprite.cornerRadius = 0.16f;
  // Below MakeCircle's disc at 1 and number at 2.
  sprite.order = -1;
  return cell;
}

}  // namespace vintrel
