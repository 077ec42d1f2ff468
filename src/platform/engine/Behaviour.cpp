/*
 * Passes a behaviour's requests on to the engine, found anew on each call through the owning
 * object and its scene. The component must therefore be attached to an object first: in its
 * constructor the owner is still null.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vintrel {

Engine& Behaviour::engine() const {
  return gameObject()->scene().engine();
}
Services& Behaviour::services() const {
  return engine().services();
}
const InputFrame& Behaviour::input() const {
  return engine().input();
}
Random& Behaviour::random() const {
  return engine().random();
}

GameObject* Behaviour::Instantiate(const GameObject& original, Vec3 position) const {
  return engine().Instantiate(original, position);
}
// Only queues: even with zero seconds the object lives on until the engine's destruction step,
// after the frame's updates and routines.
void Behaviour::Destroy(GameObject* object, double seconds) const {
  engine().Destroy(object, seconds);
}
std::vector<GameObject*> Behaviour::FindGameObjectsWithTag(std::string_view tag) const {
  return engine().FindGameObjectsWithTag(tag);
}
std::size_t Behaviour::CountGameObjectsWithTag(std::string_view tag) const {
  return engine().CountGameObjectsWithTag(tag);
}
// Records the name and returns, so the caller runs on in the old scene until the frame's logic
// ends; a later request replaces this one.
void Behaviour::LoadScene(std::string name) const {
  engine().RequestScene(std::move(name));
}
void Behaviour::ReloadScene() const {
  engine().RequestReload();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  // Like a switched-off object, one that is not active starts no routine.
  if (!gameObject()->activeInHierarchy()) return {};
  return engine().scheduler().Start(*this, std::move(routine));
}
void Behaviour::StopCoroutine(RoutineHandle handle) {
  engine().scheduler().Stop(handle);
}
void Behaviour::InvokeCall(std::function<void()> call, double seconds) {
  engine().scheduler().Invoke(*this, std::move(call), seconds);
}

}  // namespace vintrel
