#pragma once
#include <cstdint>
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
  // A template: kept by the scene, never updated, found or hit; Instantiate copies it.
  GameObject& CreateTemplate(std::string name);

  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  const std::vector<GameObject*>& colliders() const { return colliders_; }
  // The colliders of objects active now, in no particular order: what a ray cast can hit.
  const std::vector<GameObject*>& activeColliders() const;
  GameObject* Find(std::string_view name) const;
  bool live() const { return live_; }

 private:
  friend class Engine;
  friend class GameObject;
  GameObject& Adopt(std::unique_ptr<GameObject> object);
  // Removes the object and everything below it.
  void Remove(GameObject& object);
  void SetCollider(GameObject& object, bool on);
  // Something was switched on or off, or moved in the hierarchy.
  void ActivityChanged() { activeCollidersStale_ = true; }

  Engine* engine_;
  std::string name_;
  bool live_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<GameObject>> templates_;
  std::vector<GameObject*> colliders_;
  // Built on demand: switched-off circles stay in colliders_ (and in a board's list) for the rest
  // of a game, and every ray cast of every move would walk past them again.
  mutable std::vector<GameObject*> activeColliders_;
  mutable bool activeCollidersStale_ = true;
};

}  // namespace vintrel
