// The menu's first frame as data, for the page's first paint (tools/web-first-look.mjs): each item
// of its draw list with its look at the reference canvas and the place its object's ScreenRect
// states, which the page's CSS maps onto the window as ScreenMapping does. Run at build time.
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Json.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/services/Analytics.h"
#include "platform/services/Log.h"
#include "platform/services/OsBridge.h"
#include "platform/services/SettingsStore.h"
#include "scenes/Scenes.h"

namespace vintrel {
namespace {

const char* KindName(DrawCommand::Kind kind) {
  switch (kind) {
    case DrawCommand::Kind::Clear:
      return "clear";
    case DrawCommand::Kind::Circle:
      return "circle";
    case DrawCommand::Kind::RoundRect:
      return "rect";
    case DrawCommand::Kind::Text:
      break;
  }
  return "text";
}

const GameObject* ObjectOf(const Scene& scene, std::uint64_t id) {
  for (const GameObject* o : scene.activeObjects()) {
    if (o->id() == id) return o;
  }
  return nullptr;
}

bool Near(float a, float b) {
  return std::abs(a - b) <= 1e-3f * std::max(1.0f, std::abs(b));
}

// The page places an item by its rect alone, as ScreenMapping places the rect, and sizes its text
// with its box. So every item's box must be its rect's, and its font to its box's height as at the
// reference of the place in use, at each size drawn here: what is not (an outline ring around a
// circle, a focus ring, a row standing aside) would need a rule of its own, and stops the build
// rather than paint wrong.
bool PlacedByItsRect(const DrawCommand& c, const DrawCommand& reference, const GameObject& o,
                     const ScreenMapping& m) {
  const auto& rect = *o.GetComponent<ScreenRect>();
  if (rect.asideWhile != nullptr && rect.asideWhile->activeInHierarchy()) return false;
  Vec2 centre, size;
  if (o.GetComponent<Button>() != nullptr) {
    m.LocateTarget(rect, centre, size);
  } else {
    m.Locate(rect, centre, size);
  }
  const bool font = reference.h > 0 && Near(c.fontSize / c.h, reference.fontSize / reference.h);
  return Near(c.x, centre.x) && Near(c.y, centre.y) && Near(c.w, size.x) && Near(c.h, size.y) && font;
}

void Place(JsonWriter& j, Vec2 anchor, Vec2 offset, Vec2 size) {
  j.Key("anchor").BeginArray().Float(anchor.x).Float(anchor.y).EndArray();
  j.Key("offset").BeginArray().Float(offset.x).Float(offset.y).EndArray();
  j.Key("size").BeginArray().Float(size.x).Float(size.y).EndArray();
}

}  // namespace
}  // namespace vintrel

int main() {
  using namespace vintrel;
  MemorySettingsStore settings;
  RecordingLog log;
  RecordingOsBridge os;
  RecordingAnalytics analytics;
  Engine engine(Services{settings, log, os, analytics, nullptr}, 1);
  RegisterScenes(engine);
  engine.LoadSceneNow("Menu");
  engine.Tick(InputFrame{});
  const Scene& scene = *engine.scene();
  // The portrait reference, where every place is at scale one; the landscape one, where the
  // landscape places are; and a tenth of each, where buttons grow to the smallest target.
  struct Drawn {
    float width, height;
    DrawList list;
  };
  Drawn drawn[] = {{kCanvasWidth, kCanvasHeight, {}},
                   {kWideCanvasWidth, kWideCanvasHeight, {}},
                   {kCanvasWidth / 10, kCanvasHeight / 10, {}},
                   {kWideCanvasWidth / 10, kWideCanvasHeight / 10, {}}};
  for (Drawn& d : drawn) d.list = BuildDrawList(scene, d.width, d.height);
  const DrawList& portrait = drawn[0].list;
  const DrawList& landscape = drawn[1].list;
  for (const Drawn& d : drawn) {
    if (d.list.commands.size() != portrait.commands.size()) {
      std::fputs("first look: the menu draws another list at another window size\n", stderr);
      return 1;
    }
  }
  JsonWriter j;
  j.BeginObject();
  j.Key("canvas").BeginArray().Float(kCanvasWidth).Float(kCanvasHeight).EndArray();
  j.Key("wideCanvas").BeginArray().Float(kWideCanvasWidth).Float(kWideCanvasHeight).EndArray();
  j.Key("minTarget").Float(kMinTargetPoints);  // CSS pixels: a point is one
  j.Key("items").BeginArray();
  for (std::size_t i = 0; i < portrait.commands.size(); ++i) {
    const DrawCommand& c = portrait.commands[i];
    j.BeginObject().Key("kind").String(KindName(c.kind)).Key("color").Rgba(c.color);
    if (c.kind == DrawCommand::Kind::Clear) {
      j.EndObject();
      continue;
    }
    const GameObject* o = ObjectOf(scene, c.id);
    const ScreenRect* rect = o ? o->GetComponent<ScreenRect>() : nullptr;
    if (rect == nullptr) {
      std::fprintf(stderr, "first look: item %zu of the menu is no screen element\n", i);
      return 1;
    }
    for (const Drawn& d : drawn) {
      const DrawCommand& at = d.list.commands[i];
      const ScreenMapping m = MappingFor(scene, d.width, d.height);
      const DrawCommand& reference = m.wide() && rect->wide ? landscape.commands[i] : c;
      if (at.id != c.id || at.kind != c.kind || !PlacedByItsRect(at, reference, *o, m)) {
        std::fprintf(stderr, "first look: %s draws something its rect does not place\n", o->name().c_str());
        return 1;
      }
    }
    const auto* image = o->GetComponent<ScreenImage>();
    j.Key("id").Int(static_cast<std::int64_t>(c.id)).Key("text").String(c.text);
    j.Key("font").Float(c.fontSize).Key("align").Int(static_cast<int>(c.align));
    // The image's own radius: the one drawn is already cut to half the box it had there.
    j.Key("radius").Float(c.kind == DrawCommand::Kind::RoundRect && image ? image->cornerRadius : 0);
    j.Key("rect").BeginObject();
    Place(j, rect->anchor, rect->offset, rect->size);
    if (rect->wide) {
      j.Key("wide").BeginObject();
      Place(j, rect->wide->anchor, rect->wide->offset, rect->wide->size);
      // At the landscape reference the landscape place is at scale one too.
      j.Key("font").Float(landscape.commands[i].fontSize).EndObject();
    }
    j.Key("target").Bool(o->GetComponent<Button>() != nullptr).Key("fillsWindow").Bool(rect->fillsWindow);
    j.EndObject().EndObject();
  }
  j.EndArray().EndObject();
  std::puts(j.Take().c_str());
  return 0;
}
