/*
 * Checks the records screen, which copies stored best laps from the preferences into text cells,
 * one array for minutes and one for seconds per track. The fixture builds the whole screen, Begin
 * runs the frame that fills the first panel, and the opening calls fill the other five. A panel is
 * read once, so a record has to be stored before its panel is filled. Keys are made from track,
 * class, start and layout, and the tests check that each cell reads its own and shows a
 * placeholder where nothing is stored.
 */
#include <gtest/gtest.h>

#include <string>

#include "RacingFixture.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "progress/SaveKeys.h"
#include "racing/BestLapManager.h"
#include "racing/RaceIds.h"

namespace {

// A records screen with every cell of every track: 30 per array on the
// three-layout tracks, 10 on the others. Begin runs on the first frame.
class BestLapManagerTest : public RacingTest {
 protected:
  // The cells are attached before any frame runs, because the first frame already writes to them.
  // Tests may still store records or shorten an array between Build and Begin.
  BestLapManager& Build() {
    engine::SceneObject& root = engine::SceneObject::Create("BestLapManager");
    BestLapManager& manager = root.Add<BestLapManager>();
    for (std::size_t t = 0; t < BestLapManager::kMapOrder.size(); ++t) {
      // Each layout has two panels, the original direction and the reverse. Three layouts make 6
      // panels of 5 classes, 30 cells; one layout makes 2 panels, 10 cells.
      const int panels = RaceIds::LayoutCount(BestLapManager::kMapOrder[t]) * 2;
      for (int cell = 0; cell < panels * BestLapManager::kClassCount; ++cell) {
        manager.Map[t].BestMinutosTxt.emplace_back(
            &engine::SceneObject::Create("BestMinutosTxt", &root.transform()).Add<engine::Text>());
        manager.Map[t].BestSegundosTxt.emplace_back(
            &engine::SceneObject::Create("BestSegundosTxt", &root.transform()).Add<engine::Text>());
      }
    }
    return manager;
  }
  void Begin() { engine.RunFrames(1); }

  static std::string Minutes(const BestLapManager& m, std::string_view track, int panel, int classIndex) {
    return Cell(m.Map[Index(track)].BestMinutosTxt, panel, classIndex);
  }
  static std::string Seconds(const BestLapManager& m, std::string_view track, int panel, int classIndex) {
    return Cell(m.Map[Index(track)].BestSegundosTxt, panel, classIndex);
  }
  static std::size_t Index(std::string_view track) {
    const int index = BestLapManager::MapIndex(track);
    EXPECT_GE(index, 0) << track;
    return static_cast<std::size_t>(index);
  }
  // CellIndex turns panel and class into one position in the flat array. The at() call throws on a
  // position past the end, so a wrong index fails the test instead of reading stray memory.
  static std::string Cell(const std::vector<engine::Ref<engine::Text>>& cells, int panel, int classIndex) {
    return cells.at(static_cast<std::size_t>(BestLapManager::CellIndex(panel, classIndex)))->text;
  }

  // A best as the lap timer stores it.
  void StoreBest(std::string_view track, std::string_view classe, int idSpaw, int idTracado, const std::string& m,
                 const std::string& s) {
    // Minutes and seconds go under two separate keys, so either can exist without the other.
    prefs().SetString(RaceIds::BestTimeKey(SaveKeys::kBestTimeMinutos, track, classe, idSpaw, idTracado), m);
    prefs().SetString(RaceIds::BestTimeKey(SaveKeys::kBestTimeSegundos, track, classe, idSpaw, idTracado), s);
  }

  // These five calls fill panels 1 to 5. Panel 0 needs no call, since the first frame fills it.
  static void OpenEveryPanel(BestLapManager& m) {
    m.TracadoAPainelInverso();
    m.TracadoBPainelOriginal();
    m.TracadoBPainelInverso();
    m.TracadoCPainelOriginal();
    m.TracadoCPainelInverso();
  }
};

TEST_F(BestLapManagerTest, MapFollowsTheFixedTrackOrder) {
  EXPECT_EQ(BestLapManager::MapIndex("joaopessoa"), 0);
  EXPECT_EQ(BestLapManager::MapIndex("mogiGuacu"), 2);
  EXPECT_EQ(BestLapManager::MapIndex("registro"), 6);
  EXPECT_EQ(BestLapManager::MapIndex("londrina"), 7);
  // An unknown track gives -1, which is why Index checks the result before making it unsigned.
  EXPECT_EQ(BestLapManager::MapIndex("interlagos"), -1);
}

TEST_F(BestLapManagerTest, AClassNeverRacedShowsPlaceholders) {
  BestLapManager& manager = Build();
  StoreBest("barueri", "A", 1, 1, "1", "5.250");
  Begin();
  // Class A is index 3, in the same order as the class letters: D is 0, C is 1 and S is 4. The
  // colon on the next line comes from the screen and isn't part of the stored seconds.
  EXPECT_EQ(Minutes(manager, "barueri", 0, 3), "1");
  EXPECT_EQ(Seconds(manager, "barueri", 0, 3), ":5.250");
  for (int c : {0, 1, 2, 4}) {
    EXPECT_EQ(Minutes(manager, "barueri", 0, c), "-") << c;
    EXPECT_EQ(Seconds(manager, "barueri", 0, c), ":--. ---") << c;
  }
  EXPECT_EQ(Minutes(manager, "londrina", 0, 0), "-");
  EXPECT_EQ(Seconds(manager, "londrina", 0, 0), ":--. ---");
}

TEST_F(BestLapManagerTest, MinutesAndSecondsAreReadIndependently) {
  // The key is the prefix, track, class letter, start and layout run together, so D11 means class
  // D, start 1, layout 1. Spelling it out here pins the stored format without going through
  // BestTimeKey.
  prefs().SetString("BestTimeMinutosjoaopessoaD11", "2");
  prefs().SetString("BestTimeSegundosjoaopessoaC11", "7.500");
  // A key holding a number rather than the stored text counts as absent.
  prefs().SetInt("BestTimeMinutosjoaopessoaS11", 3);
  BestLapManager& manager = Build();
  Begin();
  EXPECT_EQ(Minutes(manager, "joaopessoa", 0, 0), "2");
  EXPECT_EQ(Seconds(manager, "joaopessoa", 0, 0), ":--. ---");
  EXPECT_EQ(Minutes(manager, "joaopessoa", 0, 1), "-");
  EXPECT_EQ(Seconds(manager, "joaopessoa", 0, 1), ":7.500");
  EXPECT_EQ(Minutes(manager, "joaopessoa", 0, 4), "-");
}

// Every cell of every panel reads its own key: each stored best is
// distinct, so a cell reading another track's, class's or panel's key shows
// the wrong text.
TEST_F(BestLapManagerTest, EveryCellReadsTheKeyOfItsTrackClassAndPanel) {
  struct PanelKeys {
    // An odd panel is the reverse direction of the even one before it and uses start 2. Panel 4 is
    // the one place where mogiGuacu differs: its key ends in 33, where the other three-layout
    // tracks end in 13.
    int panel;
    RacePair threeLayouts;  // on barueri, joaopessoa, registro
    RacePair mogiGuacu;
  };
  const PanelKeys panels[] = {
      {0, {1, 1}, {1, 1}}, {1, {2, 1}, {2, 1}}, {2, {1, 2}, {1, 2}},
      {3, {2, 2}, {2, 2}}, {4, {1, 3}, {3, 3}}, {5, {2, 3}, {2, 3}},
  };
  // Builds a value that names its own source, such as barueri/A/3. The m or s put in front also
  // shows up a swap of minutes and seconds.
  const auto text = [](std::string_view track, std::size_t c, int panel) {
    return std::string(track) + "/" + std::string(RaceIds::kClassLetters[c]) + "/" + std::to_string(panel);
  };
  for (const PanelKeys& p : panels) {
    for (std::string_view track : BestLapManager::kMapOrder) {
      RacePair pair = track == "mogiGuacu" ? p.mogiGuacu : p.threeLayouts;
      if (RaceIds::LayoutCount(track) == 1) {
        if (p.panel > 1) continue;
        // Single-layout tracks store layout 0, so their two panels differ by start alone.
        pair = {p.panel + 1, 0};  // "10" and "20"
      }
      for (std::size_t c = 0; c < RaceIds::kClassLetters.size(); ++c) {
        StoreBest(track, RaceIds::kClassLetters[c], pair.idSpaw, pair.idTracado, "m" + text(track, c, p.panel),
                  "s" + text(track, c, p.panel));
      }
    }
  }
  // The screen is built only after all records are stored, because a panel that has been read
  // doesn't look again.
  BestLapManager& manager = Build();
  Begin();
  OpenEveryPanel(manager);
  for (const PanelKeys& p : panels) {
    for (std::string_view track : BestLapManager::kMapOrder) {
      if (RaceIds::LayoutCount(track) == 1 && p.panel > 1) continue;
      for (std::size_t c = 0; c < RaceIds::kClassLetters.size(); ++c) {
        const int ci = static_cast<int>(c);
        EXPECT_EQ(Minutes(manager, track, p.panel, ci), "m" + text(track, c, p.panel));
        EXPECT_EQ(Seconds(manager, track, p.panel, ci), ":s" + text(track, c, p.panel));
      }
    }
  }
  EXPECT_FALSE(engine::Log::Contains("[BestLapManager]", engine::LogLevel::Error))
      << "single-layout tracks have no cells on panels 2 to 5 and none are asked for";
}

TEST_F(BestLapManagerTest, OnlyTheFirstPanelIsFilledAtStartTheOthersOnOpening) {
  BestLapManager& manager = Build();
  Begin();
  EXPECT_EQ(Minutes(manager, "curitiba", 0, 0), "-");
  EXPECT_EQ(Minutes(manager, "curitiba", 1, 0), "");
  EXPECT_EQ(Minutes(manager, "registro", 5, 4), "");
  // The flag is true while the panel still has to be read and turns false on its first opening.
  // Each panel has its own, so opening the reverse of layout C leaves its original unread.
  EXPECT_TRUE(manager.abertoPnlInversoA);
  manager.TracadoAPainelInverso();
  EXPECT_FALSE(manager.abertoPnlInversoA);
  EXPECT_EQ(Minutes(manager, "curitiba", 1, 0), "-");
  EXPECT_EQ(Minutes(manager, "registro", 3, 4), "") << "another panel stays as it was";
  manager.TracadoCPainelInverso();
  EXPECT_FALSE(manager.abertoPnlInversoC);
  EXPECT_TRUE(manager.abertoPnlOriginalC);
  EXPECT_EQ(Seconds(manager, "registro", 5, 4), ":--. ---");
}

TEST_F(BestLapManagerTest, APanelIsReadOncePerLifeOfTheComponent) {
  BestLapManager& manager = Build();
  Begin();
  OpenEveryPanel(manager);
  // A best written while the menu is up is not shown until it is built again.
  StoreBest("barueri", "S", 1, 1, "0", "59.000");
  StoreBest("barueri", "S", 2, 2, "1", "2.000");
  StoreBest("saopaulo", "S", 2, 0, "1", "3.000");
  // All flags are already false here, so opening the panels again reads nothing and the
  // placeholders stay.
  OpenEveryPanel(manager);
  engine.RunFrames(3);
  EXPECT_EQ(Minutes(manager, "barueri", 0, 4), "-");
  EXPECT_EQ(Seconds(manager, "barueri", 3, 4), ":--. ---");
  EXPECT_EQ(Minutes(manager, "saopaulo", 1, 4), "-");

  // The frame after Destroy lets the old screen go before a new one is built. The new component
  // starts with fresh flags and so reads the records stored above.
  engine::Destroy(manager.sceneObject());
  engine.RunFrames(1);
  BestLapManager& rebuilt = Build();
  Begin();
  OpenEveryPanel(rebuilt);
  EXPECT_EQ(Minutes(rebuilt, "barueri", 0, 4), "0");
  EXPECT_EQ(Seconds(rebuilt, "barueri", 0, 4), ":59.000");
  EXPECT_EQ(Seconds(rebuilt, "barueri", 3, 4), ":2.000");
  EXPECT_EQ(Seconds(rebuilt, "saopaulo", 1, 4), ":3.000");
}

TEST_F(BestLapManagerTest, AMissingCellIsLoggedAndTheRestFilled) {
  BestLapManager& manager = Build();
  // Only the seconds array is cut, to cells 0 to 2. The minutes array stays whole, so class 4 must
  // still get its minutes although its seconds cell is gone.
  manager.Map[1].BestSegundosTxt.resize(3);  // barueri: cells 3 and 4 of panel 0 are missing
  Begin();
  EXPECT_TRUE(engine::Log::Contains("[BestLapManager] No record cell 3 for 'barueri'", engine::LogLevel::Error));
  EXPECT_EQ(Seconds(manager, "barueri", 0, 2), ":--. ---");
  EXPECT_EQ(Minutes(manager, "barueri", 0, 4), "-");
}

}  // namespace
