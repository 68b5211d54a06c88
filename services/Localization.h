#pragma once
// Translated texts of the game's screens. A screen asks for a text by its
// phrase name, and most phrase names are the Portuguese text itself (the game
// was written in Portuguese). Each language's table is one JSON file,
// <translations>/<code>.json:
//
//   { "name": "Português", "phrases": { "voltas": "voltas", ... } }
//
// A phrase the current language lacks is shown in English; a phrase no table
// knows is shown as its name, so a missing or damaged file costs translations,
// never the game.

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

struct LanguageInfo {
  std::string_view code;         // the table's file name, "pt"
  std::string_view englishName;  // "Portuguese"
};

class Localization {
 public:
  // The settings screen's language rows in the order of their indexes. The
  // index is what the preference store and the cloud save keep, so this order
  // never changes; new languages go at the end.
  static constexpr std::array<LanguageInfo, 9> kLanguages{{
      {.code = "pt", .englishName = "Portuguese"},
      {.code = "en", .englishName = "English"},
      {.code = "es", .englishName = "Spanish"},
      {.code = "fr", .englishName = "French"},
      {.code = "de", .englishName = "German"},
      {.code = "it", .englishName = "Italian"},
      {.code = "ja", .englishName = "Japanese"},
      {.code = "tr", .englishName = "Turkish"},
      {.code = "ru", .englishName = "Russian"},
  }};
  static constexpr int kPortuguese = 0;
  static constexpr int kEnglish = 1;

  // No tables: every phrase shows its name.
  Localization() = default;
  // Reads every language's file from `translationsDir`. A missing or damaged
  // file is logged as a warning and that language falls back to English (and
  // English to the phrase names).
  explicit Localization(const std::filesystem::path& translationsDir);

  // The current engine's localization, read from DataDir()/translations on
  // its first use in that engine; so the language chosen and any replacement
  // last as long as the engine. While no engine is current, one of the
  // process's own serves instead (start-up code, tests without an engine).
  static Localization& Instance();
  // Replaces that localization (tests, a reload); nullptr drops it so the
  // next Instance() reads the data directory again.
  static void SetInstance(std::unique_ptr<Localization> replacement);

  // The text of `phrase` in the current language, else in English, else the
  // phrase name itself.
  [[nodiscard]] std::string Get(std::string_view phrase) const;

  // Makes a language current by its code ("en"), by its English or its own
  // name ("German", "Deutsch"), or by its settings row index. Anything else is
  // refused with a warning and the current language stays; the result says
  // whether the language was taken.
  bool SetLanguage(std::string_view code);
  bool SetLanguageByName(std::string_view name);
  // The settings dropdown's operation: rows 0..8 are the languages of
  // kLanguages; any other index changes nothing. Storing the index under
  // "SetLanguageDropdown" is the settings screen's part.
  bool SetLanguageDropdown(int index);

  [[nodiscard]] int CurrentLanguageIndex() const { return current_; }
  [[nodiscard]] std::string_view CurrentLanguage() const { return kLanguages[static_cast<std::size_t>(current_)].code; }
  // The language's name in that language, as its table gives it; the English
  // name when the table has none. Empty for an index outside the rows.
  [[nodiscard]] std::string DisplayName(int index) const;
  // Every phrase name the language's table holds, sorted; empty for an
  // unknown code or a language without a table.
  [[nodiscard]] std::vector<std::string> PhraseNames(std::string_view code) const;

  [[nodiscard]] static std::optional<int> LanguageIndex(std::string_view code);

 private:
  // Where Instance() keeps the localization: one per engine.
  struct Slot {
    std::unique_ptr<Localization> localization;
  };
  [[nodiscard]] static Slot& currentSlot();

  struct Table {
    std::string displayName;
    std::map<std::string, std::string, std::less<>> phrases;
  };

  void load(const std::filesystem::path& translationsDir);
  void loadTable(std::size_t index, const std::filesystem::path& file);
  void warnAboutPhraseSets() const;
  [[nodiscard]] const std::string* find(int language, std::string_view phrase) const;

  std::array<Table, kLanguages.size()> tables_;
  int current_ = kPortuguese;
};

}  // namespace services
