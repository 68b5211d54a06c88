#include "engine/Engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <exception>

#include "engine/Log.h"
#include "engine/Prefs.h"

// [SECTION] engine lifetime
// [SECTION] the frame loop
// [SECTION] lifecycle of objects and components
// [SECTION] destruction
// [SECTION] routines and delayed calls
// [SECTION] scenes
// [SECTION] static facades

namespace engine {
namespace {

// The constructor sets this and the destructor restores the previous value, so engines nest and
// must be destroyed in reverse order of creation.
Engine* gCurrent = nullptr;

// Game code must not bring the loop down: an exception thrown by a step is
// logged against its component and the frame goes on.
template <class Fn>
void Guarded(const Component& c, const char* step, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(std::string(step) + " threw: " + e.what(), &c);
  } catch (...) {
    Log::Error(std::string(step) + " threw an unknown exception", &c);
  }
}

}  // namespace

// A started routine. While running is set its code is on the stack and its coroutine frame must
// not be destroyed; finished leaves the entry for RunRoutines to remove.
struct Engine::RoutineEntry {
  std::uint64_t id = 0;
  Component* owner = nullptr;
  std::weak_ptr<const void> ownerAlive;
  Routine::Handle handle;
  bool running = false;
  bool finished = false;
};

// A pending Invoke. due is in scaled seconds; frame is the frame of the request, which keeps a
// call with no delay from running before the next frame.
struct Engine::DelayedCall {
  Component* owner = nullptr;
  std::weak_ptr<const void> ownerAlive;
  std::function<void()> fn;
  double due = 0;
  std::int64_t frame = 0;
  bool finished = false;
};

// ============================================================================
// [SECTION] engine lifetime

Engine::Engine(EngineOptions options) : options_(std::move(options)), previous_(gCurrent) {
  // This engine's log echoes when the one in force until now did; it is
  // current before the preference store reads its file, so a damaged save is
  // reported in this run's log.
  const bool echo = Log::Current().echoes();
  gCurrent = this;
  Get<Log>().SetEcho(echo);
  if (options_.manualClock) {
    auto manual = std::make_unique<ManualClock>();
    manualClock_ = manual.get();
    ownedClock_ = std::move(manual);
  } else {
    ownedClock_ = std::make_unique<SystemClock>();
  }
  clock_ = ownedClock_.get();
  lastClockSeconds_ = clock_->monotonicSeconds();
  if (options_.persistentPrefs) {
    prefs_ =
        std::make_unique<Prefs>(options_.saveDirectory.empty() ? Prefs::DefaultDirectory() : options_.saveDirectory);
  } else {
    prefs_ = std::make_unique<Prefs>();
  }
}

Engine::~Engine() {
  // Everything goes, survivors included, with their disable and destroy steps.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    SceneObject& o = *objects_[i];
    if (!o.destroyed_ && o.transform_.parent() == nullptr) DestroyNow(o);
  }
  for (auto& r : routines_) {
    if (r->handle) r->handle.destroy();
  }
  routines_.clear();
  delayed_.clear();
  objects_.clear();
  gCurrent = previous_;
}

Engine& Engine::current() {
  assert(gCurrent != nullptr && "no engine is running");
  return *gCurrent;
}

Engine* Engine::currentOrNull() { return gCurrent; }

std::size_t Engine::NextServiceSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

void Engine::Shutdown() { prefs_->Save(); }

// ============================================================================
// [SECTION] the frame loop
//
// One frame, in this order:
//   1. starts of components enabled since the last frame, in creation order;
//   2. physics steps due by the fixed-step accumulator; each one runs every
//      PhysicsStep, then the physics step (which delivers its trigger and
//      contact events), then resumes routines waiting for a physics step
//      (starts of components made during a step run before the next step);
//   3. starts again (components made by physics callbacks), then every Tick;
//   4. routines and delayed calls that are due;
//   5. every AfterTick;
//   6. deferred destruction: objects and components destroyed this frame go,
//      with their disable and destroy steps;
//   7. scene switch: a requested load activates now.
// Nothing is added to or removed from a list while it is walked: new
// components join at the end and are reached next frame, removals wait for 6.

void Engine::Frame() {
  const double now = clock_->monotonicSeconds();
  float real = static_cast<float>(now - lastClockSeconds_);
  lastClockSeconds_ = now;
  real = std::clamp(real, 0.0F, time_.maximumDelta);

  ++time_.frameCount;
  time_.realDelta = real;
  time_.realTime += real;
  time_.delta = real * time_.scale;
  time_.now += time_.delta;

  RunPendingStarts();
  RunPhysicsSteps();
  RunPendingStarts();

  // Components made from here on run their first steps next frame.
  const std::uint64_t madeBefore = nextOrder_;
  RunStep<&Component::Tick>(tickers_, madeBefore, "Tick");

  RunRoutines(false);
  RunDelayedCalls();

  RunStep<&Component::AfterTick>(afterTickers_, madeBefore, "AfterTick");

  FlushDestroyed();
  SwitchScenes();
}

void Engine::RunPhysicsSteps() {
  time_.accumulator += time_.delta;
  const float step = time_.physicsStep;
  const double frameTime = time_.now;
  const float frameDelta = time_.delta;
  time_.inPhysicsStep = true;
  while (time_.accumulator + 1e-9 >= step) {
    time_.accumulator -= step;
    time_.physicsTime += step;
    time_.now = time_.physicsTime;
    time_.delta = step;
    ++time_.physicsStepCount;
    RunStep<&Component::PhysicsStep>(physicsSteppers_, nextOrder_, "PhysicsStep");
    if (physics_) physics_->Step(step);
    RunRoutines(true);
    RunPendingStarts();
  }
  time_.inPhysicsStep = false;
  time_.now = frameTime;
  time_.delta = frameDelta;
}

// Calls one step on the components of its list made before `madeBefore`
// (those made during the walk join next time), and drops those that do not
// override it. A component shown during the walk is reached if the walk has
// not passed its place yet, as it would be had it never left.
template <void (Component::*Step)()>
void Engine::RunStep(StepList& list, std::uint64_t madeBefore, const char* name) {
  if (list.stale && list.cursor == nullptr) Compact(list);
  std::size_t* const outer = list.cursor;
  std::size_t i = 0;
  list.cursor = &i;
  for (; i < list.items.size(); ++i) {
    Component* c = list.items[i];
    if (c->order_ >= madeBefore) break;
    if ((c->inSteps_ & list.bit) == 0 || c->doomed_) continue;
    Guarded(*c, name, [c] { (c->*Step)(); });
    if ((c->stepsUnused_ & list.bit) != 0) Leave(list, *c);
  }
  list.cursor = outer;
  if (list.stale && list.cursor == nullptr) Compact(list);
}

void Engine::Join(StepList& list, Component& c) {
  if ((c.stepsUnused_ & list.bit) != 0 || (c.inSteps_ & list.bit) != 0) return;
  c.inSteps_ |= list.bit;
  const auto at = std::lower_bound(list.items.begin(), list.items.end(), c.order_,
                                   [](const Component* x, std::uint64_t order) { return x->order_ < order; });
  if (at != list.items.end() && *at == &c) return;  // it left and came back before the list was compacted
  const auto index = static_cast<std::size_t>(at - list.items.begin());
  list.items.insert(at, &c);
  // The component the walk is at moved one place on.
  if (list.cursor != nullptr && index <= *list.cursor) ++*list.cursor;
}

void Engine::Leave(StepList& list, Component& c) {
  if ((c.inSteps_ & list.bit) == 0) return;
  c.inSteps_ &= ~list.bit;
  list.stale = true;
}

void Engine::Compact(StepList& list) {
  const unsigned bit = list.bit;
  std::erase_if(list.items, [bit](const Component* c) { return (c->inSteps_ & bit) == 0; });
  list.stale = false;
}

void Engine::JoinSteps(Component& c) {
  if (!c.shownSent_ || !c.started_ || c.doomed_) return;
  Join(physicsSteppers_, c);
  Join(tickers_, c);
  Join(afterTickers_, c);
}

void Engine::LeaveSteps(Component& c) {
  Leave(physicsSteppers_, c);
  Leave(tickers_, c);
  Leave(afterTickers_, c);
}

void Engine::Advance(double seconds, double frameSeconds) {
  assert(manualClock_ != nullptr && "Advance needs the manual clock");
  // One second in frames of 0.375 gives 0.375, 0.375 and 0.25. frameSeconds must be positive or
  // left would not shrink, and Frame still cuts a value above maximumDeltaTime.
  double left = seconds;
  while (left > 1e-9) {
    const double dt = std::min(left, frameSeconds);
    manualClock_->Advance(dt);
    Frame();
    left -= dt;
    if (quitRequested_) break;
  }
}

void Engine::RunFrames(int frames, double frameSeconds) {
  assert(manualClock_ != nullptr && "RunFrames needs the manual clock");
  // After an earlier quit request no frame runs here, whereas Advance looks at it only after a
  // frame.
  for (int i = 0; i < frames && !quitRequested_; ++i) {
    manualClock_->Advance(frameSeconds);
    Frame();
  }
}

// ============================================================================
// [SECTION] lifecycle of objects and components

SceneObject& Engine::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& o = *objects_.back();
  if (parent != nullptr) o.transform_.SetParent(parent, false);
  return o;
}

void Engine::OnComponentAttached(Component& c) {
  components_.push_back(&c);
  c.order_ = nextOrder_++;
  if (!c.sceneObject_->activeInHierarchy_) return;
  if (wakeBatchDepth_ > 0) {
    pendingWake_.push_back(&c);
  } else {
    WakeAndShow(c);
  }
}

Engine::WakeBatch::~WakeBatch() {
  if (--engine_.wakeBatchDepth_ > 0) return;
  // Wakes may add components of their own; those wake at once.
  std::vector<Component*> batch;
  batch.swap(engine_.pendingWake_);
  for (Component* c : batch) {
    if (!c->doomed_ && c->sceneObject_->activeInHierarchy_) engine_.WakeAndShow(*c);
  }
}

void Engine::WakeAndShow(Component& c) {
  if (c.doomed_) return;
  if (!c.woken_) {
    c.woken_ = true;
    Guarded(c, "Wake", [&c] { c.Wake(); });
  }
  // Wake may have deactivated, disabled or destroyed it.
  if (c.enabled_ && c.sceneObject_->activeInHierarchy_ && !c.doomed_) SendShown(c);
}

void Engine::SendShown(Component& c) {
  if (c.shownSent_) return;
  c.shownSent_ = true;
  if (!c.started_) pendingStart_.push_back(&c);
  JoinSteps(c);
  Guarded(c, "Shown", [&c] { c.Shown(); });
}

void Engine::SendHidden(Component& c) {
  if (!c.shownSent_) return;
  c.shownSent_ = false;
  LeaveSteps(c);
  Guarded(c, "Hidden", [&c] { c.Hidden(); });
}

void Engine::OnObjectActivated(SceneObject& o) {
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.doomed_) continue;
    if (wakeBatchDepth_ > 0 && !c.woken_) {
      pendingWake_.push_back(&c);
    } else {
      WakeAndShow(c);
    }
    if (!o.activeInHierarchy_) return;  // a wake switched it off again
  }
}

void Engine::OnObjectDeactivated(SceneObject& o) {
  StopRoutinesOnObject(o);
  for (std::size_t i = 0; i < o.components_.size(); ++i) SendHidden(*o.components_[i]);
}

void Engine::RunPendingStarts() {
  while (!pendingStart_.empty()) {
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    for (Component* c : batch) {
      if (c->doomed_ || c->started_) continue;
      if (!c->shownSent_) continue;  // starts again when next enabled
      c->started_ = true;
      Guarded(*c, "Begin", [c] { c->Begin(); });
      // Begin may have hidden or destroyed it.
      JoinSteps(*c);
    }
  }
}

// ============================================================================
// [SECTION] destruction

void Engine::RequestDestroy(SceneObject& object) {
  if (object.markedForDestroy_) return;
  destroyQueue_.push_back(&object);
  // The object and everything below it get no more steps this frame.
  std::vector<SceneObject*> stack{&object};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->markedForDestroy_ = true;
    for (auto& c : o->components_) c->doomed_ = true;
    for (Transform* child : o->transform_.children()) stack.push_back(&child->sceneObject());
  }
}

void Engine::RequestDestroy(Component& component) {
  if (component.markedForDestroy_) return;
  component.markedForDestroy_ = true;
  component.doomed_ = true;
  destroyComponentQueue_.push_back(&component);
}

void Engine::FlushDestroyed() {
  // Destroy steps may destroy more; keep going until nothing is left.
  while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
    std::vector<Component*> comps;
    comps.swap(destroyComponentQueue_);
    for (Component* c : comps) DestroyComponentNow(*c);
    std::vector<SceneObject*> objs;
    objs.swap(destroyQueue_);
    for (SceneObject* o : objs) DestroyNow(*o);
  }
  CompactLists();
}

void Engine::DestroyComponentNow(Component& c) {
  c.markedForDestroy_ = true;
  c.doomed_ = true;
  StopRoutinesOf(c);
  CancelDelayed(c);
  SendHidden(c);
  if (c.woken_) Guarded(c, "Teardown", [&c] { c.Teardown(); });
  c.woken_ = false;
  needsCompaction_ = true;
}

void Engine::DestroyNow(SceneObject& o, bool detach) {
  if (o.destroyed_) return;
  o.destroyed_ = true;
  o.markedForDestroy_ = true;
  StopRoutinesOnObject(o);
  for (auto& c : o.components_) {
    c->markedForDestroy_ = true;
    c->doomed_ = true;
    CancelDelayed(*c);
    SendHidden(*c);
  }
  for (auto& c : o.components_) {
    if (c->woken_) Guarded(*c, "Teardown", [&c] { c->Teardown(); });
    c->woken_ = false;
  }
  // Children go with their parent; copy the list, destroy steps may re-parent.
  // They do not take themselves out of it one by one (that costs the square
  // of their number): the parent lets go of them all below.
  const std::vector<Transform*> children = o.transform_.children();
  for (Transform* child : children) DestroyNow(child->sceneObject(), child->parent_ != &o.transform_);
  if (detach) o.transform_.DetachFromParent();
  for (Transform* child : o.transform_.children_) child->parent_ = nullptr;
  o.transform_.children_.clear();
  needsCompaction_ = true;
}

void Engine::CompactLists() {
  if (!needsCompaction_) return;
  needsCompaction_ = false;
  const auto gone = [](const Component* c) { return c->markedForDestroy_; };
  std::erase_if(components_, gone);
  // Step lists are compacted only outside their walks, and this runs after them.
  for (StepList* list : {&physicsSteppers_, &tickers_, &afterTickers_}) {
    std::erase_if(list->items, gone);
  }
  std::erase_if(pendingStart_, [](const Component* c) { return c->markedForDestroy_; });
  std::erase_if(pendingWake_, [](const Component* c) { return c->markedForDestroy_; });
  for (auto& o : objects_) {
    if (!o->destroyed_) {
      std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->markedForDestroy_; });
    }
  }
  std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyed_; });
}

std::vector<SceneObject*> Engine::Objects() const {
  std::vector<SceneObject*> out;
  out.reserve(objects_.size());
  for (const auto& o : objects_) {
    if (!o->markedForDestroy_) out.push_back(o.get());
  }
  return out;
}

// ============================================================================
// [SECTION] routines and delayed calls

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  if (owner.markedForDestroy_ || !owner.sceneObject_->activeInHierarchy_) {
    Log::Error("A routine cannot start on a hidden object", &owner);
    h.destroy();
    return {};
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextRoutineId_++;
  entry->owner = &owner;
  entry->ownerAlive = owner.lifeToken();
  entry->handle = h;
  RoutineEntry* raw = entry.get();
  routines_.push_back(std::move(entry));
  ResumeRoutine(*raw);
  return {raw->id};
}

void Engine::ResumeRoutine(RoutineEntry& entry) {
  entry.running = true;
  // Drops the wait just served, so it is not read again after this run.
  entry.handle.promise().wait = {};
  entry.handle.resume();
  entry.running = false;
  // finished may have been set during the run, as when a routine stops itself. Its frame could not
  // be destroyed then, so that is done here once control is back.
  if (entry.finished || entry.handle.done()) {
    entry.finished = true;
    entry.handle.destroy();
    entry.handle = {};
  }
}

void Engine::StopRoutine(RoutineHandle handle) {
  for (auto& r : routines_) {
    if (r->id != handle.id || r->finished) continue;
    r->finished = true;
    // Destroying an executing coroutine is undefined behaviour, so a running one is only marked
    // and ResumeRoutine frees it. The entry stays in the list because a caller may be walking it.
    if (!r->running && r->handle) {
      r->handle.destroy();
      r->handle = {};
    }
  }
}

void Engine::StopRoutinesOf(const Component& owner) {
  for (auto& r : routines_) {
    if (r->owner == &owner && !r->finished) StopRoutine({r->id});
  }
}

std::size_t Engine::RunningRoutinesOf(const Component& owner) const {
  std::size_t count = 0;
  for (const auto& r : routines_) {
    if (r->owner == &owner && !r->finished) ++count;
  }
  return count;
}

void Engine::StopRoutinesOnObject(const SceneObject& object) {
  for (auto& r : routines_) {
    if (!r->finished && !r->ownerAlive.expired() && r->owner->sceneObject_ == &object) StopRoutine({r->id});
  }
}

std::size_t Engine::routineCount() const {
  // Finished entries linger until the next RunRoutines pass, so they are not counted.
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->finished; }));
}

void Engine::RunRoutines(bool fixedPhase) {
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineEntry& r = *routines_[i];
    if (r.finished || r.running) continue;
    if (r.ownerAlive.expired() || r.owner->doomed_) {
      StopRoutine({r.id});
      continue;
    }
    const RoutineWait& w = r.handle.promise().wait;
    bool due = false;
    if (fixedPhase) {
      due = w.kind == WaitKind::PhysicsStep && time_.physicsStepCount > w.fixedStep;
    } else {
      const bool laterFrame = time_.frameCount > w.frame;
      switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
          due = laterFrame;
          break;
        case WaitKind::Seconds:
          due = laterFrame && time_.now + 1e-9 >= w.until;
          break;
        case WaitKind::Realtime:
          due = laterFrame && time_.realTime + 1e-9 >= w.until;
          break;
        case WaitKind::Until:
          due = laterFrame && (!w.condition || w.condition());
          break;
        case WaitKind::PhysicsStep:
          break;
      }
    }
    if (due) ResumeRoutine(r);
  }
  std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& r) { return r->finished && !r->running; });
}

void Engine::After(Component& owner, float delaySeconds, std::function<void()> fn) {
  auto call = std::make_unique<DelayedCall>();
  call->owner = &owner;
  call->ownerAlive = owner.lifeToken();
  call->fn = std::move(fn);
  call->due = time_.now + std::max(0.0F, delaySeconds);
  call->frame = time_.frameCount;
  delayed_.push_back(std::move(call));
}

void Engine::CancelDelayed(const Component& owner) {
  for (auto& d : delayed_) {
    if (d->owner == &owner) d->finished = true;
  }
}

bool Engine::HasDelayed(const Component& owner) const {
  return std::any_of(delayed_.begin(), delayed_.end(),
                     [&owner](const auto& d) { return d->owner == &owner && !d->finished; });
}

void Engine::RunDelayedCalls() {
  const std::size_t count = delayed_.size();
  for (std::size_t i = 0; i < count; ++i) {
    DelayedCall& d = *delayed_[i];
    if (d.finished) continue;
    if (d.ownerAlive.expired() || d.owner->doomed_) {
      d.finished = true;
      continue;
    }
    if (time_.frameCount > d.frame && time_.now + 1e-9 >= d.due) {
      d.finished = true;
      std::function<void()> fn = std::move(d.fn);
      Guarded(*d.owner, "After", fn);
    }
  }
  std::erase_if(delayed_, [](const std::unique_ptr<DelayedCall>& d) { return d->finished; });
}

// ============================================================================
// [SECTION] scenes

void Engine::SetBuildList(std::vector<SceneDefinition> scenes) { buildList_ = std::move(scenes); }

// Of scenes with the same name the first wins; -1 means there is none.
int Engine::BuildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i) {
    if (buildList_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void Engine::SwitchScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return;
  }
  pendingSceneLoad_ = buildIndex;
}

std::shared_ptr<SceneLoad> Engine::BeginSceneLoad(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return nullptr;
  }
  pendingAsync_ = std::make_shared<SceneLoad>();
  pendingAsync_->buildIndex_ = buildIndex;
  return pendingAsync_;
}

void Engine::SwitchScenes() {
  if (pendingAsync_) {
    // Loading takes a few frames; then it waits at 0.9 for permission.
    SceneLoad& op = *pendingAsync_;
    if (op.progress_ < 0.9F) op.progress_ = std::min(0.9F, op.progress_ + 0.3F);
    if (op.progress_ >= 0.9F) {
      op.progress_ = 0.9F;
      if (op.activationAllowed) {
        auto done = std::move(pendingAsync_);
        ActivateScene(done->buildIndex_);
        done->progress_ = 1.0F;
        done->done_ = true;
        return;
      }
    }
  }
  if (pendingSceneLoad_ >= 0) {
    const int index = pendingSceneLoad_;
    pendingSceneLoad_ = -1;
    ActivateScene(index);
  }
}

void Engine::SwitchSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return;
  }
  ActivateScene(buildIndex);
}

void Engine::ActivateScene(int buildIndex) {
  if (physics_) physics_->SceneEnding();
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    SceneObject& o = *objects_[i];
    if (!o.destroyed_ && o.transform_.parent() == nullptr && !o.keptAcrossScenes_) DestroyNow(o);
  }
  FlushDestroyed();
  // The new scene's physics starts from the same state whatever ran before:
  // a fresh world, and its first physics step where its first frame starts.
  if (physics_) physics_->SceneEnded();
  time_.accumulator = 0;
  prefs_->Save();
  currentScene_ = Scene{buildIndex, buildList_[static_cast<std::size_t>(buildIndex)].name};
  {
    WakeBatch batch(*this);
    if (const auto& build = buildList_[static_cast<std::size_t>(buildIndex)].build) build();
  }
}

// ============================================================================
// [SECTION] static facades

float Time::now() { return static_cast<float>(Engine::current().time().now); }
float Time::delta() { return Engine::current().time().delta; }
float Time::realDelta() { return Engine::current().time().realDelta; }
float Time::realTime() { return static_cast<float>(Engine::current().time().realTime); }
float Time::realTimeSinceStart() { return static_cast<float>(Engine::current().time().realTime); }
float Time::scale() { return Engine::current().time().scale; }
void Time::setScale(float scale) { Engine::current().time().scale = std::max(0.0F, scale); }
float Time::physicsStep() { return Engine::current().time().physicsStep; }
void Time::setPhysicsStep(float seconds) {
  assert(seconds > 0 && "the physics step must be positive");
  Engine::current().time().physicsStep = seconds;
}
std::int64_t Time::frameCount() { return Engine::current().time().frameCount; }
WallTime Time::utcNow() { return Engine::current().clock().utcNow(); }
std::int64_t Time::unixSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(utcNow().time_since_epoch()).count();
}

void Scenes::Load(int buildIndex) { Engine::current().SwitchScene(buildIndex); }
void Scenes::Load(std::string_view name) {
  Engine& e = Engine::current();
  const int index = e.BuildIndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + std::string(name) + "' is not in the build list");
    return;
  }
  e.SwitchScene(index);
}
std::shared_ptr<SceneLoad> Scenes::BeginLoad(int buildIndex) { return Engine::current().BeginSceneLoad(buildIndex); }
std::shared_ptr<SceneLoad> Scenes::BeginLoad(std::string_view name) {
  Engine& e = Engine::current();
  const int index = e.BuildIndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + std::string(name) + "' is not in the build list");
    return nullptr;
  }
  return e.BeginSceneLoad(index);
}
Scene Scenes::current() { return Engine::current().currentScene(); }
int Scenes::count() { return static_cast<int>(Engine::current().buildList().size()); }

}  // namespace engine
