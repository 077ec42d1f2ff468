/*
 * Walks the scene's objects in their own order and writes one box for each usable button, all
 * through a single screen mapping.
 */
#include "inspect/Buttons.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Json.h"
#include "platform/render/DrawList.h"

namespace vintrel {

std::string ButtonsJson(const Scene* scene, float width, float height, float pointScale, double scale,
                        SafeInsets safe) {
  JsonWriter json;
  json.BeginArray();
  if (scene != nullptr) {
    const ScreenMapping m = MappingFor(*scene, width, height, pointScale, safe);
    for (const auto& o : scene->objects()) {
      const auto* button = o->GetComponent<Button>();
      const auto* rect = o->GetComponent<ScreenRect>();
      // A missing part means there is nothing to tap or no place to tap it, so the object is left
      // out altogether.
      if (!o->activeInHierarchy() || button == nullptr || rect == nullptr) continue;
      Vec2 centre, size;
      m.LocateTarget(*rect, centre, size);
      json.BeginObject().Key("operation").String(button->operation).Key("name").String(o->name());
      // Scaling comes after the mapping: with scale 0.5, a centre at pixel 300 is written as 150.
      json.Key("x").Double(centre.x * scale).Key("y").Double(centre.y * scale);
      json.Key("w").Double(size.x * scale).Key("h").Double(size.y * scale).EndObject();
    }
  }
  json.EndArray();
  return json.Take();
}

}  // namespace vintrel
