#include "feedback/FrameWatch.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>

#include "board/Masters.h"
#include "circles/Blocks.h"
#include "game/GameMg.h"
#include "game/GridModes.h"
#include "platform/engine/Engine.h"
#include "platform/render/Components.h"

namespace vintrel {

namespace {

// Calls `f(board)` with the board controller on `o`, if any.
template <class F>
bool VisitBoard(const GameObject& o, F&& f) {
  if (const auto* b = o.GetComponent<Master3>()) return f(*b), true;
  if (const auto* b = o.GetComponent<Master4>()) return f(*b), true;
  if (const auto* b = o.GetComponent<Master5>()) return f(*b), true;
  return false;
}

std::uint64_t SceneKey(const Scene& scene) {
  return scene.objects().empty() ? 0 : scene.objects().front()->id();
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

template <class Controller>
void FrameWatch::ReadBoard(const void* controller, State& state) {
  const auto& board = *static_cast<const Controller*>(controller);
  state.endShown = board.EndMSG != nullptr && board.EndMSG->activeSelf();
  state.ended = Controller::GameEnded;
  state.lastMove = board.lastMove();
  state.marks.board = controller;
  state.marks.slides = board.slideCount();
}

template <class Controller>
std::uint64_t FrameWatch::Slides(const void* controller) {
  return static_cast<const Controller*>(controller)->slideCount();
}

const FrameWatch::Pieces& FrameWatch::Find(const Engine& engine) {
  if (engine.scene() == pieces_.scene && engine.scenesLoaded() == pieces_.loaded) return pieces_;
  FindAgain(engine);
  return pieces_;
}

void FrameWatch::FindAgain(const Engine& engine) {
  const Scene* scene = engine.scene();
  pieces_ = Pieces{scene, engine.scenesLoaded(), nullptr, {}};
  if (scene == nullptr) return;
  for (const auto& o : scene->objects()) {
    if (pieces_.manager == nullptr) pieces_.manager = o->GetComponent<GameMg>();
    VisitBoard(*o, [&](const auto& board) {
      using Controller = std::remove_cvref_t<decltype(board)>;
      pieces_.boards.push_back({o.get(), &board, &ReadBoard<Controller>, &Slides<Controller>});
    });
  }
}

// The first board switched on, in scene order.
const FrameWatch::Board* FrameWatch::Running(const Pieces& pieces) {
  for (const Board& b : pieces.boards) {
    if (b.object->activeInHierarchy()) return &b;
  }
  return nullptr;
}

void FrameWatch::Mark(const Scene& scene, CircleMarks& marks) {
  const std::vector<GameObject*>& colliders = scene.activeColliders();
  marks.colliders = colliders.size();
  marks.lastCollider = colliders.empty() ? 0 : colliders.back()->id();
}

void FrameWatch::ReadCircles(const Scene* scene, std::vector<CircleState>& out) {
  out.clear();  // kept, not freed: no allocation per frame once the game is under way
  if (scene == nullptr) return;
  for (const GameObject* o : scene->activeColliders()) {
    if (o->GetComponent<Blocks>() == nullptr) continue;
    const Vec3 p = o->position();
    out.push_back({o->id(), {p.x, p.y}});
  }
}

void FrameWatch::ReadFlags(const Engine& engine, State& state) {
  const Pieces& pieces = Find(engine);
  state.sceneKey = 0;
  state.marks = {};
  state.score = state.mode = 0;
  state.lastMove.reset();
  state.endShown = state.ended = state.closed = state.newBestShown = state.rateShown = false;
  if (pieces.scene == nullptr) return;
  state.sceneKey = SceneKey(*pieces.scene);
  Mark(*pieces.scene, state.marks);
  if (const GameMg* mg = pieces.manager) {
    state.score = mg->Score;
    state.mode = mg->mode();
    state.closed = mg->closed();
    state.newBestShown = mg->NewBestT != nullptr && !mg->NewBestT->text.empty();
    state.rateShown = mg->rateui != nullptr && mg->rateui->activeInHierarchy();
  }
  if (const Board* b = Running(pieces)) b->read(b->controller, state);
}

bool FrameWatch::Unchanged(const Engine& engine) {
  const Scene* scene = engine.scene();
  if (scene == nullptr || scene != pieces_.scene || engine.scenesLoaded() != pieces_.loaded ||
      SceneKey(*scene) != before_.sceneKey)
    return false;
  CircleMarks marks;
  Mark(*scene, marks);
  if (const Board* b = Running(pieces_)) {
    marks.board = b->controller;
    marks.slides = b->slides(b->controller);
  }
  return marks == before_.marks;
}

void FrameWatch::FrameStarting(const Engine& engine) {
  // Between frames only a press, a scene load or a script's fixtures change the game; fixtures
  // that change more than its circles come with those (a circle cleared, placed or slid).
  readAgain_ = !haveBefore_ || presses_ > 0 || !Unchanged(engine);
  if (!readAgain_) return;
  ReadFlags(engine, before_);
  ReadCircles(engine.scene(), before_.circles);
  haveBefore_ = true;
}

void FrameWatch::Observe(const Engine& engine, FrameChanges& changes) {
  changes.Clear();
  changes.frame = engine.frame();
  changes.presses = presses_;
  presses_ = 0;
  ReadFlags(engine, now_);
  const bool same = now_.sceneKey == before_.sceneKey && now_.marks == before_.marks;
  if (same) {
    now_.circles.swap(before_.circles);  // before_ is done with once compared
  } else {
    ReadCircles(engine.scene(), now_.circles);
  }
  changes.score = now_.score;

  if (!seen_ || now_.sceneKey != lastScene_) {
    seen_ = true;
    lastScene_ = now_.sceneKey;
    changes.sceneStarted = true;
    if (const GridMode* m = FindGridMode(now_.mode)) changes.gameStarted = GameStart{now_.score, *m->best};
  }
  changes.circlesKept = same && !readAgain_ && !changes.sceneStarted;
  // Switched at the end of this frame: the frame ran the scene before, so nothing compares.
  if (engine.scene() != nullptr && now_.sceneKey == before_.sceneKey) Compare(changes, !same);
  // This frame's end is the next one's start.
  std::swap(before_, now_);
  haveBefore_ = true;
}

void FrameWatch::Compare(FrameChanges& changes, bool circles) const {
  if (circles) Circles(changes);
  // The board keeps only its last move: of a frame with several, that one stands for them all.
  // A board found full takes no move, whatever its keys still run.
  if (now_.lastMove && now_.lastMove->frame == changes.frame && !now_.ended)
    changes.moves.push_back(now_.lastMove->direction);
  // Blocked is what the player sees: no circle on screen changed cell.
  if (!changes.moves.empty() && changes.moved.empty()) changes.blocked = changes.moves.back();

  if (now_.score > before_.score) changes.points = now_.score - before_.score;
  changes.endShown = now_.endShown && !before_.endShown;
  if (now_.closed && !before_.closed) {
    const GridMode* m = FindGridMode(now_.mode);
    const int best = std::max(now_.score, m != nullptr ? *m->best : 0);
    changes.finished = GameResult{now_.score, best, now_.newBestShown && !before_.newBestShown};
  }
  if (now_.rateShown && !before_.rateShown && pieces_.manager != nullptr)
    changes.rateCard = CardTexts(*pieces_.manager->rateui);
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
