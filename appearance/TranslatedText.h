#pragma once
// Keeps a label in the current language: the phrase is looked up again
// whenever the language changes, so switching the language on the settings
// screen changes the label at once.

#include <string>

#include "engine/Component.h"

class TranslatedText : public engine::Component {
 public:
  std::string phrase;

  void Wake() override;
  void Tick() override;

 private:
  void Show();
  int shownLanguage_ = -1;
};
