// The world in 3D in a real window: a circuit scene with a catalogue car,
// framed by the kit's camera, and the race's pause menu.

#include <SDL.h>

#include <cmath>

#include "app/window/CarAppearance.h"
#include "content/CarCatalogue.h"
#include "content/CircuitCatalogue.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/MaterialLibrary.h"
#include "engine/SceneObject.h"
#include "engine/ShapeRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "kit/CircuitBuilder.h"
#include "kit/DRV_Camera.h"
#include "kit/DRV_CarControllerV3.h"
#include "sim/TrackGeometry.h"
#include "tests/window/VirtualPad.h"
#include "tests/window/WindowFixture.h"

namespace {

using engine::Color;
using engine::Vector3;

// These go into the library under the names that BuildCircuit passes to Part, so each part is
// drawn in the colour of its material.
constexpr Color kBody{0.85F, 0.1F, 0.1F, 1};
constexpr Color kTint{0.05F, 0.05F, 0.1F, 1};
constexpr Color kWheels{0.9F, 0.9F, 0.2F, 1};
constexpr Color kCalipers{0.1F, 0.3F, 0.95F, 1};

// Adds one child of the car, placed in the car's own space so that it moves along with it. The
// material is the library's shared one, not a copy, which is why a later setColor on that name
// shows on the part.
void Part(const char* name, engine::Transform& car, const char* material, Vector3 at, Vector3 size) {
  engine::SceneObject& part = engine::SceneObject::Create(name, &car);
  part.transform().localPosition = at;
  auto& r = part.Add<engine::ShapeRenderer>();
  r.mesh = name;
  r.meshBounds = {{0, 0, 0}, size};
  r.setMaterial(&engine::MaterialLibrary::current().GetOrCreate(material));
}

// A catalogue car on the pole slot of the first layout, dressed with parts in
// the materials the paint shop paints, seen by the chase camera.
void BuildCircuit() {
  auto& lib = engine::MaterialLibrary::current();
  lib.GetOrCreate("Body").setColor(kBody);
  lib.GetOrCreate("Tint").setColor(kTint);
  lib.GetOrCreate("Rim").setColor(kWheels);
  lib.GetOrCreate("Caliper").setColor(kCalipers);

  const auto track = CircuitCatalogue::LoadGeometry("barueri");
  // A failed ASSERT returns from this function only, leaving the scene half built, and it compiles
  // only because the function returns void.
  ASSERT_TRUE(track.ok()) << track.error();
  const BuiltCircuit circuit = CircuitBuilder::Build(*track.value);
  // The layout switched on has to be the one whose grid is read on the next line, or the car would
  // stand on a road that is not shown.
  circuit.tracados.front()->setActive(true);
  const TrackGridSlot pole = track.value->startGrid(0, 1)->slots.front();

  // The catalogue is a local, and the car is created from its first entry while it is still alive.
  const CarCatalogue catalogue = CarCatalogue::LoadDefault();
  ASSERT_FALSE(catalogue.cars().empty());
  DRV_CarControllerV3& car = DRV_CarControllerV3::Create(
      catalogue.cars().front(), {static_cast<float>(pole.position.x), 0, static_cast<float>(pole.position.z)},
      engine::Quaternion::Euler(0, static_cast<float>(pole.heading), 0));
  // Car() in the fixture finds the car by this name.
  car.sceneObject().setName("Car");
  Part("body", car.transform(), "Body", {0, 0.7F, 0}, {1.8F, 1.0F, 4.2F});
  Part("windows", car.transform(), "Tint", {0, 1.2F, -0.2F}, {1.5F, 0.5F, 2.0F});
  Part("wheel", car.transform(), "Rim", {0.9F, 0.3F, 1.3F}, {0.3F, 0.6F, 0.65F});
  Part("caliper", car.transform(), "Caliper", {0.9F, 0.3F, 1.3F}, {0.32F, 0.2F, 0.2F});

  engine::SceneObject& eye = engine::SceneObject::Create("Main Camera");
  // This tag makes the camera the primary one, through which KitCamera() reaches the DRV_Camera on
  // the same object.
  eye.setTag(std::string(engine::Camera::kPrimaryTag));
  eye.Add<engine::Camera>();
  eye.Add<DRV_Camera>().SetTarget(&car.sceneObject());
}

// Runs each test in the one circuit scene. Car() and KitCamera() search the live scene at each
// call and dereference what they find, so they may be used only once BuildCircuit has run to its
// end.
class WorldWindowTest : public WindowFixture {
 protected:
  std::vector<engine::SceneDefinition> Scenes() override { return {{"Barueri", BuildCircuit}}; }
  DRV_CarControllerV3& Car() { return *engine::SceneObject::FindNamed("Car")->Find<DRV_CarControllerV3>(); }
  DRV_Camera& KitCamera() { return *engine::Camera::primary()->sceneObject().Find<DRV_Camera>(); }
  // The middle of the car's roof, in the window.
  engine::Vector2 Roof() {
    const CarAppearance look = CarAppearance::Of(Car());
    // The point lies 0.02 under the top of the car and 12% of its length behind the middle. A car
    // 4.2 long gives z = -0.504. It is worked out again at each call, since car and camera may
    // have moved.
    return OnScreen(Car().transform().ToWorldPoint({0, look.size.y - 0.02F, -look.size.z * 0.12F}));
  }
  // Share of the picture, sampled every 4 pixels, near a colour.
  static double Share(const RgbImage& shot, Color c, int tolerance) {
    std::size_t n = 0;
    std::size_t all = 0;
    // A step of 4 both ways looks at one pixel in 16: a 1280 by 720 picture gives 320 x 180 =
    // 57600 samples. An empty picture gives 0/0, which is not a number and fails the EXPECT_GT
    // checks.
    for (int y = 0; y < shot.height; y += 4) {
      for (int x = 0; x < shot.width; x += 4, ++all) {
        n += Near(PixelAt(shot, {static_cast<float>(x), static_cast<float>(y)}), c, tolerance) ? 1 : 0;
      }
    }
    return static_cast<double>(n) / static_cast<double>(all);
  }
  // Share of pixels that differ between two pictures of one size.
  static double Difference(const RgbImage& a, const RgbImage& b) {
    std::size_t n = 0;
    // Three values make a pixel, and the i + 2 tests keep the reads inside both pictures. The
    // share is taken of the first picture's pixels, so it means something only when both have the
    // same size.
    for (std::size_t i = 0; i + 2 < a.pixels.size() && i + 2 < b.pixels.size(); i += 3) {
      const int d = std::abs(a.pixels[i] - b.pixels[i]) + std::abs(a.pixels[i + 1] - b.pixels[i + 1]) +
                    std::abs(a.pixels[i + 2] - b.pixels[i + 2]);
      // The three channel differences are summed: 10 in each makes 30 and does not count, 11 in
      // each makes 33 and does. Small shifts of shade are thus ignored.
      n += d > 30 ? 1 : 0;
    }
    return static_cast<double>(n) / static_cast<double>(a.pixels.size() / 3);
  }
};

// Lit by the sun and hazed a little: within this of the material's colour.
constexpr int kLit = 40;

TEST_F(WorldWindowTest, TheChaseViewShowsTheCarInItsPaintOnTheCircuitUnderTheSky) {
  StepFrames(30);
  const RgbImage shot = Screenshot("world-chase");
  // The pixel reads below need a picture that was really taken, so the test stops here without
  // one.
  ASSERT_TRUE(shot.valid());
  EXPECT_TRUE(Near(PixelAt(shot, Roof()), kBody, kLit)) << "the roof in the body's paint";
  EXPECT_GT(Share(shot, CircuitBuilder::kAsphaltColor, 24), 0.05) << "road";
  EXPECT_GT(Share(shot, CircuitBuilder::kGrassColor, 30), 0.02) << "grass";
  // The sky above: bluer than it is red.
  const auto sky = PixelAt(shot, {static_cast<float>(shot.width / 2), 4});
  // Index 2 is blue and index 0 is red. Comparing the two avoids tying the test to an exact sky
  // colour.
  EXPECT_GT(sky[2], sky[0]);

  // The paint shop changes the shared material: the car shows it at once.
  constexpr Color kRepainted{0.1F, 0.75F, 0.2F, 1};
  engine::MaterialLibrary::current().GetOrCreate("Body").setColor(kRepainted);
  // The new colour reaches the picture only when another frame is drawn.
  StepFrames(1);
  const RgbImage repainted = Screenshot("world-chase-repainted");
  EXPECT_TRUE(Near(PixelAt(repainted, Roof()), kRepainted, kLit));
}

TEST_F(WorldWindowTest, TheThreeCamerasGiveDifferentPictures) {
  StepFrames(10);
  const RgbImage chase = Screenshot("world-camera-chase");
  KitCamera().ChangeCamera(CameraMode::FirstPerson);
  StepFrames(10);
  const RgbImage hood = Screenshot("world-camera-hood");
  KitCamera().ChangeCamera(CameraMode::Orbit);
  // Swings the view sideways, so that the orbit picture is not merely the mode's starting angle.
  KitCamera().Orbit({400, 0});
  StepFrames(10);
  const RgbImage orbit = Screenshot("world-camera-orbit");
  EXPECT_GT(Difference(chase, hood), 0.15);
  // From the orbit, the C key steps on to the next camera, as the camera button does.
  window_->PushKey(SDL_SCANCODE_C, true);
  // Press and release are both queued before the next frame, so a quick tap within a single frame
  // must still count as one step.
  window_->PushKey(SDL_SCANCODE_C, false);
  StepFrames(1);
  // Orbit is followed by Chase, so the key wraps round to the first camera.
  EXPECT_EQ(KitCamera().cameraMode(), CameraMode::Chase);
  EXPECT_GT(Difference(hood, orbit), 0.15);
  EXPECT_GT(Difference(chase, orbit), 0.15);
}

TEST_F(WorldWindowTest, AnUndressedCarShowsItsFactoryColours) {
  const CarCatalogue catalogue = CarCatalogue::LoadDefault();
  // The second entry, because the scene's own car is the first. With fewer than two cars, at()
  // throws and the test fails.
  const CarTemplate& second = catalogue.cars().at(1);
  DRV_CarControllerV3& bare =
      DRV_CarControllerV3::Create(second, Car().transform().ToWorldPoint({0, 0, 9}), Car().transform().rotation());
  StepFrames(3);
  const RgbImage shot = Screenshot("world-bare-car");
  const CarAppearance look = CarAppearance::Of(bare);
  // Checks the chosen colour exactly, apart from the drawing. If only the pixel check below fails,
  // the fault is in the drawing or the framing and not in the choice.
  EXPECT_EQ(look.body, second.colours.body);
  const engine::Vector2 roof = OnScreen(bare.transform().ToWorldPoint({0, look.size.y - 0.02F, -look.size.z * 0.1F}));
  EXPECT_TRUE(Near(PixelAt(shot, roof), second.colours.body, kLit)) << "the catalogue's body colour";
}

// ---- the pause menu of a race

TEST_F(WorldWindowTest, EscPausesAndAResetPutsTheCarBackOnTheRoadWithTheLapInvalid) {
  StepFrames(3);
  engine::Transform& t = Car().transform();
  t.setPosition(t.position() + t.right() * 40.0F);  // well off the road
  StepFrames(2);
  // Clears the flags after the car has left the road, since being off it may set them. Any flag
  // found set at the end then dates from after this line.
  for (const auto& w : Car().wheels) w->tempoInvalido = false;
  // A copy of the position, because t follows the car when the reset moves it.
  const engine::Vector3 off = t.position();

  window_->PushKey(SDL_SCANCODE_ESCAPE, true);
  window_->PushKey(SDL_SCANCODE_ESCAPE, false);
  StepFrames(1);
  EXPECT_EQ(engine::Time::scale(), 0.0F) << "the clock stops";
  // Nothing is compared here; the call only takes a picture of the menu.
  Screenshot("pause-menu");
  // Down, down: Reset car; Enter presses it.
  for (const SDL_Scancode key : {SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN}) {
    window_->PushKey(key, true);
    // All six key events are queued before a frame runs, so the menu has to handle them in order:
    // two moves down, then the press.
    window_->PushKey(key, false);
  }
  StepFrames(3);
  EXPECT_EQ(engine::Time::scale(), 1.0F) << "the reset goes back to the race";
  // The car was moved 40 to the side, so a way back of more than 20 cannot be mere rolling or
  // settling.
  EXPECT_GT((t.position() - off).magnitude(), 20) << "the car was moved back";
  for (const auto& w : Car().wheels) EXPECT_TRUE(w->tempoInvalido) << "the lap in progress is invalid";
}

TEST_F(WorldWindowTest, ThePadsStartPausesAndBResumes) {
  // SDL drops controller input while the program has no focused window, and a test window may not
  // have the focus. The hint lets the pad's events through.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  VirtualPad pad;
  // An SDL build or platform without virtual joysticks skips the test.
  if (pad.joystick == nullptr) GTEST_SKIP() << "no virtual controller: " << SDL_GetError();
  StepFrames(2);
  pad.Tap(SDL_CONTROLLER_BUTTON_START);
  StepFrames(2);
  // Checked before B is tapped: otherwise a Start button that did nothing would leave the scale at
  // 1 and the last check would still pass.
  EXPECT_EQ(engine::Time::scale(), 0.0F);
  pad.Tap(SDL_CONTROLLER_BUTTON_B);
  StepFrames(2);
  EXPECT_EQ(engine::Time::scale(), 1.0F);
}

TEST_F(WorldWindowTest, ADragOverTheWorldTurnsTheOrbitingView) {
  DRV_Camera* camera = &KitCamera();
  camera->ChangeCamera(CameraMode::Orbit);
  StepFrames(2);
  // Read after two frames in orbit mode, so the change of camera is not taken for part of the
  // drag.
  const float yaw = camera->orbitYaw();
  const engine::Vector2 from = WindowPoint({600, 500});
  window_->PushMouseButton(from, true);
  // Five moves of 40 with a frame after each end at 200, the point where the button is let go. The
  // view thus sees a steady drag and not one jump.
  for (int i = 1; i <= 5; ++i) {
    window_->PushMouseMove({from.x + 40.0F * static_cast<float>(i), from.y});
    StepFrames(1);
  }
  window_->PushMouseButton({from.x + 200, from.y}, false);
  StepFrames(1);
  // The difference is wrapped so that a turn across the seam of the circle counts by its short
  // way: from 175 to -170 is 15 degrees, not 345.
  EXPECT_GT(std::fabs(WrapDegrees(camera->orbitYaw() - yaw)), 10.0) << "the drag turned the orbit";
  // The chase view takes no drag.
  camera->ChangeCamera(CameraMode::Chase);
  StepFrames(2);
  // The baseline is taken again after the switch to the chase view has settled for two frames.
  const float chaseYaw = camera->orbitYaw();
  window_->PushMouseButton(from, true);
  window_->PushMouseMove({from.x + 200, from.y});
  window_->PushMouseButton({from.x + 200, from.y}, false);
  StepFrames(1);
  // Exact equality is meant: the drag must leave the stored angle untouched, not merely close to
  // what it was.
  EXPECT_EQ(camera->orbitYaw(), chaseYaw);
}

}  // namespace
