#include "inspect/Picture.h"

#include "platform/engine/Json.h"
#include "platform/render/DrawList.h"

namespace vintrel {

namespace {
const char* KindName(const DrawCommand& c) {
  switch (c.kind) {
    case DrawCommand::Kind::Circle:
      return "circle";
    case DrawCommand::Kind::Text:
      return c.glyph ? "image" : "text";
    case DrawCommand::Kind::Clear:  // the camera's background: a rectangle over the whole screen
    case DrawCommand::Kind::RoundRect:
      break;
  }
  return "rect";
}
}  // namespace

std::string PictureJson(const DrawList& list, float height) {
  JsonWriter j;
  j.BeginObject().Key("picture").BeginArray();
  for (const DrawCommand& c : list.commands) {
    const bool text = c.kind == DrawCommand::Kind::Text;
    j.BeginObject().Key("kind").String(KindName(c)).Key("id").Int(static_cast<std::int64_t>(c.id));
    j.Key("x").Float(c.x).Key("y").Float(height - c.y).Key("w").Float(c.w);
    // A world text has no box of its own: its line's height stands for it.
    j.Key("h").Float(text && c.h <= 0 ? c.fontSize : c.h);
    j.Key("color").Rgba(c.color);
    if (text) j.Key("text").String(c.text);
    j.EndObject();
  }
  j.EndArray().EndObject();
  return j.Take();
}

}  // namespace vintrel
