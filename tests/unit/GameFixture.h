#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameWorld.h"
#include "board/BoardAccess.h"
#include "circles/Blocks.h"
#include "platform/render/DrawList.h"

namespace vintrel::testing {

// The game's scenes for one test, with the input of the next frame.
struct GameFixture : ::testing::Test, GameWorld {
  InputFrame next;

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
