/*
 * Paints a flat map of the scene into an ImGui draw list, seen from straight above. Draw walks the
 * scene's shape renderers and cars and hands their outlines or boxes to a collector, which turns
 * them into window pixels and drops those that miss the window. The shapes wait in two layers,
 * ground and meshes, since the list has no depth and later shapes cover earlier ones. Painting
 * therefore comes last: background first, then each layer in its own sorted order.
 */
#include "app/window/WorldPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/window/TopDownView.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/EdgeCollider.h"
#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/PolygonCollider.h"
#include "engine/SceneObject.h"
#include "engine/ShapeRenderer.h"
#include "engine/Transform.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_WheelCollider.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

constexpr Color kUnpainted{0.6F, 0.6F, 0.6F, 1};
constexpr Color kBareBody{0.85F, 0.85F, 0.88F, 1};
constexpr Color kBareWheel{0.08F, 0.08F, 0.08F, 1};
constexpr float kBareWheelWidth = 0.25F;  // metres
constexpr int kMaxPieceCorners = 8;
constexpr float kClipMargin = 8;  // pixels beyond the window a clipped polygon keeps

ImU32 ToImColor(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// Something to paint, in window pixels: a filled convex polygon, or a line
// of some width through its points.
struct Shape {
  std::vector<ImVec2> points;
  Color color;
  float lineWidth = 0;  // > 0: a line, not a fill
  float height = 0;     // ground: laid from the lowest up
  double area = 0;      // meshes: larger ones first
};

// Cuts a convex polygon to the window (and a margin), so a field-sized piece
// of grass costs what the window shows of it.
std::vector<ImVec2> ClipToWindow(std::vector<ImVec2> points, Vector2 size) {
  // One cut against one edge of the window. It walks the sides of the polygon, keeps each corner
  // that lies inside and adds the crossing point where a side changes from one half to the other.
  // For x = -8, the side from (-20, 0) to (10, 30) crosses at (-8, 12).
  auto clip = [](const std::vector<ImVec2>& in, auto inside, auto cross) {
    std::vector<ImVec2> out;
    for (std::size_t i = 0; i < in.size(); ++i) {
      const ImVec2 a = in[i];
      const ImVec2 b = in[(i + 1) % in.size()];
      if (inside(a)) out.push_back(a);
      // The divisions in the crossing functions rely on this test: with a and b on different sides
      // of the edge, their x (or y) cannot be equal.
      if (inside(a) != inside(b)) out.push_back(cross(a, b));
    }
    return out;
  };
  const float lo = -kClipMargin;
  const float hiX = size.x + kClipMargin;
  const float hiY = size.y + kClipMargin;
  auto atX = [](float x) {
    return [x](ImVec2 a, ImVec2 b) { return ImVec2(x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)); };
  };
  auto atY = [](float y) {
    return [y](ImVec2 a, ImVec2 b) { return ImVec2(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y); };
  };
  // Each cut works on the result of the one before. A polygon wholly outside becomes empty, and
  // the later cuts leave it so.
  points = clip(
      points, [lo](ImVec2 p) { return p.x >= lo; }, atX(lo));
  points = clip(
      points, [hiX](ImVec2 p) { return p.x <= hiX; }, atX(hiX));
  points = clip(
      points, [lo](ImVec2 p) { return p.y >= lo; }, atY(lo));
  points = clip(
      points, [hiY](ImVec2 p) { return p.y <= hiY; }, atY(hiY));
  return points;
}

// Follows the turn at each corner; the polygon is taken as convex when the turns all go one way,
// whichever way that is. Nearly straight corners say nothing and are skipped.
bool IsConvex(const std::vector<Vector2>& points) {
  int sign = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vector2 a = points[i];
    const Vector2 b = points[(i + 1) % points.size()];
    const Vector2 c = points[(i + 2) % points.size()];
    const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    if (std::fabs(cross) < 1e-9F) continue;
    const int s = cross > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return true;
}

// Gathers shapes already converted to pixels and paints them sorted. It keeps a reference to the
// view, so the view has to outlive it.
class Collector {
 public:
  Collector(const TopDownView& view, Vector2 windowSize) : view_(view), size_(windowSize) {}

  // Points in the object's local (x, z) plane, placed by its transform.
  void Polygon(const engine::Transform& t, const std::vector<Vector2>& local, Color color) {
    const float height = t.position().y;
    // ImGui's fill wants a convex outline, so a bent piece of ground is cut into convex ones
    // first.
    for (const std::vector<Vector2>& piece : IsConvex(local)
                                                 ? std::vector<std::vector<Vector2>>{local}
                                                 : engine::PolygonCollider::ConvexPieces(local, kMaxPieceCorners)) {
      Shape s{.points = Place(t, piece), .color = color, .height = height};
      if (!Shows(s.points)) continue;
      if (Huge(s.points)) s.points = ClipToWindow(std::move(s.points), size_);
      // Clipping can leave fewer than three corners even when the bounds overlapped the window.
      if (s.points.size() >= 3) ground_.push_back(std::move(s));
    }
  }
  void Line(const engine::Transform& t, std::vector<Vector2> local, bool loop, Color color) {
    // The polyline is drawn as open, so a loop is closed by repeating its first point.
    if (loop && !local.empty()) local.push_back(local.front());
    // At 10 pixels a metre a wall is 8 pixels wide; at 1 pixel a metre 0.8 is raised to 1, so
    // walls stay visible from afar. The width must stay above 0, as that marks a line.
    Shape s{.points = Place(t, local),
            .color = color,
            .lineWidth = std::max(1.0F, static_cast<float>(WorldPainter::kWallWidth * view_.pixelsPerMetre())),
            .height = t.position().y};
    if (s.points.size() >= 2 && Shows(s.points)) ground_.push_back(std::move(s));
  }
  // A box in `t`'s space, seen from above; `ground` lays it with the ground
  // instead of with the meshes.
  void Box(const engine::Transform& t, Vector3 centre, Vector3 size, Color color, bool ground) {
    const Vector3 lo = centre - size * 0.5F;
    const Vector3 hi = centre + size * 0.5F;
    // The corners go round the footprint in order, so points 1 and 3 are the neighbours of point
    // 0.
    const std::vector<Vector2> corners{{lo.x, lo.z}, {hi.x, lo.z}, {hi.x, hi.z}, {lo.x, hi.z}};
    Shape s{.points = Place(t, corners, lo.y), .color = color, .height = t.ToWorldPoint(hi).y};
    const ImVec2 a = s.points[0];
    const ImVec2 b = s.points[1];
    const ImVec2 d = s.points[3];
    // The area spanned by the two sides that meet at the first corner: sides of 40 and 18 pixels
    // at right angles give 720. A box with no area on screen is dropped.
    s.area = std::fabs(static_cast<double>((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)));
    if (s.area <= 0 || !Shows(s.points)) return;
    (ground ? ground_ : meshes_).push_back(std::move(s));
  }

  void Paint(ImDrawList& list) {
    std::stable_sort(ground_.begin(), ground_.end(),
                     [](const Shape& a, const Shape& b) { return a.height < b.height; });
    std::stable_sort(meshes_.begin(), meshes_.end(), [](const Shape& a, const Shape& b) {
      if (std::fabs(a.area - b.area) > 1e-6) return a.area > b.area;
      return a.height < b.height;
    });
    for (const std::vector<Shape>* layer : {&ground_, &meshes_}) {
      for (const Shape& s : *layer) {
        const ImU32 colour = ToImColor(s.color);
        if (s.lineWidth > 0) {
          list.AddPolyline(s.points.data(), static_cast<int>(s.points.size()), colour, 0, s.lineWidth);
        } else {
          list.AddConvexPolyFilled(s.points.data(), static_cast<int>(s.points.size()), colour);
        }
      }
    }
  }

  [[nodiscard]] bool empty() const { return ground_.empty() && meshes_.empty(); }

 private:
  std::vector<ImVec2> Place(const engine::Transform& t, const std::vector<Vector2>& local, float y = 0) const {
    std::vector<ImVec2> out;
    out.reserve(local.size());
    for (const Vector2 p : local) {
      const Vector3 w = t.ToWorldPoint({p.x, y, p.y});
      const Vector2 s = view_.ToWindow({w.x, w.z});
      out.emplace_back(s.x, s.y);
    }
    return out;
  }
  [[nodiscard]] bool Shows(const std::vector<ImVec2>& points) const {
    if (points.empty()) return false;
    ImVec2 lo = points.front();
    ImVec2 hi = points.front();
    for (const ImVec2& p : points) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return hi.x >= 0 && hi.y >= 0 && lo.x <= size_.x && lo.y <= size_.y;
  }
  [[nodiscard]] bool Huge(const std::vector<ImVec2>& points) const {
    // Far outside means more than a whole window away: with a width of 1280, a corner below -1280
    // or above 2560. Smaller overhangs are left uncut.
    return std::any_of(points.begin(), points.end(), [this](ImVec2 p) {
      return p.x < -size_.x || p.y < -size_.y || p.x > 2 * size_.x || p.y > 2 * size_.y;
    });
  }

  const TopDownView& view_;
  Vector2 size_;
  std::vector<Shape> ground_;
  std::vector<Shape> meshes_;
};

Color PaintOf(const engine::ShapeRenderer& r) {
  if (r.material() == nullptr && !r.HasOverrides()) return kUnpainted;
  return r.ResolvedColor(0, engine::Material::kColorProperty);
}

// The collider outlines a renderer without a mesh paints.
void AddOutlines(const engine::ShapeRenderer& r, Color color, Collector& out) {
  const engine::SceneObject& o = r.sceneObject();
  const engine::Transform& t = r.transform();
  for (const engine::PolygonCollider* p : o.FindAll<engine::PolygonCollider>()) {
    if (p->enabled()) out.Polygon(t, p->points(), color);
  }
  for (const engine::EdgeCollider* e : o.FindAll<engine::EdgeCollider>()) {
    if (e->enabled()) out.Line(t, e->points(), e->loop(), color);
  }
  for (const engine::BoxCollider* b : o.FindAll<engine::BoxCollider>()) {
    if (b->enabled()) out.Box(t, b->center(), b->size(), color, true);
  }
}

bool HasMeshes(const engine::Transform& t) {
  // Looks through the whole tree under the transform and stops at the first mesh found.
  if (const auto* r = t.sceneObject().Find<engine::ShapeRenderer>(); r != nullptr && r->hasMesh()) return true;
  return std::any_of(t.children().begin(), t.children().end(),
                     [](const engine::Transform* c) { return HasMeshes(*c); });
}

void AddBareCar(const DRV_CarControllerV3& car, Collector& out) {
  const engine::Transform& t = car.transform();
  if (HasMeshes(t)) return;
  if (const auto* box = car.sceneObject().Find<engine::BoxCollider>()) {
    out.Box(t, box->center(), box->size(), kBareBody, false);
  }
  for (const auto& ref : car.wheels) {
    const DRV_WheelCollider* wheel = ref.get();
    if (wheel == nullptr) continue;
    const float d = 2 * wheel->radius;
    // The wheel's place is brought into the car's own space, so its box turns with the car and not
    // with the steering. A radius of 0.35 gives a footprint of 0.25 by 0.7 metres.
    out.Box(t, t.ToLocalPoint(wheel->transform().position()), {kBareWheelWidth, d, d}, kBareWheel, false);
  }
}

}  // namespace

void WorldPainter::Draw(ImDrawList& list, const TopDownView& view, engine::Vector2 windowSize) const {
  Collector shapes(view, windowSize);
  for (const engine::ShapeRenderer* r : engine::FindAllInScene<engine::ShapeRenderer>()) {
    const Color color = PaintOf(*r);
    if (color.a <= 0.0F) continue;
    if (r->hasMesh()) {
      shapes.Box(r->transform(), r->meshBounds.center, r->meshBounds.size, color, false);
    } else {
      AddOutlines(*r, color, shapes);
    }
  }
  for (const DRV_CarControllerV3* car : engine::FindAllInScene<DRV_CarControllerV3>()) AddBareCar(*car, shapes);

  // Behind everything: the camera's background.
  const engine::Camera* camera = engine::Camera::primary();
  const Color sky = camera != nullptr ? camera->backgroundColor : Color{0.1F, 0.11F, 0.13F, 1};
  // The alpha is forced to 1 so that the background covers what was in the list before.
  list.AddRectFilled({0, 0}, {windowSize.x, windowSize.y}, ToImColor(Color{sky.r, sky.g, sky.b, 1}));
  const ImDrawListFlags flags = list.Flags;
  // Neighbouring pieces of road share edges; without the soft fringe no seam shows between them.
  list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
  shapes.Paint(list);
  // The flag goes back for whatever else is drawn into the same list.
  list.Flags = flags;
}
