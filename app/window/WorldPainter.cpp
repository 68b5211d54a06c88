#include "app/window/WorldPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "app/window/TopDownView.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_WheelCollider.h"
#include "kit/TrackGeometry.h"
#include "racing/ControleSpaw.h"
#include "racing/TrackCatalogue.h"

namespace {

using engine::Color;

constexpr Color kGrass{0.25F, 0.47F, 0.2F, 1};
constexpr Color kAsphalt{0.24F, 0.24F, 0.26F, 1};
constexpr Color kCurbRed{0.8F, 0.12F, 0.1F, 1};
constexpr Color kCurbWhite{0.94F, 0.94F, 0.94F, 1};
constexpr Color kLineWhite{0.97F, 0.97F, 0.97F, 1};
constexpr Color kLineBlack{0.05F, 0.05F, 0.05F, 1};
constexpr Color kBarrier{0.78F, 0.78F, 0.8F, 1};
constexpr double kBarrierWidth = 0.8;  // metres
constexpr Color kUnpainted{0.6F, 0.6F, 0.6F, 1};
constexpr Color kBareBody{0.85F, 0.85F, 0.88F, 1};
constexpr Color kBareWheel{0.08F, 0.08F, 0.08F, 1};
constexpr float kBareWheelWidth = 0.25F;  // metres

ImU32 ToImColor(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

WorldPainter::Shape MakeShape(std::vector<TrackVec> points, Color color) {
  WorldPainter::Shape s{.points = std::move(points), .color = color};
  if (s.points.empty()) return s;
  s.min = s.max = s.points.front();
  for (const TrackVec& p : s.points) {
    s.min = {std::min(s.min.x, p.x), std::min(s.min.z, p.z)};
    s.max = {std::max(s.max.x, p.x), std::max(s.max.z, p.z)};
  }
  return s;
}

// The chosen layout: the one its race set-up switched on; the first when
// the set-up has none switched on (a single-layout circuit's shared road).
std::string ActiveLayoutId() {
  const auto* setup = engine::FindObjectOfType<ControleSpaw>();
  if (setup == nullptr) return "A";
  if (const engine::GameObject* c = setup->TracadoC.get(); c != nullptr && c->activeSelf()) return "C";
  if (const engine::GameObject* b = setup->TracadoB.get(); b != nullptr && b->activeSelf()) return "B";
  return "A";
}

// What a renderer covers on the ground: its mesh bounds' bottom face placed
// by the transform, and the height it reaches.
struct Footprint {
  ImVec2 corners[4];
  double area = 0;
  float top = 0;
  Color color;
};

}  // namespace

WorldPainter::WorldPainter() = default;
WorldPainter::~WorldPainter() = default;

void WorldPainter::UpdateTrack() {
  const engine::Scene& scene = engine::Engine::current().activeScene();
  if (scene.buildIndex != sceneIndex_) {
    sceneIndex_ = scene.buildIndex;
    trackKey_.clear();
    layoutId_.clear();
    trackMissing_ = false;
    ground_.clear();
    barriers_.clear();
    if (const auto catalogue = TrackCatalogue::LoadDefault()) {
      if (const TrackEntry* entry = catalogue->FindByScene(scene.buildIndex)) trackKey_ = entry->key;
    }
  }
  if (trackKey_.empty() || trackMissing_) return;
  const std::string layout = ActiveLayoutId();
  if (layout == layoutId_) return;
  layoutId_ = layout;
  const CircuitResult<TrackGeometry> geometry = TrackGeometry::LoadTrack(trackKey_);
  if (!geometry.ok()) {
    engine::Log::Warning("[Window] no circuit to draw for " + trackKey_ + ": " + geometry.error);
    trackMissing_ = true;
    return;
  }
  const std::size_t index = geometry.value->findLayout(layout).value_or(0);
  BuildTrackShapes(*geometry.value, index);
}

void WorldPainter::BuildTrackShapes(const TrackGeometry& geometry, std::size_t layoutIndex) {
  // The grass is the window's own background in a race: it lies under and
  // round everything, so it needs no shape of its own.
  ground_.clear();
  const TrackLayout& layout = geometry.layout(layoutIndex);
  for (const TrackPolygon& piece : layout.asphalt.polygons()) ground_.push_back(MakeShape(piece, kAsphalt));
  for (const TrackCurb& curb : layout.curbs()) {
    ground_.push_back(MakeShape(curb.polygon, curb.red ? kCurbRed : kCurbWhite));
  }
  // The start/finish line as two rows of black and white squares.
  const TrackBox& line = geometry.line();
  const TrackVec along = TrackVec::FromHeading(line.heading);
  const TrackVec across = along.right();
  const double cell = std::max(0.25, line.halfDepth);
  const int cells = std::max(1, static_cast<int>(std::lround(2 * line.halfWidth / cell)));
  const double cellWidth = 2 * line.halfWidth / cells;
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < cells; ++i) {
      const TrackVec a =
          line.center + across * (-line.halfWidth + cellWidth * i) + along * (-line.halfDepth + cell * row);
      const TrackVec b = a + across * cellWidth;
      const TrackVec c = b + along * cell;
      const TrackVec d = a + along * cell;
      ground_.push_back(MakeShape({a, b, c, d}, (row + i) % 2 == 0 ? kLineWhite : kLineBlack));
    }
  }
  barriers_ = geometry.barriers();
}

void WorldPainter::DrawShape(ImDrawList& list, const TopDownView& view, const Shape& shape) const {
  if (shape.points.size() < 3 || !view.MayShow(shape.min, shape.max)) return;
  std::vector<ImVec2> points;
  points.reserve(shape.points.size());
  for (const TrackVec& p : shape.points) {
    const engine::Vector2 w = view.ToWindow(p);
    points.emplace_back(w.x, w.y);
  }
  list.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), ToImColor(shape.color));
}

namespace {

// The footprint of a box in `t`'s space (its bottom face, placed by the transform).
std::optional<Footprint> BoxFootprint(const engine::Transform& t, engine::Vector3 centre, engine::Vector3 size,
                                      Color color, const TopDownView& view) {
  const engine::Vector3 lo = centre - size * 0.5F;
  const engine::Vector3 hi = centre + size * 0.5F;
  const engine::Vector3 local[4] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}};
  Footprint f{.color = color};
  TrackVec ground[4];
  for (int i = 0; i < 4; ++i) {
    const engine::Vector3 world = t.TransformPoint(local[i]);
    ground[i] = {world.x, world.z};
    const engine::Vector2 w = view.ToWindow(ground[i]);
    f.corners[i] = {w.x, w.y};
  }
  f.area = std::fabs(TrackVec::Cross(ground[1] - ground[0], ground[3] - ground[0]));
  f.top = t.TransformPoint(hi).y;
  if (f.area <= 0) return std::nullopt;
  return f;
}

bool HasMeshes(const engine::Transform& t) {
  if (const auto* r = t.gameObject().GetComponent<engine::MeshRenderer>(); r != nullptr && r->hasMesh()) return true;
  return std::any_of(t.children().begin(), t.children().end(),
                     [](const engine::Transform* c) { return HasMeshes(*c); });
}

// A car nobody dressed with meshes still shows: its body box and its wheels.
void AddBareCar(const DRV_CarControllerV3& car, const TopDownView& view, std::vector<Footprint>& out) {
  const engine::Transform& t = car.transform();
  if (HasMeshes(t)) return;
  if (const auto* box = car.gameObject().GetComponent<engine::BoxCollider>()) {
    if (auto f = BoxFootprint(t, box->center(), box->size(), kBareBody, view)) out.push_back(*f);
  }
  for (const auto& ref : car.wheels) {
    const DRV_WheelCollider* wheel = ref.get();
    if (wheel == nullptr) continue;
    const float d = 2 * wheel->radius;
    const engine::Vector3 at = t.InverseTransformPoint(wheel->transform().position());
    if (auto f = BoxFootprint(t, at, {kBareWheelWidth, d, d}, kBareWheel, view)) out.push_back(*f);
  }
}

}  // namespace

void WorldPainter::DrawRenderers(ImDrawList& list, const TopDownView& view) const {
  std::vector<Footprint> footprints;
  for (const engine::MeshRenderer* r : engine::FindObjectsOfType<engine::MeshRenderer>()) {
    if (!r->hasMesh()) continue;
    Color color = r->ResolvedColor(0, engine::Material::kColorProperty);
    if (r->sharedMaterial() == nullptr && !r->HasPropertyBlock()) color = kUnpainted;
    if (color.a <= 0.0F) continue;
    if (auto f = BoxFootprint(r->transform(), r->meshBounds.center, r->meshBounds.size, color, view)) {
      footprints.push_back(*f);
    }
  }
  for (const DRV_CarControllerV3* car : engine::FindObjectsOfType<DRV_CarControllerV3>()) {
    AddBareCar(*car, view, footprints);
  }
  // Larger first, so the smaller parts of a car (windows, wheels, calipers)
  // stay visible over its body; equal ones from the ground up.
  std::stable_sort(footprints.begin(), footprints.end(), [](const Footprint& a, const Footprint& b) {
    if (std::fabs(a.area - b.area) > 1e-6) return a.area > b.area;
    return a.top < b.top;
  });
  for (const Footprint& f : footprints) {
    list.AddQuadFilled(f.corners[0], f.corners[1], f.corners[2], f.corners[3], ToImColor(f.color));
  }
}

void WorldPainter::Draw(ImDrawList& list, const TopDownView& view, engine::Vector2 windowSize) {
  UpdateTrack();
  const ImDrawListFlags flags = list.Flags;
  // Neighbouring road pieces share edges; without the soft fringe no seam shows between them.
  list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
  if (ground_.empty()) {
    const engine::Camera* camera = engine::Camera::main();
    const Color sky = camera != nullptr ? camera->backgroundColor : Color{0.1F, 0.11F, 0.13F, 1};
    list.AddRectFilled({0, 0}, {windowSize.x, windowSize.y}, ToImColor(Color{sky.r, sky.g, sky.b, 1}));
  } else {
    list.AddRectFilled({0, 0}, {windowSize.x, windowSize.y}, ToImColor(kGrass));
    for (const Shape& shape : ground_) DrawShape(list, view, shape);
  }
  const float barrierPixels = static_cast<float>(kBarrierWidth * view.pixelsPerMetre());
  for (const std::vector<TrackVec>& barrier : barriers_) {
    std::vector<ImVec2> points;
    for (const TrackVec& p : barrier) {
      const engine::Vector2 w = view.ToWindow(p);
      points.emplace_back(w.x, w.y);
    }
    list.AddPolyline(points.data(), static_cast<int>(points.size()), ToImColor(kBarrier), 0,
                     std::max(1.0F, barrierPixels));
  }
  DrawRenderers(list, view);
  list.Flags = flags;
}
