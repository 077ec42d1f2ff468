/*
 * Holds one pending report per touch, a phase and a position, which the pointer events edit and
 * Emit hands out before preparing the one after. An end that comes while Began is still unreported
 * is parked in the end fields, so the two phases go out in successive frames. Busy and EndWaiting
 * read the same records without changing them.
 */
#include "platform/input/TouchTracker.h"

#include <algorithm>

namespace vintrel {

TouchTracker::Finger* TouchTracker::Find(int id) {
  // A touch that has ended, reported or not, is over: the same id goes down again as a new one.
  for (Finger& f : fingers_) {
    if (f.id == id && !f.endQueued && !f.gone && f.next != TouchPhase::Ended &&
        f.next != TouchPhase::Cancelled) {
      return &f;
    }
  }
  return nullptr;
}

void TouchTracker::Down(int finger, Vec2 position) {
  if (Find(finger) != nullptr) Cancel(finger);  // a lost up event: end the old touch first
  // The cancelled record may still be listed, so one Emit can report an id twice, the older touch
  // first: a held finger 0 going down again gives Cancelled, then Began.
  fingers_.push_back(
      {finger, position, TouchPhase::Began, position, false, false, TouchPhase::Ended, position, false});
}

void TouchTracker::Move(int finger, Vec2 position) {
  Finger* f = Find(finger);
  if (f == nullptr) return;
  f->latest = position;
  if (f->next == TouchPhase::Began) {
    f->movedEarly = true;  // began keeps the down position
    return;
  }
  f->position = position;
  // Several moves between two frames merge into one Moved at the last position.
  if (f->next == TouchPhase::Stationary) f->next = TouchPhase::Moved;
}

void TouchTracker::Up(int finger, Vec2 position) {
  Finger* f = Find(finger);
  if (f == nullptr) return;
  if (f->next == TouchPhase::Began) {
    f->endQueued = true;  // report began now, ended in the following frame
    f->endPhase = TouchPhase::Ended;
    f->endPosition = position;
  } else {
    f->position = position;
    f->next = TouchPhase::Ended;
  }
}

void TouchTracker::Cancel(int finger) {
  Finger* f = Find(finger);
  if (f == nullptr) return;
  if (f->next == TouchPhase::Began) {
    f->endQueued = true;
    f->endPhase = TouchPhase::Cancelled;
    f->endPosition = f->latest;
  } else {
    f->next = TouchPhase::Cancelled;
  }
}

bool TouchTracker::Busy() const {
  return EndWaiting() || std::any_of(fingers_.begin(), fingers_.end(),
                                     [](const Finger& f) { return f.next == TouchPhase::Began; });
}

bool TouchTracker::EndWaiting() const {
  return std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) {
    return f.endQueued || f.next == TouchPhase::Ended || f.next == TouchPhase::Cancelled;
  });
}

void TouchTracker::Emit(InputFrame& frame) {
  for (Finger& f : fingers_) {
    frame.AddTouch({f.id, f.position, f.next});
    if (f.next == TouchPhase::Ended || f.next == TouchPhase::Cancelled) {
      f.gone = true;
    } else if (f.endQueued) {
      // Tested before movedEarly, so the end supersedes an early move: down at x 10, moved to 30,
      // up at 50 gives Began at 10, then Ended at 50.
      f.next = f.endPhase;
      f.position = f.endPosition;
      f.endQueued = false;
    } else if (f.movedEarly) {
      f.next = TouchPhase::Moved;
      f.position = f.latest;
      f.movedEarly = false;
    } else {
      f.next = TouchPhase::Stationary;
    }
  }
  // Erasing waits until the loop is over, as it would invalidate the iteration.
  std::erase_if(fingers_, [](const Finger& f) { return f.gone; });
}

}  // namespace vintrel
