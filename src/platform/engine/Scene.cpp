/*
 * Owns a scene's objects and keeps lists of the active ones sorted by id, so that a frame, a tag
 * lookup or a ray cast need not walk them all. New objects pass through Make and Adopt; later
 * changes of parent, activity, tag, behaviour or collider have to be reported here. An object's
 * listed_ flag says whether it is in those lists, and updates check it first.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace vintrel {

namespace {

// Ids grow with creation, so a list in creation order is a list sorted by id.
bool EarlierThan(const GameObject* a, const GameObject* b) {
  return a->id() < b->id();
}

// Does not look whether `o` is already there, so callers insert only on a real change.
// EraseInOrder accepts an object that is absent.
void InsertInOrder(std::vector<GameObject*>& list, GameObject* o) {
  list.insert(std::lower_bound(list.begin(), list.end(), o, EarlierThan), o);
}

void EraseInOrder(std::vector<GameObject*>& list, GameObject* o) {
  const auto it = std::lower_bound(list.begin(), list.end(), o, EarlierThan);
  if (it != list.end() && *it == o) list.erase(it);
}

}  // namespace

Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Scene::~Scene() = default;

GameObject& Scene::Create(std::string name, GameObject* parent) {
  return Make(std::move(name), parent, engine_->NextObjectId());
}

GameObject& Scene::CreateExtra(std::string name, GameObject* parent) {
  return Make(std::move(name), parent, engine_->NextExtraObjectId());
}

GameObject& Scene::Make(std::string name, GameObject* parent, std::uint64_t id) {
  GameObject& o = Adopt(std::make_unique<GameObject>(*this, std::move(name), id, false));
  if (parent != nullptr) o.SetParent(parent);
  // Only after the parent is set, since an inactive parent makes the new object inactive too.
  if (live_ && o.activeInHierarchy()) engine_->OnActivated(o);
  return o;
}

GameObject& Scene::CreateTemplate(std::string name) {
  templates_.push_back(std::make_unique<GameObject>(*this, std::move(name), engine_->NextObjectId(), true));
  return *templates_.back();
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object) {
  objects_.push_back(std::move(object));
  GameObject& o = *objects_.back();
  o.inScene_ = true;
  ActivityChanged(o);
  return o;
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_) {
    if (o->name() == name) return o.get();
  }
  return nullptr;
}

const std::vector<GameObject*>& Scene::ActiveWithTag(std::string_view tag) const {
  static const std::vector<GameObject*> none;
  const auto it = tagged_.find(tag);
  return it == tagged_.end() ? none : it->second;
}

void Scene::SetListed(GameObject& o, bool on) {
  o.listed_ = on;
  auto change = on ? InsertInOrder : EraseInOrder;
  change(active_, &o);
  if (!o.behaviours().empty()) change(updatable_, &o);
  if (o.hasCollider()) change(activeColliders_, &o);
  change(tagged_[o.tag()], &o);
}

void Scene::ActivityChanged(GameObject& root) {
  const bool active = root.inScene_ && root.activeInHierarchy();
  if (active != root.listed_) SetListed(root, active);
  for (GameObject* child : root.children()) ActivityChanged(*child);
}

void Scene::Retagged(GameObject& o, std::string_view from) {
  // An unlisted object is in no tag list; SetListed files it under its current tag once it becomes
  // active.
  if (!o.listed_) return;
  if (const auto it = tagged_.find(from); it != tagged_.end()) EraseInOrder(it->second, &o);
  InsertInOrder(tagged_[o.tag()], &o);
}

void Scene::BehaviourAdded(GameObject& o) {
  // Only the first behaviour enters the object; inserting again for a second would list it twice.
  if (o.listed_ && o.behaviours().size() == 1) InsertInOrder(updatable_, &o);
}

void Scene::SetCollider(GameObject& object, bool on) {
  auto change = on ? InsertInOrder : EraseInOrder;
  change(colliders_, &object);
  if (object.listed_) change(activeColliders_, &object);
}

void Scene::Remove(GameObject& object) {
  while (!object.children().empty()) Remove(*object.children().back());
  object.SetParent(nullptr);
  // Cleared before ActivityChanged, which then takes the object off the active lists while it
  // still exists: erasing it from objects_ destroys it.
  object.inScene_ = false;
  ActivityChanged(object);
  if (object.hasCollider()) EraseInOrder(colliders_, &object);
  const auto it = std::lower_bound(objects_.begin(), objects_.end(), object.id(),
                                   [](const auto& p, std::uint64_t id) { return p->id() < id; });
  if (it != objects_.end() && it->get() == &object) {
    objects_.erase(it);
  } else {
    // Extra objects take their ids from another range, so objects_ may be out of id order and the
    // binary search may miss.
    std::erase_if(objects_, [&](const auto& p) { return p.get() == &object; });
  }
}

}  // namespace vintrel
