/*
 * Tests phrase lookup over JSON tables, one file per language, where a phrase missing from the
 * current language is taken from English and, failing that, shown as its own name. One fixture
 * loads the game's own tables, another writes small ones into a temporary directory, and a third
 * builds on that to test the shared instance and the data directory it reads. Loading problems are
 * seen only as warnings in the global Log, so a fixture clears it before a Localization is built.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/DataDir.h"
#include "services/Localization.h"

namespace services {
namespace {

using engine::Log;
using engine::LogLevel;

// A set gives the lookups below their contains() and drops any repeated name.
std::set<std::string> asSet(const std::vector<std::string>& names) { return {names.begin(), names.end()}; }

// ---------------------------------------------------------------------------
// The game's own translation files.

class ShippedTranslations : public ::testing::Test {
 protected:
  // The tables load here and not in the member's initializer, because the log must be cleared
  // first: what it then holds comes from this load or later.
  void SetUp() override {
    Log::Clear();
    localization_ = Localization(DataDir() / "translations");
  }
  Localization localization_;
};

TEST_F(ShippedTranslations, LoadWithoutAnyWarning) {
  // Any log line counts, whatever its level, and its message becomes the failure text.
  for (const engine::LogLine& line : Log::Lines()) ADD_FAILURE() << line.message;
  for (const LanguageInfo& language : Localization::kLanguages) {
    EXPECT_FALSE(localization_.PhraseNames(language.code).empty()) << language.code << " has no table";
  }
}

TEST_F(ShippedTranslations, EnglishAndPortugueseHoldTheSamePhrases) {
  const std::set<std::string> english = asSet(localization_.PhraseNames("en"));
  const std::set<std::string> portuguese = asSet(localization_.PhraseNames("pt"));
  // Checked in both directions, since either table may have phrases the other lacks. EXPECT lets
  // one run list every gap.
  for (const std::string& phrase : english) EXPECT_TRUE(portuguese.contains(phrase)) << "no Portuguese: " << phrase;
  for (const std::string& phrase : portuguese) EXPECT_TRUE(english.contains(phrase)) << "no English: " << phrase;
}

TEST_F(ShippedTranslations, OtherLanguagesUseOnlyPhrasesOfTheGame) {
  // English can stand for the whole game because the test above holds it equal to Portuguese. The
  // check goes one way only: a language may leave phrases out, and those show in English.
  const std::set<std::string> known = asSet(localization_.PhraseNames("en"));
  for (const LanguageInfo& language : Localization::kLanguages) {
    for (const std::string& phrase : localization_.PhraseNames(language.code)) {
      EXPECT_TRUE(known.contains(phrase)) << language.code << " translates an unknown phrase: " << phrase;
    }
  }
}

TEST_F(ShippedTranslations, EveryLanguageNamesItselfInItsOwnWords) {
  // In the order of kLanguages, whose size fixes the array's. One name too many does not compile;
  // a language added without a name here is compared with an empty string.
  const std::array<std::string, Localization::kLanguages.size()> expected{
      "Português", "English", "Español", "Français", "Deutsch", "Italiano", "日本語", "Türkçe", "Русский"};
  for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
    EXPECT_EQ(localization_.DisplayName(i), expected[static_cast<std::size_t>(i)]);
  }
}

TEST_F(ShippedTranslations, ShortenedPhraseNamesReadAsProperPortuguese) {
  struct Case {
    std::string_view language;
    std::string_view phrase;
    std::string_view text;
  };
  // A phrase name is a key and need not be the text shown: "DESINSTALAR PECA" has no cedilla, but
  // its Portuguese text does.
  const Case cases[] = {
      {"pt", "voltas", "voltas"},
      {"pt", "DESINSTALAR PECA", "DESINSTALAR PEÇA"},
      {"pt", "INSTALAR PECA", "INSTALAR PEÇA"},
      {"pt", "personalizacaoTxt", "PERSONALIZAÇÃO"},
      {"pt", "MINHA POSIÇÃO", "MINHA POSIÇÃO"},
      {"en", "voltas", "laps"},
      {"en", "volta", "lap"},
      {"en", "CONFIGURAÇÃO", "SETTINGS"},
      {"en", "Registered and logged in!", "Registered and logged in!"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(localization_.SetLanguage(c.language));
    EXPECT_EQ(localization_.Get(c.phrase), c.text) << c.language << " " << c.phrase;
  }
}

// ---------------------------------------------------------------------------
// Tables written by each test into a directory of its own.

class LocalizationFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name and the process id keep tests run in parallel processes out of each other's
    // files. A directory left behind under the same name is removed before the new one is made.
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("autodromo_localization_") + info->name() + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // a Localization reads it. Writing a code again replaces its table.
  void write(std::string_view code, std::string_view content) const {
    std::ofstream(dir_ / (std::string(code) + ".json"), std::ios::binary) << content;
  }
  // The gaps are deliberate: Spanish lacks "DESINSTALAR PECA", and the six languages beyond these
  // three have no file at all. The fallback tests depend on both.
  void writeDefaults() const {
    write("pt", R"({"name": "Português", "phrases": {"voltas": "voltas", "DESINSTALAR PECA": "DESINSTALAR PEÇA"}})");
    write("en", R"({"name": "English", "phrases": {"voltas": "laps", "DESINSTALAR PECA": "UNINSTALL PART"}})");
    write("es", R"({"name": "Español", "phrases": {"voltas": "vueltas"}})");
  }
  static bool warned(std::string_view fragment) { return Log::Contains(fragment, LogLevel::Warning); }

  std::filesystem::path dir_;
};

TEST_F(LocalizationFiles, StartsInPortuguese) {
  writeDefaults();
  const Localization localization(dir_);
  EXPECT_EQ(localization.CurrentLanguage(), "pt");
  EXPECT_EQ(localization.CurrentLanguageIndex(), Localization::kPortuguese);
  EXPECT_EQ(localization.Get("DESINSTALAR PECA"), "DESINSTALAR PEÇA");
}

TEST_F(LocalizationFiles, MissingPhraseFallsBackToEnglishThenToItsName) {
  writeDefaults();
  Localization localization(dir_);
  ASSERT_TRUE(localization.SetLanguage("es"));
  EXPECT_EQ(localization.Get("voltas"), "vueltas");
  // Spanish has no entry for this one, so the English text shows, and not the Portuguese.
  EXPECT_EQ(localization.Get("DESINSTALAR PECA"), "UNINSTALL PART");
  // A language without any file (French here) shows English throughout.
  ASSERT_TRUE(localization.SetLanguage("fr"));
  EXPECT_EQ(localization.Get("voltas"), "laps");
  for (const LanguageInfo& language : Localization::kLanguages) {
    ASSERT_TRUE(localization.SetLanguage(language.code));
    // No table has this phrase, so the last step of the fallback, the name itself, is reached from
    // every language, including those without a file.
    EXPECT_EQ(localization.Get("no such phrase"), "no such phrase") << language.code;
    EXPECT_EQ(localization.Get(""), "") << language.code;
  }
}

TEST_F(LocalizationFiles, SwitchesLanguageByCodeNameAndRow) {
  writeDefaults();
  Localization localization(dir_);
  EXPECT_TRUE(localization.SetLanguage("en"));
  EXPECT_EQ(localization.Get("voltas"), "laps");
  // "Español" is the name given in the Spanish file. "Russian" below has no file behind it and is
  // matched by the English name in the built-in list.
  EXPECT_TRUE(localization.SetLanguageByName("Español"));
  EXPECT_EQ(localization.CurrentLanguage(), "es");
  EXPECT_TRUE(localization.SetLanguageByName("Russian"));
  EXPECT_EQ(localization.CurrentLanguageIndex(), 8);
  for (int row = 0; row < static_cast<int>(Localization::kLanguages.size()); ++row) {
    EXPECT_TRUE(localization.SetLanguageDropdown(row));
    EXPECT_EQ(localization.CurrentLanguage(), Localization::kLanguages[static_cast<std::size_t>(row)].code);
  }
  // The loop ended on row 8, the last one. Row 0 is Portuguese.
  EXPECT_EQ(localization.CurrentLanguage(), "ru");
  EXPECT_TRUE(localization.SetLanguageDropdown(0));
  EXPECT_EQ(localization.Get("voltas"), "voltas");
}

TEST_F(LocalizationFiles, RefusesLanguagesItDoesNotHave) {
  writeDefaults();
  Localization localization(dir_);
  // English and not the starting Portuguese, so that a refusal which fell back to the default
  // would be noticed.
  ASSERT_TRUE(localization.SetLanguage("en"));
  // Rows run from 0 to 8, so 9 is the first one past the end.
  for (const int row : {9, 100, -1, -100}) {
    EXPECT_FALSE(localization.SetLanguageDropdown(row)) << row;
    EXPECT_EQ(localization.CurrentLanguage(), "en") << row;
  }
  EXPECT_FALSE(localization.SetLanguage("xx"));
  // Codes are matched with their case: "en" is known, "EN" is not.
  EXPECT_FALSE(localization.SetLanguage("EN"));
  EXPECT_FALSE(localization.SetLanguageByName("Klingon"));
  EXPECT_FALSE(localization.SetLanguageByName(""));
  EXPECT_EQ(localization.CurrentLanguage(), "en");
  EXPECT_TRUE(warned("\"xx\""));
  EXPECT_TRUE(warned("\"Klingon\""));
  // Asking about a row or code that does not exist gives an empty answer and not an error.
  EXPECT_EQ(localization.DisplayName(9), "");
  EXPECT_EQ(localization.DisplayName(-1), "");
  EXPECT_TRUE(localization.PhraseNames("xx").empty());
}

TEST_F(LocalizationFiles, LanguageWithoutOwnNameIsCalledByItsEnglishName) {
  writeDefaults();
  Localization localization(dir_);
  // Row 3 has no file here and so no name of its own; row 2 takes "Español" from its file.
  EXPECT_EQ(localization.DisplayName(3), "French");
  EXPECT_EQ(localization.DisplayName(2), "Español");
}

TEST_F(LocalizationFiles, MissingDirectoryShowsPhraseNames) {
  Localization localization(dir_ / "absent");
  EXPECT_TRUE(warned("no translations directory"));
  EXPECT_EQ(localization.Get("voltas"), "voltas");
  // Languages come from the built-in list and not from the files found, so switching succeeds even
  // with no table loaded.
  EXPECT_TRUE(localization.SetLanguage("en"));
  EXPECT_EQ(localization.Get("voltas"), "voltas");
  EXPECT_EQ(localization.DisplayName(0), "Portuguese");
}

TEST_F(LocalizationFiles, DirectoryThatIsAFileShowsPhraseNames) {
  // The path exists, so a check for existence alone would let it through; it has to be a
  // directory.
  std::ofstream(dir_ / "file") << "{}";
  const Localization localization(dir_ / "file");
  EXPECT_TRUE(warned("no translations directory"));
  EXPECT_EQ(localization.Get("voltas"), "voltas");
}

TEST_F(LocalizationFiles, MissingEnglishFileIsReportedAndNamesStandIn) {
  // With no English table the fallback has nothing between the current language and the phrase
  // name. The missing file is named in a warning.
  write("pt", R"({"phrases": {"voltas": "voltas"}})");
  Localization localization(dir_);
  EXPECT_TRUE(warned("en.json"));
  ASSERT_TRUE(localization.SetLanguage("en"));
  EXPECT_EQ(localization.Get("voltas"), "voltas");
}

TEST_F(LocalizationFiles, DamagedPortugueseFileFallsBackToEnglish) {
  struct Case {
    std::string_view what;
    std::string content;
  };
  // The first three are not JSON at all, the next three are valid JSON of the wrong shape, and the
  // last holds bytes that never occur in UTF-8. That one is an ordinary literal because a raw
  // string would keep \xff as four characters.
  const Case cases[] = {
      {"empty file", ""},
      {"cut short", R"({"phrases": {"voltas": "vol)"},
      {"not JSON", "voltas = voltas"},
      {"an array", R"([{"voltas": "voltas"}])"},
      {"no phrases", R"({"name": "Português"})"},
      {"phrases not an object", R"({"phrases": ["voltas"]})"},
      {"invalid UTF-8", "{\"phrases\": {\"voltas\": \"volt\xff\xfe\"}}"},
  };
  for (const Case& c : cases) {
    // Cleared in each round, or the warning from the case before would satisfy this one's check.
    Log::Clear();
    write("en", R"({"phrases": {"voltas": "laps"}})");
    write("pt", c.content);
    const Localization localization(dir_);
    EXPECT_TRUE(warned("pt.json")) << c.what;
    // The current language is still Portuguese; with its file unusable, the lookup goes on to
    // English.
    EXPECT_EQ(localization.Get("voltas"), "laps") << c.what;
  }
}

TEST_F(LocalizationFiles, EntriesThatAreNotTextsAreSkipped) {
  write("en", R"({"phrases": {"voltas": "laps", "volta": "lap", "GARAGEM": "GARAGE", "PLACARES": "RECORDS"}})");
  // A number, an empty text and null each count as no entry, so English shows. "PLACARES" is a
  // real text that happens to equal its name, and must not be taken for a missing one and shown as
  // "RECORDS".
  write("pt", R"({"phrases": {"voltas": 3, "volta": "", "GARAGEM": null, "PLACARES": "PLACARES"}})");
  const Localization localization(dir_);
  EXPECT_EQ(localization.Get("voltas"), "laps");
  EXPECT_EQ(localization.Get("volta"), "lap");
  EXPECT_EQ(localization.Get("GARAGEM"), "GARAGE");
  EXPECT_EQ(localization.Get("PLACARES"), "PLACARES");
  EXPECT_TRUE(warned("\"voltas\""));
  EXPECT_TRUE(warned("\"volta\""));
  EXPECT_TRUE(warned("\"GARAGEM\""));
}

TEST_F(LocalizationFiles, PhrasesOutsideTheGameSetAreReported) {
  writeDefaults();
  // "Rundenzahl" is in neither the Portuguese nor the English table, which makes it unknown to the
  // game. "volta", added to English below, lacks only its Portuguese side. "voltas" is in all the
  // tables and must raise no warning.
  write("de", R"({"phrases": {"voltas": "Runden", "Rundenzahl": "Rundenzahl"}})");
  write("en", R"({"phrases": {"voltas": "laps", "DESINSTALAR PECA": "UNINSTALL PART", "volta": "lap"}})");
  Localization localization(dir_);
  EXPECT_TRUE(warned("\"Rundenzahl\" of de"));
  EXPECT_TRUE(warned("\"volta\" has no Portuguese text"));
  EXPECT_FALSE(warned("\"voltas\""));
  // Reported, yet still shown: the data is kept as written.
  ASSERT_TRUE(localization.SetLanguage("de"));
  EXPECT_EQ(localization.Get("Rundenzahl"), "Rundenzahl");
}

// ---------------------------------------------------------------------------
// The game-wide instance.

class LocalizationInstance : public LocalizationFiles {
 protected:
  void SetUp() override {
    LocalizationFiles::SetUp();
    if (const char* value = std::getenv("AUTODROMO_DATA_DIR")) savedDataDir_ = value;
  }
  // The variable is put back before the instance is dropped, so the next one to be built reads the
  // directory the process started with. The base class then deletes the files.
  void TearDown() override {
    if (savedDataDir_) {
      ::setenv("AUTODROMO_DATA_DIR", savedDataDir_->c_str(), 1);
    } else {
      ::unsetenv("AUTODROMO_DATA_DIR");
    }
    Localization::SetInstance(nullptr);
    LocalizationFiles::TearDown();
  }

  // Empty when the variable was not set, which TearDown() must tell from a variable set to an
  // empty text: the one is unset again, the other restored.
  std::optional<std::string> savedDataDir_;
};

TEST_F(LocalizationInstance, CanBeReplacedAndKeepsItsLanguage) {
  writeDefaults();
  // The instance takes ownership of the replacement, and a language chosen through it lasts from
  // one Instance() call to the next.
  Localization::SetInstance(std::make_unique<Localization>(dir_));
  Localization::Instance().SetLanguage("en");
  EXPECT_EQ(Localization::Instance().Get("voltas"), "laps");
  EXPECT_EQ(Localization::Instance().CurrentLanguage(), "en");
}

TEST_F(LocalizationInstance, ReadsTheDataDirectoryAfterAReset) {
  std::filesystem::create_directories(dir_ / "translations");
  std::ofstream(dir_ / "translations" / "en.json") << R"({"phrases": {"voltas": "rounds"}})";
  // Dropping the instance builds no new one yet. That happens at the next Instance() call, so the
  // directory set after this line is the one read.
  Localization::SetInstance(nullptr);
  ::setenv("AUTODROMO_DATA_DIR", dir_.c_str(), 1);
  Localization& localization = Localization::Instance();
  EXPECT_EQ(&localization, &Localization::Instance());
  EXPECT_EQ(localization.CurrentLanguage(), "pt");
  // Only en.json was written, so the current language stays Portuguese without a table and the
  // text comes from English.
  EXPECT_TRUE(warned("pt.json"));
  EXPECT_EQ(localization.Get("voltas"), "rounds");
}

// Each engine has its own: a replacement or a language chosen in one run is
// gone in the next, and the one used while no engine runs is left alone.
TEST_F(LocalizationInstance, BelongsToTheEngineItWasUsedIn) {
  writeDefaults();
  Localization::SetInstance(std::make_unique<Localization>(dir_));
  Localization::Instance().SetLanguage("es");
  // Kept as an identity to compare with: the same address after the engine is gone means the same
  // object, language included.
  const Localization* processWide = &Localization::Instance();
  ::setenv("AUTODROMO_DATA_DIR", (dir_ / "no-data").c_str(), 1);
  {
    // While this engine lives, Instance() answers with the engine's own object and no longer with
    // the process-wide one.
    engine::Engine run(engine::EngineOptions{.persistentPrefs = false});
    EXPECT_NE(&Localization::Instance(), processWide);
    EXPECT_EQ(Localization::Instance().CurrentLanguage(), "pt") << "an engine starts in the game's language";
    // The directory no-data does not exist, so the bare name shows. Had the replacement been used,
    // its Portuguese text would have a cedilla.
    EXPECT_EQ(Localization::Instance().Get("DESINSTALAR PECA"), "DESINSTALAR PECA")
        << "read from the data directory, not the replacement";
    // Made while the engine runs, this replaces the engine's instance only and goes with it at the
    // end of the block.
    Localization::SetInstance(std::make_unique<Localization>(dir_));
    Localization::Instance().SetLanguage("en");
    EXPECT_EQ(Localization::Instance().Get("voltas"), "laps");
  }
  EXPECT_EQ(&Localization::Instance(), processWide);
  // Still the Spanish chosen before the engine started; the English chosen inside it had no effect
  // here.
  EXPECT_EQ(Localization::Instance().Get("voltas"), "vueltas");
  // Destroyed at the end of the test body, before TearDown() runs, so the reset there reaches the
  // process-wide instance.
  engine::Engine next(engine::EngineOptions{.persistentPrefs = false});
  EXPECT_EQ(Localization::Instance().CurrentLanguage(), "pt");
  EXPECT_EQ(Localization::Instance().Get("DESINSTALAR PECA"), "DESINSTALAR PECA");
}

TEST_F(LocalizationInstance, DataDirectoryComesFromTheEnvironmentFirst) {
  ::setenv("AUTODROMO_DATA_DIR", dir_.c_str(), 1);
  // The environment is read at each call and not remembered, so every change below takes effect at
  // once.
  EXPECT_EQ(DataDir(), dir_);
  // An empty setting is no setting: the directory fixed at build time is used.
  ::setenv("AUTODROMO_DATA_DIR", "", 1);
  // Without quotes, AUTODROMO_DATA_DIR is a macro from the build that holds a path. It shares its
  // name with the environment variable but is not read from it.
  EXPECT_EQ(DataDir(), std::filesystem::path(AUTODROMO_DATA_DIR));
  ::unsetenv("AUTODROMO_DATA_DIR");
  EXPECT_EQ(DataDir(), std::filesystem::path(AUTODROMO_DATA_DIR));
}

}  // namespace
}  // namespace services
