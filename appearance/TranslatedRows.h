#pragma once
// Keeps a dropdown's rows in the current language: the rows are phrase names,
// looked up again whenever the language changes. The chosen row stays chosen
// and no change event is raised, since the choice itself did not change.

#include <string>
#include <vector>

#include "engine/Component.h"

class TranslatedRows : public engine::Component {
 public:
  std::vector<std::string> phrases;

  void Wake() override;
  void Shown() override;
  void Tick() override;

 private:
  void ShowIfStale();
  void Show();
  int shownLanguage_ = -1;
};
