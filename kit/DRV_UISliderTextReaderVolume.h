#pragma once
// The volume slider's value label: as DRV_UISliderTextReader, showing the
// stored volume when created and the plain slider value every frame.

#include "kit/DRV_UISliderTextReader.h"

class DRV_UISliderTextReaderVolume : public DRV_UISliderTextReader {
 protected:
  [[nodiscard]] std::string_view storedKey() const override;
  [[nodiscard]] float addition() const override { return 0.0F; }
};
