#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FrameClock.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace vintrel {

class Engine;
class GameObject;
class InputFrame;
class Random;
struct Services;

// A part of the game attached to a scene object. The engine calls Start once, when the object
// first becomes active, and Update once per frame while it is active.
class Behaviour : public Component {
 public:
  Behaviour* AsBehaviour() override { return this; }
  virtual void Start() {}
  virtual void Update() {}
  bool started() const { return started_; }

 public:
  Engine& engine() const;
  Services& services() const;
  const InputFrame& input() const;
  Random& random() const;
  // Logic always advances by one fixed frame.
  float DeltaTime() const { return kFrameSeconds; }

  GameObject* Instantiate(const GameObject& original, Vec3 position) const;
  void Destroy(GameObject* object, double seconds = 0) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  std::size_t CountGameObjectsWithTag(std::string_view tag) const;
  void LoadScene(std::string name) const;
  void ReloadScene() const;

  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  // A delayed call of one of this behaviour's own operations; dropped if the object is destroyed.
  template <class T>
  void Invoke(void (T::*operation)(), double seconds) {
    InvokeCall([self = static_cast<T*>(this), operation] { (self->*operation)(); }, seconds);
  }

 private:
  friend class Engine;
  void InvokeCall(std::function<void()> call, double seconds);
  bool started_ = false;
};

// Gives a behaviour class its copy operation.
template <class Derived>
using BehaviourBase = Cloneable<Derived, Behaviour>;

}  // namespace vintrel
