#pragma once
// The joint that ties a camera body (CameraBody on the same object) to a
// car. Sideways and lengthways the body simply rides on the car; only its
// height is jointed, as a spring and damper pulling the body's anchor
// towards the connected anchor plus the target position, with the vertical
// motion:
//   Free     only the spring holds the body (under gravity it sags a little);
//   Limited  as Free, but never further than `linearLimit` from the target;
//   Locked   held exactly at the target.
//
// `anchor` is in the body's own space. The connected anchor is in the
// connected body's space, or in world space when nothing is connected.
// While the automatic connected anchor is on, the connected anchor is put
// where the body's anchor is whenever the joint is set up (at start, on a new
// connected body, on switching the flag on), so the joint rests where it was
// made.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Body;
}  // namespace engine

class CameraBody;

enum class JointMotion { Locked, Limited, Free };

class CameraJoint : public engine::Component {
 public:
  static constexpr float kGravity = 9.81F;

  engine::Vector3 anchor;
  engine::Vector3 connectedAnchor;
  // The spring's target: where the anchor should be relative to the connected anchor.
  engine::Vector3 targetPosition;
  JointMotion yMotion = JointMotion::Limited;
  float linearLimit = 0.03F;  // m
  float spring = 1000.0F;     // N/m
  float damper = 60.0F;       // N·s/m, about critical for a 1 kg body

  // The car's body the joint hangs on, or nullptr for a joint to a point in the world.
  [[nodiscard]] engine::Body* connectedBody() const { return connectedBody_.get(); }
  void setConnectedBody(engine::Body* body);
  [[nodiscard]] bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  void setAutoConfigureConnectedAnchor(bool on);

  // The connected anchor in world space.
  [[nodiscard]] engine::Vector3 ConnectedAnchorWorld() const;
  // How far the body's anchor is above where the joint wants it (m).
  [[nodiscard]] float VerticalError() const;

  void Begin() override;
  void PhysicsStep() override;

 private:
  void ConfigureConnectedAnchor();

  engine::Ref<engine::Body> connectedBody_;
  bool autoConfigureConnectedAnchor_ = true;
};
