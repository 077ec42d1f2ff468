#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/FrameClock.h"
#include "platform/engine/Routine.h"

namespace vintrel {

class Behaviour;
class GameObject;

// Timed routines and delayed calls of the loaded scene. Waits are counted in whole frames: one
// that begins in frame k (or between frames k and k + 1) for t seconds is due in frame
// k + round(60 t).
class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler() { Clear(); }

  void SetFrame(FrameNo frame) { frame_ = frame; }

  RoutineHandle Start(Behaviour& owner, Routine routine);
  void Stop(RoutineHandle handle);
  bool IsRunning(RoutineHandle handle) const;
  // Switch-off: the routines of `object` and everything below it end; delayed calls stay.
  void StopRoutinesOf(const GameObject& object);
  // Destruction: routines and delayed calls of the object go.
  void DropAllOf(const GameObject& object);

  void Invoke(Behaviour& owner, std::function<void()> call, double seconds);

  // Frame step 3: routines waiting for the next frame, then those whose seconds are due, each in
  // the order they began to wait; then the due delayed calls in the order they were scheduled.
  void ResumeFrame();
  // Frame step 5: routines waiting for the end of the frame.
  void ResumeEndOfFrame();

  void Clear();
  bool HasPending() const;
  // The first frame in which a timed wait or a delayed call falls due; -1 for none.
  FrameNo NextDue() const;
  std::size_t RoutineCount() const { return live_; }
  std::size_t DelayedCallCount() const;

  // Used by the awaitables.
  void WaitNextFrame(RoutineHandle h) { nextFrame_.push_back({h, frame_}); }
  void WaitSeconds(RoutineHandle h, double seconds);
  void WaitEndOfFrame(RoutineHandle h) { endOfFrame_.push_back(h); }

 private:
  struct Slot {
    Routine::Handle handle;
    const GameObject* object = nullptr;
    std::uint32_t generation = 0;
    bool running = false;
    bool stopped = false;
  };
  struct FrameWait {
    RoutineHandle routine;
    FrameNo begun;  // a wait begun during frame k resumes in frame k + 1, never in k itself
  };
  struct TimedWait {
    RoutineHandle routine;
    FrameNo due;
  };
  struct DelayedCall {
    const GameObject* object;
    std::function<void()> call;
    FrameNo due;
    bool live;
  };

  Slot* Find(RoutineHandle h);
  const Slot* Find(RoutineHandle h) const;
  void Resume(RoutineHandle h);
  void Free(std::uint32_t slot);
  void ResumeAll(std::vector<RoutineHandle>& queue);
  void ResumeNextFrameWaits();

  FrameNo frame_ = 0;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::uint32_t nextGeneration_ = 1;
  std::size_t live_ = 0;
  std::vector<FrameWait> nextFrame_;
  std::vector<TimedWait> timed_;
  std::vector<RoutineHandle> endOfFrame_;
  std::vector<DelayedCall> calls_;
  std::vector<RoutineHandle> scratch_;
};

}  // namespace vintrel
