// What the player sees of the game's own scenes, checked in the pictures:
// the race view's car in its paint and wheels, road, curbs and HUD where
// they belong, the sun's shadow at the highest quality, the showroom's turn,
// and the chosen language's letters (Japanese too) really drawn.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/window/FontSet.h"
#include "app/window/WorldRenderer.h"
#include "engine/Camera.h"
#include "engine/GraphicsQuality.h"
#include "engine/Material.h"
#include "engine/PolygonCollider.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/ShapeRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kit/CarLook.h"
#include "kit/CircuitBuilder.h"
#include "kit/DRV.h"
#include "kit/DRV_Camera.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_WheelCollider.h"
#include "kit/ShowroomCamera.h"
#include "progress/SaveKeys.h"
#include "scenes/MenuScene.h"
#include "scenes/RaceScene.h"
#include "scenes/SceneList.h"
#include "services/DataDir.h"
#include "services/Localization.h"
#include "tests/racing/RaceRunState.h"
#include "tests/window/WindowFixture.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Paint no circuit or sky has, on every car of the catalogue, as the paint
// shop leaves it on the cars' shared materials.
constexpr Color kPaint{0.85F, 0.15F, 0.75F, 1};
constexpr Color kWheelPaint{0.95F, 0.85F, 0.1F, 1};
// Lit by the sun (or the studio's lamp) and hazed: within this of the colour.
constexpr int kLit = 60;

class PicturesWindowTest : public WindowFixture {
 protected:
  std::vector<engine::SceneDefinition> Scenes() override { return SceneList::Build(); }
  void SetUp() override {
    ResetRaceRunState();
    WindowFixture::SetUp();
  }
  void TearDown() override { engine::GraphicsQuality::SetLevel(1); }

  static void PaintEveryCar() {
    for (const CarTemplate& car : DRV::CarTemplates()) {
      CarLook::Body(car).setColor(kPaint);
      CarLook::FactoryWheel(car).setColor(kWheelPaint);
    }
  }

  // The first track's race, its laps confirmed.
  void StartRace() {
    engine_->prefs().SetInt(SaveKeys::kIdTracado, 1);
    engine_->prefs().SetInt(SaveKeys::kIdSpaw, 1);
    engine_->SwitchSceneNow(RaceScene::List().front().buildIndex);
    StepFrames(30);
    engine::SceneObject* confirm = engine::SceneObject::FindNamed("btnConfirmarVolta");
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(confirm->Find<engine::Button>()->Click());
    StepFrames(20);
  }
  static DRV_CarControllerV3& PlayerCar() { return *engine::FindAllInScene<DRV_CarControllerV3>().front(); }
  static DRV_Camera& KitCamera() { return *engine::Camera::primary()->sceneObject().Find<DRV_Camera>(); }

  // Pixels near a colour within a window box, sampled every 2 pixels.
  static int CountNear(const RgbImage& shot, Color c, engine::Rect box, int tolerance = kLit) {
    int n = 0;
    for (float y = std::max(0.0F, box.y); y < std::min<float>(shot.height, box.y + box.height); y += 2) {
      for (float x = std::max(0.0F, box.x); x < std::min<float>(shot.width, box.x + box.width); x += 2) {
        n += Near(PixelAt(shot, {x, y}), c, tolerance) ? 1 : 0;
      }
    }
    return n;
  }
  // Pixels of the wheels' yellow, however the light falls on it: clearly
  // more red and green than blue.
  static int CountYellow(const RgbImage& shot, engine::Rect box) {
    int n = 0;
    for (float y = std::max(0.0F, box.y); y < std::min<float>(shot.height, box.y + box.height); y += 2) {
      for (float x = std::max(0.0F, box.x); x < std::min<float>(shot.width, box.x + box.width); x += 2) {
        const auto p = PixelAt(shot, {x, y});
        n += p[0] > 70 && p[1] > 60 && p[0] > 2 * p[2] && p[1] > 2 * p[2] && std::abs(p[0] - p[1]) < 60 ? 1 : 0;
      }
    }
    return n;
  }
  static engine::Rect Around(Vector2 p, float half) { return {p.x - half, p.y - half, 2 * half, 2 * half}; }
  static engine::Rect Whole(const RgbImage& shot) {
    return {0, 0, static_cast<float>(shot.width), static_cast<float>(shot.height)};
  }
  // A canvas control's rectangle in the window.
  engine::Rect WindowRect(const std::string& name) const {
    const engine::SceneObject* o = engine::SceneObject::FindNamed(name);
    if (o == nullptr) return {};
    const engine::Rect r = o->Find<engine::UiElement>()->canvasRect();
    const Vector2 a = WindowPoint({r.x, r.y});
    const Vector2 b = WindowPoint({r.x + r.width, r.y + r.height});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }
};

// Light text on the panels: the letters of a label, drawn.
constexpr Color kTextWhite{0.96F, 0.96F, 0.96F, 1};

TEST_F(PicturesWindowTest, TheRaceViewShowsThePaintedCarTheRoadTheCurbsAndTheHud) {
  ASSERT_TRUE(InScene(MenuScene::kName));
  PaintEveryCar();
  StartRace();
  if (HasFatalFailure()) return;
  DRV_CarControllerV3& car = PlayerCar();
  const RgbImage race = Screenshot("pictures-race");
  ASSERT_TRUE(race.valid());

  // The car in its paint where the car is, the road below it.
  const Vector2 carAt = OnScreen(car.transform().ToWorldPoint({0, 0.8F, 0}));
  EXPECT_GT(CountNear(race, kPaint, Around(carAt, 80)), 300) << "the paint where the car is";
  EXPECT_LT(CountNear(race, kPaint, {0, 0, static_cast<float>(race.width), carAt.y - 120}), 20) << "and nowhere above";
  const engine::Rect lower{0, race.height * 0.75F, static_cast<float>(race.width), race.height * 0.25F};
  EXPECT_GT(CountNear(race, CircuitBuilder::kAsphaltColor, lower, 24), 2000) << "the road under the view";
  // The HUD: the race's clock panel, top middle, and the driver's speed, bottom left.
  EXPECT_GT(CountNear(race, kTextWhite, WindowRect("pnlTempo"), 20), 30) << "the lap clock's digits";
  const float u = race.height / 720.0F;
  EXPECT_GT(CountNear(race, kTextWhite, {20 * u, race.height - 150 * u, 230 * u, 130 * u}, 20), 30)
      << "the speed and gear";

  // Its wheels, seen from the side, in their paint.
  KitCamera().ChangeCamera(CameraMode::Orbit);
  StepFrames(2);
  KitCamera().Orbit({300, 0});
  StepFrames(3);
  const RgbImage side = Screenshot("pictures-race-side");
  int wheelPixels = 0;
  for (const auto& w : car.wheels) wheelPixels += CountYellow(side, Around(OnScreen(w->transform().position()), 30));
  EXPECT_GT(wheelPixels, 20) << "the wheels' paint at the wheels";

  // A curb beside the car: red and white stripes in sight.
  KitCamera().ChangeCamera(CameraMode::Chase);
  const engine::ShapeRenderer* curb = nullptr;
  for (const engine::ShapeRenderer* r : engine::FindAllInScene<engine::ShapeRenderer>()) {
    if (r->sceneObject().tag() == CircuitBuilder::kCurbTag && r->material() != nullptr &&
        r->material()->name() == CircuitBuilder::kRedCurbMaterial) {
      curb = r;
      break;
    }
  }
  ASSERT_NE(curb, nullptr) << "the layout has curbs";
  Vector3 middle{};
  const auto& points = curb->sceneObject().Find<engine::PolygonCollider>()->points();
  for (const Vector2 p : points) middle = middle + curb->transform().ToWorldPoint({p.x, 0, p.y});
  middle = middle / static_cast<float>(points.size());
  car.transform().setPosition({middle.x, car.transform().position().y, middle.z});
  StepFrames(30);
  const RgbImage onCurb = Screenshot("pictures-race-curb");
  EXPECT_GT(CountNear(onCurb, CircuitBuilder::kRedCurbColor, Whole(onCurb), 40), 100) << "red stripes";
  EXPECT_GT(CountNear(onCurb, CircuitBuilder::kWhiteCurbColor, Whole(onCurb), 30), 100) << "white stripes";
}

TEST_F(PicturesWindowTest, AtTheHighestQualityTheSunCastsTheCarsShadowOnTheRoad) {
  ASSERT_TRUE(InScene(MenuScene::kName));
  StartRace();
  if (HasFatalFailure()) return;
  DRV_CarControllerV3& car = PlayerCar();
  // Where the sun's ray past the middle of the roof meets the road.
  const Vector3 sun = WorldRenderer::kTowardsSun.normalized();
  const Vector3 roof = car.transform().ToWorldPoint({0, 1.3F, 0});
  const float ground = car.transform().position().y + 0.05F;
  const Vector3 shade = roof - sun * ((roof.y - ground) / sun.y);
  auto brightness = [&](const RgbImage& shot) {
    const auto p = PixelAt(shot, OnScreen(shade));
    return p[0] + p[1] + p[2];
  };
  engine::GraphicsQuality::SetLevel(1);
  StepFrames(3);
  const int blob = brightness(Screenshot("pictures-shadow-blob"));
  engine::GraphicsQuality::SetLevel(2);
  StepFrames(3);
  const int mapped = brightness(Screenshot("pictures-shadow-map"));
  EXPECT_LT(static_cast<double>(mapped), 0.8 * blob) << "the road in the car's shadow is darker";
}

TEST_F(PicturesWindowTest, TheShowroomTurnsThePaintedCarUnderTheStudioLight) {
  ASSERT_TRUE(InScene(MenuScene::kName));
  PaintEveryCar();
  engine::SceneObject* shop = engine::SceneObject::FindNamed("btnLojaCarros");
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(shop->Find<engine::Button>()->Click());
  StepFrames(10);
  const ShowroomCamera* showroom = engine::Camera::primary()->sceneObject().Find<ShowroomCamera>();
  ASSERT_NE(showroom, nullptr);
  ASSERT_TRUE(showroom->isLive());
  const RgbImage first = Screenshot("pictures-showroom-1");
  const float yaw = showroom->yaw();
  // The showroom turns on the real clock, a few degrees a second.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
  ASSERT_TRUE(StepUntil([until] { return std::chrono::steady_clock::now() > until; }, 10) ||
              std::chrono::steady_clock::now() > until);
  const RgbImage later = Screenshot("pictures-showroom-2");
  EXPECT_GT(std::fabs(showroom->yaw() - yaw), 5.0F);
  // The middle of the window, where the car stands, changed; its paint in both.
  const engine::Rect middle{first.width * 0.3F, first.height * 0.3F, first.width * 0.4F, first.height * 0.5F};
  int changed = 0;
  for (float y = middle.y; y < middle.y + middle.height; y += 2) {
    for (float x = middle.x; x < middle.x + middle.width; x += 2) {
      const auto a = PixelAt(first, {x, y});
      const auto b = PixelAt(later, {x, y});
      changed += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30 ? 1 : 0;
    }
  }
  EXPECT_GT(changed, 500) << "the car turned";
  EXPECT_GT(CountNear(first, kPaint, middle), 300);
  EXPECT_GT(CountNear(later, kPaint, middle), 300);
  EXPECT_GT(CountYellow(first, Whole(first)) + CountYellow(later, Whole(later)), 10)
      << "the wheels in their paint";
}

// Every letter of every translation is in the fonts: none is drawn as the
// missing-letter box, Japanese included.
TEST_F(PicturesWindowTest, TheFontsHaveEveryLetterOfEveryLanguage) {
  if (!window_->fonts().hasTrueType()) GTEST_SKIP() << "DejaVu Sans is not installed";
  for (const auto& file : std::filesystem::directory_iterator(services::DataDir() / "translations")) {
    SCOPED_TRACE(file.path().filename().string());
    std::ifstream in(file.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::u32string missing = window_->fonts().Missing(text.str());
    std::string codes;
    for (const char32_t c : missing) codes += " U+" + std::to_string(static_cast<unsigned>(c));
    EXPECT_TRUE(missing.empty()) << "no glyph for" << codes;
  }
}

// The menu in Japanese: its title carries the Japanese word, and the word
// is drawn as letters where the title stands.
TEST_F(PicturesWindowTest, JapaneseTextIsDrawnInTheMenu) {
  ASSERT_TRUE(InScene(MenuScene::kName));
  const std::optional<int> ja = services::Localization::LanguageIndex("ja");
  ASSERT_TRUE(ja.has_value());
  engine_->prefs().SetInt(SaveKeys::kSetLanguageDropdown, *ja);
  engine_->SwitchSceneNow(1);
  StepFrames(20);
  ASSERT_EQ(services::Localization::Instance().CurrentLanguage(), "ja");
  // A shown text in Japanese letters (three-byte UTF-8: kana and kanji).
  const engine::Text* japanese = nullptr;
  for (const engine::Text* t : engine::FindAllInScene<engine::Text>()) {
    if (t->sceneObject().isActiveInTree() &&
        std::any_of(t->text.begin(), t->text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xF0) == 0xE0; })) {
      japanese = t;
      break;
    }
  }
  ASSERT_NE(japanese, nullptr) << "no Japanese text on the menu";
  EXPECT_TRUE(window_->fonts().Missing(japanese->text).empty()) << japanese->text;
  const RgbImage shot = Screenshot("pictures-menu-ja");
  EXPECT_GT(CountNear(shot, kTextWhite, WindowRect(japanese->sceneObject().name()), 40), 20)
      << "letters where " << japanese->sceneObject().name() << " stands";
}

}  // namespace
