#include "app/window/TouchControlsShown.h"

#include <algorithm>
#include <set>
#include <utility>

#include "appearance/AtivarContornoBtns.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "kit/DRV_MobileButtons.h"

namespace {

std::vector<engine::SceneObject*> DrivingControls(DRV_MobileButtons& c) {
  std::vector<engine::SceneObject*> out;
  engine::Component* controls[] = {
      c.gasButton.get(),  c.brakeButton.get(),   c.gradualGasButton.get(), c.gradualBrakeButton.get(),
      c.leftButton.get(), c.rightButton.get(),   c.steeringWheel.get(),    c.joystick.get(),
      c.handbrakeButton.get(), c.NOSButton.get(), c.gearUp.get(),           c.gearDown.get()};
  for (engine::Component* control : controls) {
    if (control != nullptr) out.push_back(&control->sceneObject());
  }
  return out;
}

}  // namespace

bool TouchControlsShown::wanted(const engine::Prefs& prefs) const {
  if (touched_ || prefs.GetInt(kPrefKey, 0) == 1) return true;
  // Their layout is edited by dragging them: they must be there.
  const auto editors = engine::FindAllInScene<AtivarContornoBtns>(true);
  return std::any_of(editors.begin(), editors.end(), [](const AtivarContornoBtns* e) { return e->editing(); });
}

void TouchControlsShown::Apply(const engine::Prefs& prefs) {
  justShown_ = false;
  if (wanted(prefs)) {
    for (const auto& ref : hidden_) {
      if (engine::SceneObject* o = ref.get()) {
        o->setActive(true);
        justShown_ = true;
      }
    }
    hidden_.clear();
    return;
  }
  // A group is left alone in the frame it comes on: it chooses its variants
  // when it starts, with the next frame; only what it then shows is hidden.
  std::set<int> live;
  for (DRV_MobileButtons* group : engine::FindAllInScene<DRV_MobileButtons>()) {
    live.insert(group->objectId());
    if (!started_.contains(group->objectId())) continue;
    for (engine::SceneObject* control : DrivingControls(*group)) {
      if (!control->isActiveSelf()) continue;
      control->setActive(false);
      hidden_.emplace_back(*control);
    }
  }
  started_ = std::move(live);
}
