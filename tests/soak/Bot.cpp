/*
 * Drives a session through the same buttons, keys and touches a player has, choosing among them
 * with its own random source. PlayGame gets from the current scene to a game of the wanted mode,
 * then alternates pauses and moves; Leave decides whether the next call can go on without the
 * menu. Input gathers in `next_` until Frame hands it to the engine, the recorder and the checker,
 * so all three deal with the same frame. Presses act at once, between frames, and are recorded and
 * announced to the checker first.
 */
#include "Bot.h"

#include <array>

#include "game/GameMg.h"
#include "platform/engine/Engine.h"
#include "platform/render/DrawList.h"

namespace vintrel::soak {

namespace {

constexpr std::array<Key, 4> kKeys{Key::Left, Key::Right, Key::Up, Key::Down};

const char* StartButton(int mode) {
  return mode == 3 ? "fThreStart" : mode == 4 ? "FourStart" : "FiveStart";
}

// Null outside the "Game" scene, which callers take to mean that no game is running. They look it
// up again after frames have run, because the object can go with its scene.
GameMg* Manager(const Engine& engine) {
  const Scene* scene = engine.scene();
  if (scene == nullptr || scene->name() != "Game") return nullptr;
  const GameObject* o = scene->Find("GameManager");
  return o != nullptr ? o->GetComponent<GameMg>() : nullptr;
}

}  // namespace

Bot::Bot(Session& session, InvariantChecker& checker, std::uint64_t seed, ScriptRecorder* recorder)
    : session_(session), checker_(checker), recorder_(recorder), rng_(seed) {}

// The input is recorded before it is cleared, or the script would hold empty frames. The checker
// comes last, as it judges the state the tick left.
void Bot::Frame() {
  Engine& engine = session_.engine();
  engine.Tick(next_);
  if (recorder_ != nullptr) recorder_->Frame(next_);
  next_.Clear();
  ++frames_;
  checker_.AfterFrame(engine, session_.analytics().TakeRecent());
}

void Bot::Frames(long n) {
  for (long i = 0; i < n; ++i) Frame();
}

bool Bot::Press(std::string_view operation) {
  Engine& engine = session_.engine();
  if (engine.scene() == nullptr) return false;
  Button* button = FindButton(*engine.scene(), operation);
  if (button == nullptr) return false;
  // The checker must look before the press: for "Home" it notes the score of the running game,
  // which the press may take away.
  checker_.BeforePress(engine, operation);
  if (recorder_ != nullptr) recorder_->Line("press " + std::string(operation));
  button->Press();
  return true;
}

void Bot::Checkpoint(std::vector<std::string>& dumps) {
  if (recorder_ != nullptr) recorder_->Line("dump");
  dumps.push_back(session_.Dump());
}

void Bot::ToMenu() {
  Engine& engine = session_.engine();
  if (engine.scene() == nullptr) {
    if (recorder_ != nullptr) recorder_->Line("scene Menu");
    engine.LoadSceneNow("Menu");
  }
  // Home in a game, through both tutorial pages, or out of the rules card.
  for (int step = 0; step < 4 && engine.scene()->name() != "Menu"; ++step) {
    if (!Press("Home")) Press("NextScene");
    Frame();
  }
  // Closes the rules card if it is open; when no such button is found, Press just returns false.
  Press("OnExitHelp");
}

// Each extra is rolled separately, so one visit can have several or none. The branches that open
// the tutorial end in ToMenu, so that the start button can be pressed next.
void Bot::MenuExtras() {
  if (Chance(5)) Press("OnModeSwitch");
  if (Chance(3)) {
    Press("OnAndroidTextSharingClick");
    Frame();
  }
  if (Chance(3)) {
    Press("OpenHelp");
    Frames(Pick(0, 20));
    if (Chance(50)) {
      Press("OnExitHelp");
    } else {
      Press("OnHelp");  // the card's tutorial button
      Frame();
      ToMenu();
    }
  }
  if (Chance(2)) {
    Press("OnHelp");
    Frame();
    Frames(Pick(0, 30));
    ToMenu();
  }
}

Key Bot::Choose(Policy policy) {
  const Scene* scene = session_.engine().scene();
  const GameMg* mg = Manager(session_.engine());
  if (scene == nullptr || mg == nullptr) return Key::Left;
  return ChooseMove(*scene, mg->mode(), policy, rng_);
}

// Of 100 styles, 65 are one key, 5 are two keys, 27 are full swipes and 3 are swipes of at most 20
// pixels. Styles 70 to 84 begin and end in one frame; from 85 on the touch lasts two or three.
void Bot::Move(Policy policy) {
  const Key key = Choose(policy);
  const int style = Pick(0, 100);
  if (style < 65) {
    next_.Release(key);
    Frame();
    return;
  }
  if (style < 70) {  // two keys released in one frame: two moves in one Update
    next_.Release(key);
    next_.Release(kKeys[static_cast<std::size_t>(Pick(0, 4))]);
    Frame();
    return;
  }
  // A swipe: past the threshold of 20 pixels along its axis, less across it; a few fall short.
  const int length = style < 97 ? Pick(21, 400) : Pick(0, 21);
  // The upper bound of Pick is exclusive, hence the + 1: a length of 100 gives -50 to 50 across,
  // so the chosen direction stays the longer one.
  const int across = Pick(-length / 2, length / 2 + 1);
  const int dx = key == Key::Left ? -length : key == Key::Right ? length : across;
  const int dy = key == Key::Up ? length : key == Key::Down ? -length : across;
  const Vec2 from{static_cast<float>(Pick(60, 1020)), static_cast<float>(Pick(200, 1700))};
  const Vec2 to{from.x + static_cast<float>(dx), from.y + static_cast<float>(dy)};
  const int finger = Pick(0, 3);
  next_.AddTouch({finger, from, TouchPhase::Began});
  if (style < 85) {  // down and up in the same frame
    next_.AddTouch({finger, to, TouchPhase::Ended});
    Frame();
    return;
  }
  Frame();
  if (Chance(50)) {
    next_.AddTouch({finger, {(from.x + to.x) / 2, (from.y + to.y) / 2}, TouchPhase::Moved});
    Frame();
  }
  next_.AddTouch({finger, to, TouchPhase::Ended});
  Frame();
}

GameResult Bot::PlayGame(int mode, Policy policy, long maxMoves) {
  GameResult result;
  result.mode = mode;
  const GameMg* mg = Manager(session_.engine());
  // The menu is skipped only if the reload really led to a game of the mode asked for. The flag is
  // cleared below, so it serves one call.
  const bool fresh = reloaded_ && mg != nullptr && mg->mode() == mode;
  reloaded_ = false;
  if (!fresh) {
    ToMenu();
    MenuExtras();
    Press(StartButton(mode));
    Frame();
  }
  const long startFrames = frames_;
  for (;;) {
    mg = Manager(session_.engine());
    if (mg == nullptr || mg->closed() || result.moves >= maxMoves) break;
    // Mostly brisk play; now and then a pause long enough for dead circles to switch off.
    const int pace = Pick(0, 100);
    if (policy == Policy::Careful) {
      Frames(Pick(20, 46));  // dead circles clear away before the next swipe
    } else {
      // No pause in 45 of 100 cases, 1 to 5 frames in 35, 6 to 30 in 16, and 31 to 89 in the last
      // 4.
      Frames(pace < 45 ? 0 : pace < 80 ? Pick(1, 6) : pace < 96 ? Pick(6, 31) : Pick(31, 90));
    }
    Move(policy);
    ++result.moves;
    if (policy != Policy::Careful && Pick(0, 2000) == 0) break;  // the player gives up on this one
  }
  mg = Manager(session_.engine());
  if (mg != nullptr && mg->closed()) {
    Frames(Pick(0, 20));
    if (mg->rateui != nullptr && mg->rateui->activeInHierarchy()) {
      if (Chance(50)) {
        Press("RateFun");
        Frames(Pick(0, 150));  // the prompt closes itself after two seconds
      } else {
        Press("CloseRateUI");
      }
    }
  }
  result.frames = frames_ - startFrames;
  // An unfinished game still reports the score it had reached; 0 stands in when the game is no
  // longer there.
  result.score = mg != nullptr ? mg->Score : 0;
  result.finished = mg != nullptr && mg->closed();
  return result;
}

void Bot::Leave(bool again) {
  Press(again ? "Relaod" : "Home");
  Frame();
  reloaded_ = again;
}

}  // namespace vintrel::soak
