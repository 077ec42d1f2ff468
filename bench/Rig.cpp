/*
 * Plays the real game for the timings: the rig starts games and edits the running board, and the
 * player on top of it picks swipes, counts them and begins again when a game closes. Board work
 * goes through VisitRunningBoard with generic callbacks, so one body serves whichever board type
 * is running. A game must have been started before the board calls are of use.
 */
#include "Rig.h"

#include "board/BoardAccess.h"
#include "circles/Blocks.h"
#include "game/GridModes.h"
#include "platform/engine/Numbers.h"
#include "platform/render/DrawList.h"

namespace vintrel::bench {

GameMg& Rig::manager() {
  return *scene().Find("GameManager")->GetComponent<GameMg>();
}

void Rig::StartGame(int mode) {
  engine().LoadSceneNow("Menu");
  FindButton(scene(), FindGridMode(mode)->chooseName)->Press();
  Tick();
}

std::function<void()> Rig::Swipe(Key key) {
  // Stays empty when no board is visited or the key is not one of these four. The bound steps hold
  // the board by reference, so they must run before that board goes away.
  std::function<void()> swipe;
  VisitRunningBoard(scene(), [&](auto& b, std::string_view) {
    switch (key) {
      case Key::Left:
        swipe = [&b] {
          b.forleft();
          b.SpawnNewCirL();
        };
        break;
      case Key::Right:
        swipe = [&b] {
          b.forRight();
          b.SpawnNewCirR();
        };
        break;
      case Key::Up:
        swipe = [&b] {
          b.forUp();
          b.SpawnNewCirB();
        };
        break;
      case Key::Down:
        swipe = [&b] {
          b.forDown();
          b.SpawnNewCirU();
        };
        break;
    }
  });
  return swipe;
}

void Rig::ClearBoard() {
  // Gathered first, so that nothing is destroyed while the scene's own object list is being
  // walked.
  std::vector<GameObject*> circles;
  for (const auto& o : scene().objects()) {
    if (o->GetComponent<Blocks>() != nullptr) circles.push_back(o.get());
  }
  for (GameObject* c : circles) engine().DestroyNow(c);
  VisitRunningBoard(scene(), [](auto& b, std::string_view) { b.ClearCircles(); });
}

GameObject* Rig::Place(float x, float y, int value) {
  GameObject* made = nullptr;
  VisitRunningBoard(scene(), [&](auto& b, std::string_view) {
    made = engine().Instantiate(*b.circleNew, {x, y, 0});
    b.AppendCircle(made);
  });
  auto* blocks = made->GetComponent<Blocks>();
  blocks->Myvalue = value;
  blocks->Mytext->number = value;
  return made;
}

std::vector<GameObject*> Rig::Listed() {
  std::vector<GameObject*> list;
  VisitRunningBoard(scene(), [&](auto& b, std::string_view) { list = b.Circles(); });
  return list;
}

void Rig::SetListed(const std::vector<GameObject*>& circles) {
  VisitRunningBoard(scene(), [&](auto& b, std::string_view) {
    // Only the board's list changes; circles dropped from it stay in the scene.
    b.ClearCircles();
    for (GameObject* c : circles) b.AppendCircle(c);
  });
}

Player::Player(Rig& rig, int mode, int pace, std::uint64_t seed)
    : rig_(rig), mode_(mode), pace_(pace), rng_(seed) {
  rig_.StartGame(mode_);
}

Key Player::NextKey() {
  return soak::ChooseMove(rig_.scene(), mode_, soak::Policy::Careful, rng_);
}

void Player::RestartIfOver() {
  if (!rig_.manager().closed()) return;
  FindButton(rig_.scene(), "Relaod")->Press();
  rig_.Tick();
  ++restarts_;
}

double Player::Frame(DrawList* list) {
  InputFrame input;
  // With a pace of 12, twelve frames pass without a swipe and the thirteenth carries one.
  if (++sinceMove_ > pace_) {
    input.Release(NextKey());
    sinceMove_ = 0;
    ++moves_;
  }
  const double seconds = Seconds([&] {
    rig_.Tick(input);
    if (list != nullptr) BuildDrawList(rig_.scene(), 1080, 1920, *list);
  });
  RestartIfOver();
  return seconds;
}

void Player::Moves(long count) {
  // The target is fixed once, and the count runs on across restarts.
  for (const long until = moves_ + count; moves_ < until;) Frame();
}

double Player::PauseThenTimedMove() {
  for (; sinceMove_ < pace_; ++sinceMove_) {
    rig_.Tick();
    RestartIfOver();
  }
  // Bound after the pause, since a restart during it may replace the board; choosing the key stays
  // outside the timing.
  const std::function<void()> swipe = rig_.Swipe(NextKey());
  const double seconds = Seconds(swipe);
  sinceMove_ = 0;
  ++moves_;
  return seconds;
}

}  // namespace vintrel::bench
