/*
 * Maps physical materials to the friction, drag and sound of the ground, and track surfaces to
 * materials. Instance settles on one table and keeps it for the engine. Callers turn a material
 * into an index with IndexOf and the index into an entry with At, where −1 passes through as no
 * entry.
 */
#include "kit/GroundTable.h"

#include "engine/Assets.h"
#include "engine/AudioClip.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

// What Instance() settled on, for the rest of the run.
struct Cache {
  std::shared_ptr<GroundTable> table;
};

// MaterialAt and MaterialFor return references, so their empty answer needs an object that
// outlives the call.
const std::shared_ptr<engine::PhysicalMaterial> kNoMaterial;
const std::string kNoName;

}  // namespace

const std::string& GroundTable::GroundMaterialFrictions::name() const {
  return groundMaterial ? groundMaterial->name : kNoName;
}

engine::AudioClip* GroundTable::GroundMaterialFrictions::sound() const {
  if (groundSound.empty()) return nullptr;
  return engine::Assets::LoadShared<engine::AudioClip>(groundSound).get();
}

// MaterialAt picks entries by position, so their order must agree with kAsphalt, kCurb and
// kOffTrack. A wheel averages the two stiffness factors and takes damp as rolling drag: grass
// gives 0.5 × (0.6 + 0.55) = 0.575 and 0.06.
std::vector<GroundTable::GroundMaterialFrictions> GroundTable::DefaultFrictions() {
  using engine::PhysicalMaterial;
  // Friction on the materials is what barriers and bodies rubbing on the
  // ground feel; the stiffness factors are what the tyres feel.
  return {
      // Rolling on asphalt makes no sound of its own; skids have theirs.
      {.groundMaterial = PhysicalMaterial::Create("Asphalt", 0.8F), .groundParticles = true, .skidmarks = true},
      {.groundMaterial = PhysicalMaterial::Create("Grass", 0.5F),
       .forwardStiffness = 0.6F,
       .sidewaysStiffness = 0.55F,
       .damp = 0.06F,
       .groundSound = "Audio/Ground/grass",
       .volume = 0.8F,
       .groundParticles = false,
       .skidmarks = false},
      {.groundMaterial = PhysicalMaterial::Create("Curb", 0.7F),
       .forwardStiffness = 0.9F,
       .sidewaysStiffness = 0.85F,
       .damp = 0.01F,
       .groundSound = "Audio/Ground/curb",
       .volume = 0.6F,
       .groundParticles = true,
       .skidmarks = true},
      {.groundMaterial = PhysicalMaterial::Create("Gravel", 0.6F),
       .forwardStiffness = 0.5F,
       .sidewaysStiffness = 0.45F,
       .damp = 0.12F,
       .groundSound = "Audio/Ground/gravel",
       .volume = 1.0F,
       .groundParticles = false,
       .skidmarks = false},
  };
}

GroundTable::GroundTable(std::vector<GroundMaterialFrictions> entries) : frictions(std::move(entries)) {
  for (const auto& e : frictions) {
    // The entry is only logged, not removed, so the positions of the others stay valid; IndexOf
    // cannot match it, as it turns null away first.
    if (!e.groundMaterial) engine::Log::Error("[GroundTable] An entry has no physical material.");
  }
}

GroundTable& GroundTable::Instance() {
  Cache& cache = engine::Engine::current().Get<Cache>();
  if (cache.table) return *cache.table;
  if (engine::Assets::Has(kPath)) {
    // Load() logs an asset of another type at the path.
    if (engine::Assets::Load<GroundTable>(kPath) != nullptr) {
      cache.table = engine::Assets::LoadShared<GroundTable>(kPath);
      return *cache.table;
    }
    // The path is taken by something that is not a ground table; the new table is kept in the
    // cache only and that asset stays in place.
    cache.table = std::make_shared<GroundTable>();
    return *cache.table;
  }
  cache.table = std::make_shared<GroundTable>();
  // Nothing was at the path, so the new table is also published there and a load by path can find
  // it.
  engine::Assets::Add(std::string(kPath), cache.table);
  return *cache.table;
}

int GroundTable::IndexOf(const engine::PhysicalMaterial* material) const {
  if (material == nullptr) return -1;
  for (std::size_t i = 0; i < frictions.size(); ++i) {
    // Compares objects, not names: another material called "Grass" is not found. If two entries
    // share a material, the first one wins.
    if (frictions[i].groundMaterial.get() == material) return static_cast<int>(i);
  }
  return -1;
}

const GroundTable::GroundMaterialFrictions* GroundTable::Find(const engine::PhysicalMaterial* material) const {
  return At(IndexOf(material));
}

const GroundTable::GroundMaterialFrictions* GroundTable::At(int index) const {
  // The negative test must come before the cast, which would turn −1 into a huge unsigned number.
  if (index < 0 || static_cast<std::size_t>(index) >= frictions.size()) return nullptr;
  return &frictions[static_cast<std::size_t>(index)];
}

const std::shared_ptr<engine::PhysicalMaterial>& GroundTable::MaterialAt(int index) const {
  const GroundMaterialFrictions* entry = At(index);
  return entry != nullptr ? entry->groundMaterial : kNoMaterial;
}

const std::shared_ptr<engine::PhysicalMaterial>& GroundTable::MaterialFor(TrackSurface surface) const {
  switch (surface) {
    case TrackSurface::Asphalt:
      return MaterialAt(kAsphalt);
    case TrackSurface::Curb:
      return MaterialAt(kCurb);
    case TrackSurface::OffTrack:
      return MaterialAt(kOffTrack);
  }
  // Reached only by a value outside the listed surfaces.
  return kNoMaterial;
}
