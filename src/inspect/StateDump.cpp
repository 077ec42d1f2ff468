/*
 * Builds one JSON object from the engine, section by section, with a single JsonWriter that the
 * helpers share. DumpState writes a key and then calls the helper for its value, so a helper must
 * write exactly one complete value on every path, null included. The game, menu and tutorial
 * sections find their controller by walking the scene's objects. Statics, settings and kept games
 * don't depend on the scene and are written even without one. The outward calls come from the
 * lists DumpRecords points at.
 */
#include "inspect/StateDump.h"

#include "board/BoardAccess.h"
#include "circles/Blocks.h"
#include "frontend/MenuController.h"
#include "frontend/TutMaster3.h"
#include "game/GameMg.h"
#include "game/GridModes.h"
#include "game/KeptGame.h"
#include "game/LaunchState.h"
#include "game/PointAnim.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Json.h"
#include "platform/engine/Numbers.h"
#include "platform/render/DrawList.h"
#include "platform/services/SettingsStore.h"

namespace vintrel {

namespace {

// Used for the board's own list and for the scene-wide one, so entries have the same keys in both
// and can be matched by id. A missing component never drops a key: without Blocks the value is 0,
// without a text it is null, without a sprite the tint is the default colour.
void Circle(JsonWriter& j, const GameObject& o) {
  const auto* blocks = o.GetComponent<Blocks>();
  const auto* sprite = o.GetComponent<Sprite>();
  j.BeginObject();
  j.Key("id").Int(static_cast<std::int64_t>(o.id()));
  j.Key("position").Vec(o.position());
  j.Key("scale").Vec(o.localScale());
  j.Key("tag").String(o.tag());
  j.Key("active").Bool(o.activeSelf());
  j.Key("Myvalue").Int(blocks ? blocks->Myvalue : 0);
  j.Key("text");
  if (blocks && blocks->Mytext) {
    j.String(blocks->Mytext->Shown());
  } else {
    j.Null();
  }
  j.Key("tint").Rgba(sprite ? sprite->color : Color{});
  j.EndObject();
}

// The kept game of each grid as the game would read it back; null for none, or for a record the
// game would set aside.
void Kept(JsonWriter& j, Services& services) {
  j.BeginObject();
  for (const GridMode& mode : GridModes()) {
    j.Key(DecimalText(mode.n));
    const std::optional<KeptGame> game = PeekKeptGame(services, mode);
    if (!game) {
      j.Null();
      continue;
    }
    j.BeginObject();
    j.Key("score").Int(game->score);
    // Written as a string to keep every digit: a JSON reader that holds numbers as doubles would
    // round large ones, from 2^53 up.
    j.Key("random").String(std::to_string(game->random));
    j.Key("circles").BeginArray();
    for (const KeptCircle& c : game->circles) {
      j.BeginObject();
      j.Key("cell").BeginArray().Float(c.cell.x).Float(c.cell.y).EndArray();
      j.Key("Myvalue").Int(c.look.value);
      j.Key("colour").Int(c.look.colour);
      j.EndObject();
    }
    j.EndArray();
    j.EndObject();
  }
  j.EndObject();
}

// Names and pointers both come from LaunchFields, so a field added there appears here without a
// change, provided it is a bool or a type the writer's Int takes.
void Statics(JsonWriter& j) {
  j.BeginObject();
  for (const auto& f : LaunchFields()) {
    j.Key(f.name);
    std::visit(
        [&](auto* field) {
          // Decided at compile time for each pointer type in the variant, so flags come out as
          // true or false and not as 1 or 0.
          if constexpr (std::is_same_v<decltype(field), bool*>) {
            j.Bool(*field);
          } else {
            j.Int(*field);
          }
        },
        f.ref);
  }
  j.EndObject();
}

// Null means the label object is missing; a label that exists but shows nothing still gives an
// object with an empty text.
void Label(JsonWriter& j, const ScreenText* t) {
  if (t == nullptr) {
    j.Null();
    return;
  }
  j.BeginObject().Key("text").String(t->text).Key("color").Rgba(t->color).EndObject();
}

// The first match in scene order, or null. Active flags are not looked at, so a behaviour on a
// switched-off object is found too.
template <class T>
T* FindBehaviour(const Scene& scene) {
  for (const auto& o : scene.objects()) {
    if (auto* b = o->GetComponent<T>()) return b;
  }
  return nullptr;
}

void Game(JsonWriter& j, const Scene& scene) {
  const GameMg* mg = FindBehaviour<GameMg>(scene);
  if (mg == nullptr) {
    j.Null();
    return;
  }
  j.BeginObject();
  j.Key("Score").Int(mg->Score);
  j.Key("isGameclosed").Bool(mg->closed());
  j.Key("inWhiteMode").Bool(mg->whiteMode());
  j.Key("ScoreT");
  Label(j, mg->ScoreT);
  j.Key("HighScoreT");
  Label(j, mg->HighScoreT);
  j.Key("NewBestT");
  Label(j, mg->NewBestT);
  // False both when there is no such object and when it is switched off.
  j.Key("rateui").Bool(mg->rateui != nullptr && mg->rateui->activeSelf());
  j.Key("points").BeginArray();
  // A second walk over the whole scene, since the points are separate objects that are recognised
  // only by their PointAnim component.
  for (const auto& o : scene.objects()) {
    if (o->GetComponent<PointAnim>() == nullptr) continue;
    const auto* sprite = o->GetComponent<Sprite>();
    j.BeginObject();
    j.Key("position").Vec(o->position());
    j.Key("tint").Rgba(sprite ? sprite->color : Color{});
    j.Key("active").Bool(o->activeSelf());
    j.EndObject();
  }
  j.EndArray();
  j.EndObject();
}

void Menu(JsonWriter& j, const Scene& scene) {
  const MenuController* m = FindBehaviour<MenuController>(scene);
  if (m == nullptr) {
    j.Null();
    return;
  }
  // A missing object counts as inactive, so the menu's keys are the same whether or not its
  // references are filled in.
  auto active = [](const GameObject* o) { return o != nullptr && o->activeSelf(); };
  j.BeginObject();
  j.Key("Menu").Bool(active(m->Menu));
  j.Key("text1").Rgba(m->text1 ? m->text1->color : Color{});
  j.Key("Mode").String(m->Mode ? m->Mode->icon.name : "");
  j.Key("helpOverlay").BeginObject();
  const std::pair<const char*, const GameObject*> parts[] = {{"Number1", m->Number1},
                                                             {"ExitHelpBt", m->ExitHelpBt},
                                                             {"ShowNumber1", m->ShowNumber1},
                                                             {"ShowNumber2", m->ShowNumber2},
                                                             {"helpGrid", m->helpGrid},
                                                             {"NextBT", m->NextBT},
                                                             {"Msg2", m->Msg2},
                                                             {"Msg3", m->Msg3},
                                                             {"shownum3", m->shownum3},
                                                             {"shownum4", m->shownum4},
                                                             {"showHelpSc", m->showHelpSc}};
  // The table pairs each key with its object, and its order is the order of the keys in the
  // output.
  for (const auto& [name, o] : parts) j.Key(name).Bool(active(o));
  j.EndObject();
  j.EndObject();
}

void Tut(JsonWriter& j, const Scene& scene) {
  const TutMaster3* t = FindBehaviour<TutMaster3>(scene);
  if (t == nullptr) {
    j.Null();
    return;
  }
  // The caption is not a field of the tutorial: it is looked up on the button's object and its
  // children. Without a button or a text it is written as an empty string.
  const ScreenText* caption =
      t->nextBt ? t->nextBt->gameObject()->GetComponentInChildren<ScreenText>() : nullptr;
  j.BeginObject();
  j.Key("Isnext").Bool(t->Isnext);
  j.Key("Scene1").Bool(t->Scene1 && t->Scene1->activeSelf());
  j.Key("Scene2").Bool(t->Scene2 && t->Scene2->activeSelf());
  j.Key("caption").String(caption ? caption->text : "");
  j.EndObject();
}

// A null list is written as an empty array, so a front end that doesn't record something looks the
// same as one where nothing happened. The callback must write one value per item.
template <class T, class F>
void List(JsonWriter& j, const std::vector<T>* items, F&& each) {
  j.BeginArray();
  if (items) {
    for (const T& item : *items) each(item);
  }
  j.EndArray();
}

}  // namespace

std::string DumpState(Engine& engine, const DumpRecords& records) {
  JsonWriter j;
  const Scene* scene = engine.scene();
  j.BeginObject();
  j.Key("scene");
  scene ? j.String(scene->name()) : j.Null();
  j.Key("frame").Int(engine.frame());
  j.Key("time").Double(engine.time());
  j.Key("statics");
  Statics(j);
  j.Key("settings").BeginObject();
  for (const auto& [key, value] : engine.services().settings.Entries()) j.Key(key).Int(value);
  j.EndObject();

  j.Key("board");
  // The key is already out, so one value has to follow: the visitor's object when a board is
  // running, otherwise the null below. The visitor is generic because the board's class differs
  // with the grid.
  const bool running = scene && VisitRunningBoard(*scene, [&](const auto& board, std::string_view cls) {
                         j.BeginObject();
                         j.Key("class").String(cls);
                         j.Key("EndMSG").Bool(board.EndMSG != nullptr && board.EndMSG->activeSelf());
                         j.Key("posprecircles").BeginArray();
                         for (auto p : board.PendingEdgePositions()) j.Double(static_cast<double>(p));
                         j.EndArray();
                         j.Key("cirlces").BeginArray();
                         for (const GameObject* c : board.Circles()) Circle(j, *c);
                         j.EndArray();
                         j.EndObject();
                       });
  if (!running) j.Null();

  // Every object in the scene with Blocks, in scene order, whereas the board section has only
  // those the board itself lists. Comparing the two shows circles that exist but are not on the
  // board.
  j.Key("circles");
  if (scene) {
    j.BeginArray();
    for (const auto& o : scene->objects()) {
      if (o->GetComponent<Blocks>() != nullptr) Circle(j, *o);
    }
    j.EndArray();
  } else {
    j.Null();
  }
  j.Key("game");
  // Game returns void, and both branches of a conditional must then be void, hence the cast. Menu
  // and Tut below need the same.
  scene ? Game(j, *scene) : (void)j.Null();
  j.Key("menu");
  scene ? Menu(j, *scene) : (void)j.Null();
  j.Key("tut");
  scene ? Tut(j, *scene) : (void)j.Null();
  j.Key("camera");
  // No scene and a scene without a camera both end in null.
  if (const Camera* cam = scene ? FindCamera(*scene) : nullptr) {
    j.BeginObject()
        .Key("size")
        .Float(cam->orthographicSize)
        .Key("background")
        .Rgba(cam->backgroundColor)
        .EndObject();
  } else {
    j.Null();
  }

  j.Key("analytics");
  List(j, records.analytics, [&](const AnalyticsEvent& e) {
    j.BeginObject();
    // Only a finish has a result, so a start is written without the completed and score keys. Any
    // kind other than Start takes the second branch.
    if (e.kind == AnalyticsEvent::Kind::Start) {
      j.Key("event").String("start").Key("level").String(e.level);
    } else {
      j.Key("event").String("finish").Key("level").String(e.level);
      j.Key("completed").Bool(e.completed).Key("score").Float(e.score);
    }
    j.EndObject();
  });
  j.Key("links");
  List(j, records.links, [&](const std::string& s) { j.String(s); });
  j.Key("shares");
  List(j, records.shares, [&](const ShareRequest& s) {
    j.BeginObject().Key("subject").String(s.subject).Key("body").String(s.body).EndObject();
  });
  j.Key("log");
  List(j, records.log, [&](const std::string& s) { j.String(s); });
  j.Key("sounds");
  List(j, records.sounds, [&](const SoundRecord& s) {
    j.BeginObject().Key("name").String(SoundName(s.sound)).Key("frame").Int(s.frame).EndObject();
  });
  j.Key("haptics");
  List(j, records.haptics, [&](const PulseRecord& p) {
    j.BeginObject().Key("ms").Int(p.milliseconds).Key("frame").Int(p.frame).EndObject();
  });
  j.Key("kept");
  Kept(j, engine.services());
  j.EndObject();
  return j.Take();
}

}  // namespace vintrel
