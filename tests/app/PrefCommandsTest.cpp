/*
 * Checks the console's pref commands against the store of a running game. Values go in through
 * commands and are read back through commands or straight from the engine's prefs, so a fault in
 * printing can be told from one in storing. The last two tests stand apart from the shared
 * fixture: one checks the quoting of words, the other starts two games in turn on one save folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/PrefCommands.h"
#include "tests/app/ConsoleFixture.h"
#include "tests/TestFolder.h"

namespace app::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(ConsoleTest, PrefSetAndGetKeepTheType) {
  EXPECT_THAT(Run("pref set QtdDinheiro int 3000"), IsEmpty());
  EXPECT_THAT(Run("pref set volume float 0.25"), IsEmpty());
  // A string value runs to the end of the line with its blanks kept, unlike a number, where a
  // second word is a usage error.
  EXPECT_THAT(Run("pref set nome string Ana  Maria"), IsEmpty());
  EXPECT_THAT(Run(R"(pref set vazio string "")"), IsEmpty());
  EXPECT_EQ(Ask("pref get QtdDinheiro"), "int 3000");
  EXPECT_EQ(Ask("pref get volume"), "float 0.25");
  EXPECT_EQ(Ask("pref get nome"), "string Ana  Maria");
  // An empty string still prints its type and a blank, which tells it from a missing key's "none".
  EXPECT_EQ(Ask("pref get vazio"), "string ");
  EXPECT_EQ(Ask("pref get missing"), "none");
  // A set replaces the value and its type, as the store does.
  EXPECT_THAT(Run("pref set volume string loud"), IsEmpty());
  EXPECT_EQ(Ask("pref get volume"), "string loud");
  EXPECT_EQ(game.engine().prefs().GetInt("QtdDinheiro"), 3000);
}

TEST_F(ConsoleTest, PrefRefusesBadValuesAndLeavesTheStoreAlone) {
  struct Case {
    const char* command;
    const char* error;
  };
  // The nan row matters because the C library's own float parsing accepts that word.
  const Case cases[] = {
      {"pref set QtdDinheiro int lots", "error: 'lots' is not a whole number"},
      {"pref set QtdDinheiro int 1.5", "error: '1.5' is not a whole number"},
      {"pref set QtdDinheiro float nan", "error: 'nan' is not a number"},
      {"pref set QtdDinheiro bool 1", "error: 'bool' is not a value type (int, float or string)"},
      {"pref set QtdDinheiro int", "error: usage: pref set KEY int|float|string VALUE"},
      {"pref set QtdDinheiro int 1 2", "error: usage: pref set KEY int|float|string VALUE"},
      {"pref get", "error: usage: pref get KEY"},
      {"pref delete", "error: usage: pref delete KEY"},
      {"pref clear now", "error: usage: pref clear"},
      {"pref",
       "error: usage: pref get KEY | set KEY int|float|string VALUE | delete KEY | clear | keys [PREFIX] | save"},
      {"pref drop x",
       "error: usage: pref get KEY | set KEY int|float|string VALUE | delete KEY | clear | keys [PREFIX] | save"},
  };
  // A known value to find again afterwards: had "1.5" or "1 2" been stored up to its first bad
  // character, the key would read 1 and not 50.
  game.engine().prefs().SetInt("QtdDinheiro", 50);
  for (const Case& c : cases) EXPECT_THAT(Run(c.command), ElementsAre(c.error)) << c.command;
  EXPECT_EQ(Ask("pref get QtdDinheiro"), "int 50");
}

TEST_F(ConsoleTest, PrefKeysDeleteAndClear) {
  engine::Prefs& prefs = game.engine().prefs();
  // The listings below are compared whole, so a key stored earlier would break them.
  prefs.DeleteAll();
  prefs.SetInt("BestTimeMinutosIntbarueriA11", 1);
  prefs.SetString("BestTimeSegundosbarueriA11", "5.250");
  prefs.SetInt("QtdDinheiro", 10);
  prefs.SetInt("Gol (Clone)potencia", 80);
  EXPECT_EQ(Ask("pref keys BestTime"), "BestTimeMinutosIntbarueriA11 BestTimeSegundosbarueriA11");
  // Keys come out sorted, not in the order they were set: Gol was set last but stands before
  // QtdDinheiro. The key with a blank is quoted, so it can be pasted into another command, as the
  // delete below does.
  EXPECT_EQ(Ask("pref keys"),
            R"(BestTimeMinutosIntbarueriA11 BestTimeSegundosbarueriA11 "Gol (Clone)potencia" QtdDinheiro)");
  EXPECT_EQ(Ask("pref keys Nothing"), "");
  EXPECT_THAT(Run(R"(pref delete "Gol (Clone)potencia")"), IsEmpty());
  // Deleting an absent key is no error.
  EXPECT_THAT(Run("pref delete not-there"), IsEmpty());
  EXPECT_EQ(Ask("pref get \"Gol (Clone)potencia\""), "none");
  EXPECT_THAT(Run("pref clear"), IsEmpty());
  EXPECT_EQ(prefs.Count(), 0U);
}

TEST(PrefCommandsTest, QuoteWritesWordsTheConsoleReadsBack) {
  EXPECT_EQ(PrefCommands::Quote("plain"), "plain");
  // Bare, an empty word would vanish from the command line, so it needs its quotes.
  EXPECT_EQ(PrefCommands::Quote(""), R"("")");
  // Blanks force the outer quotes; inside them each quote and each backslash gains a backslash, so
  // \c becomes \\c.
  EXPECT_EQ(PrefCommands::Quote(R"(a "b" \c)"), R"("a \"b\" \\c")");
}

TEST(HeadlessGameTest, TheSaveIsWrittenWhenTheGameEnds) {
  const std::filesystem::path dir = TestFolder("autodromo-app-save");
  // Clears what an interrupted run may have left, so the 1234 read later can only come from this
  // one.
  std::filesystem::remove_all(dir);
  {
    // The inner block ends this game before the next one opens the folder. No "pref save" is run
    // in it, so the write has to come from the game's destruction.
    HeadlessGame game(HeadlessGameOptions{.saveDir = dir}, FixtureScenes());
    game.Boot();
    EXPECT_THAT(game.console().Execute("pref set QtdDinheiro int 1234"), IsEmpty());
  }
  HeadlessGame again(HeadlessGameOptions{.saveDir = dir}, FixtureScenes());
  // Read without Boot: the save is already loaded once the game is constructed.
  EXPECT_EQ(again.engine().prefs().GetInt("QtdDinheiro"), 1234);
  EXPECT_THAT(again.console().Execute("pref save"), IsEmpty());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app::testing
