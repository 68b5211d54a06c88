#pragma once
// The driving model of one car: engine → clutch → gearbox → driven wheels →
// tyre forces on the car's Box2D body, run once per physics step.
//
// The body moves in the ground plane; Box2D's two axes are world x and world
// z. In the car's own frame x points to the right and the second axis
// forward; a heading of 0 faces +z and a positive heading turns towards +x,
// so the heading is minus Box2D's angle. Units are SI except where a tuning
// value is named in the game's own units (top speed in km/h).
//
// Each physics step is cut into a few substeps. In each, every wheel's spin
// is solved implicitly against its tyre (a stiff pair no explicit step could
// follow at 50 Hz), the engine turns with the wheels when the clutch is
// locked and on its own when it slips, and the tyre, rolling and air forces
// move a copy of the body's velocity. At the end the difference is applied to
// the body as one impulse, so Box2D still does positions and collisions.
//
// Nothing here reads a clock or a random source: the same inputs give the
// same motion to the last bit.

#include <box2d/b2_body.h>

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "sim/EngineCurve.h"
#include "sim/Gearbox.h"
#include "sim/TyreModel.h"

// Which wheels the engine drives. AWD drives all four and splits the torque
// between the axles by their loads; BIASED drives all four with a fixed split,
// most of it at the rear.
enum class DriveMode { FWD, RWD, AWD, BIASED };

// One wheel of the car, in the car's frame from its centre of mass.
struct WheelSpec {
  float x = 0;           // metres, positive to the right
  float z = 0;           // metres, positive forward
  float radius = 0.3F;   // metres
  float inertia = 1.1F;  // kg·m², wheel, tyre and brake disc
  bool front = false;    // front wheels steer and take the front brake share
};

// Nitrous: a stored charge, from 0 to kMaxNitrous units, spent while it fires.
struct NitrousSpec {
  float torqueGain = 0.4F;    // extra fraction of the engine torque while it flows
  float consumption = 20.0F;  // units per second while it fires
  float refill = 4.0F;        // units per second while the boost control is released
};

// Turbo: a boost value from 0 to kMaxTurboBoost that builds with throttle and revs.
struct TurboSpec {
  float torqueGain = 0.25F;    // extra fraction of the engine torque at full boost
  float spoolRpm = 2500;       // below this the turbo gives nothing
  float fullBoostRpm = 4000;   // from here it can reach full boost
  float spoolUpTime = 1.0F;    // seconds from none to full boost
  float spoolDownTime = 0.4F;  // seconds from full boost to none
};

// What a car is made of; fixed for a car template.
struct VehicleSpec {
  std::vector<WheelSpec> wheels;  // front left, front right, rear left, rear right, as the car's wheel colliders
  EngineCurveSpec engine;
  std::vector<float> gearRatios = {3.5F, 2.1F, 1.4F, 1.05F, 0.85F};
  float reverseRatio = 3.3F;
  TyreSpec tyre;
  NitrousSpec nitrous;
  TurboSpec turbo;
  float centreOfMassHeight = 0.5F;  // metres, for load transfer
  float dragArea = 0.7F;            // drag coefficient × frontal area, m²
  float maxSteerAngle = 35.0F;      // degrees at a standstill
  float steerSlipAllowance = 1.2F;  // steering past the tightest holdable curve, in tyre peak slip angles
  float steerRate = 300.0F;         // degrees per second the front wheels turn at most
  float brakeFrontShare = 0.65F;    // fraction of the brake torque on the front axle
  float handbrakeTorque = 1500.0F;  // N·m on each rear wheel
  float biasedFrontShare = 0.3F;    // front share of the drive torque in BIASED mode
  float drivetrainEfficiency = 0.9F;
  float clutchCapacity = 1.6F;    // clutch torque limit as a multiple of the maximum engine torque
  float maxReverseSpeed = 40.0F;  // km/h
  float counterSteerGain = 0.6F;  // steering added per radian of drift when counter steering is on
};

// The values a player or the tuning shop changes on a live car.
struct VehicleTuning {
  float maximumTorque = 150.0F;  // N·m at the torque peak, without turbo or nitrous
  float maximumSpeed = 180.0F;   // km/h; the engine stops pulling here
  float brakeTorque = 3000.0F;   // N·m of all four brakes together
  float finalRatio = 3.8F;
  DriveMode driveMode = DriveMode::FWD;
  float gearShiftingThreshold = 0.85F;  // fraction of the red line at which the automatic shifts up
  float gearShiftingDelay = 0.3F;       // seconds in neutral per shift
  float clutchInertia = 0.3F;           // seconds for the clutch to engage after a shift or at a start
  float engineInertia = 0.15F;          // kg·m² of the engine's turning parts
  float mass = 1000.0F;                 // kg
  bool automaticGear = true;
  bool abs = true;
  bool esp = false;
  bool tcs = false;
  bool steeringHelper = true;
  float steeringHelperLinearStrength = 0.1F;   // how hard the velocity is turned towards the heading
  float steeringHelperAngularStrength = 0.1F;  // how hard the yaw is pulled towards the steered one
  bool counterSteering = true;
  bool nos = false;
  bool turbo = false;
  bool revLimiter = true;
};

// The driver's controls for one step.
struct VehicleInput {
  float throttle = 0;   // 0..1
  float brake = 0;      // 0..1
  float steer = 0;      // −1 full left .. 1 full right
  float clutch = 0;     // 0..1, 1 = pedal fully pressed
  float handbrake = 0;  // 0..1 of the handbrake torque
  float boost = 0;      // nitrous control, 0..1
  int gearRequest = 0;  // +1 shift up, −1 shift down, taken once (manual gearbox)
};

// What the ground under one wheel is, as the caller found it this step.
struct WheelGround {
  bool grounded = true;
  float friction = 1.0F;     // the surface's friction factor (1 = dry asphalt)
  float rollingDrag = 0.0F;  // the surface's own rolling drag, N per N of load (loose ground)
};

// What one wheel is doing, for wheel models, smoke, sounds and the game.
struct WheelState {
  float angularVelocity = 0;  // rad/s, positive rolling forwards
  float rotation = 0;         // radians turned so far, wrapped to [0, 2π)
  float steerAngle = 0;       // degrees, positive to the right
  float load = 0;             // N
  float slipRatio = 0;
  float slipAngle = 0;  // radians
  float longitudinalForce = 0;
  float lateralForce = 0;
  float brakeTorque = 0;  // N·m applied this step
  bool grounded = false;
  bool absActive = false;
};

class VehicleModel {
 public:
  static constexpr float kMaxTurboBoost = 30.0F;
  static constexpr float kMaxNitrous = 100.0F;
  // Nitrous fires while the boost and throttle controls are at least this far
  // down and more than kNitrousReserve units are left.
  static constexpr float kNitrousControl = 0.8F;
  static constexpr float kNitrousReserve = 5.0F;
  // Substeps per physics step. The wheels are implicit and the body is
  // stable down to one substep; five keep the autopilot's laps on every
  // layout within two physics steps of those at twenty, as close as ten
  // came, at half ten's cost.
  static constexpr int kSubsteps = 5;

  explicit VehicleModel(VehicleSpec setup, VehicleTuning tuning = {});

  // The tuning is kept in range at every step: a negative torque, brake,
  // ratio or mass (possible after taking off more upgrades than were put on)
  // counts as the least it can be.
  //
  // The body the model drives. Its mass and rotational inertia are set from
  // the tuning (centre of mass at the body's origin) and kept in step with it.
  void Attach(b2Body* body);
  [[nodiscard]] b2Body* body() const { return body_; }

  // One physics step of `dt` seconds. `ground` has one entry per wheel, in
  // the order of the setup; missing entries count as grounded on asphalt.
  void Step(const VehicleInput& input, std::span<const WheelGround> ground, float dt);

  // Engine at idle, wheels still, first gear, nitrous and turbo back to rest.
  void ResetMotion();

  [[nodiscard]] VehicleTuning& tuning() { return tuning_; }
  [[nodiscard]] const VehicleTuning& tuning() const { return tuning_; }
  [[nodiscard]] const VehicleSpec& setup() const { return setup_; }
  [[nodiscard]] const EngineCurve& engineCurve() const { return curve_; }
  [[nodiscard]] const Gearbox& gearbox() const { return gearbox_; }

  [[nodiscard]] float engineRpm() const;
  [[nodiscard]] int gear() const { return gearbox_.gear(); }
  // Signed speed along the car, km/h (negative rolling backwards).
  [[nodiscard]] float forwardSpeedKmh() const { return forwardSpeed_ * 3.6F; }
  // Speed over the ground whatever the direction, km/h.
  [[nodiscard]] float speedKmh() const { return speed_ * 3.6F; }
  [[nodiscard]] float throttleApplied() const { return throttleApplied_; }
  // How far, in degrees, full steering turns the front wheels at the current
  // speed; a driver wanting an angle a steers a / SteerLimit().
  [[nodiscard]] float SteerLimit() const;
  [[nodiscard]] float turboBoost() const { return turboBoost_; }
  // Units of nitrous left, 0..kMaxNitrous.
  [[nodiscard]] float nitrousAmount() const { return nitrous_; }
  void SetNitrousAmount(float amount);
  // A new wheel-collider radius (fitting other wheels changes it). Ignored for
  // a wheel that does not exist or a radius that is not positive.
  void SetWheelRadius(std::size_t wheel, float radius);
  [[nodiscard]] bool nitrousActive() const { return nitrousActive_; }
  [[nodiscard]] bool revLimiterCutting() const { return limiterCut_; }
  [[nodiscard]] bool tcsActive() const { return tcsFactor_ < 0.99F; }
  [[nodiscard]] bool espActive() const { return espActive_; }
  [[nodiscard]] bool clutchLocked() const { return clutchLocked_; }
  [[nodiscard]] const std::vector<WheelState>& wheels() const { return wheels_; }
  // Drive torque share of each wheel under the current drive mode at rest
  // (sums to 1); an AWD car shifts it between the axles with their loads.
  [[nodiscard]] std::vector<float> DriveShares() const;

 private:
  struct Controls;
  struct WheelSolve;
  // The drivetrain for one substep, from the gear in to the clutch.
  struct Drivetrain {
    float ratio = 0;         // total ratio of the gear in; 0 in neutral
    float clutch = 0;        // engagement, 0..1
    bool connected = false;  // a gear in and the clutch at least touching
    float engineTorque = 0;  // N·m the engine makes at the applied throttle
    float capacity = 0;      // N·m a slipping clutch can pass
    float idle = 0;          // rad/s
    float redLine = 0;       // rad/s
  };
  // One wheel's contact patch in the car's frame.
  struct WheelFrame {
    b2Vec2 heading = b2Vec2(0, 1);
    b2Vec2 right = b2Vec2(1, 0);
    float vLong = 0;  // ground speed along the heading, m/s
    float vLat = 0;   // and to the right
  };
  // A wheel's spin after the aids, and the brake torque on it.
  struct WheelSpin {
    float omega = 0;
    float brake = 0;
    bool tcsBraking = false;
  };
  // The spin at the tyre's best slip and the brake torque that holds it there.
  struct SlipHold {
    float omega = 0;
    float brake = 0;
  };
  // What the tyres push the body with in one substep.
  struct BodyForces {
    b2Vec2 force = b2Vec2(0, 0);
    float torque = 0;
  };

  void KeepTuningInRange();
  void SyncMass();
  [[nodiscard]] float YawInertia() const;
  [[nodiscard]] float EngineTorque(float omega, float throttle) const;
  // One substep, in order: loads, gearbox, steering and boost, aids, clutch,
  // each wheel's spin and tyre forces, engine, body. The `last` of a step
  // also leaves the wheels' read-outs.
  void RunSubstep(const Controls& controls, std::span<const WheelGround> ground, float h, bool last, b2Vec2& v,
                  float& w);
  [[nodiscard]] Drivetrain ShiftGears(const Controls& controls, float forwardSpeed, float h);
  void EngageClutch(Drivetrain& drive, float throttle, float drivenOmega);
  [[nodiscard]] static WheelFrame FrameOf(const WheelSpec& wheel, const b2Vec2& v, float w, float sinSteer,
                                          float cosSteer);
  [[nodiscard]] WheelSolve SetUpWheel(std::size_t i, const Drivetrain& drive, const WheelFrame& frame,
                                      const WheelGround& ground, float drivenOmega, float footBrake, float handbrake,
                                      float h) const;
  [[nodiscard]] WheelSpin SpinWheel(std::size_t i, const WheelSolve& solve, const Drivetrain& drive, float footBrake,
                                    float handbrake);
  [[nodiscard]] std::optional<SlipHold> HoldBestSlip(const WheelSolve& solve, float omega, float direction) const;
  void PushBody(std::size_t i, const WheelSolve& solve, const WheelFrame& frame, const WheelSpin& spin,
                const WheelGround& ground, bool last, BodyForces& body);
  void TurnEngine(const Drivetrain& drive, float drivenOmega, float h);
  void MoveBody(BodyForces body, float h, b2Vec2& v, float& w);
  void UpdateTractionControl(bool braking, float h);
  void UpdateSteering(float steer, const b2Vec2& v, float w, float h);
  [[nodiscard]] float SteerLimitAt(float speed) const;
  void UpdateBoost(const Controls& controls, float throttle, float h);
  [[nodiscard]] float LimitThrottle(float throttle, float forwardSpeed);
  void ComputeLoads(std::span<const WheelGround> ground);
  void SplitDriveByLoad();
  // The static drive shares of the drive mode, and the driven wheels' radius from them.
  void UpdateDrivenRadius();
  void UpdateEsp(const b2Vec2& v, float w, int groundedWheels);
  void ApplySteeringHelper(b2Vec2& v, float& w, int groundedWheels, float h) const;
  [[nodiscard]] float SteeredYawRate(float forwardSpeed) const;

  VehicleSpec setup_;
  VehicleTuning tuning_;
  EngineCurve curve_;
  Gearbox gearbox_;
  TyreModel tyre_;
  b2Body* body_ = nullptr;

  std::vector<WheelState> wheels_;
  std::vector<float> staticLoadShare_;  // fraction of the weight on each wheel at rest
  std::vector<float> pitchShare_;       // of the braking load transfer, per wheel (front negative)
  std::vector<float> rollShare_;        // of the cornering load transfer, per wheel, 1/m
  std::vector<float> driveShares_;      // this step's drive torque share of each wheel
  std::vector<WheelGround> grounds_;    // this step's ground under each wheel
  std::vector<float> loads_;            // this substep's vertical load on each wheel, N
  std::vector<float> espBrake_;         // this substep's stability-control brake torque on each wheel
  float wheelbase_ = 2.5F;
  float frontDistance_ = 1.25F;            // centre of mass to the front axle, m
  float rearDistance_ = 1.25F;             // centre of mass to the rear axle, m
  float tanPeakSlipAngle_ = 0.12F;         // of the tyre's best slip angle
  float drivenRadius_ = 0.3F;              // drive-share weighted radius of the driven wheels
  DriveMode sharesMode_ = DriveMode::FWD;  // the drive mode driveShares_ were made for
  int frontWheels_ = 0;
  int rearWheels_ = 0;
  float engineOmega_ = 0;  // rad/s
  bool clutchLocked_ = false;
  bool limiterCut_ = false;
  float steerAngle_ = 0;  // radians, positive to the right
  float turboBoost_ = 0;
  float torqueBoost_ = 1;  // engine torque multiplier from turbo and nitrous
  float nitrous_ = kMaxNitrous;
  bool nitrousActive_ = false;
  float tcsFactor_ = 1;
  bool espActive_ = false;
  float accelForward_ = 0;  // filtered, m/s², for load transfer
  float accelRight_ = 0;
  float forwardSpeed_ = 0;
  float speed_ = 0;
  float throttleApplied_ = 0;
};
