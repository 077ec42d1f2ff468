#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"

namespace vintrel {

class Engine;

// The objects of one loaded scene in creation order, plus the templates it instantiates from.
class Scene {
 public:
  Scene(Engine& engine, std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  Engine& engine() const { return *engine_; }

  // Objects made while the scene is being built start when the scene goes live.
  GameObject& Create(std::string name, GameObject* parent = nullptr);
  // The same, for an object that the game's own scenes never had: its id comes from the added
  // range (Engine::NextExtraObjectId), so every other object keeps its id.
  GameObject& CreateExtra(std::string name, GameObject* parent = nullptr);
  // A template: kept by the scene, never updated, found or hit; Instantiate copies it.
  GameObject& CreateTemplate(std::string name);

  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  // In creation order.
  const std::vector<GameObject*>& colliders() const { return colliders_; }
  // The objects active now (active in the hierarchy), in creation order: what a frame draws.
  const std::vector<GameObject*>& activeObjects() const { return active_; }
  // Active objects with at least one behaviour, in creation order: what a frame updates.
  const std::vector<GameObject*>& activeWithBehaviours() const { return updatable_; }
  // Active objects with this tag, in creation order.
  const std::vector<GameObject*>& ActiveWithTag(std::string_view tag) const;
  // The colliders of objects active now, in creation order: what a ray cast can hit.
  const std::vector<GameObject*>& activeColliders() const { return activeColliders_; }
  GameObject* Find(std::string_view name) const;

 private:
  friend class Engine;
  friend class GameObject;
  GameObject& Adopt(std::unique_ptr<GameObject> object);
  GameObject& Make(std::string name, GameObject* parent, std::uint64_t id);
  // Removes the object and everything below it.
  void Remove(GameObject& object);
  void SetCollider(GameObject& object, bool on);
  // Brings the lists of active objects up to date for `root` and everything below it, after it
  // was added, switched on or off or moved in the hierarchy.
  void ActivityChanged(GameObject& root);
  void Retagged(GameObject& object, std::string_view from);
  void BehaviourAdded(GameObject& object);
  void SetListed(GameObject& object, bool on);

  Engine* engine_;
  std::string name_;
  bool live_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<GameObject>> templates_;
  std::vector<GameObject*> colliders_;
  // Kept up to date as objects change rather than found by walking every object: switched-off
  // circles stay in a board's list and in the scene for the rest of a game, so a walk of all
  // objects would grow with the game's length.
  std::vector<GameObject*> active_;
  std::vector<GameObject*> updatable_;
  std::vector<GameObject*> activeColliders_;
  std::map<std::string, std::vector<GameObject*>, std::less<>> tagged_;
};

}  // namespace vintrel
