#pragma once
// The records screen: the player's personal best lap for every track,
// layout, direction and car class, as the lap timer stored it. Six record
// panels, one per layout and direction; panel 0 (layout A, original) is
// filled when the menu comes up, each other one the first time it is opened.
// A panel is read from the store once per life of the component: a best set
// while the menu is loaded shows after the menu is loaded again (which every
// race does). It only reads; it writes no key.
//
// A cell shows the stored texts of the best-time keys the lap timer writes:
// minutes "BestTimeMinutos" + track + class + start + layout,
// or "-" when absent; seconds ":" + "BestTimeSegundos" + ..., or ":--. ---"
// when absent. The two halves are read independently.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "racing/BestLapBluePrint.h"
#include "racing/RaceIds.h"

class BestLapManager : public engine::Component {
 public:
  // The tracks of `Map`, in this fixed order.
  static constexpr std::array<std::string_view, 8> kMapOrder{"joaopessoa", "barueri",     "mogiGuacu", "saopaulo",
                                                             "curitiba",   "minasGerais", "registro",  "londrina"};
  static constexpr int kPanelCount = 6;
  static constexpr int kClassCount = 5;
  static constexpr std::string_view kMinutosAusente = "-";
  static constexpr std::string_view kSegundosAusente = "--. ---";

  std::array<BestLapBluePrint, kMapOrder.size()> Map;  // NOLINT(readability-identifier-naming)

  // True while the panel has not been filled yet.
  bool abertoPnlInversoA = true;
  bool abertoPnlOriginalB = true;
  bool abertoPnlInversoB = true;
  bool abertoPnlOriginalC = true;
  bool abertoPnlInversoC = true;

  // The entry of `Map` for a track key; -1 for a key not in it.
  [[nodiscard]] static int MapIndex(std::string_view trackKey);
  // The start and layout of a panel's keys on a track (start 1 or 2 and
  // layout 1..3, start 3 for layout C original on "mogiGuacu"; layout 0 on a
  // single-layout track); none for a panel the track does not have.
  [[nodiscard]] static std::optional<RacePair> PanelPair(int panel, std::string_view trackKey);
  // The cell of a class on a panel: panel × 5 + class index.
  [[nodiscard]] static int CellIndex(int panel, int classIndex) { return panel * kClassCount + classIndex; }

  // Fills panel 0 for every track.
  void Begin() override;

  // The buttons that open the other five panels.
  void TracadoAPainelInverso();   // NOLINT(readability-identifier-naming): panel 1, every track
  void TracadoBPainelOriginal();  // NOLINT(readability-identifier-naming): panel 2, three-layout tracks
  void TracadoBPainelInverso();   // NOLINT(readability-identifier-naming): panel 3, three-layout tracks
  void TracadoCPainelOriginal();  // NOLINT(readability-identifier-naming): panel 4, three-layout tracks
  void TracadoCPainelInverso();   // NOLINT(readability-identifier-naming): panel 5, three-layout tracks

 private:
  // Fills `panel` once: clears `aberto` after the first time.
  void preencherPainel(int panel, bool& aberto);
  void preencherPainel(int panel);
};
