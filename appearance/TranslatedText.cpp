#include "appearance/TranslatedText.h"

#include "engine/ui/Text.h"
#include "services/Localization.h"

void TranslatedText::Wake() { Show(); }

void TranslatedText::Tick() {
  if (services::Localization::Instance().CurrentLanguageIndex() != shownLanguage_) Show();
}

void TranslatedText::Show() {
  const services::Localization& words = services::Localization::Instance();
  shownLanguage_ = words.CurrentLanguageIndex();
  if (auto* text = Find<engine::Text>()) text->text = words.Get(phrase);
}
