#pragma once
// Lays a circuit's geometry into the scene as objects the physics and the
// window work with:
//
//   "Circuito"
//     "TracadoA", "TracadoB", "TracadoC"  one per layout the circuit has
//       "Asfalto"                         the layout's road: "Asfalto_0", "Asfalto_1", ... (asphalt)
//       "Zebras"                          its curbs: "Zebra_0", ..., tagged "ZebraCrossing" (curb)
//       "colliderMiddle"                  its mid-lap checkpoint (trigger)
//     "Grama"                             the ground off the track (grass, ground entry 1)
//     "Barreiras"                         the walls, solid: cars bounce off them
//     "linhaChegada"                      the start/finish line (trigger), home of the lap timer
//     "Spawner1", "Spawner2", "Spawner3"  the pole slot of each start grid
//
// Layouts of one circuit overlap where they share road and branch, so each
// keeps its own pieces under its own object, and only the chosen one may be
// switched on: on a circuit with several layouts they are all built
// inactive, as are the spawners, for the race set-up to switch one of each
// on. A single-layout circuit's race is set up with layout number 0, which
// switches no layout on, so its only layout is built active: it is the
// circuit's shared road.
//
// Ground pieces are surfaces for the physics' ground query, which takes the
// highest surface under a point: curbs lie a little above the asphalt, and
// the asphalt a little above the grass that spreads under everything. Each
// surface carries its entry's material of the ground-material table.
//
// Each piece of ground is an object of its own with one collider, the
// piece's outline, and a ShapeRenderer without a mesh whose shared material
// holds its colour (grey asphalt, red or white curbs, green grass); the
// walls and the line are coloured the same way. The checkpoint is not seen.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/PhysicalMaterial.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "sim/TrackGeometry.h"

struct BuiltCircuit {
  engine::Ref<engine::SceneObject> root;
  // One per layout, in the circuit's layout order (A first).
  std::vector<engine::Ref<engine::SceneObject>> tracados;
  engine::Ref<engine::SceneObject> offTrack;
  engine::Ref<engine::SceneObject> barriers;
  // Put the lap timer on this object: its collider is the line's trigger.
  engine::Ref<engine::SceneObject> line;
  // Spawner1, Spawner2, Spawner3.
  std::array<engine::Ref<engine::SceneObject>, 3> spawners;
};

class CircuitBuilder {
 public:
  // Heights of the ground surfaces' tops, metres (curbs over asphalt over grass).
  static constexpr float kOffTrackHeight = 0.0F;
  static constexpr float kAsphaltHeight = 0.01F;
  static constexpr float kCurbHeight = 0.02F;

  static constexpr std::string_view kRootName = "Circuito";
  static constexpr std::string_view kAsphaltName = "Asfalto";
  static constexpr std::string_view kCurbsName = "Zebras";
  static constexpr std::string_view kCheckpointName = "colliderMiddle";
  static constexpr std::string_view kOffTrackName = "Grama";
  static constexpr std::string_view kBarriersName = "Barreiras";
  static constexpr std::string_view kLineName = "linhaChegada";
  static constexpr std::string_view kCurbTag = "ZebraCrossing";

  // Shared render materials of the pieces, by name in the run's material library.
  static constexpr std::string_view kAsphaltMaterial = "Circuit/Asphalt";
  static constexpr std::string_view kRedCurbMaterial = "Circuit/CurbRed";
  static constexpr std::string_view kWhiteCurbMaterial = "Circuit/CurbWhite";
  static constexpr std::string_view kGrassMaterial = "Circuit/Grass";
  static constexpr std::string_view kBarrierMaterial = "Circuit/Barrier";
  static constexpr std::string_view kLineMaterial = "Circuit/Line";

  static constexpr engine::Color kAsphaltColor{0.24F, 0.24F, 0.26F, 1};
  static constexpr engine::Color kRedCurbColor{0.8F, 0.12F, 0.1F, 1};
  static constexpr engine::Color kWhiteCurbColor{0.94F, 0.94F, 0.94F, 1};
  static constexpr engine::Color kGrassColor{0.25F, 0.47F, 0.2F, 1};
  static constexpr engine::Color kBarrierColor{0.78F, 0.78F, 0.8F, 1};
  static constexpr engine::Color kLineColor{0.97F, 0.97F, 0.97F, 1};

  // Builds the circuit under `parent` (the scene's root when nullptr) in the
  // current engine. A circuit without layouts or without a grid is logged
  // and built with what it has; a spawner without its grid stands at the
  // circuit's origin.
  static BuiltCircuit Build(const TrackGeometry& geometry, engine::Transform* parent = nullptr);

  // The geometry of circuit `trackKey` as its catalogue builds it, built once
  // and shared: the race scene lays it out and the autopilot drives it. The
  // run keeps the last circuit asked for. nullptr, with the reason in
  // `error`, when it cannot be read.
  [[nodiscard]] static std::shared_ptr<const TrackGeometry> Geometry(std::string_view trackKey,
                                                                     std::string* error = nullptr);

  // The walls' physical material, one per run: a little bounce, little friction.
  [[nodiscard]] static const std::shared_ptr<engine::PhysicalMaterial>& WallMaterial();

  // The grid a spawner stands on: grid `number`; Spawner3 falls back to grid
  // 1 on circuits without a third grid, since every start other than 1 and 2
  // switches Spawner3 on. nullptr when the circuit has no such grid.
  [[nodiscard]] static const TrackGrid* SpawnerGrid(const TrackGeometry& geometry, int number);
};
