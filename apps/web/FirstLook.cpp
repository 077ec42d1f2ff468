// The menu's first frame as data, for the page's first paint (tools/web-first-look.mjs): the draw
// list of the menu scene after its first frame, at window sizes that tell each item's anchor on
// the window from its offset in reference units, and buttons from the rest. Run at build time.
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

namespace {

// Window sizes in pixels at one pixel a point: the reference canvas, twice as wide, twice as tall
// (each at a scale of one), and a tenth of it, where buttons grow to the smallest target.
constexpr float kSizes[][2] = {{1080, 1920}, {2160, 1920}, {1080, 3840}, {108, 192}};

const char* KindName(vintrel::DrawCommand::Kind kind) {
  switch (kind) {
    case vintrel::DrawCommand::Kind::Clear:
      return "clear";
    case vintrel::DrawCommand::Kind::Circle:
      return "circle";
    case vintrel::DrawCommand::Kind::RoundRect:
      return "rect";
    case vintrel::DrawCommand::Kind::Text:
      break;
  }
  return "text";
}

}  // namespace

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
  JsonWriter j;
  j.BeginArray();
  for (const auto& size : kSizes) {
    const DrawList list = BuildDrawList(*engine.scene(), size[0], size[1]);
    j.BeginArray();
    for (const DrawCommand& c : list.commands) {
      j.BeginObject().Key("kind").String(KindName(c.kind)).Key("id").Int(static_cast<std::int64_t>(c.id));
      j.Key("x").Float(c.x).Key("y").Float(c.y).Key("w").Float(c.w).Key("h").Float(c.h);
      j.Key("radius")
          .Float(c.radius)
          .Key("font")
          .Float(c.fontSize)
          .Key("align")
          .Int(static_cast<int>(c.align));
      j.Key("glyph").Bool(c.glyph).Key("color").Rgba(c.color).Key("text").String(c.text);
      j.EndObject();
    }
    j.EndArray();
  }
  j.EndArray();
  std::puts(j.Take().c_str());
  return 0;
}
