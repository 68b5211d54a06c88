// The world seen from above in a real window: a circuit scene with a car
// made of mesh renderers, framed by the kit's camera.

#include <cmath>

#include "app/window/TopDownView.h"
#include "content/CarCatalogue.h"
#include "content/CircuitCatalogue.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/MaterialLibrary.h"
#include "engine/SceneObject.h"
#include "engine/ShapeRenderer.h"
#include "engine/Transform.h"
#include "kit/CircuitBuilder.h"
#include "kit/DRV_Camera.h"
#include "kit/DRV_CarControllerV3.h"
#include "sim/TrackGeometry.h"
#include "tests/window/WindowFixture.h"

namespace {

using engine::Color;
using engine::Vector3;

constexpr Color kBody{0.85F, 0.1F, 0.1F, 1};
constexpr Color kTint{0.05F, 0.05F, 0.1F, 1};
constexpr Color kWheels{0.9F, 0.9F, 0.2F, 1};
constexpr Color kCalipers{0.1F, 0.3F, 0.95F, 1};

void Part(const char* name, engine::Transform& car, const char* material, Vector3 at, Vector3 size) {
  engine::SceneObject& part = engine::SceneObject::Create(name, &car);
  part.transform().localPosition = at;
  auto& r = part.Add<engine::ShapeRenderer>();
  r.mesh = name;
  r.meshBounds = {{0, 0, 0}, size};
  r.setMaterial(&engine::MaterialLibrary::current().GetOrCreate(material));
}

// A car on the pole slot of the first layout, seen by the chase camera.
void BuildCircuit() {
  auto& lib = engine::MaterialLibrary::current();
  lib.GetOrCreate("Body").setColor(kBody);
  lib.GetOrCreate("Tint").setColor(kTint);
  lib.GetOrCreate("Rim").setColor(kWheels);
  lib.GetOrCreate("Caliper").setColor(kCalipers);

  const auto track = CircuitCatalogue::LoadGeometry("barueri");
  ASSERT_TRUE(track.ok()) << track.error();
  const BuiltCircuit circuit = CircuitBuilder::Build(*track.value);
  circuit.tracados.front()->setActive(true);
  const TrackGridSlot pole = track.value->startGrid(0, 1)->slots.front();

  engine::SceneObject& car = engine::SceneObject::Create("Car");
  car.transform().localPosition = {static_cast<float>(pole.position.x), 0, static_cast<float>(pole.position.z)};
  car.transform().localRotation = engine::Quaternion::Euler(0, static_cast<float>(pole.heading), 0);
  Part("body", car.transform(), "Body", {0, 0.7F, 0}, {1.8F, 1.0F, 4.2F});
  Part("windows", car.transform(), "Tint", {0, 1.2F, -0.2F}, {1.5F, 0.5F, 2.0F});
  const float sides[2] = {-0.95F, 0.95F};
  const float axles[2] = {1.3F, -1.3F};
  for (float z : axles) {
    for (float x : sides) {
      Part("wheel", car.transform(), "Rim", {x, 0.3F, z}, {0.3F, 0.6F, 0.65F});
      Part("caliper", car.transform(), "Caliper", {x, 0.3F, z + 0.1F}, {0.32F, 0.2F, 0.2F});
    }
  }

  engine::SceneObject& eye = engine::SceneObject::Create("Main Camera");
  eye.setTag(std::string(engine::Camera::kPrimaryTag));
  eye.Add<engine::Camera>();
  eye.Add<DRV_Camera>().SetTarget(&car);
}

class WorldWindowTest : public WindowFixture {
 protected:
  std::vector<engine::SceneDefinition> Scenes() override { return {{"Barueri", BuildCircuit}}; }
  engine::SceneObject& Car() { return *engine::SceneObject::FindNamed("Car"); }
  TopDownView View() { return TopDownView::Follow(engine::Camera::primary(), window_->windowSize()); }
  engine::Vector2 OnScreen(const char* part, int index = 0) {
    int seen = 0;
    for (engine::ShapeRenderer* r : engine_->FindAllInScene<engine::ShapeRenderer>()) {
      if (r->name() != part || seen++ != index) continue;
      const Vector3 p = r->transform().position();
      return View().ToWindow({p.x, p.z});
    }
    return {};
  }
};

TEST_F(WorldWindowTest, TheChaseViewShowsTheCarInItsMaterialsOnTheCircuit) {
  StepFrames(30);
  const RgbImage shot = Screenshot("world-chase");
  ASSERT_TRUE(shot.valid());
  // The car's parts in their materials' colours: larger parts below smaller ones.
  // The bonnet: body, in front of the windows.
  const Vector3 bonnet = Car().transform().ToWorldPoint({0, 0.7F, 1.8F});
  EXPECT_TRUE(Near(PixelAt(shot, View().ToWindow({bonnet.x, bonnet.z})), kBody));
  EXPECT_TRUE(Near(PixelAt(shot, OnScreen("windows")), kTint));
  EXPECT_TRUE(Near(PixelAt(shot, OnScreen("wheel")), kWheels));
  EXPECT_TRUE(Near(PixelAt(shot, OnScreen("caliper")), kCalipers));
  // The chase camera puts the car's heading up the window.
  const engine::Vector2 front = OnScreen("wheel", 0);
  const engine::Vector2 rear = OnScreen("wheel", 2);
  EXPECT_LT(front.y, rear.y - 5);
  // The circuit's pieces in their materials' colours: asphalt under the
  // grid, grass round it, the line ahead.
  auto share = [&shot](Color c) {
    std::size_t n = 0;
    for (int y = 0; y < shot.height; y += 4) {
      for (int x = 0; x < shot.width; x += 4) {
        n += Near(PixelAt(shot, {static_cast<float>(x), static_cast<float>(y)}), c, 4) ? 1 : 0;
      }
    }
    return static_cast<double>(n) / ((shot.width / 4) * (shot.height / 4));
  };
  EXPECT_GT(share(CircuitBuilder::kAsphaltColor), 0.05);
  EXPECT_GT(share(CircuitBuilder::kGrassColor), 0.05);
  EXPECT_GT(share(CircuitBuilder::kLineColor), 0.001);
}

TEST_F(WorldWindowTest, TheViewFollowsTheCameraMode) {
  StepFrames(5);
  auto* camera = engine::Camera::primary()->sceneObject().Find<DRV_Camera>();
  const double chase = View().pixelsPerMetre();
  camera->ChangeCamera(CameraMode::FirstPerson);
  StepFrames(5);
  const double hood = View().pixelsPerMetre();
  camera->ChangeCamera(CameraMode::Orbit);
  StepFrames(5);
  const double orbitBefore = View().heading();
  camera->Orbit({300, 0});
  StepFrames(5);
  Screenshot("world-orbit");
  EXPECT_GT(hood, chase) << "the hood view is closer";
  EXPECT_GT(std::fabs(WrapDegrees(View().heading() - orbitBefore)), 30.0) << "orbiting turns the view";
}

TEST_F(WorldWindowTest, ACarWithoutMeshesStillShowsItsBodyAndWheels) {
  const CarCatalogue catalogue = CarCatalogue::LoadDefault();
  ASSERT_FALSE(catalogue.cars().empty());
  engine::SceneObject& dressed = Car();
  const Vector3 beside = dressed.transform().ToWorldPoint({6, 0, 0});
  DRV_CarControllerV3& bare =
      DRV_CarControllerV3::Create(catalogue.cars().front(), beside, dressed.transform().rotation());
  // A built car draws its paint; this one is stripped of it.
  for (engine::ShapeRenderer* r : bare.sceneObject().FindAllBelow<engine::ShapeRenderer>(true)) engine::Destroy(*r);
  StepFrames(3);
  const RgbImage shot = Screenshot("world-bare-car");
  const Vector3 centre = bare.transform().ToWorldPoint({0, 0.5F, 0});
  const auto body = PixelAt(shot, View().ToWindow({centre.x, centre.z}));
  EXPECT_GT(body[0], 180) << "the body's plain colour";
  const Vector3 wheel = bare.wheels.front()->transform().position();
  const auto tyre = PixelAt(shot, View().ToWindow({wheel.x, wheel.z}));
  EXPECT_LT(tyre[0], 40) << "a dark wheel";
}

TEST_F(WorldWindowTest, ADragOverTheWorldTurnsTheOrbitingView) {
  auto* camera = engine::Camera::primary()->sceneObject().Find<DRV_Camera>();
  camera->ChangeCamera(CameraMode::Orbit);
  StepFrames(2);
  const float yaw = camera->orbitYaw();
  const engine::Vector2 from = WindowPoint({600, 500});
  window_->PushMouseButton(from, true);
  for (int i = 1; i <= 5; ++i) {
    window_->PushMouseMove({from.x + 40.0F * static_cast<float>(i), from.y});
    StepFrames(1);
  }
  window_->PushMouseButton({from.x + 200, from.y}, false);
  StepFrames(1);
  EXPECT_GT(std::fabs(WrapDegrees(camera->orbitYaw() - yaw)), 10.0) << "the drag turned the orbit";
  // The chase view takes no drag.
  camera->ChangeCamera(CameraMode::Chase);
  StepFrames(2);
  const float chaseYaw = camera->orbitYaw();
  window_->PushMouseButton(from, true);
  window_->PushMouseMove({from.x + 200, from.y});
  window_->PushMouseButton({from.x + 200, from.y}, false);
  StepFrames(1);
  EXPECT_EQ(camera->orbitYaw(), chaseYaw);
}

}  // namespace
