#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace vintrel {

Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Scene::~Scene() = default;

GameObject& Scene::Create(std::string name, GameObject* parent) {
  GameObject& o = Adopt(std::make_unique<GameObject>(*this, std::move(name), engine_->NextObjectId(), false));
  if (parent != nullptr) o.SetParent(parent);
  if (live_ && o.activeInHierarchy()) engine_->OnActivated(o);
  return o;
}

GameObject& Scene::CreateTemplate(std::string name) {
  templates_.push_back(std::make_unique<GameObject>(*this, std::move(name), engine_->NextObjectId(), true));
  return *templates_.back();
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object) {
  objects_.push_back(std::move(object));
  return *objects_.back();
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_) {
    if (o->name() == name) return o.get();
  }
  return nullptr;
}

void Scene::SetCollider(GameObject& object, bool on) {
  if (on) {
    colliders_.push_back(&object);
  } else {
    std::erase(colliders_, &object);
  }
  ActivityChanged();
}

const std::vector<GameObject*>& Scene::activeColliders() const {
  if (activeCollidersStale_) {
    activeColliders_.clear();
    for (GameObject* o : colliders_) {
      if (o->activeInHierarchy()) activeColliders_.push_back(o);
    }
    activeCollidersStale_ = false;
  }
  return activeColliders_;
}

void Scene::Remove(GameObject& object) {
  while (!object.children().empty()) Remove(*object.children().back());
  object.SetParent(nullptr);
  if (object.hasCollider()) std::erase(colliders_, &object);
  ActivityChanged();
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &object; });
  if (it != objects_.end()) objects_.erase(it);
}

}  // namespace vintrel
