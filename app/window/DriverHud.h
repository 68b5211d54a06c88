#pragma once
// The driver's read-outs over the race's own screens, while the kit's camera
// follows a car (not in the showroom): speed in the units of the settings,
// the gear, an engine-speed bar marked at the automatic's shift point, the
// live gap to the best lap of this race (LapDelta; green ahead, red behind)
// and a minimap of the road with the car on it.

#include <string>
#include <vector>

#include "app/window/LapDelta.h"
#include "engine/Math.h"

struct ImDrawList;
class DRV_CarControllerV3;
class FontSet;

class DriverHud {
 public:
  // The car the HUD reads, or nullptr when none is driven on screen.
  [[nodiscard]] static DRV_CarControllerV3* DrivenCar();
  // "R", "N", "1", ...
  [[nodiscard]] static std::string GearText(int gear);

  // "+0.250", "-1.500": the gap as shown.
  [[nodiscard]] static std::string GapText(float seconds);

  // Every frame: follows the race's lap timer for the live gap.
  void Follow();
  // `road`: the asphalt's outlines; `centre`: the road's centre line, drawn
  // instead of the outlines when there is one (one line is far fewer
  // triangles than every piece's outline).
  void Draw(ImDrawList& list, const FontSet& fonts, engine::Vector2 windowSize,
            const std::vector<std::vector<engine::Vector2>>& road,
            const std::vector<engine::Vector2>& centre = {}) const;
  [[nodiscard]] const LapDelta& delta() const { return delta_; }

 private:
  LapDelta delta_;
};
