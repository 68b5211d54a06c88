#include "kit/CircuitBuilder.h"

#include <algorithm>
#include <string>
#include <utility>

#include "content/CircuitCatalogue.h"
#include "engine/BoxCollider.h"
#include "engine/EdgeCollider.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MaterialLibrary.h"
#include "engine/PolygonCollider.h"
#include "engine/ShapeRenderer.h"
#include "kit/GroundTable.h"

namespace {

using engine::SceneObject;
using engine::Vector2;

// Walls push a car back out gently and let it slide along them.
constexpr float kWallFriction = 0.3F;
constexpr float kWallBounce = 0.3F;
// Neighbouring ground pieces share their edges exactly, but in the physics'
// single precision a point on a shared edge can fall in neither: each piece
// reaches this far past its outline, so the road has no cracks to the grass.
constexpr double kSeamOverlap = 0.01;
// Triggers are flat boxes; their height only matters to the eye.
constexpr float kTriggerHeight = 2.0F;

struct GeometryCache {
  std::string key;
  std::shared_ptr<const TrackGeometry> geometry;
};

struct WallMaterialCache {
  std::shared_ptr<engine::PhysicalMaterial> material =
      engine::PhysicalMaterial::Create("Barrier", kWallFriction, kWallBounce);
};

// Ground points as the colliders' local (x, z).
std::vector<Vector2> ToLocal(const std::vector<TrackVec>& polygon) {
  std::vector<Vector2> points;
  points.reserve(polygon.size());
  for (const TrackVec& p : polygon) points.push_back({static_cast<float>(p.x), static_cast<float>(p.z)});
  return points;
}

// A convex piece with every side moved outwards by `by`.
TrackPolygon Grown(const TrackPolygon& piece, double by) {
  const std::size_t n = piece.size();
  if (n < 3) return piece;
  // Outward normals of counter-clockwise sides point to their right in the (x, z) frame.
  const double outward = TrackPolygonIndex::SignedArea(piece) > 0 ? 1.0 : -1.0;
  const auto normal = [&](std::size_t i) {
    const TrackVec side = (piece[(i + 1) % n] - piece[i]).normalized();
    return TrackVec{side.z, -side.x} * outward;
  };
  TrackPolygon grown;
  grown.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const TrackVec before = normal((i + n - 1) % n);
    const TrackVec after = normal(i);
    // The corner moves along the bisector, far enough for both sides to move by `by`.
    const double join = std::max(0.5, 1.0 + TrackVec::Dot(before, after));
    grown.push_back(piece[i] + (before + after) * (by / join));
  }
  return grown;
}

// A shared material of the run's library, coloured the first time it is
// made; a colour changed later by game code is kept.
engine::Material& SharedMaterial(std::string_view name, engine::Color color) {
  engine::MaterialLibrary& library = engine::MaterialLibrary::current();
  const bool fresh = library.Find(name) == nullptr;
  engine::Material& material = library.GetOrCreate(name);
  if (fresh) material.setColor(color);
  return material;
}

void Paint(SceneObject& object, std::string_view materialName, engine::Color color) {
  object.Add<engine::ShapeRenderer>().setMaterial(&SharedMaterial(materialName, color));
}

SceneObject& MakeChild(std::string_view name, SceneObject& parent, float height = 0.0F) {
  SceneObject& object = SceneObject::Create(std::string(name), &parent.transform());
  object.transform().localPosition = {0, height, 0};
  return object;
}

// A piece of ground to drive on: its own object, so that each piece is one
// outline in one colour, and the physics finds a collider's carrier at once.
SceneObject& MakeSurface(std::string name, SceneObject& parent, const TrackPolygon& piece,
                         const std::shared_ptr<engine::PhysicalMaterial>& material, engine::Material& look) {
  SceneObject& object = SceneObject::Create(std::move(name), &parent.transform());
  auto& collider = object.Add<engine::PolygonCollider>();
  collider.setIsSurface(true);
  collider.setIsStatic(true);
  collider.setMaterial(material);
  collider.setPoints(ToLocal(Grown(piece, kSeamOverlap)));
  object.Add<engine::ShapeRenderer>().setMaterial(&look);
  return object;
}

// A box lying across the road, as a trigger, placed and turned like the box.
SceneObject& MakeTrigger(std::string_view name, SceneObject& parent, const TrackBox& box) {
  SceneObject& object = MakeChild(name, parent, CircuitBuilder::kAsphaltHeight);
  object.transform().localPosition.x = static_cast<float>(box.center.x);
  object.transform().localPosition.z = static_cast<float>(box.center.z);
  object.transform().localRotation = engine::Quaternion::Euler(0, static_cast<float>(box.heading), 0);
  auto& collider = object.Add<engine::BoxCollider>();
  collider.setIsTrigger(true);
  collider.setIsStatic(true);
  collider.setSize({static_cast<float>(2 * box.halfWidth), kTriggerHeight, static_cast<float>(2 * box.halfDepth)});
  collider.setCenter({0, kTriggerHeight / 2, 0});
  return object;
}

SceneObject& BuildLayout(const TrackGeometry& geometry, std::size_t index, SceneObject& root) {
  const TrackLayout& layout = geometry.layout(index);
  const GroundTable& ground = GroundTable::Instance();
  SceneObject& tracado = MakeChild("Tracado" + layout.id, root);
  // Built switched off: its colliders join the physics only when it is switched on.
  tracado.setActive(false);

  SceneObject& asphalt = MakeChild(CircuitBuilder::kAsphaltName, tracado, CircuitBuilder::kAsphaltHeight);
  engine::Material& asphaltLook = SharedMaterial(CircuitBuilder::kAsphaltMaterial, CircuitBuilder::kAsphaltColor);
  const std::vector<TrackPolygon>& pieces = layout.asphalt.polygons();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    MakeSurface(std::string(CircuitBuilder::kAsphaltName) + "_" + std::to_string(i), asphalt, pieces[i],
                ground.MaterialFor(TrackSurface::Asphalt), asphaltLook);
  }

  SceneObject& curbs = MakeChild(CircuitBuilder::kCurbsName, tracado, CircuitBuilder::kCurbHeight);
  engine::Material& red = SharedMaterial(CircuitBuilder::kRedCurbMaterial, CircuitBuilder::kRedCurbColor);
  engine::Material& white = SharedMaterial(CircuitBuilder::kWhiteCurbMaterial, CircuitBuilder::kWhiteCurbColor);
  const std::vector<TrackCurb> strips = layout.curbs();
  for (std::size_t i = 0; i < strips.size(); ++i) {
    SceneObject& zebra = MakeSurface("Zebra_" + std::to_string(i), curbs, strips[i].polygon,
                                     ground.MaterialFor(TrackSurface::Curb), strips[i].red ? red : white);
    // Wheels know a curb by its tag.
    zebra.setTag(std::string(CircuitBuilder::kCurbTag));
  }

  MakeTrigger(CircuitBuilder::kCheckpointName, tracado, layout.checkpoint);
  return tracado;
}

SceneObject& BuildSpawner(const TrackGeometry& geometry, int number, SceneObject& root) {
  SceneObject& spawner = MakeChild("Spawner" + std::to_string(number), root, CircuitBuilder::kAsphaltHeight);
  spawner.setActive(false);
  const TrackGrid* grid = CircuitBuilder::SpawnerGrid(geometry, number);
  if (grid == nullptr || grid->slots.empty()) {
    engine::Log::Error("[CircuitBuilder] circuit " + geometry.key() + " has no grid for Spawner" +
                           std::to_string(number) + "; it stands at the circuit's origin",
                       &spawner);
    return spawner;
  }
  const TrackGridSlot& pole = grid->slots.front();
  spawner.transform().localPosition.x = static_cast<float>(pole.position.x);
  spawner.transform().localPosition.z = static_cast<float>(pole.position.z);
  spawner.transform().localRotation = engine::Quaternion::Euler(0, static_cast<float>(pole.heading), 0);
  return spawner;
}

}  // namespace

std::shared_ptr<const TrackGeometry> CircuitBuilder::Geometry(std::string_view trackKey, std::string* error) {
  GeometryCache& cache = engine::Engine::current().Get<GeometryCache>();
  if (cache.geometry != nullptr && cache.key == trackKey) return cache.geometry;
  engine::DataResult<TrackGeometry> loaded = CircuitCatalogue::LoadGeometry(trackKey);
  if (!loaded.ok()) {
    if (error != nullptr) *error = loaded.error();
    return nullptr;
  }
  cache.key = std::string(trackKey);
  cache.geometry = std::make_shared<const TrackGeometry>(std::move(*loaded.value));
  return cache.geometry;
}

const std::shared_ptr<engine::PhysicalMaterial>& CircuitBuilder::WallMaterial() {
  return engine::Engine::current().Get<WallMaterialCache>().material;
}

const TrackGrid* CircuitBuilder::SpawnerGrid(const TrackGeometry& geometry, int number) {
  const TrackGrid* grid = geometry.findGrid(number);
  if (grid == nullptr && number == 3) grid = geometry.findGrid(1);
  return grid;
}

BuiltCircuit CircuitBuilder::Build(const TrackGeometry& geometry, engine::Transform* parent) {
  BuiltCircuit built;
  SceneObject& root = SceneObject::Create(std::string(kRootName), parent);
  // Everything is laid out before any collider joins the physics.
  root.setActive(false);
  built.root = root;
  if (geometry.layouts().empty()) {
    engine::Log::Error("[CircuitBuilder] circuit " + geometry.key() + " has no layouts: no road is built", &root);
  }

  for (std::size_t i = 0; i < geometry.layouts().size(); ++i) {
    built.tracados.emplace_back(BuildLayout(geometry, i, root));
  }
  // No race set-up switches the only layout of a circuit on: it is the shared road.
  if (built.tracados.size() == 1) built.tracados.front()->setActive(true);

  SceneObject& grass = MakeChild(kOffTrackName, root, kOffTrackHeight);
  auto& field = grass.Add<engine::PolygonCollider>();
  field.setIsSurface(true);
  field.setIsStatic(true);
  field.setMaterial(GroundTable::Instance().MaterialFor(TrackSurface::OffTrack));
  field.setPoints(ToLocal(geometry.offTrack().polygon()));
  Paint(grass, kGrassMaterial, kGrassColor);
  built.offTrack = grass;

  SceneObject& walls = MakeChild(kBarriersName, root);
  for (const std::vector<TrackVec>& barrier : geometry.barriers()) {
    auto& edge = walls.Add<engine::EdgeCollider>();
    edge.setIsStatic(true);
    edge.setMaterial(WallMaterial());
    edge.setPoints(ToLocal(barrier));
  }
  Paint(walls, kBarrierMaterial, kBarrierColor);
  built.barriers = walls;

  SceneObject& line = MakeTrigger(kLineName, root, geometry.line());
  Paint(line, kLineMaterial, kLineColor);
  built.line = line;

  for (int number = 1; number <= 3; ++number) {
    built.spawners[static_cast<std::size_t>(number - 1)] = BuildSpawner(geometry, number, root);
  }

  root.setActive(true);
  return built;
}
