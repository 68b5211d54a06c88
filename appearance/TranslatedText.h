#pragma once
// Keeps a label in the current language: the phrase is looked up again
// whenever the language changes, so switching the language on the settings
// screen changes the label at once. A label that joins the phrase to a fixed
// part (a price after "COMPRAR", a class letter after "CLASSE") keeps that
// part in `prefix` and `suffix`.

#include <string>

#include "engine/Component.h"

class TranslatedText : public engine::Component {
 public:
  std::string phrase;
  std::string prefix;
  std::string suffix;

  void Wake() override;
  void Shown() override;
  void Tick() override;

  // The text the label shows in the current language.
  [[nodiscard]] std::string Current() const;

 private:
  void ShowIfStale();
  void Show();
  int shownLanguage_ = -1;
};
