/*
 * Exercises the track menu: which tracks are open, how one is bought or unlocked by an
 * advertisement, and how the choice reaches the race. PegarindexMap sets the current entry, and
 * comprarMap or comprarMapAds then acts on that entry. An unlock is stored as a preference under
 * the track's own name and read back when the menu starts, which takes one engine frame after
 * BuildMenu. A recording online service counts the uploads that should follow a successful unlock.
 */
#include <gtest/gtest.h>

#include "RacingFixture.h"
#include "engine/SceneObject.h"
#include "engine/ScopedService.h"
#include "progress/PassarValorCenas.h"
#include "progress/SaveKeys.h"
#include "racing/MapSelection.h"
#include "racing/RaceIds.h"
#include "tests/racing/RecordingRacingOnline.h"

namespace {

// A track menu with three entries, each with its four buttons: the scene
// shows buy and ad buttons and hides select and ranking.
class MapSelectionTest : public RacingTest {
 protected:
  // Returns before the menu has started, so preferences written before the first RunFrames still
  // decide what is unlocked. The prices 0, 5000 and 8000 give one free track and two paid ones.
  MapSelection& BuildMenu() {
    engine::SceneObject& root = engine::SceneObject::Create("MapSelection");
    MapSelection& menu = root.Add<MapSelection>();
    menu.map = {{.valorMap = 0, .nomeMap = "barueri"},
                {.valorMap = 5000, .nomeMap = "registro"},
                {.valorMap = 8000, .nomeMap = "londrina"}};
    for (MapBluePrint& entry : menu.map) {
      entry.btnComprar = &engine::SceneObject::Create("btnComprar", &root.transform());
      entry.btnAds = &engine::SceneObject::Create("btnAds", &root.transform());
      engine::SceneObject& selecionar = engine::SceneObject::Create("btnSelecionar", &root.transform());
      engine::SceneObject& ranking = engine::SceneObject::Create("btnRanking", &root.transform());
      selecionar.setActive(false);
      ranking.setActive(false);
      entry.btnSelecionar = selecionar;
      entry.btnRanking = ranking;
    }
    return menu;
  }

  // IsActive is also false for an object that is gone, so the two true checks are the ones that
  // prove a button exists.
  static void ExpectLockedButtons(const MapBluePrint& entry) {
    EXPECT_TRUE(IsActive(entry.btnComprar)) << entry.nomeMap;
    EXPECT_TRUE(IsActive(entry.btnAds)) << entry.nomeMap;
    EXPECT_FALSE(IsActive(entry.btnSelecionar)) << entry.nomeMap;
    EXPECT_FALSE(IsActive(entry.btnRanking)) << entry.nomeMap;
  }
  static void ExpectUnlockedButtons(const MapBluePrint& entry) {
    EXPECT_FALSE(IsActive(entry.btnComprar)) << entry.nomeMap;
    EXPECT_FALSE(IsActive(entry.btnAds)) << entry.nomeMap;
    EXPECT_TRUE(IsActive(entry.btnSelecionar)) << entry.nomeMap;
    EXPECT_TRUE(IsActive(entry.btnRanking)) << entry.nomeMap;
  }

  std::shared_ptr<RecordingRacingOnline> online = std::make_shared<RecordingRacingOnline>();
  // Refers into the object held by online, so online has to be declared first: members are
  // initialised in declaration order.
  int& mapDataUploads = online->mapUploads;
  // Empty until CountUploads puts the recorder in place. Being declared last, it is destroyed
  // before the recorder pointer and before the engine in the base class.
  std::optional<engine::ScopedService<RacingOnline>> onlineInPlace;
  void CountUploads() { onlineInPlace.emplace(engine, online); }
};

// No frame is run: adding the component is enough to set Instance.
TEST_F(MapSelectionTest, RegistersAsInstanceWhenItWakes) {
  MapSelection& menu = BuildMenu();
  EXPECT_EQ(MapSelection::Instance.get(), &menu);
}

// Covers three cases: a price of 0 unlocks even with a stored 0, a paid track unlocks on 7, and a
// paid track without a key stays locked. The free entry's buttons are not touched by the menu.
TEST_F(MapSelectionTest, StartUnlocksFreeTracksAndPaidTracksWhoseKeyIsSet) {
  prefs().SetInt("barueri", 0);   // a free track ignores its key
  prefs().SetInt("registro", 7);  // any non-zero value unlocks
  MapSelection& menu = BuildMenu();
  engine.RunFrames(1);

  EXPECT_TRUE(menu.map[0].isUnlocked);
  ExpectLockedButtons(menu.map[0]);  // left as the scene has them
  EXPECT_TRUE(menu.map[1].isUnlocked);
  ExpectUnlockedButtons(menu.map[1]);
  EXPECT_FALSE(menu.map[2].isUnlocked);
  ExpectLockedButtons(menu.map[2]);
}

TEST_F(MapSelectionTest, BuyingWithExactlyThePriceLeavesNoCoins) {
  CountUploads();
  MapSelection& menu = BuildMenu();
  engine.RunFrames(1);
  prefs().SetInt(SaveKeys::kQtdDinheiro, 5000);
  menu.PegarindexMap(1);
  menu.comprarMap();

  // The default of -1 tells a stored balance of 0 from a missing key.
  EXPECT_EQ(prefs().GetInt(SaveKeys::kQtdDinheiro, -1), 0);
  EXPECT_EQ(prefs().GetInt("registro"), 1);
  EXPECT_TRUE(menu.map[1].isUnlocked);
  ExpectUnlockedButtons(menu.map[1]);
  EXPECT_EQ(mapDataUploads, 1);
}

TEST_F(MapSelectionTest, TooFewCoinsChangesNothing) {
  CountUploads();
  MapSelection& menu = BuildMenu();
  engine.RunFrames(1);
  // One coin short of the 8000 price. Together with the exact-price purchase this fixes the
  // boundary: a balance equal to the price is enough.
  prefs().SetInt(SaveKeys::kQtdDinheiro, 7999);
  menu.PegarindexMap(2);
  menu.comprarMap();

  EXPECT_EQ(prefs().GetInt(SaveKeys::kQtdDinheiro), 7999);
  // Checks for the key itself, since GetInt could not tell a stored 0 from no entry.
  EXPECT_FALSE(prefs().HasKey("londrina"));
  EXPECT_FALSE(menu.map[2].isUnlocked);
  ExpectLockedButtons(menu.map[2]);
  EXPECT_EQ(mapDataUploads, 0);
}

TEST_F(MapSelectionTest, AdvertisementUnlocksTheCurrentEntryForFree) {
  CountUploads();
  MapSelection& menu = BuildMenu();
  engine.RunFrames(1);
  // Far below the 8000 price, so the unlock cannot have come through the paid route, and the
  // balance must stay at 100.
  prefs().SetInt(SaveKeys::kQtdDinheiro, 100);
  menu.PegarindexMap(2);
  menu.comprarMapAds();

  EXPECT_EQ(prefs().GetInt(SaveKeys::kQtdDinheiro), 100);
  EXPECT_EQ(prefs().GetInt("londrina"), 1);
  EXPECT_TRUE(menu.map[2].isUnlocked);
  ExpectUnlockedButtons(menu.map[2]);
  EXPECT_EQ(mapDataUploads, 1);
}

TEST_F(MapSelectionTest, PickingATrackPassesItsKeyToTheRaceScene) {
  MapSelection& menu = BuildMenu();
  menu.PegarindexMap(2);
  EXPECT_EQ(menu.indexMap, 2);
  EXPECT_EQ(PassarValorCenas::NameMapa, "londrina");
}

TEST_F(MapSelectionTest, AnIndexOutsideTheCatalogueIsLoggedAndChangesNothing) {
  CountUploads();
  MapSelection& menu = BuildMenu();
  menu.PegarindexMap(1);
  // With three entries, 3 is the first index out of range. The call must be refused before either
  // indexMap or the track name changes, so both still describe entry 1.
  menu.PegarindexMap(3);
  EXPECT_EQ(menu.indexMap, 1);
  EXPECT_EQ(PassarValorCenas::NameMapa, "registro");
  EXPECT_TRUE(engine::Log::Contains("No track at index 3", engine::LogLevel::Error));

  // Written directly, bypassing the check in PegarindexMap, so both purchase methods must check
  // the index themselves. The large balance rules out a refusal for lack of coins.
  menu.indexMap = -1;
  prefs().SetInt(SaveKeys::kQtdDinheiro, 99999);
  menu.comprarMap();
  menu.comprarMapAds();
  EXPECT_EQ(prefs().GetInt(SaveKeys::kQtdDinheiro), 99999);
  EXPECT_EQ(mapDataUploads, 0);
}

}  // namespace
