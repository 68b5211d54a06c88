#pragma once
// A small fixture for the garage tests: a fresh engine on a manual clock with
// an in-memory preference store, the shipped translations in English, no
// hooks left over from another test, and a dealership built the way the menu
// builds it (the shipped catalogue, its texts and buttons, a showroom point
// and the kit's camera with the showroom behaviour).

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "garage/DRV_CarSelectionExample.h"
#include "kit/DRV.h"
#include "kit/DRV_Camera.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_SceneManager.h"
#include "kit/ShowroomCamera.h"
#include "progress/PassarValorCenas.h"
#include "services/DataDir.h"
#include "services/Localization.h"
#include "tests/LiveRef.h"

class GarageTest : public ::testing::Test {
 protected:
  GarageTest() : engine(engine::EngineOptions{.persistentPrefs = false}) {
    auto localization = std::make_unique<services::Localization>(services::DataDir() / "translations");
    localization->SetLanguage("en");
    services::Localization::SetInstance(std::move(localization));
    PassarValorCenas::classeCarro.clear();
    engine.manualClock()->SetWallClock(kNoon);
  }
  ~GarageTest() override { services::Localization::SetInstance(nullptr); }

 public:
  // Where every garage test's wall clock starts: 2024-05-01 12:00:00 UTC.
  static constexpr engine::WallTime kNoon{std::chrono::sys_days{std::chrono::year{2024} / 5 / 1} +
                                          std::chrono::hours{12}};

 protected:
  engine::Prefs& prefs() { return engine.prefs(); }

  // The device's wall clock, moved alone (as a player changing the date
  // would); negative seconds set it back.
  void MoveWallClock(double seconds) {
    engine.manualClock()->SetWallClock(engine.clock().utcNow() + std::chrono::duration_cast<engine::WallTime::duration>(
                                                                     std::chrono::duration<double>(seconds)));
  }

  // Not started yet: the first frame runs its start.
  DRV_CarSelectionExample& BuildDealership() {
    engine::SceneObject& root = engine::SceneObject::Create("DRV_CarSelectionExample");
    DRV_CarSelectionExample& d = root.Add<DRV_CarSelectionExample>();
    d.fillFromCatalogue(DRV::CarTemplates());
    engine::SceneObject& point = engine::SceneObject::Create("spawnPosition");
    point.transform().setPosition({4, 0, -2});
    d.spawnPosition = point;
    const auto text = [&root](const char* name) { return &Label(root, name); };
    d.dinheiroTxt = text("dinheiroTxt");
    d.dinheiroTxt2 = text("dinheiroTxt2");
    d.classeCarTxt = text("classeCarTxt");
    d.motorTxt = text("motorTxt");
    d.potenciaTxt = text("potenciaTxt");
    d.torqueTxt = text("torqueTxt");
    d.pesoTxt = text("pesoTxt");
    d.valorCarTxt = text("valorCarTxt");
    d.TracaoTxt = text("TracaoTxt");
    d.btnComprar = &ButtonObject(root, "btnComprar");
    Label(Live(d.btnComprar), "Text");
    d.btnSelecionar = &ButtonObject(root, "btnSelecionar");
    d.btnAds = &ButtonObject(root, "btnAds");
    d.alugarTxt = &Label(Live(d.btnAds), "alugarTxt").sceneObject();
    d.cronometroAlugarTxt = &Label(Live(d.btnAds), "cronometroAlugarTxt");
    Live(d.cronometroAlugarTxt).sceneObject().setActive(false);
    engine::SceneObject& camera = engine::SceneObject::Create("DRVCamera");
    camera.Add<DRV_Camera>();
    camera.Add<ShowroomCamera>().setEnabled(false);
    return d;
  }

  DRV_CarSelectionExample& StartDealership() {
    DRV_CarSelectionExample& d = BuildDealership();
    engine.RunFrames(1);
    return d;
  }

  static bool IsActive(const engine::Ref<engine::SceneObject>& object) {
    const engine::SceneObject* found = object.get();
    return found != nullptr && found->isActiveSelf();
  }
  static std::string TextOf(const engine::Ref<engine::Text>& label) { return Live(label).text; }
  // The car the kit holds as the player's.
  static DRV_CarControllerV3* PlayersCar() { return DRV_SceneManager::Instance().player(); }
  // The index of the one spawned car on show, or -1 when none or several are.
  static int ShownCar(const DRV_CarSelectionExample& d) {
    int shown = -1;
    for (std::size_t i = 0; i < d._spawnedVehicles.size(); ++i) {
      if (!Live(d._spawnedVehicles[i]).sceneObject().isActiveSelf()) continue;
      if (shown != -1) return -1;
      shown = static_cast<int>(i);
    }
    return shown;
  }

  engine::Engine engine;

 private:
  static engine::Text& Label(engine::SceneObject& parent, const char* name) {
    return engine::SceneObject::Create(name, &parent.transform()).Add<engine::Text>();
  }
  static engine::SceneObject& ButtonObject(engine::SceneObject& parent, const char* name) {
    engine::SceneObject& o = engine::SceneObject::Create(name, &parent.transform());
    o.Add<engine::Button>();
    return o;
  }
};
