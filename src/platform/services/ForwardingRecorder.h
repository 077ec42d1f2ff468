#pragma once
#include <utility>

namespace vintrel {

// A service that keeps a record of every call the game makes (for the state dump and tests) and
// forwards each to the real service behind it, when there is one. A recording service derives
// from it for its own interface: each of its calls notes what came, then Forwards the call.
template <class Service>
class ForwardingRecorder : public Service {
 public:
  explicit ForwardingRecorder(Service* next = nullptr) : next_(next) {}
  // The real service; null: the calls are only recorded.
  void ForwardTo(Service* next) { next_ = next; }

 protected:
  template <class... Params, class... Args>
  void Forward(void (Service::*call)(Params...), Args&&... args) const {
    if (next_ != nullptr) (next_->*call)(std::forward<Args>(args)...);
  }

 private:
  Service* next_;
};

}  // namespace vintrel
