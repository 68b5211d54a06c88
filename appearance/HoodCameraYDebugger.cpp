/*
 * Logs the object's world height and its changes. Tick, AfterTick and PhysicsStep share one check
 * against lastY, so a move is reported by the first pass that sees it, and the pass name in the
 * line narrows down what caused it.
 */
#include "appearance/HoodCameraYDebugger.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace {

constexpr float kRelativeTolerance = 0.000001F;

}  // namespace

bool HoodCameraYDebugger::Changed(float last, float y) {
  // At a height of 2 the tolerance is 0.000002. The tiny floor keeps it above zero when both
  // heights are 0; otherwise 0 >= 0 would count as a change.
  const float tolerance = std::max(kRelativeTolerance * std::max(std::fabs(y), std::fabs(last)),
                                   8.0F * std::numeric_limits<float>::denorm_min());
  return std::fabs(y - last) >= tolerance;
}

float HoodCameraYDebugger::WorldY() const { return transform().position().y; }

void HoodCameraYDebugger::Wake() {
  lastY = WorldY();
  engine::Log::Info(fmt::format("[HoodCamera START] Y = {}", lastY), this);
}

void HoodCameraYDebugger::Shown() {
  const float y = WorldY();
  engine::Log::Info(fmt::format("[HoodCamera ENABLE] Y = {}", y), this);
  // Taking the height as the new reference keeps a move made while hidden from being logged as a
  // change.
  lastY = y;
}

void HoodCameraYDebugger::Hidden() { engine::Log::Info(fmt::format("[HoodCamera DISABLE] Y = {}", WorldY()), this); }

void HoodCameraYDebugger::Check(std::string_view pass) {
  const float y = WorldY();
  // lastY stays put on a quiet return, so a slow drift adds up until it passes the tolerance and
  // is logged.
  if (!Changed(lastY, y)) return;
  engine::Log::Info(fmt::format("[HoodCamera Y CHANGE] {} | {:.4f} - {:.4f} | {} | frame {}", sceneObject().name(),
                                lastY, y, pass, engine::Time::frameCount()),
                    this);
  lastY = y;
}

void HoodCameraYDebugger::Tick() { Check(kFramePass); }

void HoodCameraYDebugger::AfterTick() { Check(kAfterFramePass); }

void HoodCameraYDebugger::PhysicsStep() { Check(kPhysicsPass); }
