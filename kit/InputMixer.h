#pragma once
// The player's controls for this run: every input source (touch controls,
// keyboard and game controller, autopilot, script console) writes its own
// record each frame it is in use, and the player's car reads the merged one.
//
// Merging lets the desktop keyboard sit beside the touch controls without
// one cancelling the other: each pedal takes the strongest source, steering
// the source turned furthest. A record counts only for the frame it was
// written in and the next (whose physics steps come before its per-frame
// steps), so a source that stops writing — a destroyed control, a finished
// autopilot — lets go of the pedals instead of holding them down.
//
// Gear changes are requests, not levels: each one is kept until the car
// takes it, so a tap shorter than a physics step still shifts exactly once.

#include <array>
#include <cstdint>

#include "kit/DRV_Inputs.h"

enum class InputSource { Touch, Desktop, Autopilot, Script };

class InputMixer {
 public:
  static constexpr int kSourceCount = 4;
  // Requests beyond this many in one direction, not yet taken, are dropped.
  static constexpr int kMaxPendingGearChanges = 3;

  // This run's manager (one per engine).
  [[nodiscard]] static InputMixer& current();

  // The source's record for this frame. A `gearInput` of kGearUp or kGearDown
  // is taken as one gear-change request.
  void Write(InputSource source, const DRV_Inputs& inputs);
  // The source stops counting at once (a control that is switched off).
  void Release(InputSource source);
  void RequestGear(int direction);

  // The merged controls; `gearInput` is the next pending request (not taken).
  [[nodiscard]] DRV_Inputs Read() const;
  // The next gear change for the car, kGearUp, kGearDown or 0; each request
  // is handed out once.
  int TakeGearRequest();
  // Whether the source's record still counts.
  [[nodiscard]] bool IsLive(InputSource source) const;
  // The source's own last record, live or not.
  [[nodiscard]] const DRV_Inputs& Record(InputSource source) const;

  // The device's sideways tilt as the front end reads it from its motion
  // sensor: acceleration along the screen's x axis in g, −1..1, positive
  // with the right side down; 0 without a sensor. Tilt steering reads it.
  [[nodiscard]] float deviceTilt() const { return deviceTilt_; }
  void setDeviceTilt(float g);

 private:
  struct Slot {
    DRV_Inputs inputs;
    std::int64_t frame = -1;  // frame of the last write; −1 never or released
  };

  std::array<Slot, kSourceCount> slots_{};
  int pendingGear_ = 0;  // net requested changes: positive up, negative down
  float deviceTilt_ = 0;
};
