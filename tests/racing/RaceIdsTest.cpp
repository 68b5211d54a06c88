/*
 * Pins the strings and numbers that identify a race: preference keys for best times, leaderboard
 * names, the start and layout pairs each track offers, and number formatting. Most tests are
 * tables of literal results, so a changed name shows up as a failure. One test instead walks every
 * track key through Pairs, LeaderboardBaseName and BestTimeKey to show that the three agree and
 * never collide. Existing saved times are found only through these exact keys, so changing the
 * format would orphan them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "progress/SaveKeys.h"
#include "racing/RaceIds.h"

namespace {

TEST(RaceIds, BestTimeKeysJoinPrefixTrackClassStartAndLayout) {
  // The parts are joined without separators, start before layout: BestTimeSegundos, saopaulo, S, 2
  // and 0 become BestTimeSegundossaopauloS20.
  EXPECT_EQ(RaceIds::BestTimeKey(SaveKeys::kBestTimeMinutos, "barueri", "A", 1, 1), "BestTimeMinutosbarueriA11");
  EXPECT_EQ(RaceIds::BestTimeKey(SaveKeys::kBestTimeSegundos, "saopaulo", "S", 2, 0), "BestTimeSegundossaopauloS20");
  EXPECT_EQ(RaceIds::BestTimeKey(SaveKeys::kBestTimeMinutos, "mogiGuacu", "C", 3, 3), "BestTimeMinutosmogiGuacuC33");
  EXPECT_EQ(RaceIds::BestTimeKey(SaveKeys::kBestTimeMinutosInt, "registro", "D", 2, 3),
            "BestTimeMinutosIntregistroD23");
  EXPECT_EQ(RaceIds::BestTimeKey(SaveKeys::kBestTimeSegundosFloat, "londrina", "B", 1, 0),
            "BestTimeSegundosFloatlondrinaB10");
}

TEST(RaceIds, PairsFollowEachTracksGrids) {
  using P = std::vector<RacePair>;
  // Vectors are compared element by element, so the order of the pairs is part of the expectation.
  const P three{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}};
  // Differs from the usual six in its third entry: layout 3 is driven from start 3 instead of
  // start 1.
  const P mogi{{1, 1}, {1, 2}, {3, 3}, {2, 1}, {2, 2}, {2, 3}};
  // Tracks with a single layout use layout number 0, not 1.
  const P single{{1, 0}, {2, 0}};
  const struct {
    const char* track;
    P pairs;
    int layouts;
  } cases[] = {
      {"barueri", three, 3},      {"joaopessoa", three, 3},
      {"registro", three, 3},     {"mogiGuacu", mogi, 3},
      {"saopaulo", single, 1},    {"curitiba", single, 1},
      {"minasGerais", single, 1}, {"londrina", single, 1},
      {"Barueri", {}, 0},         {"", {}, 0},
  };
  // Names are matched with their case, so "Barueri" counts as unknown and yields no pairs and zero
  // layouts.
  for (const auto& c : cases) {
    EXPECT_EQ(RaceIds::Pairs(c.track), c.pairs) << c.track;
    EXPECT_EQ(RaceIds::LayoutCount(c.track), c.layouts) << c.track;
  }
}

// Every track, start and layout, including the combinations no grid drives.
TEST(RaceIds, LeaderboardBaseNames) {
  // On three-layout tracks, layouts 1 to 3 give A to C and starts 1 and 2 give Original and
  // Invertido. On mogiGuacu, start 3 gives the C board whatever the layout, while start 1 with
  // layout 3 has none. Single-layout tracks ignore the layout, so londrina with start 2 and layout
  // 9 still gets its A board.
  const struct {
    const char* track;
    int idSpaw;
    int idTracado;
    const char* expected;  // "" for no board
  } cases[] = {
      {"barueri", 1, 1, "barueriAOriginal"},
      {"barueri", 1, 2, "barueriBOriginal"},
      {"barueri", 1, 3, "barueriCOriginal"},
      {"barueri", 2, 1, "barueriAInvertido"},
      {"barueri", 2, 2, "barueriBInvertido"},
      {"barueri", 2, 3, "barueriCInvertido"},
      {"barueri", 1, 0, ""},
      {"barueri", 2, 4, ""},
      {"barueri", 3, 3, ""},
      {"barueri", 0, 1, ""},
      {"joaopessoa", 1, 2, "joaopessoaBOriginal"},
      {"joaopessoa", 2, 3, "joaopessoaCInvertido"},
      {"joaopessoa", 3, 1, ""},
      {"registro", 1, 1, "registroAOriginal"},
      {"registro", 2, 3, "registroCInvertido"},
      {"registro", 1, 0, ""},
      {"mogiGuacu", 1, 1, "mogiGuacuAOriginal"},
      {"mogiGuacu", 1, 2, "mogiGuacuBOriginal"},
      {"mogiGuacu", 1, 3, ""},
      {"mogiGuacu", 3, 3, "mogiGuacuCOriginal"},
      {"mogiGuacu", 3, 1, "mogiGuacuCOriginal"},
      {"mogiGuacu", 3, 0, "mogiGuacuCOriginal"},
      {"mogiGuacu", 2, 1, "mogiGuacuAInvertido"},
      {"mogiGuacu", 2, 2, "mogiGuacuBInvertido"},
      {"mogiGuacu", 2, 3, "mogiGuacuCInvertido"},
      {"mogiGuacu", 2, 0, ""},
      {"mogiGuacu", 1, 0, ""},
      {"mogiGuacu", 0, 1, ""},
      {"mogiGuacu", 4, 3, ""},
      {"saopaulo", 1, 0, "saopauloAOriginal"},
      {"saopaulo", 2, 0, "saopauloAInvertido"},
      {"curitiba", 1, 0, "curitibaAOriginal"},
      {"curitiba", 2, 2, "curitibaAInvertido"},
      {"minasGerais", 1, 3, "minasGeraisAOriginal"},
      {"minasGerais", 2, 0, "minasGeraisAInvertido"},
      {"londrina", 1, 0, "londrinaAOriginal"},
      {"londrina", 2, 9, "londrinaAInvertido"},
      {"londrina", 3, 0, ""},
      {"londrina", 0, 0, ""},
      {"nowhere", 1, 1, ""},
      {"MOGIGUACU", 3, 3, ""},
  };
  for (const auto& c : cases) {
    // The result is optional; value_or turns the absence of a board into the empty string used in
    // the table.
    const auto name = RaceIds::LeaderboardBaseName(c.track, c.idSpaw, c.idTracado);
    EXPECT_EQ(name.value_or(""), c.expected) << c.track << " start " << c.idSpaw << " layout " << c.idTracado;
  }
}

TEST(RaceIds, EveryDrivablePairHasItsOwnBoardAndKeys) {
  // Sets drop duplicates, so their sizes match the pair count only if every board name and every
  // key is unique.
  std::set<std::string> boards;
  std::set<std::string> keys;
  std::size_t pairs = 0;
  for (std::string_view track : RaceIds::kTrackKeys) {
    for (const RacePair pair : RaceIds::Pairs(track)) {
      ++pairs;
      const auto board = RaceIds::LeaderboardBaseName(track, pair.idSpaw, pair.idTracado);
      // Has to be an ASSERT: the lines below dereference the optional.
      ASSERT_TRUE(board.has_value()) << track << " " << pair.idSpaw << pair.idTracado;
      EXPECT_TRUE(board->starts_with(track)) << *board;
      boards.insert(*board);
      keys.insert(RaceIds::BestTimeKey(SaveKeys::kBestTimeMinutos, track, "A", pair.idSpaw, pair.idTracado));
    }
  }
  // Four tracks with six pairs and four with two: 24 + 8 = 32. Adding a track or a pair means
  // updating this number.
  EXPECT_EQ(pairs, 32U);
  EXPECT_EQ(boards.size(), pairs);
  EXPECT_EQ(keys.size(), pairs);
}

TEST(RaceIds, ClassBoardAppendsClasseAndTheLetter) {
  EXPECT_EQ(RaceIds::ClassBoardName("registroCInvertido", "S"), "registroCInvertidoClasseS");
}

// Rounding can carry into the whole part, so 59.9996 becomes 60.000. The exact half 0.0625 goes up
// to 0.063, where rounding to even would give 0.062. A negative value that rounds to zero loses
// its sign, and large values get no grouping.
TEST(RaceIds, FormatF3WritesThreeDecimalsWithAPoint) {
  const struct {
    float value;
    const char* expected;
  } cases[] = {
      {7.5F, "7.500"},     {0.0F, "0.000"},      {59.0F, "59.000"},           {12.3456F, "12.346"},
      {59.999F, "59.999"}, {59.9996F, "60.000"}, {0.0625F, "0.063"},          {0.1875F, "0.188"},
      {-1.5F, "-1.500"},   {-0.0004F, "0.000"},  {1234567.0F, "1234567.000"}, {99.0F, "99.000"},
      {0.001F, "0.001"},   {65.25F, "65.250"},
  };
  for (const auto& c : cases) EXPECT_EQ(RaceIds::FormatF3(c.value), c.expected) << c.value;
}

// No padding, decimals or grouping; a negative number keeps its minus sign.
TEST(RaceIds, FormatIntegerIsAPlainWholeNumber) {
  EXPECT_EQ(RaceIds::FormatInteger(0), "0");
  EXPECT_EQ(RaceIds::FormatInteger(1), "1");
  EXPECT_EQ(RaceIds::FormatInteger(99), "99");
  EXPECT_EQ(RaceIds::FormatInteger(-3), "-3");
}

}  // namespace
