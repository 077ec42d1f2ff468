/*
 * Holds an object's state and reports changes of tag, activity, parent, collider and behaviours to
 * its scene. Templates change silently, since they take no part in the running scene. Copying
 * builds the new object with all its components first, then redirects their references, and only
 * then gives the scene ownership.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace vintrel {

GameObject::GameObject(Scene& scene, std::string name, std::uint64_t id, bool isTemplate)
    : scene_(&scene), name_(std::move(name)), id_(id), isTemplate_(isTemplate) {}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (!o->active_) return false;
  }
  return true;
}

void GameObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  std::string from = std::exchange(tag_, std::move(tag));
  if (!isTemplate_) scene_->Retagged(*this, from);
}

void GameObject::SetActive(bool active) {
  if (active == active_) return;
  // Read before the flag changes, as afterwards it would be false in either case. A child switched
  // off under an inactive parent gives false here, so OnDeactivated is not called.
  const bool wasActive = activeInHierarchy();
  active_ = active;
  if (isTemplate_) return;
  // Comes before OnActivated, which may run Start methods at once, and those can search the scene
  // by tag.
  scene_->ActivityChanged(*this);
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
  if (!isTemplate_) scene_->ActivityChanged(*this);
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

void GameObject::Attach(std::unique_ptr<Component> component, const Component* original) {
  component->owner_ = this;
  // A copy is of its original's class.
  if (original != nullptr) component->type_ = original->type_;
  // Taken before the move below empties the pointer.
  Behaviour* behaviour = component->AsBehaviour();
  components_.push_back(std::move(component));
  if (behaviour != nullptr) {
    behaviours_.push_back(behaviour);
    if (!isTemplate_) scene_->BehaviourAdded(*this);
  }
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
    copy->Attach(std::move(cloned), c.get());
  }
  // A second pass, because a component may refer to one cloned after it.
  for (const auto& c : copy->components_) c->Remap(map);
  GameObject& adopted = scene.Adopt(std::move(copy));
  // Set through the method, not copied with the fields above: with the flag already equal it would
  // return early and the scene would never hear of the collider.
  adopted.SetCollider(collider_);
  return adopted;
}

}  // namespace vintrel
