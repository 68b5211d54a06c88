/*
 * Loads one phrase table per language and looks texts up in the current language, then in English,
 * then falls back to the phrase name itself. Problems in the data are logged and cost only the
 * texts concerned, so a lookup still has something to show. The shared instance is made on first
 * use and belongs to the running engine, or to a static slot while there is none. Languages are
 * addressed by their row in kLanguages, which tables_ follows.
 */
#include "services/Localization.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/DataFile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/DataDir.h"

namespace services {
namespace {

void warn(std::string_view message) { engine::Log::Warning(fmt::format("[Localization] {}", message)); }

}  // namespace

Localization::Localization(const std::filesystem::path& translationsDir) { load(translationsDir); }

Localization::Slot& Localization::currentSlot() {
  // Each engine holds its own slot, so a language chosen before an engine exists doesn't carry
  // over to the engine's instance.
  if (engine::Engine* engine = engine::Engine::currentOrNull()) return engine->Get<Slot>();
  static Slot beforeAnyEngine;
  return beforeAnyEngine;
}

Localization& Localization::Instance() {
  std::unique_ptr<Localization>& slot = currentSlot().localization;
  if (!slot) slot = std::make_unique<Localization>(DataDir() / "translations");
  return *slot;
}

void Localization::SetInstance(std::unique_ptr<Localization> replacement) {
  // The old instance is destroyed here, and references from Instance() die with it. After a null
  // replacement the next Instance() loads the tables again.
  currentSlot().localization = std::move(replacement);
}

std::string Localization::Get(std::string_view phrase) const {
  if (const std::string* text = find(current_, phrase)) return *text;
  if (const std::string* text = find(kEnglish, phrase)) return *text;
  // An unknown phrase shows its own name, which makes a missing text visible on screen.
  return std::string(phrase);
}

bool Localization::SetLanguage(std::string_view code) {
  if (const std::optional<int> index = LanguageIndex(code)) {
    current_ = *index;
    return true;
  }
  // CurrentLanguage() is unchanged at this point, so the warning names the language that stays.
  warn(fmt::format("unknown language code \"{}\"; the language stays {}", code, CurrentLanguage()));
  return false;
}

bool Localization::SetLanguageByName(std::string_view name) {
  for (std::size_t i = 0; i < kLanguages.size(); ++i) {
    // Accepts the English name or the one from the language's file. The empty check keeps an empty
    // name from matching a language whose file gave none.
    if (name == kLanguages[i].englishName || (!tables_[i].displayName.empty() && name == tables_[i].displayName)) {
      current_ = static_cast<int>(i);
      return true;
    }
  }
  warn(fmt::format("unknown language name \"{}\"; the language stays {}", name, CurrentLanguage()));
  return false;
}

bool Localization::SetLanguageDropdown(int index) {
  // A negative row is as meaningless as one past the last: both leave the
  // language alone rather than reading outside the rows.
  if (index < 0 || index >= static_cast<int>(kLanguages.size())) return false;
  current_ = index;
  return true;
}

std::string Localization::DisplayName(int index) const {
  if (index < 0 || index >= static_cast<int>(kLanguages.size())) return {};
  const auto i = static_cast<std::size_t>(index);
  // A language whose file is missing or has no name is still listed, under its English name.
  if (!tables_[i].displayName.empty()) return tables_[i].displayName;
  return std::string(kLanguages[i].englishName);
}

std::vector<std::string> Localization::PhraseNames(std::string_view code) const {
  std::vector<std::string> names;
  const std::optional<int> index = LanguageIndex(code);
  // An unknown code gives an empty list, the same as a language without phrases.
  if (!index) return names;
  for (const auto& entry : tables_[static_cast<std::size_t>(*index)].phrases) names.push_back(entry.first);
  return names;
}

std::optional<int> Localization::LanguageIndex(std::string_view code) {
  for (std::size_t i = 0; i < kLanguages.size(); ++i) {
    if (kLanguages[i].code == code) return static_cast<int>(i);
  }
  return std::nullopt;
}

void Localization::load(const std::filesystem::path& translationsDir) {
  std::error_code error;
  // The error code form returns false instead of throwing when the path can't be read. Leaving
  // here gives one warning rather than one for each language.
  if (!std::filesystem::is_directory(translationsDir, error)) {
    warn(
        fmt::format("no translations directory at \"{}\"; every text shows its phrase name", translationsDir.string()));
    return;
  }
  for (std::size_t i = 0; i < kLanguages.size(); ++i) {
    loadTable(i, translationsDir / fmt::format("{}.json", kLanguages[i].code));
  }
  // Must come after the loop, because it compares the tables with each other.
  warnAboutPhraseSets();
}

void Localization::loadTable(std::size_t index, const std::filesystem::path& file) {
  const std::string_view code = kLanguages[index].code;
  // English is itself the fallback of the other languages, so its own gaps can only show phrase
  // names.
  const std::string_view fallback = index == static_cast<std::size_t>(kEnglish) ? "phrase names" : "English";
  const auto fallBack = [&](const engine::DataFault& fault) {
    warn(fmt::format("{}; {} texts fall back to {}", fault.text(), code, fallback));
  };
  const engine::DataResult<nlohmann::json> read = engine::ReadJsonFile(file);
  if (!read.ok()) {
    for (const engine::DataFault& fault : read.faults) fallBack(fault);
    return;
  }
  const nlohmann::json& document = *read.value;
  if (!document.is_object()) {
    fallBack({.file = file.string(), .message = "expected an object"});
    return;
  }
  Table& table = tables_[index];
  // Read before the phrases are checked, so a language with a broken phrase list keeps its display
  // name.
  if (const auto name = document.find("name"); name != document.end() && name->is_string()) {
    table.displayName = name->get<std::string>();
  }
  const auto phrases = document.find("phrases");
  if (phrases == document.end() || !phrases->is_object()) {
    fallBack({.file = file.string(), .path = "phrases", .message = "expected an object of phrases"});
    return;
  }
  for (const auto& [phrase, text] : phrases->items()) {
    // An empty text would blank a label; showing the fallback is better.
    if (!text.is_string() || text.get_ref<const std::string&>().empty()) {
      warn(fmt::format("phrase \"{}\" in \"{}\" is not a text; it falls back to {}", phrase, file.string(), fallback));
      // Skipping leaves the phrase out of the table, which is what makes Get go on to its
      // fallback.
      continue;
    }
    table.phrases.emplace(phrase, text.get<std::string>());
  }
}

// English and Portuguese define the game's phrase set; a name only one of them
// knows, or one another language invents, is a slip in the data worth saying.
void Localization::warnAboutPhraseSets() const {
  const Table& english = tables_[kEnglish];
  const Table& portuguese = tables_[kPortuguese];
  // Without English phrases there is nothing to compare with, and every phrase of the other
  // languages would be reported as unknown.
  if (english.phrases.empty()) return;
  for (const auto& entry : english.phrases) {
    // An empty Portuguese table is passed over, or each English phrase would add a warning of its
    // own.
    if (!portuguese.phrases.empty() && !portuguese.phrases.contains(entry.first)) {
      warn(fmt::format("phrase \"{}\" has no Portuguese text", entry.first));
    }
  }
  // Portuguese is checked here as well, so the two are compared both ways. Other languages are
  // told only about extra phrases; their missing ones fall back to English without a word.
  for (std::size_t i = 0; i < kLanguages.size(); ++i) {
    if (i == static_cast<std::size_t>(kEnglish)) continue;
    for (const auto& entry : tables_[i].phrases) {
      if (!english.phrases.contains(entry.first)) {
        warn(fmt::format("phrase \"{}\" of {} is not a phrase of the game", entry.first, kLanguages[i].code));
      }
    }
  }
}

// `language` must be a valid row, as it isn't checked here; the setters refuse rows outside the
// table. The pointer refers into the table, so it holds only while that entry lives, and null
// means the phrase is absent.
const std::string* Localization::find(int language, std::string_view phrase) const {
  const auto& phrases = tables_[static_cast<std::size_t>(language)].phrases;
  const auto found = phrases.find(phrase);
  return found == phrases.end() ? nullptr : &found->second;
}

}  // namespace services
