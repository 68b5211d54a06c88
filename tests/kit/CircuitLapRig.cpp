/*
 * Sets up one autopiloted car on a laid circuit and measures a lap with it. The constructor works
 * in a fixed order: car selection, circuit, spawner, tuning, autopilot. DriveLap then steps the
 * engine frame by frame and reads a count that LineWatch raises from the line's trigger events.
 * That count alone starts the clock, ends the loop and decides when wheels are checked.
 */
#include "tests/kit/CircuitLapRig.h"

#include <fmt/format.h>

#include "engine/Body.h"
#include "engine/Collider.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "kit/Autopilot.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_SceneManager.h"
#include "kit/DRV_Spawner.h"
#include "kit/GroundTable.h"
#include "progress/SaveKeys.h"

namespace {

// Counts the line crossings of one car's colliders, heard on the line's object.
class LineWatch final : public engine::Component {
 public:
  // Set right after the component is added; until then no body matches and nothing is counted.
  engine::Ref<engine::SceneObject> car;
  int crossings = 0;
  void TriggerEntered(engine::Collider& other) override {
    // Going through the attached body also matches colliders on child objects. Each collider
    // counts separately, so the count equals passages over the line for a car with one collider.
    const engine::Body* body = other.attachedBody();
    if (body != nullptr && &body->sceneObject() == car.get()) ++crossings;
  }
};

}  // namespace

int SpawnerNumberFor(const TrackGeometry& circuit, std::size_t layout, int direction) {
  const TrackGrid* grid = circuit.startGrid(layout, direction);
  // A layout without a grid in this direction falls back to start 1. Ids 1 and 2 are kept, and an
  // id of 4 gives 3.
  const int id = grid != nullptr ? grid->id : 1;
  // The race set-up: start 1 and 2 have their own spawners, every other start Spawner3.
  return id == 1 || id == 2 ? id : 3;
}

// geometry_ points at the caller's circuit without owning it, as the shared_ptr is built on an
// empty one; the circuit must outlive the rig.
CircuitLapRig::CircuitLapRig(const TrackGeometry& circuit, std::size_t layout, int direction, int carIndex,
                             const std::function<void(DRV_CarControllerV3&)>& tune)
    : geometry_(std::shared_ptr<const TrackGeometry>(std::shared_ptr<void>{}, &circuit)),
      layout_(layout),
      direction_(direction) {
  engine_.prefs().SetInt(SaveKeys::kSelectedIndexCar, carIndex);
  built_ = CircuitBuilder::Build(circuit);
  if (built_.tracados.size() > 1) built_.tracados[layout]->setActive(true);
  // Spawner numbers count from 1 and the list from 0, so Spawner3 is element 2.
  engine::SceneObject& spawner =
      *built_.spawners[static_cast<std::size_t>(SpawnerNumberFor(circuit, layout, direction) - 1)];
  spawner.Add<DRV_Spawner>();
  spawner.setActive(true);
  // Read with no frame run since the spawner was switched on; tune is skipped if there is no car
  // by now.
  DRV_CarControllerV3* spawned = DRV_SceneManager::Instance().player();
  if (spawned != nullptr && tune) tune(*spawned);
  autopilot_ = &engine::SceneObject::Create("Autopilot").Add<Autopilot>();
  autopilot_->Drive(geometry_, layout, direction);
}

CircuitLapRig::~CircuitLapRig() = default;

DRV_CarControllerV3* CircuitLapRig::car() const { return DRV_SceneManager::Instance().player(); }

LapOutcome CircuitLapRig::DriveLap(double limitSeconds) {
  LapOutcome out;
  DRV_CarControllerV3* driven = car();
  if (driven == nullptr) return out;
  LineWatch& watch = built_.line->Add<LineWatch>();
  watch.car = &driven->sceneObject();
  driven->isCollisionMiddle = false;
  const engine::PhysicalMaterial* offTrack = GroundTable::Instance().MaterialAt(GroundTable::kOffTrack).get();
  double clockStart = -1;
  // Rounded down to whole steps: the default 400 s gives 20000.
  const auto steps = static_cast<long>(limitSeconds / kLapStep);
  for (long i = 0; i < steps && watch.crossings < 2; ++i) {
    engine_.RunFrames(1, kLapStep);
    // Computed from the step count, so rounding errors don't pile up over a long lap.
    const double now = static_cast<double>(i + 1) * kLapStep;
    if (watch.crossings >= 1 && clockStart < 0) {
      clockStart = now;
      // Cleared again at the first crossing, so only a checkpoint passed during the timed lap
      // counts.
      driven->isCollisionMiddle = false;
    }
    if (clockStart < 0) continue;
    for (std::size_t w = 0; w < driven->wheels.size(); ++w) {
      const DRV_WheelCollider* wheel = driven->wheels[w].get();
      if (wheel == nullptr || !wheel->isGrounded()) continue;
      // The counter goes up for each wheel in each step, so two wheels off for three steps make 6.
      // Only the first of them writes the text.
      if (wheel->groundHit().material.get() == offTrack && out.offTrackWheelSteps++ == 0) {
        const engine::Vector3 p = wheel->transform().position();
        out.firstOffTrack = fmt::format("wheel {} at ({:.1f}, {:.1f}) {:.2f} s into the lap at {:.1f} km/h", w, p.x,
                                        p.z, now - clockStart, driven->speed());
      }
    }
    // The loop condition stops after this pass. On a timeout this is never reached, leaving
    // finished false and lapSeconds 0.
    if (watch.crossings == 2) {
      out.finished = driven->isCollisionMiddle;
      out.lapSeconds = now - clockStart;
    }
  }
  out.checkpointPassed = driven->isCollisionMiddle;
  out.finalPosition = driven->transform().position();
  if (const engine::Body* body = driven->rigidbody()) out.finalVelocity = body->velocity();
  // Without this, a further DriveLap would leave the old watch counting beside its own.
  engine::Destroy(watch);
  return out;
}
