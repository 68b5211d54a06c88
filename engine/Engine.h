#pragma once
// The engine: the objects of the loaded scene, the frame loop, routines and
// delayed calls, scene loading and the per-run services. One engine is
// current at a time; game code reaches it through the static facades
// (Time, Scenes, SceneObject::Create, FindInScene...).

#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/PhysicsSystem.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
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
  void SwitchScene(int buildIndex);
  std::shared_ptr<SceneLoad> BeginSceneLoad(int buildIndex);
  [[nodiscard]] const Scene& currentScene() const { return currentScene_; }
  // Switches at once, outside any frame (start-up and tests).
  void SwitchSceneNow(int buildIndex);

  // ---- objects
  SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
  void RequestDestroy(SceneObject& object);
  void RequestDestroy(Component& component);
  // Every live object, in creation order.
  [[nodiscard]] std::vector<SceneObject*> Objects() const;
  template <class T>
  [[nodiscard]] T* FindInScene(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (o->markedForDestroy_ || (!includeInactive && !o->activeInHierarchy_)) continue;
      if (T* t = o->Find<T>()) {
        if (includeInactive || t->enabled()) return t;
      }
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> FindAllInScene(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (o->markedForDestroy_ || (!includeInactive && !o->activeInHierarchy_)) continue;
      for (T* t : o->FindAll<T>()) {
        if (includeInactive || t->enabled()) out.push_back(t);
      }
    }
    return out;
  }

  // Wakes of components made while a batch is open wait until the outermost
  // batch closes, so a whole tree (a scene, a template copy) is built before
  // any of it wakes.
  class WakeBatch {
   public:
    explicit WakeBatch(Engine& e) : engine_(e) { ++engine_.wakeBatchDepth_; }
    ~WakeBatch();
    WakeBatch(const WakeBatch&) = delete;
    WakeBatch& operator=(const WakeBatch&) = delete;

   private:
    Engine& engine_;
  };

  // ---- routines and delayed calls
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutinesOf(const Component& owner);
  // How many routines started on `owner` have not ended.
  [[nodiscard]] std::size_t RunningRoutinesOf(const Component& owner) const;
  void StopRoutinesOnObject(const SceneObject& object);
  void After(Component& owner, float delaySeconds, std::function<void()> fn);
  void CancelDelayed(const Component& owner);
  [[nodiscard]] bool HasDelayed(const Component& owner) const;
  [[nodiscard]] std::size_t routineCount() const;

  // ---- physics
  void SetPhysics(std::unique_ptr<PhysicsSystem> physics) { physics_ = std::move(physics); }
  [[nodiscard]] PhysicsSystem* physics() const { return physics_.get(); }

  // ---- the preference store
  [[nodiscard]] Prefs& prefs() { return *prefs_; }

  // ---- per-run services: one T per engine, made on first use, living as
  // long as the engine (the log, the audio listener, shared materials, ...).
  //
  // Game code asks for its services many times a physics step (each wheel
  // its ground table), so each type has a slot number of its own and the
  // lookup is an index, not a hash of the type's name.
  template <class T>
  T& Get() {
    std::shared_ptr<void>& slot = ServiceSlot(ServiceSlotOf<T>());
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }
  // Puts `service` in T's place: the wiring fills a port with the layer that
  // serves it, a test with its fake. Returns what was there (nullptr when
  // nothing was made yet); nullptr as `service` lets the next Get() make a
  // fresh default.
  template <class T>
  std::shared_ptr<T> Provide(std::shared_ptr<T> service) {
    std::shared_ptr<void>& slot = ServiceSlot(ServiceSlotOf<T>());
    std::shared_ptr<T> previous = std::static_pointer_cast<T>(std::exchange(slot, std::move(service)));
    return previous;
  }

  // ---- quitting
  void RequestQuit() { quitRequested_ = true; }
  [[nodiscard]] bool quitRequested() const { return quitRequested_; }
  // Saves what must outlive the run; called by the programs when they quit.
  void Shutdown();

 private:
  friend class SceneObject;
  friend class Component;

  // Slot numbers are handed out once per service type, in the order the
  // types are first asked for, and hold for every engine of the run.
  [[nodiscard]] static std::size_t NextServiceSlot();
  template <class T>
  [[nodiscard]] static std::size_t ServiceSlotOf() {
    static const std::size_t slot = NextServiceSlot();
    return slot;
  }
  [[nodiscard]] std::shared_ptr<void>& ServiceSlot(std::size_t slot) {
    if (slot >= services_.size()) services_.resize(slot + 1);
    return services_[slot];
  }
  struct RoutineEntry;
  struct DelayedCall;

  // lifecycle
  void OnComponentAttached(Component& c);
  void OnObjectActivated(SceneObject& o);
  void OnObjectDeactivated(SceneObject& o);
  void WakeAndShow(Component& c);
  void SendShown(Component& c);
  void SendHidden(Component& c);
  void RunPendingStarts();
  // The components one repeated step runs, in creation order. Components
  // join when they can run and leave when they cannot; a leaver keeps its
  // place until the list is next compacted, so a walk is never disturbed.
  struct StepList {
    std::vector<Component*> items;
    unsigned bit = 0;
    bool stale = false;             // holds leavers
    std::size_t* cursor = nullptr;  // the walk's position while one runs
  };
  void JoinSteps(Component& c);
  void LeaveSteps(Component& c);
  static void Join(StepList& list, Component& c);
  static void Leave(StepList& list, Component& c);
  static void Compact(StepList& list);
  template <void (Component::*Step)()>
  void RunStep(StepList& list, std::uint64_t madeBefore, const char* name);
  void RunPhysicsSteps();
  void RunRoutines(bool fixedPhase);
  void RunDelayedCalls();
  void FlushDestroyed();
  // `detach`: take it out of its parent's children (false when the parent
  // goes too and drops them all at once).
  void DestroyNow(SceneObject& o, bool detach = true);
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

  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> components_;
  StepList physicsSteppers_{.bit = Component::kPhysicsStep};
  StepList tickers_{.bit = Component::kTickStep};
  StepList afterTickers_{.bit = Component::kAfterTickStep};
  std::uint64_t nextOrder_ = 1;
  std::vector<Component*> pendingWake_;
  std::vector<Component*> pendingStart_;
  std::vector<SceneObject*> destroyQueue_;
  std::vector<Component*> destroyComponentQueue_;
  bool needsCompaction_ = false;
  int wakeBatchDepth_ = 0;

  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<std::unique_ptr<DelayedCall>> delayed_;
  std::uint64_t nextRoutineId_ = 1;

  std::vector<SceneDefinition> buildList_;
  Scene currentScene_;
  int pendingSceneLoad_ = -1;
  std::shared_ptr<SceneLoad> pendingAsync_;

  std::unique_ptr<PhysicsSystem> physics_;
  std::unique_ptr<Prefs> prefs_;
  std::vector<std::shared_ptr<void>> services_;  // by service slot
  bool quitRequested_ = false;
};

template <class T>
[[nodiscard]] T* FindInScene(bool includeInactive = false) {
  return Engine::current().FindInScene<T>(includeInactive);
}
template <class T>
[[nodiscard]] std::vector<T*> FindAllInScene(bool includeInactive = false) {
  return Engine::current().FindAllInScene<T>(includeInactive);
}

}  // namespace engine
