#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "board/KeptCircle.h"
#include "board/LastMove.h"
#include "board/SlideStep.h"
#include "circles/Blocks.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Numbers.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/InputPath.h"
#include "platform/render/Components.h"

namespace vintrel {

struct NoStartCandidates {};

// The board controller of one grid mode. Master3, Master4 and Master5 share this code; each
// supplies its grid size N, its first circle, its class-level GameEnded flag and whether it draws
// spawn candidates from `mynumpos` (4 x 4) or as integers (3 x 3, 5 x 5).
template <class Derived, int kN, class Position, bool kHasNumPos>
class BoardController : public Behaviour, public KeptBoard {
 public:
  static constexpr int N = kN;
  static constexpr float e = (N - 1) / 2.0f;  // edge coordinate

 private:
  Vec2 fingerDown{};
  Vec2 fingerUp{};

 public:
  float SWIPE_THRESHOLD = kSwipeTravel;
  const GameObject* circleNew = nullptr;

 private:
  std::vector<GameObject*> cirlces;
  std::vector<Position> posprecircles;
  LastMove latest;
  std::uint64_t slides = 0;

 public:
  [[no_unique_address]] std::conditional_t<kHasNumPos, std::array<float, 4>, NoStartCandidates> mynumpos =
      DefaultNumPos();
  GameObject* EndMSG = nullptr;
  Camera* mycam = nullptr;

  void Start() override {
    if (mycam != nullptr) mycam->orthographicSize = static_cast<float>(N);
    if (circleNew != nullptr && comesBack.empty()) {
      const Vec2 first = Derived::kFirstCircle;
      cirlces.push_back(Instantiate(*circleNew, {first.x, first.y, 0}));
    }
    if (circleNew != nullptr) PlaceKeptCircles(engine(), *circleNew, comesBack, cirlces);
    comesBack.clear();
    listed = &cirlces;
    latestMove = &latest;
    Derived::GameEnded = false;
  }

  void Update() override {
    if (!Derived::GameEnded) {
      if (CountGameObjectsWithTag("circle") == static_cast<std::size_t>(N * N)) {
        if (EndMSG != nullptr) EndMSG->SetActive(true);
        Derived::GameEnded = true;
      }
    }
    const InputFrame& in = input();
    if (in.GetKeyUp(Key::Left)) MoveLeft();
    if (in.GetKeyUp(Key::Right)) MoveRight();
    if (in.GetKeyUp(Key::Up)) MoveUp();
    if (in.GetKeyUp(Key::Down)) MoveDown();
    for (const Touch& t : in.touches()) {
      if (t.phase == TouchPhase::Began) {
        fingerUp = t.position;
        fingerDown = t.position;
      }
      if (t.phase == TouchPhase::Ended) {
        fingerDown = t.position;
        checkSwipe();
      }
    }
  }

  void forleft() { Slide(-1, 0); }
  void forRight() { Slide(1, 0); }
  void forUp() { Slide(0, 1); }
  void forDown() { Slide(0, -1); }

  void SpawnNewCirL() { Spawn(true, e); }
  void SpawnNewCirR() { Spawn(true, -e); }
  void SpawnNewCirB() { Spawn(false, -e); }
  void SpawnNewCirU() { Spawn(false, e); }

  // Read access and fixtures for the headless driver and tests.
  const std::vector<GameObject*>& Circles() const { return cirlces; }
  const std::vector<Position>& PendingEdgePositions() const { return posprecircles; }
  void AppendCircle(GameObject* circle) { cirlces.push_back(circle); }
  void ClearCircles() { cirlces.clear(); }
  // What the latest key or swipe did, for the feedback.
  const LastMove& lastMove() const { return latest; }
  // Slide steps run so far, a move's or a fixture's: circles change cell only in one.
  std::uint64_t slideCount() const { return slides; }

 private:
  static auto DefaultNumPos() {
    if constexpr (kHasNumPos) {
      return std::array<float, 4>{-1.5f, -0.5f, 0.5f, 1.5f};
    } else {
      return NoStartCandidates{};
    }
  }

  void MoveLeft() { Move(Direction::Left, -1, 0, true, e); }
  void MoveRight() { Move(Direction::Right, 1, 0, true, -e); }
  void MoveUp() { Move(Direction::Up, 0, 1, false, -e); }
  void MoveDown() { Move(Direction::Down, 0, -1, false, e); }

  // The slide towards (dx, dy), then the spawn on the edge opposite, as forleft and
  // SpawnNewCirL (and the other three pairs) make them.
  void Move(Direction direction, int dx, int dy, bool verticalEdge, float edge) {
    const bool moved = Slide(dx, dy);
    const bool entered = Spawn(verticalEdge, edge);
    latest = {engine().frame(), direction, moved, entered};
  }

  float verticalMove() const { return std::abs(fingerDown.y - fingerUp.y); }
  float horizontalValMove() const { return std::abs(fingerDown.x - fingerUp.x); }

  void checkSwipe() {
    const float dy = fingerDown.y - fingerUp.y;
    const float dx = fingerDown.x - fingerUp.x;
    if (verticalMove() > SWIPE_THRESHOLD && verticalMove() > horizontalValMove()) {
      if (dy > 0) MoveUp();
      if (dy < 0) MoveDown();
      fingerUp = fingerDown;
    } else if (horizontalValMove() > SWIPE_THRESHOLD && horizontalValMove() > verticalMove()) {
      if (dx > 0) MoveRight();
      if (dx < 0) MoveLeft();
      fingerUp = fingerDown;
    }
  }

  bool Slide(int dx, int dy) {
    ++slides;
    return SlideStep(N, cirlces, gameObject()->scene(), dx, dy);
  }

  Position DrawCandidate() {
    if constexpr (kHasNumPos) {
      return mynumpos[static_cast<std::size_t>(random().Range(0, static_cast<int>(mynumpos.size())))];
    } else {
      return static_cast<Position>(random().Range(static_cast<int>(-e), static_cast<int>(e) + 1));
    }
  }

  static Position Record(float along) {
    if constexpr (std::is_integral_v<Position>) {
      return RoundToInt(along);
    } else {
      return along;
    }
  }

  // Lets at most one circle enter on the edge x = edge (vertical edges) or y = edge, scanning
  // from a random candidate towards growing coordinates only; a call that places one also clears
  // the dead circles away. True when one entered.
  bool Spawn(bool verticalEdge, float edge) {
    engine().ForEachGameObjectWithTag("circle", [&](const GameObject* live) {
      const Vec3 p = live->position();
      const float across = verticalEdge ? p.x : p.y;
      if (across == edge) posprecircles.push_back(Record(verticalEdge ? p.y : p.x));
    });
    Position c = DrawCandidate();
    constexpr Position bound = static_cast<Position>(Derived::kScanBound);
    bool entered = false;
    while (c < bound) {
      if (std::find(posprecircles.begin(), posprecircles.end(), c) != posprecircles.end()) {
        c += 1;
        continue;
      }
      const float along = static_cast<float>(c);
      const Vec3 at = verticalEdge ? Vec3{edge, along, 0} : Vec3{along, edge, 0};
      if (circleNew != nullptr) {
        cirlces.push_back(Instantiate(*circleNew, at));
        entered = true;
      }
      engine().ForEachGameObjectWithTag("dead", [&](GameObject* dead) {
        std::erase(cirlces, dead);
        Destroy(dead, 0.2);  // queued: the scene's objects stay as they are during the walk
      });
      break;
    }
    posprecircles.clear();
    return entered;
  }
};

}  // namespace vintrel
