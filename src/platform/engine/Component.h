#pragma once
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace vintrel {

class GameObject;
class Component;
class Behaviour;

// Maps what a template holds to the matching parts of its copy, so references inside a template
// (a circle's own number text) point at the copy's parts after Instantiate.
class CloneMap {
 public:
  void Add(const void* original, void* copy) { pairs_.emplace_back(original, copy); }
  template <class T>
  T* operator()(T* original) const {
    for (const auto& [from, to] : pairs_) {
      if (from == original) return static_cast<T*>(to);
    }
    return original;
  }

 private:
  std::vector<std::pair<const void*, void*>> pairs_;
};

class Component {
 public:
  Component() = default;
  Component(const Component&) : owner_(nullptr) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject* gameObject() const { return owner_; }
  virtual std::unique_ptr<Component> Clone() const = 0;
  // The component as a behaviour, if it is one (no dynamic_cast: the page builds without RTTI).
  virtual Behaviour* AsBehaviour() { return nullptr; }
  // Called on a fresh copy, after every part of the copy exists.
  virtual void Remap(const CloneMap&) {}

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
  // The exact class (ComponentType<T>()), set when added and kept by every copy: GetComponent
  // looks for final classes only, which a component is exactly when it is that class.
  const void* type_ = nullptr;
};

// One address per component class, which names it without RTTI.
template <class T>
const void* ComponentType() {
  static constexpr char kTag = 0;
  return &kTag;
}

// Gives a component class its copy operation.
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace vintrel
