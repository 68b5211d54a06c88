/*
 * Compares the current language index with the one last shown, on showing and on each tick, and
 * looks the phrases up again only when they differ.
 */
#include "appearance/TranslatedRows.h"

#include "engine/ui/Dropdown.h"
#include "services/Localization.h"

void TranslatedRows::Wake() { Show(); }

void TranslatedRows::Shown() { ShowIfStale(); }

void TranslatedRows::Tick() { ShowIfStale(); }

void TranslatedRows::ShowIfStale() {
  if (services::Localization::Instance().CurrentLanguageIndex() != shownLanguage_) Show();
}

void TranslatedRows::Show() {
  const services::Localization& words = services::Localization::Instance();
  // Noted before the early returns, so a missing dropdown or unchanged rows do not cause a new
  // lookup on every tick.
  shownLanguage_ = words.CurrentLanguageIndex();
  auto* dropdown = Find<engine::Dropdown>();
  if (dropdown == nullptr) return;
  std::vector<std::string> rows;
  rows.reserve(phrases.size());
  for (const std::string& phrase : phrases) rows.push_back(words.Get(phrase));
  if (rows == dropdown->options()) return;
  // Read before the rows are cleared and put back by index: rows follow the order of phrases, so
  // the index still means the same phrase.
  const int chosen = dropdown->value();
  dropdown->ClearOptions();
  dropdown->AddOptions(rows);
  dropdown->SetValueQuietly(chosen);
  dropdown->RefreshCaption();
}
