/*
 * Keeps a label showing its slider's number, starting from a stored preference until the first
 * Tick replaces it.
 */
#include "kit/DRV_UISliderTextReader.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progress/SaveKeys.h"

std::string DRV_UISliderTextReader::FloatText(float value) { return fmt::format("{}", value); }

std::string_view DRV_UISliderTextReader::storedKey() const { return SaveKeys::kSensitivity; }

void DRV_UISliderTextReader::Wake() {
  if (slider.get() == nullptr) slider = FindAbove<engine::Slider>();
  if (text.get() == nullptr) text = FindBelow<engine::Text>(true);
  if (engine::Text* label = text.get()) {
    // storedKey is virtual, so a derived label starts from its own preference; 0 is shown when
    // nothing is stored.
    label->text = FloatText(engine::Engine::current().prefs().GetFloat(storedKey(), 0.0F));
  }
}

void DRV_UISliderTextReader::Tick() {
  engine::Slider* s = slider.get();
  engine::Text* label = text.get();
  // Either may be missing or gone; the label is then left alone.
  if (s == nullptr || label == nullptr) return;
  label->text = FloatText(s->value() + addition());
}
