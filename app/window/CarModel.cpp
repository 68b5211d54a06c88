#include "app/window/CarModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/window/MeshBuilder.h"
#include "engine/SceneObject.h"
#include "engine/ShapeRenderer.h"
#include "engine/Transform.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_WheelCollider.h"

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

// Proportions of each style, as fractions of the car's length and height.
struct Proportions {
  float beltline;     // top of the lower body
  float cabinLength;  // the cabin's foot
  float cabinAt;      // the cabin's centre from the middle, forwards
  float roofLength;
  float roofShift;  // the roof's centre from the cabin's, forwards
};

Proportions For(BodyStyle style) {
  switch (style) {
    case BodyStyle::Hatchback:
      return {0.56F, 0.62F, -0.1F, 0.46F, -0.05F};
    case BodyStyle::Sedan:
      return {0.56F, 0.5F, -0.03F, 0.3F, -0.03F};
    case BodyStyle::Coupe:
      return {0.55F, 0.46F, -0.06F, 0.24F, -0.06F};
    case BodyStyle::Sports:
      return {0.52F, 0.4F, -0.04F, 0.17F, -0.04F};
  }
  return {0.56F, 0.5F, 0, 0.3F, 0};
}

Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

MeshBuilder::Placement On(const engine::Transform& t) {
  return {[&t](Vector3 p) { return t.ToWorldPoint(p); }, [&t](Vector3 d) { return t.ToWorldDirection(d); }};
}

}  // namespace

void CarModel::Build(const DRV_CarControllerV3& car, const CarAppearance& look, int wheelSegments, MeshBuilder& solid,
                     MeshBuilder& shadows) {
  const engine::Transform& t = car.transform();
  const MeshBuilder::Placement body = On(t);
  const float w = look.size.x;
  const float h = look.size.y;
  const float l = look.size.z;
  const Proportions p = For(look.style);
  const float clearance = std::min(0.2F, h * 0.13F);
  const float belt = h * p.beltline;

  // The lower body, its nose and tail a little drawn in.
  solid.Frustum(body, {0, clearance, 0}, {w, l}, {w * 0.97F, l * 0.96F}, belt - clearance, 0, look.body, look.body);
  // The cabin: its sides are windows, its roof the paint.
  solid.Frustum(body, {0, belt, l * p.cabinAt}, {w * 0.9F, l * p.cabinLength}, {w * 0.74F, l * p.roofLength}, h - belt,
                l * p.roofShift, look.tint, look.body);

  const bool braking = car.inputs().brakeInput > 0.05F || car.inputs().handbrakeInput > 0.05F;
  const Color brake = braking ? kBrakeLightOn : kBrakeLight;
  const float lampY = belt - 0.12F;
  for (const float side : {-1.0F, 1.0F}) {
    solid.Box(body, {side * w * 0.36F, lampY, -l / 2 - 0.01F}, {w * 0.2F, 0.1F, 0.04F}, brake);
    solid.Box(body, {side * w * 0.36F, lampY, l / 2 + 0.01F}, {w * 0.2F, 0.1F, 0.04F}, kHeadlight);
  }

  for (const auto& ref : car.wheels) {
    const DRV_WheelCollider* wheel = ref.get();
    if (wheel == nullptr) continue;
    const engine::SceneObject* model = wheel->wheelModel.get();
    const Vector3 centre = t.ToLocalPoint((model != nullptr ? model->transform() : wheel->transform()).position());
    const float radius = std::max(0.1F, wheel->radius);
    const float width = std::clamp(radius * 0.7F, 0.16F, 0.34F);
    const WheelState& state = wheel->state();
    const float outward = centre.x < 0 ? -1.0F : 1.0F;
    const Quaternion steer = Quaternion::Euler(0, state.steerAngle, 0);
    const Quaternion roll = Quaternion::Euler(state.rotation * 180 / std::numbers::pi_v<float>, 0, 0);
    const MeshBuilder::Placement turning{
        [&t, centre, steer, roll](Vector3 q) { return t.ToWorldPoint(centre + steer * (roll * q)); }, {}};
    const MeshBuilder::Placement steered{[&t, centre, steer](Vector3 q) { return t.ToWorldPoint(centre + steer * q); },
                                         {}};
    solid.Cylinder(turning, {}, radius, width, wheelSegments, kTyre, look.wheels, Darker(look.wheels, 0.55F));
    // The caliper sits still behind the turning rim, at the top towards the car's middle.
    const float towardsMiddle = centre.z > 0 ? -1.0F : 1.0F;
    solid.Box(steered, {outward * width * 0.52F, radius * 0.3F, towardsMiddle * radius * 0.35F},
              {0.04F, radius * 0.4F, radius * 0.35F}, look.calipers);
  }

  for (const engine::ShapeRenderer* other : look.others) {
    const engine::Transform& pt = other->transform();
    const Color c = other->ResolvedColor(0, engine::Material::kColorProperty);
    solid.Box(On(pt), other->meshBounds.center, other->meshBounds.size, c);
  }

  // A blob under the car, a little larger than its footprint.
  const float y = 0.13F;  // over the curbs, as the ground is drawn
  shadows.Quad(t.ToWorldPoint({-w * 0.6F, y, -l * 0.55F}), t.ToWorldPoint({w * 0.6F, y, -l * 0.55F}),
               t.ToWorldPoint({w * 0.6F, y, l * 0.55F}), t.ToWorldPoint({-w * 0.6F, y, l * 0.55F}), kShadow);
}
