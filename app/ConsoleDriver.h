#pragma once
// Who holds the wheel of the player's car when the script console drives:
// either fixed controls, written every frame as the script input source, or
// the kit's autopilot (Autopilot), which follows the racing line of the
// layout being raced. Both go through the same input record a player's
// touches fill, so the car cannot tell them apart.
//
// It lives on an object of the race scene: leaving the race ends it.

#include <cstddef>
#include <memory>
#include <optional>

#include "engine/Component.h"
#include "kit/DRV_Inputs.h"
#include "sim/TrackGeometry.h"

class Autopilot;
class DRV_CarControllerV3;

class ConsoleDriver : public engine::Component {
 public:
  static constexpr const char* kObjectName = "_ConsoleDriver";

  // The scene's driver, made on a new object when there is none.
  static ConsoleDriver& Of(engine::Engine& engine);

  // Holds these controls until told otherwise.
  void Hold(const DRV_Inputs& inputs);
  // Hands the wheel of `car` to the autopilot on `track`'s layout `layout`
  // (index into its layouts) in `direction` (1 original, 2 inverted). False
  // when the autopilot cannot take it (the log says why). `edgeMargin`, when
  // set, is how far (m) its line keeps inside the asphalt's edges.
  bool HandOver(std::shared_ptr<const TrackGeometry> track, std::size_t layout, int direction,
                std::optional<double> edgeMargin, DRV_CarControllerV3& car);
  // Lets go of every control.
  void Off();
  [[nodiscard]] bool autopilotOn() const;

  void Tick() override;
  void Hidden() override;

 private:
  std::optional<DRV_Inputs> held_;
};
