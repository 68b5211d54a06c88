/*
 * Makes the inherited label start from the stored volume.
 */
#include "kit/DRV_UISliderTextReaderVolume.h"

#include "progress/SaveKeys.h"

std::string_view DRV_UISliderTextReaderVolume::storedKey() const { return SaveKeys::kVolume; }
