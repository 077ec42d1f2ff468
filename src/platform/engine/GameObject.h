#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vintrel {

class Scene;
class Behaviour;

// A scene object. Positions are world positions: a parent only groups objects for switching them
// on and off together and for finding parts, it does not move its children.
class GameObject {
 public:
  GameObject(Scene& scene, std::string name, std::uint64_t id, bool isTemplate);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  Scene& scene() const { return *scene_; }
  bool isTemplate() const { return isTemplate_; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  // Switching on starts behaviours that never ran; switching off stops the timed routines of the
  // object and of everything below it.
  void SetActive(bool active);

  Vec3 position() const { return position_; }
  void SetPosition(Vec3 p) { position_ = p; }
  Vec3 localScale() const { return scale_; }
  void SetLocalScale(Vec3 s) { scale_ = s; }
  // World directions of the object's axes; objects are never rotated.
  Vec3 right() const { return {1, 0, 0}; }
  Vec3 up() const { return {0, 1, 0}; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  void SetParent(GameObject* parent);
  bool IsSelfOrBelow(const GameObject* ancestor) const;

  // A circle collider of the engine's fixed radius, seen by ray casts while the object is active.
  bool hasCollider() const { return collider_; }
  void SetCollider(bool on);

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    owned->type_ = ComponentType<T>();
    Attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    // Nothing derives from a final class: the component is a T exactly when its class is T.
    static_assert(std::is_final_v<T>, "GetComponent looks for final component classes");
    const void* type = ComponentType<T>();
    for (const auto& c : components_) {
      if (c->type_ == type) return static_cast<T*>(c.get());
    }
    return nullptr;
  }
  // Depth first: this object, then its children in order.
  template <class T>
  T* GetComponentInChildren() const {
    if (T* t = GetComponent<T>()) return t;
    for (const GameObject* child : children_) {
      if (T* t = child->GetComponentInChildren<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

  // Copies the object with its components into `scene` (no parent, no children).
  GameObject& CloneInto(Scene& scene, std::uint64_t id) const;

 private:
  friend class Scene;
  // `original`: the component `component` was copied from, if any.
  void Attach(std::unique_ptr<Component> component, const Component* original = nullptr);

  Scene* scene_;
  std::string name_;
  std::uint64_t id_;
  bool isTemplate_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  bool collider_ = false;
  bool inScene_ = false;  // among the scene's objects (not a template, not removed)
  bool listed_ = false;   // in the scene's lists of active objects
  Vec3 position_{};
  Vec3 scale_{1, 1, 1};
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Behaviour*> behaviours_;
};

}  // namespace vintrel
