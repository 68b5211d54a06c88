#include "appearance/TranslatedText.h"

#include "engine/ui/Text.h"
#include "services/Localization.h"

void TranslatedText::Wake() { Show(); }

// A panel hidden while the language changed shows the new one from its
// first frame back.
void TranslatedText::Shown() { ShowIfStale(); }

void TranslatedText::Tick() { ShowIfStale(); }

std::string TranslatedText::Current() const {
  return prefix + services::Localization::Instance().Get(phrase) + suffix;
}

void TranslatedText::ShowIfStale() {
  if (services::Localization::Instance().CurrentLanguageIndex() != shownLanguage_) Show();
}

void TranslatedText::Show() {
  shownLanguage_ = services::Localization::Instance().CurrentLanguageIndex();
  if (auto* text = Find<engine::Text>()) text->text = Current();
}
