#pragma once
// The track menu: which tracks are unlocked, buying a paid track with coins or
// unlocking it with a rewarded advertisement, and the track the player picks.
//
// A paid track is unlocked for good once the integer under its track key is
// not 0; a free track (price 0) is always unlocked and its buttons stay as the
// scene built them.

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "racing/MapBluePrint.h"
#include "racing/Maps1TracadoBluePrint.h"
#include "racing/Maps3TracadosBluePrint.h"

class TrackCatalogue;

class MapSelection : public engine::Component {
 public:
  // The last track menu that woke up.
  static inline engine::Ref<MapSelection> Instance;  // NOLINT(readability-identifier-naming)

  int indexMap = 0;  // the entry of `map` the player is looking at
  std::vector<Maps3TracadosBluePrint> mapsCom3Tracados;
  std::vector<Maps1TracadoBluePrint> mapsCom1Tracado;
  std::vector<MapBluePrint> map;

  // Fills the three lists from the catalogue; the scene builder then sets
  // each entry's buttons.
  void fillFromCatalogue(const TrackCatalogue& catalogue);

  void Wake() override;
  // Works out which tracks are unlocked and shows their buttons.
  void Begin() override;

  // The player looks at (and chooses) entry `index`.
  void PegarindexMap(int index);  // NOLINT(readability-identifier-naming)
  // Buys map[indexMap] with coins; refused without a word when the wallet is
  // below the price (an equal wallet is enough).
  void comprarMap();
  // Unlocks map[indexMap] for free: the rewarded advertisement of the track
  // unlock paid out. Acts on whatever entry is current when the reward arrives.
  void comprarMapAds();

 private:
  // The current entry, or null (logged) when indexMap is outside the catalogue.
  MapBluePrint* current();
  void unlock(MapBluePrint& entry);
};
