/*
 * Compares every frame of the running game with what was remembered of the frame before.
 * AfterFrame takes a FrameView of the scene, then ends, starts or continues the remembered game_
 * depending on whether the manager's object id changed. Those steps share a cursor into the
 * frame's analytics events and move it past the ones they expect, so whatever is left over is a
 * violation. BeforePress has to run before a button acts, because it notes a coming Continue and
 * commits the score that Home is about to leave behind.
 */
#include "Invariants.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "board/BoardAccess.h"
#include "circles/Blocks.h"
#include "game/GameMg.h"
#include "platform/engine/Engine.h"
#include "platform/services/SettingsStore.h"

namespace vintrel::soak {

namespace {

// Caps the messages kept in a long run; ok() needs only one, so dropping later ones does not
// change the verdict.
constexpr std::size_t kKeptViolations = 20;
constexpr const char* kBestKeys[] = {"HighScore3", "HighScore4", "HighScore5"};

bool ValidMode(int mode) {
  return mode >= 3 && mode <= 5;
}
std::size_t Index(int mode) {
  return static_cast<std::size_t>(mode - 3);
}

// Index 0..n-1 of a cell centre coordinate, or -1 when `c` is none.
int CellIndex(float c, int n) {
  // Centres lie symmetrically around 0: for n = 4 they are -1.5 to 1.5, so -1.5 gives 0 and 1.5
  // gives 3, while 0 gives 1.5 and is refused. The match is exact, with no tolerance, and the
  // negated comparison also refuses NaN.
  const float k = c + static_cast<float>(n - 1) / 2;
  if (!(k >= 0) || k > static_cast<float>(n - 1) || std::floor(k) != k) return -1;
  return static_cast<int>(k);
}

}  // namespace

// One look at the scene. A manager of 0 means no game was found, and the other fields then keep
// their defaults.
struct InvariantChecker::FrameView {
  const GameMg* mg = nullptr;
  std::uint64_t manager = 0;
  int mode = 0;
  int n = 0;  // 0: no board runs
  bool ended = false;
  int live = 0;
  std::size_t objects = 0;
  std::vector<std::uint64_t> dead;
  bool valid() const { return ValidMode(mode) && n != 0; }
};

InvariantChecker::InvariantChecker(const SettingsStore& settings) : settings_(settings) {
  // The stored bests at construction are the baseline, so a checker has to be built before the
  // first game can change them.
  for (std::size_t i = 0; i < best_.size(); ++i) best_[i] = settings_.GetInt(kBestKeys[i]);
}

void InvariantChecker::Fail(std::string what) {
  if (violations_.size() < kKeptViolations) {
    violations_.push_back("frame " + std::to_string(frame_) + ", grid " + std::to_string(game_.mode) + ": " +
                          std::move(what));
  }
}

InvariantChecker::FrameView InvariantChecker::Look(const Engine& engine) {
  FrameView v;
  const Scene* scene = engine.scene();
  if (scene == nullptr || scene->name() != "Game") return v;
  const GameObject* manager = scene->Find("GameManager");
  v.mg = manager != nullptr ? manager->GetComponent<GameMg>() : nullptr;
  if (v.mg == nullptr) return v;
  v.manager = manager->id();
  v.mode = v.mg->mode();
  v.objects = scene->objects().size();
  // N and GameEnded are read through the board's type, which differs per grid size; with no
  // running board the visitor leaves n at 0.
  VisitRunningBoard(*scene, [&](auto& board, std::string_view) {
    using Board = std::remove_cvref_t<decltype(board)>;
    v.n = Board::N;
    v.ended = Board::GameEnded;
  });
  if (v.n == 0) return v;

  std::uint32_t taken = 0;  // a bit per cell, 25 at most
  for (const auto& o : scene->objects()) {
    if (o->GetComponent<Blocks>() == nullptr) continue;
    // Tested before the active check, so an inactive dead circle is still reported, and none of
    // them takes up a cell.
    if (o->tag() == "dead") {
      v.dead.push_back(o->id());
      continue;
    }
    if (o->tag() != "circle" || !o->activeInHierarchy()) continue;
    ++v.live;
    const Vec3 p = o->position();
    const int ix = CellIndex(p.x, v.n), iy = CellIndex(p.y, v.n);
    if (ix < 0 || iy < 0 || p.z != 0) {
      Fail("live circle " + std::to_string(o->id()) + " is off the cell centres at (" + std::to_string(p.x) +
           ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")");
      continue;
    }
    // On a grid of 4, column 3 of row 2 is bit 11; the largest, on a grid of 5, is bit 24, which
    // fits the 32 bits.
    const std::uint32_t bit = 1u << (iy * v.n + ix);
    if (taken & bit) {
      Fail("two live circles share the cell (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
    }
    taken |= bit;
  }
  if (v.live > v.n * v.n)
    Fail(std::to_string(v.live) + " live circles on a board of " + std::to_string(v.n * v.n));
  return v;
}

// Returns false only when the next event is no finish, leaving the cursor where it was. A finish
// with wrong contents is reported but still consumed and returns true, so one mistake is not
// reported again as an unexpected event.
bool InvariantChecker::TakeFinish(const std::vector<AnalyticsEvent>& events, std::size_t& next, int score) {
  if (next >= events.size() || events[next].kind != AnalyticsEvent::Kind::Finish) {
    Fail("the game closed without a finish event");
    return false;
  }
  const AnalyticsEvent& e = events[next++];
  const std::string level = "Grid " + std::to_string(game_.mode);
  if (e.level != level || !e.completed || e.score != static_cast<float>(score)) {
    Fail("finish event " + AnalyticsEventJson(e) + ", expected level \"" + level + "\" and score " +
         std::to_string(score));
  }
  return true;
}

void InvariantChecker::Commit(int mode, int score) {
  if (!ValidMode(mode)) return;
  int& best = best_[Index(mode)];
  // A stored best below zero is read as it is: a score of 0 beats it.
  if (score > best) best = score;
}

void InvariantChecker::BeforePress(const Engine& engine, std::string_view operation) {
  // A Continue button opens the kept game of its grid: the next game goes on from there.
  if (operation.starts_with("Continue")) continuing_ = true;
  if (operation != "Home") return;
  // The score is read while the game's scene is still there to hold it.
  const FrameView now = Look(engine);
  if (now.valid()) Commit(now.mode, now.mg->Score);
}

void InvariantChecker::EndGame(const std::vector<AnalyticsEvent>& events, std::size_t& next) {
  // The game's last frame ran before its scene went: it closed then if the board was full before.
  if (ValidMode(game_.mode) && game_.n != 0 && !game_.closed && game_.ended) {
    // Counted from the deaths seen so far, because game_.score trails them by a frame. A game
    // continued at 12 with 3 deaths since must finish with 15.
    const int score = game_.keptScore + static_cast<int>(game_.dead.size());
    if (TakeFinish(events, next, score)) {
      Commit(game_.mode, score);
      ++coverage_.finished[Index(game_.mode)];
    }
  }
  game_ = Game{};
}

void InvariantChecker::StartGame(const FrameView& now, const std::vector<AnalyticsEvent>& events,
                                 std::size_t& next) {
  // Cleared whichever way this game turns out, so one press affects one game at most.
  const bool continued = std::exchange(continuing_, false);
  game_ = Game{};
  game_.manager = now.manager;
  game_.mode = now.mode;
  game_.n = now.n;
  if (!now.valid()) return;
  const std::size_t i = Index(now.mode);
  ++coverage_.games[i];
  // The start event's level ends in a space, "Grid 4 ", while the finish event's level in
  // TakeFinish does not.
  const std::string level = "Grid " + std::to_string(now.mode) + " ";
  const bool started =
      next < events.size() && events[next].kind == AnalyticsEvent::Kind::Start && events[next].level == level;
  // A continued game is the same game: no second start event, its kept board and score, open. (A
  // Continue whose record went meanwhile, or a grid button pressed after it, starts a new game.)
  if (continued && !started) {
    if (now.ended || now.mg->closed() || !now.dead.empty() || now.live < 1)
      Fail("a continued game does not start open with its kept circles and no dead ones");
    // Circles that died before the break are not in the scene any more, so their count enters as a
    // base and the set of dead ids starts empty.
    game_.keptScore = now.mg->Score;
    game_.live = now.live;
    game_.score = now.mg->Score;
    return;
  }
  if (started) {
    ++next;
  } else {
    Fail("the game started without a start event for \"" + level + "\"");
  }
  if (now.ended || now.mg->closed() || now.mg->Score != 0 || !now.dead.empty() || now.live != 1) {
    Fail("a new game does not start with one circle, no score and an open board");
  }
  // Everything of the last game went with its scene: a fresh game always has the same objects.
  if (freshObjects_[i] == 0) freshObjects_[i] = now.objects;
  // The first fresh game of each mode sets the count and passes; continued games returned earlier,
  // since their number of circles varies.
  if (now.objects != freshObjects_[i]) {
    Fail("a fresh game has " + std::to_string(now.objects) + " objects, the first one had " +
         std::to_string(freshObjects_[i]));
  }
  game_.ended = now.ended;
  game_.closed = now.mg->closed();
  game_.live = now.live;
  game_.score = now.mg->Score;
  game_.dead.insert(now.dead.begin(), now.dead.end());
}

void InvariantChecker::Continue(const FrameView& now, const std::vector<AnalyticsEvent>& events,
                                std::size_t& next) {
  if (!now.valid()) return;
  // Uses the live count of the previous frame. On a grid of 3, 9 live circles in frame 50 require
  // the full report in frame 51 and the closed game with its finish event in frame 52.
  const bool wasFull = game_.live == now.n * now.n;
  if (now.ended != (game_.ended || wasFull)) {
    Fail(std::string("the board reports ") + (now.ended ? "full" : "not full") + " one frame after " +
         std::to_string(game_.live) + " live circles" + (game_.ended ? " and a full report" : ""));
  }
  const bool closed = now.mg->closed();
  if (closed != game_.ended) {
    Fail(std::string("the game is ") + (closed ? "closed" : "open") + " one frame after the board reported " +
         (game_.ended ? "full" : "not full"));
  }
  // Taken before this frame's dead are added below, since the score follows a frame later: if the
  // eighth circle dies in frame 40, the score must be 7 there and 8 in frame 41.
  const int deaths = game_.keptScore + static_cast<int>(game_.dead.size());
  if (closed && !game_.closed && TakeFinish(events, next, deaths)) {
    Commit(game_.mode, now.mg->Score);
    ++coverage_.finished[Index(game_.mode)];
  }
  if (now.mg->Score != deaths) {
    Fail("score " + std::to_string(now.mg->Score) + " one frame after " + std::to_string(deaths) + " deaths");
  }
  // The remembered state moves on only after all comparisons above have used the previous frame's
  // values.
  game_.ended = now.ended;
  game_.closed = closed;
  game_.live = now.live;
  game_.score = now.mg->Score;
  for (const std::uint64_t id : now.dead) {
    // A dead circle can stay in the scene for several frames; the set counts its id once and keeps
    // it after the object is gone.
    if (game_.dead.insert(id).second) ++coverage_.deaths[Index(game_.mode)];
  }
  int& top = coverage_.maxScore[Index(game_.mode)];
  top = std::max(top, game_.score);
}

void InvariantChecker::AfterFrame(const Engine& engine, const std::vector<AnalyticsEvent>& events) {
  ++frame_;
  ++coverage_.frames;
  const FrameView now = Look(engine);
  std::size_t next = 0;
  // The old game is ended before a new one starts, because a replay can do both in one frame and
  // the cursor then expects the finish event ahead of the start event.
  if (game_.manager != 0 && now.manager != game_.manager) EndGame(events, next);
  if (now.manager != 0 && now.manager != game_.manager) {
    StartGame(now, events, next);
  } else if (now.manager != 0) {
    Continue(now, events, next);
  }
  for (; next < events.size(); ++next) Fail("unexpected analytics event " + AnalyticsEventJson(events[next]));
  for (std::size_t i = 0; i < best_.size(); ++i) {
    // Compared after this frame's commits, so a best that was just beaten must already be in the
    // store.
    const int stored = settings_.GetInt(kBestKeys[i]);
    if (stored != best_[i]) {
      Fail(std::string(kBestKeys[i]) + " holds " + std::to_string(stored) + ", the best committed score is " +
           std::to_string(best_[i]));
      best_[i] = stored;  // report a lost best once, not every frame after
    }
  }
}

}  // namespace vintrel::soak
