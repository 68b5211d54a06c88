#pragma once
// The kit's table of ground materials: what each kind of ground under a wheel
// does to the car. Colliders of the ground carry one of the table's physical
// materials, and a wheel finds its entry by that material (the same shared
// asset, never equal values). One table per run, kept as the run's asset
// under kPath; a scene may register its own there before first use.
//
// The order is fixed, for the whole game relies on it: entry 1 is the ground
// off the track, whose touch makes a lap invalid.
//   0 "Asphalt"  the track;
//   1 "Grass"    off the track;
//   2 "Curb"     the red-and-white curbs at the track's edges;
//   3 "Gravel"   run-off areas.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/PhysicalMaterial.h"
#include "sim/TrackGeometry.h"

namespace engine {
class AudioClip;
}  // namespace engine

class GroundTable final : public engine::Object {
 public:
  static constexpr std::string_view kPath = "DRV Assets/GroundTable";
  static constexpr int kAsphalt = 0;
  static constexpr int kOffTrack = 1;
  static constexpr int kCurb = 2;
  static constexpr int kGravel = 3;

  struct GroundMaterialFrictions {
    std::shared_ptr<engine::PhysicalMaterial> groundMaterial;
    // How much of the tyre's grip the ground allows (1 = dry asphalt),
    // lengthways and sideways.
    float forwardStiffness = 1.0F;
    float sidewaysStiffness = 1.0F;
    // Rolling drag of the ground as a force per newton of wheel load: loose
    // ground holds the car back even when it grips little.
    float damp = 0.0F;
    // The sound of a tyre rolling on it (resource path of an audio clip;
    // empty for none) and how loud at full speed.
    std::string groundSound;
    float volume = 1.0F;
    // Whether a tyre that slides on it trails smoke (loose ground throws dust instead).
    bool groundParticles = true;
    bool skidmarks = true;

    // The material's name; empty without one.
    [[nodiscard]] const std::string& name() const;
    // The clip of `groundSound`, or nullptr when there is none registered.
    [[nodiscard]] engine::AudioClip* sound() const;
  };

  std::vector<GroundMaterialFrictions> frictions;

  // The kit's own table, materials made afresh.
  [[nodiscard]] static std::vector<GroundMaterialFrictions> DefaultFrictions();
  explicit GroundTable(std::vector<GroundMaterialFrictions> entries = DefaultFrictions());
  [[nodiscard]] const std::string& name() const override { return name_; }

  // This run's table: the asset registered under kPath, or the kit's own
  // table, registered there on first use. An asset of another type at the
  // path is an error; the kit's table is used instead (driving needs ground).
  [[nodiscard]] static GroundTable& Instance();

  // The entry whose material is `material` (the same asset), or nullptr.
  [[nodiscard]] const GroundMaterialFrictions* Find(const engine::PhysicalMaterial* material) const;
  // The index of that entry, or −1.
  [[nodiscard]] int IndexOf(const engine::PhysicalMaterial* material) const;
  // The entry at `index`, or nullptr outside the table.
  [[nodiscard]] const GroundMaterialFrictions* At(int index) const;
  // The material of entry `index`, or nullptr outside the table.
  [[nodiscard]] const std::shared_ptr<engine::PhysicalMaterial>& MaterialAt(int index) const;
  // The material of the ground the track geometry names.
  [[nodiscard]] const std::shared_ptr<engine::PhysicalMaterial>& MaterialFor(TrackSurface surface) const;

 private:
  std::string name_ = "GroundTable";
};
