#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/FrameClock.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/input/Input.h"

namespace vintrel {

class SettingsStore;
class Log;
class OsBridge;
class Analytics;
class AndroidBridge;
class KeptGameStore;

// What the game may ask of the world outside; the front end owns these.
struct Services {
  SettingsStore& settings;
  Log& log;
  OsBridge& os;
  Analytics& analytics;
  AndroidBridge* android = nullptr;  // null: no Android runtime
  KeptGameStore* kept = nullptr;     // null: games are not kept across launches
};

using SceneBuilder = std::function<void(Scene&)>;

// Watches the game from outside, frame by frame (the front ends' feedback, the drawing's slides);
// it reads, never changes, what it sees.
class EngineObserver {
 public:
  virtual ~EngineObserver() = default;
  // A button's operation is about to run, whoever pressed it (a tap, a key, a script).
  virtual void ButtonPressed(std::string_view /*operation*/) {}
  // A frame begins, its input set, before any behaviour updates.
  virtual void FrameStarting(const Engine& /*engine*/) {}
  // A frame's logic has run: its behaviours, routines, destructions and scene switch; before it
  // is drawn (so a drawing can follow what it changed) and before its end-of-frame waits.
  virtual void FrameDone(const Engine& /*engine*/) {}
};

// Runs the loaded scene one fixed 1/60 s frame at a time.
class Engine {
 public:
  explicit Engine(Services services, std::uint64_t seed = 1);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  // Loads a scene at once (outside a frame): the old scene, its routines and calls go.
  void LoadSceneNow(const std::string& name);
  // Switches at the end of the current frame.
  void RequestScene(std::string name);
  void RequestReload();

  // One frame: input, Update of every active behaviour in scene order, routines and delayed
  // calls, due destructions and a requested switch, then end-of-frame waits.
  void Tick(const InputFrame& input);
  // The same frame in two halves, so a backend can draw between them.
  void TickLogic(const InputFrame& input);
  void FinishFrame();

  // Told in the order added; each must stay alive until it is removed.
  void AddObserver(EngineObserver* observer) { observers_.push_back(observer); }
  void RemoveObserver(EngineObserver* observer) { std::erase(observers_, observer); }

  Scene* scene() const { return scene_.get(); }
  // Scenes loaded so far: a change tells a new scene even where the old one's memory is reused.
  std::uint64_t scenesLoaded() const { return scenesLoaded_; }
  FrameNo frame() const { return frame_; }
  double time() const { return FrameTime(frame_); }
  const InputFrame& input() const { return input_; }
  Random& random() { return random_; }
  Services& services() { return services_; }
  Scheduler& scheduler() { return scheduler_; }
  std::uint64_t NextObjectId() { return nextId_++; }
  // Ids of objects the game's own scenes never had (the front ends' additions): a range of their
  // own, so the game's objects keep the ids that dumps and replays know them by.
  std::uint64_t NextExtraObjectId() { return nextExtraId_++; }
  static constexpr std::uint64_t kFirstExtraObjectId = std::uint64_t{1} << 40;

  void NotePress(std::string_view operation) const {
    for (EngineObserver* o : observers_) o->ButtonPressed(operation);
  }

  GameObject* Instantiate(const GameObject& original, Vec3 position);
  // The same, with `prepare(copy)` run before anything of the copy starts.
  template <class Prepare>
  GameObject* Instantiate(const GameObject& original, Vec3 position, Prepare&& prepare) {
    GameObject* copy = Copy(original, position);
    if (copy != nullptr) {
      prepare(*copy);
      StartCopy(*copy);
    }
    return copy;
  }
  void Destroy(GameObject* object, double seconds);
  // Fixture use, outside a frame: gone at once.
  void DestroyNow(GameObject* object);
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // The same objects without building a list, for the frame's hot paths. `f` must not create,
  // destroy, retag or switch objects; Destroy with a delay only queues, so it may.
  std::size_t CountGameObjectsWithTag(std::string_view tag) const;
  template <class F>
  void ForEachGameObjectWithTag(std::string_view tag, F&& f) const {
    if (!scene_) return;
    for (GameObject* o : scene_->ActiveWithTag(tag)) f(o);
  }

  // Anything that needs frames to run without input: routines, delayed calls, destructions, a
  // scene switch. When false, a backend may block on input.
  bool HasPendingWork() const;
  // The first frame for which something is scheduled (a wait's end, a delayed call, a
  // destruction, a scene switch); -1 for none. Until then only routines that step a frame at a
  // time run.
  FrameNo NextDueFrame() const;

  // Called by GameObject::SetActive and Instantiate.
  void OnActivated(GameObject& object);
  void OnDeactivated(GameObject& object);

 private:
  struct PendingDestroy {
    GameObject* object;
    FrameNo due;
  };
  GameObject* Copy(const GameObject& original, Vec3 position);
  void StartCopy(GameObject& copy);
  void UpdateAll();
  void DestroyDue();
  void SwitchScene();
  void StartTree(GameObject& object);

  Services services_;
  Random random_;
  Scheduler scheduler_;
  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::unique_ptr<Scene> scene_;
  std::optional<std::string> requested_;
  FrameNo frame_ = 0;
  std::uint64_t scenesLoaded_ = 0;
  std::uint64_t nextId_ = 1;
  std::uint64_t nextExtraId_ = kFirstExtraObjectId;
  InputFrame input_;
  std::vector<PendingDestroy> destroys_;
  std::vector<EngineObserver*> observers_;
  bool inFrame_ = false;
};

}  // namespace vintrel
