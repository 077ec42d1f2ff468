#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace vintrel {

GameObject::GameObject(Scene& scene, std::string name, std::uint64_t id, bool isTemplate)
    : scene_(&scene), name_(std::move(name)), id_(id), isTemplate_(isTemplate) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (!o->active_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (active == active_) return;
  const bool wasActive = activeInHierarchy();
  active_ = active;
  if (isTemplate_) return;
  if (active && activeInHierarchy()) {
    scene_->engine().OnActivated(*this);
  } else if (!active && wasActive) {
    scene_->engine().OnDeactivated(*this);
  }
}

void GameObject::SetParent(GameObject* parent) {
  if (parent_ != nullptr) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
}

bool GameObject::IsSelfOrBelow(const GameObject* ancestor) const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (o == ancestor) return true;
  }
  return false;
}

void GameObject::SetCollider(bool on) {
  if (on == collider_) return;
  collider_ = on;
  if (!isTemplate_) scene_->SetCollider(*this, on);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  if (auto* b = dynamic_cast<Behaviour*>(component.get())) behaviours_.push_back(b);
  components_.push_back(std::move(component));
}

GameObject& GameObject::CloneInto(Scene& scene, std::uint64_t id) const {
  auto copy = std::make_unique<GameObject>(scene, name_, id, false);
  copy->tag_ = tag_;
  copy->active_ = active_;
  copy->position_ = position_;
  copy->scale_ = scale_;
  CloneMap map;
  map.Add(this, copy.get());
  for (const auto& c : components_) {
    auto cloned = c->Clone();
    map.Add(c.get(), cloned.get());
    copy->Attach(std::move(cloned));
  }
  for (const auto& c : copy->components_) c->Remap(map);
  GameObject& adopted = scene.Adopt(std::move(copy));
  adopted.SetCollider(collider_);
  return adopted;
}

}  // namespace vintrel
