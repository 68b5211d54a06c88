#include "app/window/TouchControlsShown.h"

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "kit/DRV_MobileButtons.h"

bool TouchControlsShown::wanted(const engine::Prefs& prefs) const {
  return touched_ || prefs.GetInt(kPrefKey, 0) == 1;
}

void TouchControlsShown::Apply(const engine::Prefs& prefs) {
  const bool show = wanted(prefs);
  justShown_ = false;
  // Hidden ones are found too: they may have to come back.
  for (DRV_MobileButtons* controls : engine::FindAllInScene<DRV_MobileButtons>(true)) {
    engine::SceneObject& group = controls->sceneObject();
    if (group.isActiveSelf() == show) continue;
    group.setActive(show);
    justShown_ = justShown_ || show;
  }
}
