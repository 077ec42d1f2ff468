#pragma once
#include <algorithm>
#include <array>
#include <type_traits>
#include <utility>
#include <vector>

#include "board/SwitchedOffGroups.h"
#include "circles/Blocks.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Numbers.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/InputPath.h"
#include "platform/physics/Raycast.h"
#include "platform/render/Components.h"

namespace vintrel {

struct NoStartCandidates {};

// The board controller of one grid mode. Master3, Master4 and Master5 share this code; each
// supplies its grid size N, its first circle, its class-level GameEnded flag and whether it draws
// spawn candidates from `mynumpos` (4 x 4) or as integers (3 x 3, 5 x 5).
template <class Derived, int kN, class Position, bool kHasNumPos>
class BoardController : public Behaviour {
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
  // The list as the slide step walks it, and the step's scratch, kept between moves.
  SwitchedOffGroups walk;
  std::vector<int> laneOf;
  std::vector<std::pair<std::size_t, int>> inLaneOrder;

 public:
  [[no_unique_address]] std::conditional_t<kHasNumPos, std::array<float, 4>, NoStartCandidates> mynumpos =
      DefaultNumPos();
  GameObject* EndMSG = nullptr;
  Camera* mycam = nullptr;

  void Start() override {
    if (mycam != nullptr) mycam->orthographicSize = static_cast<float>(N);
    if (circleNew != nullptr) {
      const Vec2 first = Derived::kFirstCircle;
      List(Instantiate(*circleNew, {first.x, first.y, 0}));
    }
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
  // What the slide step walks: circles one by one and groups of switched-off ones.
  const SwitchedOffGroups& Walk() const { return walk; }
  void AppendCircle(GameObject* circle) { List(circle); }
  void ClearCircles() {
    cirlces.clear();
    walk.Cleared();
  }

 private:
  void List(GameObject* circle) {
    cirlces.push_back(circle);
    walk.Appended(*circle);
  }

  // Takes every copy of the circle off the list. The walk knows how many there are, and a circle
  // that dies is a young one near the end of the list.
  void Unlist(const GameObject& circle) {
    if (const auto copies = walk.Copies(circle)) {
      for (std::size_t i = cirlces.size(), left = *copies; left > 0 && i-- > 0;) {
        if (cirlces[i] != &circle) continue;
        cirlces.erase(cirlces.begin() + static_cast<std::ptrdiff_t>(i));
        --left;
      }
    } else {
      std::erase(cirlces, &circle);
    }
    walk.Erased(circle);
  }

  static auto DefaultNumPos() {
    if constexpr (kHasNumPos) {
      return std::array<float, 4>{-1.5f, -0.5f, 0.5f, 1.5f};
    } else {
      return NoStartCandidates{};
    }
  }

  void MoveLeft() {
    forleft();
    SpawnNewCirL();
  }
  void MoveRight() {
    forRight();
    SpawnNewCirR();
  }
  void MoveUp() {
    forUp();
    SpawnNewCirB();
  }
  void MoveDown() {
    forDown();
    SpawnNewCirU();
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

  static constexpr float Lane(int i, int sign) {
    return sign > 0 ? e - static_cast<float>(i) : -e + static_cast<float>(i);
  }

  // One slide step towards (dx, dy): lanes from the leading edge back, each circle of the lane one
  // cell on when the ray finds the next cell free and it is not on the leading edge. The ray sees
  // moves made earlier in the step, so a line with a gap ahead advances together.
  //
  // One walk of the list sorts its circles into lanes (list order within a lane) rather than a walk
  // per lane: a circle only ever moves into a lane already done, so each is met in the lane where
  // the step found it, as lane-by-lane walks would meet it. The leading lane never moves. A group
  // of switched-off circles (`SwitchedOffGroups`) goes where its first member would go.
  void Slide(int dx, int dy) {
    const bool horizontal = dx != 0;
    const int sign = horizontal ? dx : dy;
    const Vec3 axis = horizontal ? gameObject()->right() : gameObject()->up();
    const Vec2 direction{axis.x * static_cast<float>(sign), axis.y * static_cast<float>(sign)};
    walk.Refresh(cirlces);
    const auto& entries = walk.entries();
    // Counting sort by lane, stable, so list order holds within a lane.
    std::array<std::size_t, N + 1> starts{};
    laneOf.resize(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
      const auto& entry = entries[k];
      laneOf[k] = LaneOf(entry.single != nullptr ? entry.single->position() : walk.group(entry.group).at,
                         horizontal, sign);
      ++starts[static_cast<std::size_t>(laneOf[k])];
    }
    std::size_t next = 0;
    for (std::size_t& start : starts) next += std::exchange(start, next);
    inLaneOrder.resize(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
      inLaneOrder[starts[static_cast<std::size_t>(laneOf[k])]++] = {k, laneOf[k]};
    }
    // starts[0] is now where lane 1 begins and starts[N - 1] where the circles in no lane begin.
    for (std::size_t k = starts[0]; k < starts[static_cast<std::size_t>(N - 1)]; ++k) {
      const auto [index, lane] = inLaneOrder[k];
      const auto& entry = entries[index];
      if (entry.single != nullptr) {
        SlideOne(*entry.single, lane, dx, dy, direction);
      } else if (!walk.holding()) {
        // Written out during this step: the members go one by one, as they would have together.
        for (const auto& m : walk.group(entry.group).members) SlideOne(*m.circle, lane, dx, dy, direction);
      } else if (const Vec3 p = walk.group(entry.group).at; !Blocked(p, dx, dy, direction)) {
        walk.Move(entry.group, {p.x + static_cast<float>(dx), p.y + static_cast<float>(dy), 0});
      }
    }
  }

  void SlideOne(GameObject& circle, int lane, int dx, int dy, Vec2 direction) {
    // A circle listed twice may have moved on at its first place in the walk.
    if (LaneOf(circle, dx != 0, dx != 0 ? dx : dy) != lane) return;
    const Vec3 p = circle.position();
    if (Blocked(p, dx, dy, direction)) return;
    circle.SetPosition({p.x + static_cast<float>(dx), p.y + static_cast<float>(dy), 0});
    if (auto* block = circle.GetComponent<Blocks>()) block->Changevalue();
  }

  bool Blocked(Vec3 p, int dx, int dy, Vec2 direction) const {
    const Vec2 start{p.x + 0.5f * static_cast<float>(dx), p.y + 0.5f * static_cast<float>(dy)};
    return Raycast(gameObject()->scene(), start, direction, 0.5f);
  }

  // The lane of the step the circle stands in, counted from the leading edge; N for none.
  static int LaneOf(const GameObject& circle, bool horizontal, int sign) {
    return LaneOf(circle.position(), horizontal, sign);
  }
  static int LaneOf(Vec3 p, bool horizontal, int sign) {
    const float coordinate = horizontal ? p.x : p.y;
    const float fromEdge = sign > 0 ? e - coordinate : coordinate + e;
    if (!(fromEdge >= 0 && fromEdge < static_cast<float>(N))) return N;
    const int i = static_cast<int>(fromEdge);
    return Lane(i, sign) == coordinate ? i : N;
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
  // the dead circles away.
  void Spawn(bool verticalEdge, float edge) {
    engine().ForEachGameObjectWithTag("circle", [&](const GameObject* live) {
      const Vec3 p = live->position();
      const float across = verticalEdge ? p.x : p.y;
      if (across == edge) posprecircles.push_back(Record(verticalEdge ? p.y : p.x));
    });
    Position c = DrawCandidate();
    constexpr Position bound = static_cast<Position>(Derived::kScanBound);
    while (c < bound) {
      if (std::find(posprecircles.begin(), posprecircles.end(), c) != posprecircles.end()) {
        c += 1;
        continue;
      }
      const float along = static_cast<float>(c);
      const Vec3 at = verticalEdge ? Vec3{edge, along, 0} : Vec3{along, edge, 0};
      if (circleNew != nullptr) List(Instantiate(*circleNew, at));
      engine().ForEachGameObjectWithTag("dead", [&](GameObject* dead) {
        Unlist(*dead);
        Destroy(dead, 0.2);  // queued: the scene's objects stay as they are during the walk
      });
      break;
    }
    posprecircles.clear();
  }
};

}  // namespace vintrel
