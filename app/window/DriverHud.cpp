/*
 * Reads the car and lap timer out of the running scene and paints the driver's read-outs into an
 * ImGui draw list. DrivenCar decides whether there is anything to show, and both Follow and Draw
 * ask it afresh, so no car pointer is kept between calls. Follow feeds the lap clock and the car's
 * position into delta_, the only state held. Draw is const and merely reads the gap from it, so
 * Follow has to run first for the gap to belong to the current frame.
 */
#include "app/window/DriverHud.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/window/FontSet.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "kit/DRV_Camera.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/KitSettings.h"
#include "kit/ShowroomCamera.h"
#include "racing/LapTimeManager.h"

namespace {

// The fourth number is opacity: 170 of 255 lets the race show through the panels.
constexpr ImU32 kPanel = IM_COL32(10, 12, 16, 170);
constexpr ImU32 kText = IM_COL32(245, 245, 245, 255);
constexpr ImU32 kRpm = IM_COL32(90, 200, 255, 255);
constexpr ImU32 kRpmHigh = IM_COL32(255, 70, 50, 255);
constexpr ImU32 kShiftMark = IM_COL32(255, 220, 40, 255);
constexpr ImU32 kRoad = IM_COL32(200, 200, 205, 220);
constexpr ImU32 kCarDot = IM_COL32(255, 60, 40, 255);
constexpr ImU32 kAhead = IM_COL32(70, 220, 90, 255);
constexpr ImU32 kBehind = IM_COL32(255, 80, 60, 255);

}  // namespace

// The camera decides, not the scene's list of cars: a live showroom camera rules the HUD out even
// if a DRV_Camera on the same object still has a target. An inactive target counts as no car.
DRV_CarControllerV3* DriverHud::DrivenCar() {
  const engine::Camera* camera = engine::Camera::primary();
  if (camera == nullptr) return nullptr;
  if (const auto* showroom = camera->sceneObject().Find<ShowroomCamera>(); showroom != nullptr && showroom->isLive()) {
    return nullptr;
  }
  const auto* kit = camera->sceneObject().Find<DRV_Camera>();
  const engine::SceneObject* target = kit != nullptr ? kit->target() : nullptr;
  return target != nullptr && target->isActiveInTree() ? target->Find<DRV_CarControllerV3>() : nullptr;
}

std::string DriverHud::GearText(int gear) {
  if (gear < 0) return "R";
  if (gear == 0) return "N";
  return std::to_string(gear);
}

// The plus flag forces a sign on gains and losses alike, so zero reads "+0.000".
std::string DriverHud::GapText(float seconds) {
  char text[24];
  std::snprintf(text, sizeof text, "%+.3f", static_cast<double>(seconds));
  return text;
}

void DriverHud::Follow() {
  const DRV_CarControllerV3* car = DrivenCar();
  const LapTimeManager* lap = engine::FindInScene<LapTimeManager>();
  if (car == nullptr || lap == nullptr) {
    // A fresh LapDelta drops whatever was gathered, so it can't carry over once the car or the lap
    // timer is gone.
    delta_ = LapDelta{};
    return;
  }
  // The timer keeps minutes and seconds apart: 1 and 23.5 give 83.5.
  const float lapSeconds = static_cast<float>(lap->minutosLapTime) * 60 + lap->segundosLapTime;
  delta_.Update(lapSeconds, lap->startTime && !lap->finishedRace, car->transform().position(),
                lap->bestSegundosLapTimeTotal);
}

void DriverHud::Draw(ImDrawList& list, const FontSet& fonts, engine::Vector2 size,
                     const std::vector<std::vector<engine::Vector2>>& road,
                     const std::vector<engine::Vector2>& centre) const {
  const DRV_CarControllerV3* car = DrivenCar();
  if (car == nullptr) return;
  // Layout is written for a window 720 pixels high: at 1080, u is 1.5. Below 360 it stays at 0.5
  // to keep the text legible.
  const float u = std::max(0.5F, size.y / 720.0F);
  const KitSettings& settings = KitSettings::current();

  // Speed and gear, bottom left, clear of the race's own panels and the touch pedals.
  const ImVec2 box{20 * u, size.y - 150 * u};
  list.AddRectFilled(box, {250 * u, size.y - 20 * u}, kPanel, 10 * u);
  char speed[16];
  // The sign is dropped before rounding, so reversing at -27.6 shows 28; the gear's "R" tells the
  // direction.
  std::snprintf(speed, sizeof speed, "%d",
                static_cast<int>(std::lround(std::fabs(settings.SpeedInUnits(car->speed())))));
  // Pick returns the nearest baked font, not an exact size, so AddText is given the wanted size
  // again.
  ImFont* big = fonts.Pick(64 * u, true);
  ImFont* small = fonts.Pick(20 * u, false);
  list.AddText(big, 64 * u, {box.x + 16 * u, box.y + 10 * u}, kText, speed);
  list.AddText(small, 20 * u, {box.x + 16 * u, box.y + 76 * u}, kText, settings.SpeedUnitLabel());
  const std::string gear = GearText(car->currentGear());
  list.AddText(big, 64 * u, {box.x + 170 * u, box.y + 10 * u}, kText, gear.c_str());

  // Engine speed, with the shift point.
  const float lo = car->minEngineRPM();
  // Keeps the range at least 1 wide, so the division below can't be by zero.
  const float hi = std::max(lo + 1, car->maxEngineRPM());
  const float share = std::clamp((car->engineRPM() - lo) / (hi - lo), 0.0F, 1.0F);
  // The threshold is a share of the same idle-to-maximum range as the bar. With 1000 to 7000 rpm,
  // 5500 fills 0.75 of it, and a threshold of 0.7 would turn it to kRpmHigh.
  const float shift = std::clamp(car->gearShiftingThreshold, 0.0F, 1.0F);
  const ImVec2 bar{box.x + 16 * u, size.y - 42 * u};
  const float barWidth = 200 * u;
  list.AddRectFilled(bar, {bar.x + barWidth, bar.y + 12 * u}, IM_COL32(40, 40, 48, 255), 3 * u);
  list.AddRectFilled(bar, {bar.x + barWidth * share, bar.y + 12 * u}, share >= shift ? kRpmHigh : kRpm, 3 * u);
  list.AddLine({bar.x + barWidth * shift, bar.y - 3 * u}, {bar.x + barWidth * shift, bar.y + 15 * u}, kShiftMark,
               2 * u);

  // The gap to the race's best lap, beside the speed.
  if (const std::optional<float> gap = delta_.gap()) {
    const ImVec2 at{box.x + 240 * u, box.y + 70 * u};
    list.AddRectFilled(at, {at.x + 170 * u, at.y + 60 * u}, kPanel, 10 * u);
    const std::string text = GapText(*gap);
    ImFont* font = fonts.Pick(34 * u, true);
    list.AddText(font, 34 * u, {at.x + 14 * u, at.y + 10 * u}, *gap <= 0 ? kAhead : kBehind, text.c_str());
  }

  // The minimap, left under the race's lap panels: the road's outline scaled into a square, north up.
  if (road.empty()) return;
  // Starts inside out, so the first point sets both corners. The bounds come from the outlines
  // even when the centre line is drawn, which keeps the scale the same either way.
  engine::Vector2 mn{1e9F, 1e9F};
  engine::Vector2 mx{-1e9F, -1e9F};
  for (const auto& outline : road) {
    for (const engine::Vector2 p : outline) {
      mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
      mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
  }
  const float side = 180 * u;
  const ImVec2 corner{20 * u, 160 * u};
  list.AddRectFilled(corner, {corner.x + side, corner.y + side}, kPanel, 10 * u);
  // The longer side sets one scale for both axes, so the road isn't stretched. At u = 1, a road
  // 800 by 400 gets 160 / 800 = 0.2 and covers 160 by 80 pixels, with a margin of at least 10. The
  // 1.0 guards against a zero span.
  const float span = std::max({mx.x - mn.x, mx.y - mn.y, 1.0F});
  const float scale = (side - 20 * u) / span;
  // Maps the middle of the bounds to the middle of the square; y is subtracted because screen y
  // grows downwards.
  auto at = [&](engine::Vector2 p) {
    return ImVec2{corner.x + side / 2 + (p.x - (mn.x + mx.x) / 2) * scale,
                  corner.y + side / 2 - (p.y - (mn.y + mx.y) / 2) * scale};
  };
  // Fewer than 8 centre points are not taken as a usable line, and the outlines are drawn instead.
  if (centre.size() >= 8) {
    std::vector<ImVec2> points;
    points.reserve(centre.size());
    for (const engine::Vector2 p : centre) points.push_back(at(p));
    list.AddPolyline(points.data(), static_cast<int>(points.size()), kRoad, ImDrawFlags_Closed, 4.0F * u);
  } else {
    for (const auto& outline : road) {
      std::vector<ImVec2> points;
      points.reserve(outline.size());
      for (const engine::Vector2 p : outline) points.push_back(at(p));
      list.AddPolyline(points.data(), static_cast<int>(points.size()), kRoad, ImDrawFlags_Closed, 1.5F * u);
    }
  }
  const engine::Vector3 p = car->transform().position();
  // The map is the ground plane, so the car's world z becomes the map's y. Drawn last, the dot
  // lies over the road.
  list.AddCircleFilled(at({p.x, p.z}), 5 * u, kCarDot);
}
