/*
 * Keeps one stamped control record per source and merges the live ones on demand. Write and
 * Release change a slot, Read combines them without altering anything, and TakeGearRequest uses up
 * gear changes, which sit in one counter shared by all sources.
 */
#include "kit/InputMixer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/Engine.h"
#include "engine/Time.h"

namespace {

std::size_t IndexOf(InputSource source) { return static_cast<std::size_t>(source); }

}  // namespace

InputMixer& InputMixer::current() { return engine::Engine::current().Get<InputMixer>(); }

void InputMixer::Write(InputSource source, const DRV_Inputs& inputs) {
  Slot& slot = slots_[IndexOf(source)];
  // The record is stored through SetInput so that every source is clamped alike.
  slot.inputs.SetInput(inputs.throttleInput, inputs.brakeInput, inputs.steerInput, inputs.clutchInput,
                       inputs.handbrakeInput, inputs.boostInput);
  // Gear never stays in the slot; it goes to the shared counter, so Release leaves requests
  // already made pending.
  slot.inputs.gearInput = 0;
  slot.frame = engine::Time::frameCount();
  if (inputs.gearInput != 0) RequestGear(inputs.gearInput);
}

void InputMixer::Release(InputSource source) {
  Slot& slot = slots_[IndexOf(source)];
  slot.inputs = DRV_Inputs{};
  slot.frame = -1;
}

void InputMixer::RequestGear(int direction) {
  if (direction == 0) return;
  // Opposite requests cancel: up, up, down leaves 1.
  pendingGear_ = std::clamp(pendingGear_ + (direction > 0 ? 1 : -1), -kMaxPendingGearChanges, kMaxPendingGearChanges);
}

bool InputMixer::IsLive(InputSource source) const {
  const Slot& slot = slots_[IndexOf(source)];
  // The first test matters in frame 0, where the unwritten stamp −1 would otherwise equal 0 − 1
  // and count as live.
  return slot.frame >= 0 && slot.frame >= engine::Time::frameCount() - 1;
}

const DRV_Inputs& InputMixer::Record(InputSource source) const { return slots_[IndexOf(source)].inputs; }

DRV_Inputs InputMixer::Read() const {
  DRV_Inputs merged;
  for (int i = 0; i < kSourceCount; ++i) {
    const auto source = static_cast<InputSource>(i);
    if (!IsLive(source)) continue;
    const DRV_Inputs& in = slots_[IndexOf(source)].inputs;
    merged.throttleInput = std::max(merged.throttleInput, in.throttleInput);
    merged.brakeInput = std::max(merged.brakeInput, in.brakeInput);
    merged.clutchInput = std::max(merged.clutchInput, in.clutchInput);
    merged.handbrakeInput = std::max(merged.handbrakeInput, in.handbrakeInput);
    merged.boostInput = std::max(merged.boostInput, in.boostInput);
    // The comparison is strict, so on a tie the lower-numbered source wins: Touch at −1 beats
    // Desktop at +1.
    if (std::fabs(in.steerInput) > std::fabs(merged.steerInput)) merged.steerInput = in.steerInput;
  }
  merged.gearInput = pendingGear_ > 0 ? kGearUp : (pendingGear_ < 0 ? kGearDown : 0);
  return merged;
}

// Clamping alone would let NaN through, since its comparisons are false.
void InputMixer::setDeviceTilt(float g) { deviceTilt_ = std::isnan(g) ? 0.0F : std::clamp(g, -1.0F, 1.0F); }

int InputMixer::TakeGearRequest() {
  if (pendingGear_ > 0) {
    --pendingGear_;
    return kGearUp;
  }
  if (pendingGear_ < 0) {
    ++pendingGear_;
    return kGearDown;
  }
  return 0;
}
