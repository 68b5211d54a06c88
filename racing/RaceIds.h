#pragma once
// The identifiers by which the game names a race, and every key and name
// built from them:
//   track key      "barueri", ..., case-sensitive, used verbatim in keys
//   idTracado      layout: 1 = A, 2 = B, 3 = C on three-layout tracks, 0 on single-layout tracks
//   idSpaw         start grid, which is also the driving direction: 1 original, 2 inverted,
//                  3 the separate original-direction start of layout C of "mogiGuacu"
//   idcena         build index of the race scene the loading screen opens
//   class letter   "D", "C", "B", "A", "S"
// These are the game's fixed vocabulary (saved keys and online boards depend
// on them), so they live here rather than in the track catalogue's data.
//
// Numbers shown to the player or stored as text go through FormatF3 and
// FormatInteger, so every screen, key and board writes a time the same way.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/CarClasses.h"

// One drivable combination of start grid and layout.
struct RacePair {
  int idSpaw = 1;
  int idTracado = 0;
  friend constexpr bool operator==(RacePair, RacePair) = default;
};

class RaceIds {
 public:
  static constexpr std::array<std::string_view, 8> kTrackKeys{"barueri",     "curitiba",  "joaopessoa", "londrina",
                                                              "minasGerais", "mogiGuacu", "registro",   "saopaulo"};
  static constexpr auto kClassLetters = CarClasses::kNames;

  // Layout C of this circuit starts from its own grid, start 3, in the
  // original direction; its board and its achievement task are those of the
  // original direction of layout C.
  static constexpr std::string_view kSeparateStartTrack = "mogiGuacu";
  static constexpr int kSeparateStart = 3;

  [[nodiscard]] static bool IsTrackKey(std::string_view trackKey);
  // 3 for the tracks with layouts A, B and C, 1 for single-layout tracks, 0
  // for a key that names no track.
  [[nodiscard]] static int LayoutCount(std::string_view trackKey);
  // Every (start, layout) pair that can be driven on the track: the original
  // direction first, layouts in order, then the inverted direction. Empty for
  // an unknown key.
  [[nodiscard]] static std::vector<RacePair> Pairs(std::string_view trackKey);

  // prefix + track key + class letter + idSpaw + idTracado, with no
  // separators: "BestTimeMinutosbarueriA11".
  [[nodiscard]] static std::string BestTimeKey(std::string_view prefix, std::string_view trackKey,
                                               std::string_view classLetter, int idSpaw, int idTracado);

  // The online board a race submits to: track key + layout letter +
  // "Original" or "Invertido" ("barueriAOriginal"); empty for a pair that
  // has no board, or an unknown track.
  [[nodiscard]] static std::optional<std::string> LeaderboardBaseName(std::string_view trackKey, int idSpaw,
                                                                      int idTracado);
  // The class board of a base name: base + "Classe" + class letter.
  [[nodiscard]] static std::string ClassBoardName(std::string_view baseName, std::string_view classLetter);

  // A number with three decimals, point separator, no grouping and no leading
  // zero padding (7.5 gives "7.500"); a tie at the fourth decimal rounds away
  // from zero.
  [[nodiscard]] static std::string FormatF3(float value);
  // A plain whole number ("1", "-3").
  [[nodiscard]] static std::string FormatInteger(int value);
};
