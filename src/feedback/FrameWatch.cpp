#include "feedback/FrameWatch.h"

#include <algorithm>

#include "board/BoardAccess.h"
#include "circles/Blocks.h"
#include "game/GameMg.h"
#include "game/GridModes.h"
#include "platform/engine/Engine.h"
#include "platform/render/Components.h"

namespace vintrel {

namespace {

const GameMg* FindGameMg(const Scene& scene) {
  for (const auto& o : scene.objects()) {
    if (const auto* mg = o->GetComponent<GameMg>()) return mg;
  }
  return nullptr;
}

// The card's texts as it shows them, its buttons' labels left out.
std::string CardTexts(const GameObject& card) {
  std::string out;
  for (const GameObject* part : card.children()) {
    const auto* text = part->GetComponent<ScreenText>();
    if (!part->activeSelf() || text == nullptr || text->text.empty() || part->GetComponent<Button>())
      continue;
    if (!out.empty()) out += ' ';
    out += text->text;
  }
  return out;
}

}  // namespace

void FrameWatch::Read(const Engine& engine, State& state) const {
  state.circles.clear();  // kept, not freed: no allocation per frame once the game is under way
  state.sceneKey = 0;
  state.score = state.mode = state.best = 0;
  state.lastMove.reset();
  state.endShown = state.closed = state.newBestShown = state.rateShown = false;
  const Scene* scene = engine.scene();
  if (scene == nullptr) return;
  if (!scene->objects().empty()) state.sceneKey = scene->objects().front()->id();
  for (const auto& o : scene->objects()) {
    if (!o->activeInHierarchy() || o->GetComponent<Blocks>() == nullptr) continue;
    const Vec3 p = o->position();
    state.circles.push_back({o->id(), {p.x, p.y}});
  }
  if (const GameMg* mg = FindGameMg(*scene)) {
    state.score = mg->Score;
    state.mode = mg->mode();
    if (const GridMode* m = FindGridMode(state.mode)) state.best = *m->best;
    state.closed = mg->closed();
    state.newBestShown = mg->NewBestT != nullptr && !mg->NewBestT->text.empty();
    state.rateShown = mg->rateui != nullptr && mg->rateui->activeInHierarchy();
  }
  VisitRunningBoard(*scene, [&](const auto& board, std::string_view) {
    state.endShown = board.EndMSG != nullptr && board.EndMSG->activeSelf();
    state.lastMove = board.lastMove();
  });
}

void FrameWatch::FrameStarting(const Engine& engine) {
  Read(engine, before_);
}

void FrameWatch::Observe(const Engine& engine, FrameChanges& changes) {
  changes.Clear();
  changes.frame = engine.frame();
  changes.presses = presses_;
  presses_ = 0;
  Read(engine, now_);
  const Scene* scene = engine.scene();
  changes.score = now_.score;

  if (!seen_ || now_.sceneKey != lastScene_) {
    seen_ = true;
    lastScene_ = now_.sceneKey;
    changes.sceneStarted = true;
    if (FindGridMode(now_.mode) != nullptr) changes.gameStarted = GameStart{now_.score, now_.best};
  }
  // Switched at the end of this frame: the frame ran the scene before, so nothing compares.
  if (scene == nullptr || now_.sceneKey != before_.sceneKey) return;

  Circles(changes);
  // The board keeps only its last move: of a frame with several, that one stands for them all.
  if (now_.lastMove && now_.lastMove->frame == changes.frame)
    changes.moves.push_back(now_.lastMove->direction);
  // Blocked is what the player sees: no circle on screen changed cell.
  if (!changes.moves.empty() && changes.moved.empty()) changes.blocked = changes.moves.back();

  if (now_.score > before_.score) changes.points = now_.score - before_.score;
  changes.endShown = now_.endShown && !before_.endShown;
  if (now_.closed && !before_.closed) {
    const int best = std::max(now_.score, now_.best);
    changes.finished = GameResult{now_.score, best, now_.newBestShown && !before_.newBestShown};
  }
  if (now_.rateShown && !before_.rateShown) {
    if (const GameMg* mg = FindGameMg(*scene)) changes.rateCard = CardTexts(*mg->rateui);
  }
}

void FrameWatch::Circles(FrameChanges& changes) const {
  // Both lists hold the circles that are on, in creation order, which is id order.
  auto old = before_.circles.begin();
  const auto oldEnd = before_.circles.end();
  for (const CircleState& c : now_.circles) {
    for (; old != oldEnd && old->id < c.id; ++old) changes.removed.push_back(old->id);
    if (old == oldEnd || old->id != c.id) {
      changes.created.push_back(c.id);
      continue;
    }
    if (old->at.x != c.at.x || old->at.y != c.at.y) changes.moved.push_back({c.id, old->at, c.at});
    ++old;
  }
  for (; old != oldEnd; ++old) changes.removed.push_back(old->id);
}

}  // namespace vintrel
