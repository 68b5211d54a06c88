#pragma once
// A body that moves in the ground plane: Box2D integrates it, and its pose is
// written back to its object's transform after every physics step (x and z
// of the position, the heading of the rotation; height and tilt stay as game
// code set them). Colliders on its object and its children move with it.
//
// Moving the transform from code teleports the body at the next step;
// velocities are kept. A kinematic body follows its transform and pushes
// others without being pushed.
//
// Vectors are world vectors; only x and z take part. The angular velocity's
// y is the heading rate, rad/s, positive turning towards +x.

#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;

namespace engine {

class PhysicsWorld;

class Body final : public Component {
 public:
  ~Body() override;

  [[nodiscard]] float mass() const { return mass_; }
  void setMass(float kg);
  [[nodiscard]] bool isKinematic() const { return isKinematic_; }
  void setIsKinematic(bool kinematic);
  // Velocity damping, 1/s.
  [[nodiscard]] float drag() const { return linearDamping_; }
  void setLinearDamping(float drag);
  [[nodiscard]] float angularDamping() const { return angularDamping_; }
  void setAngularDamping(float drag);

  [[nodiscard]] Vector3 velocity() const;
  void setVelocity(Vector3 velocity);
  [[nodiscard]] Vector3 angularVelocity() const;
  void setAngularVelocity(Vector3 velocity);
  // World position of the body (its y is the transform's).
  [[nodiscard]] Vector3 position() const;

  // Forces act over the next physics step; impulses at once.
  void ApplyForce(Vector3 force);
  void ApplyForceAt(Vector3 force, Vector3 worldPosition);
  void ApplyTorque(Vector3 torque);  // y: about the up axis, positive turning towards +x
  // Rotational inertia back to what the mass and the colliders give.
  void ResetInertia();

  // The Box2D body, while the component is enabled in a physics world.
  [[nodiscard]] b2Body* body() const { return body_; }

  void Shown() override;
  void Hidden() override;

 private:
  friend class PhysicsWorld;
  void ApplyMass();

  float mass_ = 1.0F;
  bool isKinematic_ = false;
  float linearDamping_ = 0;
  float angularDamping_ = 0.05F;
  Vector3 pendingVelocity_;  // set before a body exists
  float pendingAngularVelocity_ = 0;

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  // The transform's world pose as the last step wrote it: any other value
  // means game code moved the object.
  Vector3 writtenPosition_;
  Quaternion writtenRotation_;
};

}  // namespace engine
