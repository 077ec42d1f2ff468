#include "platform/engine/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Behaviour.h"

namespace vintrel {

Engine::Engine(Services services, std::uint64_t seed) : services_(services), random_(seed) {}

Engine::~Engine() {
  scheduler_.Clear();
  scene_.reset();
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  builders_[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const {
  return builders_.find(name) != builders_.end();
}

void Engine::RequestScene(std::string name) {
  requested_ = std::move(name);
}

void Engine::RequestReload() {
  if (scene_) requested_ = scene_->name();
}

void Engine::LoadSceneNow(const std::string& name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) {
#if defined(__cpp_exceptions)
    throw std::invalid_argument("no scene named " + name);
#else
    std::abort();
#endif
  }
  requested_.reset();
  destroys_.clear();
  scheduler_.Clear();
  scene_.reset();
  scene_ = std::make_unique<Scene>(*this, name);
  ++scenesLoaded_;
  it->second(*scene_);
  scene_->live_ = true;
  // Objects in order; a start may create or switch on others, which then start at once.
  for (std::size_t i = 0; i < scene_->objects_.size(); ++i) {
    GameObject& o = *scene_->objects_[i];
    if (o.activeInHierarchy()) StartTree(o);
  }
}

void Engine::StartTree(GameObject& object) {
  if (!object.activeSelf()) return;
  for (std::size_t i = 0; i < object.behaviours().size(); ++i) {
    Behaviour* b = object.behaviours()[i];
    if (b->started_) continue;
    b->started_ = true;
    b->Start();
    if (!object.activeInHierarchy()) return;  // the start switched its own object off
  }
  for (std::size_t i = 0; i < object.children().size(); ++i) StartTree(*object.children()[i]);
}

void Engine::OnActivated(GameObject& object) {
  if (scene_ && scene_->live_ && &object.scene() == scene_.get() && object.activeInHierarchy())
    StartTree(object);
}

void Engine::OnDeactivated(GameObject& object) {
  scheduler_.StopRoutinesOf(object);
}

void Engine::Tick(const InputFrame& input) {
  TickLogic(input);
  FinishFrame();
}

void Engine::TickLogic(const InputFrame& input) {
  ++frame_;
  scheduler_.SetFrame(frame_);
  input_ = input;
  for (EngineObserver* o : observers_) o->FrameStarting(*this);
  inFrame_ = true;
  if (scene_) UpdateAll();
  scheduler_.ResumeFrame();
  DestroyDue();
  inFrame_ = false;
  if (requested_) SwitchScene();
  for (EngineObserver* o : observers_) o->FrameDone(*this);
}

void Engine::UpdateAll() {
  // Scene order over the active objects that have behaviours, a list that changes as they run:
  // an object switched on later in the order is updated this frame, one switched off is not, and
  // objects created during the walk (ids from `firstNew` on) wait for the next frame. Objects are
  // never removed here.
  const std::vector<GameObject*>& list = scene_->updatable_;
  const std::uint64_t firstNew = nextId_;
  std::size_t i = 0;
  while (i < list.size() && list[i]->id() < firstNew) {
    GameObject& o = *list[i];
    for (std::size_t b = 0; b < o.behaviours().size() && o.activeInHierarchy(); ++b) {
      o.behaviours()[b]->Update();
    }
    if (i < list.size() && list[i] == &o) {
      ++i;
    } else {
      const auto next = std::upper_bound(list.begin(), list.end(), o.id(),
                                         [](std::uint64_t id, const GameObject* p) { return id < p->id(); });
      i = static_cast<std::size_t>(next - list.begin());
    }
  }
}

void Engine::FinishFrame() {
  scheduler_.ResumeEndOfFrame();
  input_.Clear();
}

void Engine::SwitchScene() {
  const std::string name = *requested_;
  LoadSceneNow(name);
}

GameObject* Engine::Instantiate(const GameObject& original, Vec3 position) {
  GameObject* copy = Copy(original, position);
  if (copy != nullptr) StartCopy(*copy);
  return copy;
}

GameObject* Engine::Copy(const GameObject& original, Vec3 position) {
  if (!scene_) return nullptr;
  GameObject& copy = original.CloneInto(*scene_, NextObjectId());
  copy.SetPosition(position);
  return &copy;
}

void Engine::StartCopy(GameObject& copy) {
  if (copy.activeInHierarchy()) StartTree(copy);
}

void Engine::Destroy(GameObject* object, double seconds) {
  if (object == nullptr) return;
  const FrameNo due = frame_ + FramesFor(seconds);
  for (PendingDestroy& d : destroys_) {
    if (d.object == object) {
      d.due = std::min(d.due, due);  // a second request never postpones the first
      return;
    }
  }
  destroys_.push_back({object, due});
}

void Engine::DestroyDue() {
  // One at a time: destroying an object also takes the requests of everything below it.
  for (;;) {
    auto it = std::find_if(destroys_.begin(), destroys_.end(),
                           [this](const PendingDestroy& d) { return d.due <= frame_; });
    if (it == destroys_.end()) return;
    GameObject* object = it->object;
    destroys_.erase(it);
    DestroyNow(object);
  }
}

void Engine::DestroyNow(GameObject* object) {
  if (object == nullptr || !scene_) return;
  // Everything below goes too; forget pending requests for any of it.
  std::erase_if(destroys_, [object](const PendingDestroy& d) { return d.object->IsSelfOrBelow(object); });
  scheduler_.DropAllOf(*object);
  scene_->Remove(*object);
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  if (!scene_) return {};
  return scene_->ActiveWithTag(tag);
}

std::size_t Engine::CountGameObjectsWithTag(std::string_view tag) const {
  return scene_ ? scene_->ActiveWithTag(tag).size() : 0;
}

FrameNo Engine::NextDueFrame() const {
  if (requested_) return frame_ + 1;
  FrameNo next = scheduler_.NextDue();
  for (const PendingDestroy& d : destroys_) next = next < 0 ? d.due : std::min(next, d.due);
  return next;
}

bool Engine::HasPendingWork() const {
  return scheduler_.HasPending() || !destroys_.empty() || requested_.has_value();
}

}  // namespace vintrel
