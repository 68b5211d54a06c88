/*
 * Keeps the track entries' unlock state in step with integer preferences and charges the wallet
 * for purchases. fillFromCatalogue has to come before Begin, which reads the preferences of
 * whatever entries the list then holds. PegarindexMap sets the index that both unlock paths act on
 * through current(), and unlock() does the part they share.
 */
#include "racing/MapSelection.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "progress/PassarValorCenas.h"
#include "progress/Wallet.h"
#include "racing/RaceIds.h"
#include "racing/RacingOnline.h"
#include "racing/TrackCatalogue.h"

namespace {

void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (object) object->setActive(active);
}

void ShowUnlockedButtons(const MapBluePrint& entry) {
  setActive(entry.btnComprar, false);
  setActive(entry.btnAds, false);
  setActive(entry.btnSelecionar, true);
  setActive(entry.btnRanking, true);
}

}  // namespace

void MapSelection::fillFromCatalogue(const TrackCatalogue& catalogue) {
  map = catalogue.MapEntries();
  mapsCom3Tracados = catalogue.ThreeLayoutTracks();
  mapsCom1Tracado = catalogue.SingleLayoutTracks();
}

void MapSelection::Wake() { Instance = this; }

void MapSelection::Begin() {
  const engine::Prefs& prefs = engine::Engine::current().prefs();
  for (MapBluePrint& entry : map) {
    if (entry.valorMap == 0) {
      entry.isUnlocked = true;
      continue;
    }
    entry.isUnlocked = prefs.GetInt(entry.nomeMap, 0) != 0;
    if (entry.isUnlocked) ShowUnlockedButtons(entry);
  }
}

void MapSelection::PegarindexMap(int index) {
  // The negative test comes first because the cast would turn -1 into a huge number. A refused
  // index leaves the previous choice and NameMapa as they were.
  if (index < 0 || static_cast<std::size_t>(index) >= map.size()) {
    engine::Log::Error("[MapSelection] No track at index " + std::to_string(index), this);
    return;
  }
  indexMap = index;
  PassarValorCenas::NameMapa = map[static_cast<std::size_t>(index)].nomeMap;
}

void MapSelection::comprarMap() {
  MapBluePrint* entry = current();
  if (entry == nullptr) return;
  if (!Wallet::CanAfford(Wallet::Balance(), entry->valorMap)) return;
  unlock(*entry);
  Wallet::Charge(entry->valorMap);
  RacingOnline::Current().SetMapData();
}

void MapSelection::comprarMapAds() {
  MapBluePrint* entry = current();
  if (entry == nullptr) return;
  unlock(*entry);
  RacingOnline::Current().SetMapData();
}

MapBluePrint* MapSelection::current() {
  if (indexMap < 0 || static_cast<std::size_t>(indexMap) >= map.size()) {
    engine::Log::Error("[MapSelection] No track at index " + std::to_string(indexMap), this);
    return nullptr;
  }
  // Points into the vector, so it is valid only until `map` is filled again.
  return &map[static_cast<std::size_t>(indexMap)];
}

void MapSelection::unlock(MapBluePrint& entry) {
  ShowUnlockedButtons(entry);
  entry.isUnlocked = true;
  // Begin reads this value back as unlocked the next time the menu starts.
  engine::Engine::current().prefs().SetInt(entry.nomeMap, 1);
}
