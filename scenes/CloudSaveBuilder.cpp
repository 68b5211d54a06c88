/*
 * Sizes the records of the cloud save from the catalogues and puts the save on the account
 * manager's object. Build gathers the counts in one CloudSaveShape, then fills the UserProfile
 * from it and links the profile to the wheel shops. The shops are looked up once, so a scene that
 * has them must create them before it calls Build.
 */
#include "scenes/CloudSaveBuilder.h"

#include <algorithm>

#include "appearance/ComprarRoda.h"
#include "appearance/ComprarRodaOriginal.h"
#include "content/PartCatalogue.h"
#include "content/WheelCatalogue.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "kit/DRV.h"
#include "online/MigrationManager_1_4.h"
#include "online/NuvemManager.h"
#include "online/UserProfile.h"
#include "racing/TrackCatalogue.h"

namespace {

// One past the highest identifier of a wheel list, from the shop when the
// scene has one, else from the catalogue.
int WheelSlots(const WheelShop* shop, std::string_view section) {
  int slots = 0;
  if (shop != nullptr) {
    // Slots are counted from zero, so identifiers 0, 4 and 2 need five; an empty list gives 0.
    for (const ComprouRodaBluePrint& e : shop->comprouRodaBluePrint) slots = std::max(slots, e.rodaIdentifierNuvem + 1);
    return slots;
  }
  const engine::DataResult<std::vector<WheelListing>> list = WheelCatalogue::LoadSection(section);
  if (list.ok()) {
    for (const WheelListing& w : *list.value) slots = std::max(slots, w.identifier + 1);
  }
  return slots;
}

}  // namespace

void CloudSaveBuilder::Build(NuvemManager& manager, const TrackCatalogue* tracks) {
  CloudSaveShape shape;
  for (const CarTemplate& car : DRV::CarTemplates()) {
    // A car carries two identifiers, which may differ, and the slots must reach the larger one.
    shape.carSlots = std::max({shape.carSlots, car.carIdentifierNuvem + 1, car.listing.carIdentifier + 1});
  }
  if (tracks != nullptr) {
    shape.trackCount = static_cast<int>(tracks->tracks().size());
    for (const TrackEntry& track : tracks->tracks()) {
      // A negative index would turn into a huge size in the cast below.
      if (track.lapTimeIndex < 0) continue;
      const auto slot = static_cast<std::size_t>(track.lapTimeIndex);
      // Grows only when needed and fills gaps with false: index 4 on an empty list makes five
      // slots.
      if (shape.lapTimeTracks.size() <= slot) shape.lapTimeTracks.resize(slot + 1, false);
      shape.lapTimeTracks[slot] = track.layouts == 3;
    }
  }
  auto* custom = engine::FindInScene<ComprarRoda>(true);
  auto* original = engine::FindInScene<ComprarRodaOriginal>(true);
  shape.customWheels = WheelSlots(custom, "custom");
  shape.originalWheels = WheelSlots(original, "original");
  for (const PartChain& chain : PartCatalogue::LoadDefault().chains) {
    for (const PartListing& part : chain.levels) shape.parts.push_back(part.nomePeca);
  }
  UserProfile& profile = manager.sceneObject().Add<UserProfile>();
  profile.fillFromShape(shape);
  profile.ComprarRoda = custom;
  profile.ComprarRodaOriginal = original;
  manager.UserProfile = profile;
}

void CloudSaveBuilder::BuildMigration() {
  engine::SceneObject::Create("MigrationManager_1_4").Add<MigrationManager_1_4>();
}
