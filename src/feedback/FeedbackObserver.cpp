/*
 * Works out a frame's changes once, then gives each listener the same object.
 */
#include "feedback/FeedbackObserver.h"

namespace vintrel {

void FeedbackObserver::FrameDone(const Engine& engine) {
  watch_.Observe(engine, changes_);
  for (FrameChangeListener* l : listeners_) l->OnFrameChanges(changes_);
}

}  // namespace vintrel
