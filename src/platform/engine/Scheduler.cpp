/*
 * Runs coroutines and delayed calls by frame number. A started routine lives in a slot and runs
 * until it waits; the wait queues its handle, and the per-frame passes resume the handles that are
 * due. The queues hold handles with a generation, not coroutines, so entries left behind by a
 * stopped routine find nothing and are skipped. The passes share scratch_, so one must not run
 * inside another.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace vintrel {

void NextFrame::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->WaitNextFrame(h.promise().self);
}
void Seconds::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->WaitSeconds(h.promise().self, seconds);
}
void EndOfFrame::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->WaitEndOfFrame(h.promise().self);
}

RoutineHandle Scheduler::Start(Behaviour& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  // The generation tells uses of a slot apart: once slot 3 is freed and taken again, an old {3, 7}
  // no longer matches {3, 8}. Slot and promise are filled in before Resume because the first step
  // may already wait, which reads both promise fields.
  const RoutineHandle handle{index, nextGeneration_++};
  slots_[index] = Slot{h, owner.gameObject(), handle.generation, false, false};
  h.promise().scheduler = this;
  h.promise().self = handle;
  ++live_;
  Resume(handle);  // the first step runs inside the starting call
  return handle;
}

Scheduler::Slot* Scheduler::Find(RoutineHandle h) {
  if (!h.valid() || h.slot >= slots_.size()) return nullptr;
  Slot& s = slots_[h.slot];
  return (s.generation == h.generation && s.handle) ? &s : nullptr;
}

const Scheduler::Slot* Scheduler::Find(RoutineHandle h) const {
  return const_cast<Scheduler*>(this)->Find(h);
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
  const Slot* s = Find(handle);
  return s != nullptr && !s->stopped;
}

void Scheduler::Free(std::uint32_t index) {
  Slot& s = slots_[index];
  s.handle.destroy();
  s = Slot{};
  freeSlots_.push_back(index);
  --live_;
}

void Scheduler::Resume(RoutineHandle h) {
  Slot* s = Find(h);
  if (s == nullptr || s->stopped) return;
  s->running = true;
  Routine::Handle coroutine = s->handle;
  coroutine.resume();  // may start other routines and grow slots_, so look the slot up again
  s = &slots_[h.slot];
  s->running = false;
  if (coroutine.done() || s->stopped) Free(h.slot);
}

void Scheduler::Stop(RoutineHandle handle) {
  Slot* s = Find(handle);
  if (s == nullptr || s->stopped) return;
  if (s->running) {
    s->stopped = true;  // freed once it gives control back
  } else {
    Free(handle.slot);
  }
}

void Scheduler::StopRoutinesOf(const GameObject& object) {
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    if (s.handle && !s.stopped && s.object->IsSelfOrBelow(&object)) Stop({i, s.generation});
  }
}

void Scheduler::DropAllOf(const GameObject& object) {
  StopRoutinesOf(object);
  // Marked, not erased: a delayed call may lead here while ResumeFrame is stepping through calls_
  // by index.
  for (DelayedCall& c : calls_) {
    if (c.live && c.object->IsSelfOrBelow(&object)) c.live = false;
  }
}

void Scheduler::Invoke(Behaviour& owner, std::function<void()> call, double seconds) {
  calls_.push_back({owner.gameObject(), std::move(call), frame_ + FramesFor(seconds), true});
}

void Scheduler::WaitSeconds(RoutineHandle h, double seconds) {
  // A wait always lasts at least into the next frame, so a routine never runs twice in one pass.
  timed_.push_back({h, frame_ + std::max<FrameNo>(1, FramesFor(seconds))});
}

void Scheduler::ResumeAll(std::vector<RoutineHandle>& queue) {
  scratch_.clear();
  scratch_.swap(queue);  // waits begun while resuming go to the next round
  for (const RoutineHandle h : scratch_) Resume(h);
  scratch_.clear();
}

void Scheduler::ResumeNextFrameWaits() {
  scratch_.clear();
  std::size_t kept = 0;
  for (const FrameWait& w : nextFrame_) {
    if (w.begun < frame_) {
      scratch_.push_back(w.routine);
    } else {
      nextFrame_[kept++] = w;  // began this frame, in an Update: its next frame is the next one
    }
  }
  // Shortened before resuming, or waits begun by the resumed routines would be cut off too. With
  // frame_ at 10 and waits begun in 9, 10 and 9, the two from 9 resume and the one from 10 stays.
  nextFrame_.resize(kept);
  for (const RoutineHandle h : scratch_) Resume(h);  // waits begun now go to the next frame
  scratch_.clear();
}

void Scheduler::ResumeFrame() {
  ResumeNextFrameWaits();

  // Due waits move to the back and resume in the order they were queued, not by due frame: at
  // frame_ 10, dues 12, 10, 11, 9 become 12, 11, 10, 9, and the last two run. They leave timed_
  // first because a resumed routine may add to it.
  auto keep = std::stable_partition(timed_.begin(), timed_.end(),
                                    [this](const TimedWait& w) { return w.due > frame_; });
  scratch_.clear();
  for (auto it = keep; it != timed_.end(); ++it) scratch_.push_back(it->routine);
  timed_.erase(keep, timed_.end());
  for (const RoutineHandle h : scratch_) Resume(h);
  scratch_.clear();

  const std::size_t count = calls_.size();  // calls scheduled now wait for a later frame
  for (std::size_t i = 0; i < count; ++i) {
    if (!calls_[i].live || calls_[i].due > frame_) continue;
    // Ended and moved out before it runs: growing calls_ would otherwise move the function during
    // its own call.
    calls_[i].live = false;
    auto call = std::move(calls_[i].call);
    call();  // may schedule more calls and grow calls_
  }
  std::erase_if(calls_, [](const DelayedCall& c) { return !c.live; });
}

void Scheduler::ResumeEndOfFrame() {
  ResumeAll(endOfFrame_);
}

// Destroys frames without looking at `running`, so call it from outside any routine.
// nextGeneration_ goes on counting, so older handles do not match routines started later.
void Scheduler::Clear() {
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].handle) slots_[i].handle.destroy();
  }
  slots_.clear();
  freeSlots_.clear();
  live_ = 0;
  nextFrame_.clear();
  timed_.clear();
  endOfFrame_.clear();
  calls_.clear();
}

bool Scheduler::HasPending() const {
  return live_ > 0 || DelayedCallCount() > 0;
}

// -1 when nothing is timed. Next-frame and end-of-frame waits are not counted; a stopped routine's
// timed wait still is, until its frame comes.
FrameNo Scheduler::NextDue() const {
  FrameNo next = -1;
  const auto take = [&next](FrameNo due) { next = next < 0 ? due : std::min(next, due); };
  for (const TimedWait& w : timed_) take(w.due);
  for (const DelayedCall& c : calls_) {
    if (c.live) take(c.due);
  }
  return next;
}

std::size_t Scheduler::DelayedCallCount() const {
  return static_cast<std::size_t>(
      std::count_if(calls_.begin(), calls_.end(), [](const DelayedCall& c) { return c.live; }));
}

}  // namespace vintrel
