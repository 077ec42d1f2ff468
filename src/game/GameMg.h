#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "game/GameKeeper.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Components.h"

namespace vintrel {

// Runs one game of the "Game" scene: set-up from the menu's choices, scoring of dead circles,
// the end of the game with its best score, and the ways out (home, replay) and the rate prompt.
class GameMg final : public BehaviourBase<GameMg> {
 private:
  int ModeNumber = 0;

 public:
  // The boards of grid modes 5, 4 and 3, in that order.
  std::array<GameObject*, 3> Modes{};
  static int Thevalue;
  static int HighScore3;
  static int HighScore4;
  static int HighScore5;
  static int ratedi;
  int Score = 0;
  ScreenText* ScoreT = nullptr;
  ScreenText* HighScoreT = nullptr;
  ScreenText* NewBestT = nullptr;

 private:
  bool isGameclosed = false;
  bool inWhiteMode = false;

 public:
  const GameObject* Point = nullptr;
  const GameObject* Point2 = nullptr;
  GameObject* rateui = nullptr;
  Color white;
  Color txtcolorb;
  Color txtcolorw;
  Camera* mycam = nullptr;

  void Start() override;
  void Update() override;
  void Home();
  void Relaod();
  void ShowRateUI();
  void RateFun();
  void CloseRateUI();

  // Another instance (a browser tab) stored a higher best of this grid: the label shows it.
  void ShowStoredBest();

  bool closed() const { return isGameclosed; }
  bool whiteMode() const { return inWhiteMode; }
  int mode() const { return ModeNumber; }

 private:
  void ScoringPass();
  void EndOfGame();
  std::vector<std::uint64_t> scored_;  // dead circles already counted
  GameKeeper keeper_;                  // the game kept across launches
};

}  // namespace vintrel
