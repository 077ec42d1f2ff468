#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/LastMove.h"
#include "platform/engine/FrameClock.h"
#include "platform/engine/Math.h"

namespace vintrel {

struct CircleMove {
  std::uint64_t id;  // the circle's object id (the dump's)
  Vec2 from;
  Vec2 to;
};

struct GameStart {
  int score;
  int best;  // the grid's best before this game
};

struct GameResult {
  int score;
  int best;  // after this game
  bool newBest;
};

// What one logic frame changed, as the front ends' feedback sees it: sounds and pulses, and the
// drawing's easing and nudges or spoken announcements alike. Read from the game's objects after
// the frame; the game is never asked.
struct FrameChanges {
  FrameNo frame = 0;
  // A scene went live since the last frame (a switch or a reload): nothing below compares with
  // the scene before it.
  bool sceneStarted = false;
  std::optional<GameStart> gameStarted;  // a game of a grid mode began with that scene

  // Circles that changed cell (on before and after), that appeared, and that were destroyed or
  // switched off.
  std::vector<CircleMove> moved;
  std::vector<std::uint64_t> created;
  std::vector<std::uint64_t> removed;
  // No circle appeared, went or changed cell since the last frame's end, between the frames
  // included: whoever follows the circles may go on from what it saw then.
  bool circlesKept = false;

  // The running board's move of this frame, its last when it made several (it records no more),
  // and, when no circle changed cell, its direction.
  std::vector<Direction> moves;
  std::optional<Direction> blocked;

  int points = 0;  // the score rose by this much, to `score`
  int score = 0;
  bool endShown = false;               // the board's end message appeared
  std::optional<GameResult> finished;  // the game manager closed the game, its best decided
  std::string rateCard;                // the rate card's own texts, when it appeared
  int presses = 0;                     // buttons pressed since the last frame

  void Clear();
};

}  // namespace vintrel
