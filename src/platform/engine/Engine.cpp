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

void Engine::RegisterScene(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

bool Engine::HasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

void Engine::RequestScene(std::string name) { requested_ = std::move(name); }

void Engine::RequestReload() {
  if (scene_) requested_ = scene_->name();
}

void Engine::LoadSceneNow(const std::string& name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) throw std::invalid_argument("no scene named " + name);
  requested_.reset();
  destroys_.clear();
  scheduler_.Clear();
  scene_.reset();
  scene_ = std::make_unique<Scene>(*this, name);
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
  if (scene_ && scene_->live_ && &object.scene() == scene_.get() && object.activeInHierarchy()) StartTree(object);
}

void Engine::OnDeactivated(GameObject& object) { scheduler_.StopRoutinesOf(object); }

void Engine::Tick(const InputFrame& input) {
  TickLogic(input);
  FinishFrame();
}

void Engine::TickLogic(const InputFrame& input) {
  ++frame_;
  scheduler_.SetFrame(frame_);
  input_ = input;
  inFrame_ = true;
  if (scene_) {
    // Objects created during the walk wait for the next frame; objects are never removed here.
    const std::size_t count = scene_->objects_.size();
    for (std::size_t i = 0; i < count; ++i) {
      GameObject& o = *scene_->objects_[i];
      // Most objects (cells, labels) have nothing to update: skip them before the hierarchy walk.
      if (o.behaviours().empty() || !o.activeInHierarchy()) continue;
      for (std::size_t b = 0; b < o.behaviours().size() && o.activeInHierarchy(); ++b) {
        o.behaviours()[b]->Update();
      }
    }
  }
  scheduler_.ResumeFrame();
  DestroyDue();
  inFrame_ = false;
  if (requested_) SwitchScene();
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
  if (!scene_) return nullptr;
  GameObject& copy = original.CloneInto(*scene_, NextObjectId());
  copy.SetPosition(position);
  if (copy.activeInHierarchy()) StartTree(copy);
  return &copy;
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
  std::vector<GameObject*> found;
  if (!scene_) return found;
  for (const auto& o : scene_->objects_) {
    if (o->tag() == tag && o->activeInHierarchy()) found.push_back(o.get());
  }
  return found;
}

std::size_t Engine::CountGameObjectsWithTag(std::string_view tag) const {
  std::size_t count = 0;
  ForEachGameObjectWithTag(tag, [&count](const GameObject*) { ++count; });
  return count;
}

bool Engine::HasPendingWork() const {
  return scheduler_.HasPending() || !destroys_.empty() || requested_.has_value();
}

}  // namespace vintrel
