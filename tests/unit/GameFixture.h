#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardAccess.h"
#include "circles/Blocks.h"
#include "feedback/Feedback.h"
#include "game/LaunchState.h"
#include "inspect/StateDump.h"
#include "platform/engine/Engine.h"
#include "platform/render/DrawList.h"
#include "platform/services/Analytics.h"
#include "platform/services/InProcessAndroidBridge.h"
#include "platform/services/KeptGameStore.h"
#include "platform/services/Log.h"
#include "platform/services/OsBridge.h"
#include "platform/services/SettingsStore.h"
#include "scenes/Scenes.h"

namespace vintrel {
class GameMg;
}

namespace vintrel::testing {

// What an engine under test asks of the world, in memory and recorded for the test to read. The
// settings are a store of its own unless the test hands one in (a file on disk, say).
struct TestServices {
  explicit TestServices(SettingsStore* store = nullptr) : settings(store != nullptr ? *store : memory) {}
  TestServices(const TestServices&) = delete;
  TestServices& operator=(const TestServices&) = delete;

  MemorySettingsStore memory;
  SettingsStore& settings;
  RecordingLog log;
  RecordingOsBridge os;
  RecordingAnalytics analytics;
  MemoryKeptGameStore keptGames;
};

// An engine on in-memory services with a scene "Test" built by `build`.
struct EngineFixture : ::testing::Test, TestServices {
  Engine engine{Services{settings, log, os, analytics}};

  void Load(SceneBuilder build, const std::string& name = "Test") {
    engine.RegisterScene(name, std::move(build));
    engine.LoadSceneNow(name);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(InputFrame{});
  }
  Scene& scene() { return *engine.scene(); }
};

// The real scenes on in-memory, recording services, every class-level field at its launch value
// (and back to it afterwards, so tests in one process do not see each other's games), with the
// input of the next frame.
struct GameWorld : TestServices {
  InProcessAndroidBridge android{os, log};
  Engine engine{Services{settings, log, os, analytics, &android, &keptGames}};
  Feedback feedback{engine};
  InputFrame next;

  explicit GameWorld(SettingsStore* store = nullptr) : TestServices(store) {
    ResetLaunchState();
    RegisterScenes(engine);
  }
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;
  ~GameWorld() { ResetLaunchState(); }

  Scene& scene() { return *engine.scene(); }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      engine.Tick(next);
      next.Clear();
    }
  }
  void Press(const char* operation) {
    Button* b = FindButton(scene(), operation);
    ASSERT_NE(b, nullptr) << operation;
    b->Press();
  }
  // From the menu's grid button to a running game of grid mode n.
  void StartGame(int n) {
    engine.LoadSceneNow("Menu");
    Press(n == 3 ? "fThreStart" : n == 4 ? "FourStart" : "FiveStart");
    Frames();
    ASSERT_EQ(scene().name(), "Game");
  }
  static GameMg& Manager(Scene& scene);
  GameMg& Manager() { return Manager(scene()); }
  // Everything the game asked of the world, and its feedback, for the state dump.
  DumpRecords records() const {
    return {&analytics.events(),        &os.links(), &os.shares(), &log.lines(), &feedback.record().sounds(),
            &feedback.record().pulses()};
  }
};

// The game's scenes for one test, with the board's own operations.
struct GameFixture : ::testing::Test, GameWorld {
  // The "Game" scene with only the board of grid mode n running and no circle on it.
  void EmptyBoard(int n, int value = 3) {
    engine.LoadSceneNow("Game");
    GameMg_Thevalue(value);
    scene().Find("Board" + std::to_string(n))->SetActive(true);
    Clear();
  }
  static void GameMg_Thevalue(int value);

  void Clear() {
    std::vector<GameObject*> circles;
    for (const auto& o : scene().objects()) {
      if (o->GetComponent<Blocks>()) circles.push_back(o.get());
    }
    for (GameObject* c : circles) engine.DestroyNow(c);
    VisitRunningBoard(scene(), [](auto& b, std::string_view) { b.ClearCircles(); });
  }
  GameObject* Place(float x, float y, int value = -1000) {
    GameObject* made = nullptr;
    VisitRunningBoard(scene(), [&](auto& b, std::string_view) {
      made = engine.Instantiate(*b.circleNew, {x, y, 0});
      b.AppendCircle(made);
    });
    if (value != -1000) SetValue(made, value);
    return made;
  }
  static void SetValue(GameObject* c, int value);
  std::vector<GameObject*> Listed() {
    std::vector<GameObject*> list;
    VisitRunningBoard(scene(), [&](auto& b, std::string_view) { list = b.Circles(); });
    return list;
  }
  void Call(const std::string& op);
  static std::string Text(const GameObject* c) { return c->GetComponent<Blocks>()->Mytext->Shown(); }
  static Vec2 At(const GameObject* c) { return {c->position().x, c->position().y}; }
};

}  // namespace vintrel::testing
