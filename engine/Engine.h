#pragma once
// The engine: the objects of the loaded scene, the frame loop, routines and
// delayed calls, scene loading and the per-run services. One engine is
// current at a time; game code reaches it through the static facades
// (Time, SceneManager, GameObject::Create, FindObjectOfType...).

#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/PhysicsSystem.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

class Prefs;

struct EngineOptions {
  // Where the preference store lives; empty for the player's data directory.
  std::filesystem::path saveDirectory;
  // Keep the store in memory only (tests that never touch a file).
  bool persistentPrefs = true;
  // Headless runs and tests use a manual clock; the window the system one.
  bool manualClock = true;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  [[nodiscard]] static Engine& current();
  [[nodiscard]] static Engine* currentOrNull();

  // ---- frame loop
  // One frame, timed by the clock since the previous frame.
  void Frame();
  // Headless: moves the manual clock by `seconds` in frames of `frameSeconds`.
  void Advance(double seconds, double frameSeconds = 1.0 / 60.0);
  void RunFrames(int frames, double frameSeconds = 1.0 / 60.0);

  [[nodiscard]] Clock& clock() { return *clock_; }
  // nullptr when the engine runs on the system clock.
  [[nodiscard]] ManualClock* manualClock() { return manualClock_; }
  [[nodiscard]] TimeState& time() { return time_; }

  // ---- scenes
  void SetBuildList(std::vector<SceneDefinition> scenes);
  [[nodiscard]] const std::vector<SceneDefinition>& buildList() const { return buildList_; }
  [[nodiscard]] int BuildIndexOf(std::string_view name) const;
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  [[nodiscard]] const Scene& activeScene() const { return activeScene_; }
  // Switches at once, outside any frame (start-up and tests).
  void LoadSceneNow(int buildIndex);

  // ---- objects
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  void RequestDestroy(GameObject& object);
  void RequestDestroy(Component& component);
  // Every live object, in creation order.
  [[nodiscard]] std::vector<GameObject*> Objects() const;
  template <class T>
  [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (o->markedForDestroy_ || (!includeInactive && !o->activeInHierarchy_)) continue;
      if (T* t = o->GetComponent<T>()) {
        if (includeInactive || t->enabled()) return t;
      }
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (o->markedForDestroy_ || (!includeInactive && !o->activeInHierarchy_)) continue;
      for (T* t : o->GetComponents<T>()) {
        if (includeInactive || t->enabled()) out.push_back(t);
      }
    }
    return out;
  }

  // Wakes of components made while a batch is open wait until the outermost
  // batch closes, so a whole tree (a scene, a template copy) is built before
  // any of it wakes.
  class AwakeBatch {
   public:
    explicit AwakeBatch(Engine& e) : engine_(e) { ++engine_.awakeBatchDepth_; }
    ~AwakeBatch();
    AwakeBatch(const AwakeBatch&) = delete;
    AwakeBatch& operator=(const AwakeBatch&) = delete;

   private:
    Engine& engine_;
  };

  // ---- routines and delayed calls
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutinesOf(const Component& owner);
  void StopRoutinesOnObject(const GameObject& object);
  void Invoke(Component& owner, std::function<void()> fn, float delaySeconds);
  void CancelInvokes(const Component& owner);
  [[nodiscard]] bool HasInvokes(const Component& owner) const;
  [[nodiscard]] std::size_t routineCount() const;

  // ---- physics
  void SetPhysics(std::unique_ptr<PhysicsSystem> physics) { physics_ = std::move(physics); }
  [[nodiscard]] PhysicsSystem* physics() const { return physics_.get(); }

  // ---- the preference store
  [[nodiscard]] Prefs& prefs() { return *prefs_; }

  // ---- per-run services: one T per engine, made on first use, living as
  // long as the engine (the audio listener, shared materials, ...).
  template <class T>
  T& Get() {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it == services_.end()) {
      it = services_.emplace(std::type_index(typeid(T)), std::make_shared<T>()).first;
    }
    return *std::static_pointer_cast<T>(it->second);
  }

  // ---- quitting
  void RequestQuit() { quitRequested_ = true; }
  [[nodiscard]] bool quitRequested() const { return quitRequested_; }
  // Saves what must outlive the run; called by the programs when they quit.
  void Shutdown();

 private:
  friend class GameObject;
  friend class Component;
  struct RoutineEntry;
  struct DelayedCall;

  // lifecycle
  void OnComponentAttached(Component& c);
  void OnObjectActivated(GameObject& o);
  void OnObjectDeactivated(GameObject& o);
  void WakeAndEnable(Component& c);
  void SendEnable(Component& c);
  void SendDisable(Component& c);
  void RunPendingStarts();
  template <void (Component::*Step)()>
  void RunStep(std::vector<Component*>& steppers, std::size_t count, unsigned step, const char* name);
  void RunPhysicsSteps();
  void RunRoutines(bool fixedPhase);
  void RunDelayedCalls();
  void FlushDestroyed();
  void DestroyNow(GameObject& o);
  void DestroyComponentNow(Component& c);
  void CompactLists();
  void SwitchScenes();
  void ActivateScene(int buildIndex);
  void ResumeRoutine(RoutineEntry& entry);

  EngineOptions options_;
  Engine* previous_ = nullptr;
  std::unique_ptr<Clock> ownedClock_;
  Clock* clock_ = nullptr;
  ManualClock* manualClock_ = nullptr;
  double lastClockSeconds_ = 0;
  TimeState time_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;
  // The components of each repeated step, in creation order; one that turns
  // out not to override a step leaves that step's list.
  std::vector<Component*> fixedSteppers_;
  std::vector<Component*> updateSteppers_;
  std::vector<Component*> lateSteppers_;
  std::vector<Component*> pendingAwake_;
  std::vector<Component*> pendingStart_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> destroyComponentQueue_;
  bool needsCompaction_ = false;
  int awakeBatchDepth_ = 0;

  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<std::unique_ptr<DelayedCall>> delayed_;
  std::uint64_t nextRoutineId_ = 1;

  std::vector<SceneDefinition> buildList_;
  Scene activeScene_;
  int pendingSceneLoad_ = -1;
  std::shared_ptr<AsyncOperation> pendingAsync_;

  std::unique_ptr<PhysicsSystem> physics_;
  std::unique_ptr<Prefs> prefs_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  bool quitRequested_ = false;
};

template <class T>
[[nodiscard]] T* FindObjectOfType(bool includeInactive = false) {
  return Engine::current().FindObjectOfType<T>(includeInactive);
}
template <class T>
[[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Engine::current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
