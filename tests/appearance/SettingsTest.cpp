/*
 * Checks the path of a setting from the stored preferences to the screen's controls, and from a
 * control back to the store and to the engine or kit state it governs. The fixture builds the
 * controls on an inactive object, binds their listeners to DRV_Demo and then activates the screen,
 * which is the moment stored values are read. Tests of stored values therefore write the
 * preferences before calling Open, and tests that use demo call Open first, because it creates
 * that object. The localization instance is global, so the fixture installs it for each test and
 * clears it afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "appearance/Configuracao.h"
#include "engine/AudioListener.h"
#include "engine/Engine.h"
#include "engine/GraphicsQuality.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "kit/DRV_Demo.h"
#include "kit/DRV_SceneManager.h"
#include "kit/KitSettings.h"
#include "services/DataDir.h"
#include "services/Localization.h"

namespace {

// The settings screen as the menu builds it: Configuracao with its twelve
// controls, each bound to DRV_Demo's operation (language to Configuracao's).
class SettingsTest : public ::testing::Test {
 protected:
  // The engine member is already built when this body runs, and the destructor clears the
  // localization instance before the engine goes.
  SettingsTest() : engine(engine::EngineOptions{.persistentPrefs = false}) {
    services::Localization::SetInstance(std::make_unique<services::Localization>(services::DataDir() / "translations"));
  }
  ~SettingsTest() override { services::Localization::SetInstance(nullptr); }

  // The number of rows is what matters to these tests, so every option carries the same text.
  engine::Dropdown& Rows(const char* name, int rows) {
    auto& d = engine::SceneObject::Create(name).Add<engine::Dropdown>();
    d.AddOptions(std::vector<std::string>(static_cast<std::size_t>(rows), "row"));
    return d;
  }
  engine::Slider& Range(const char* name, float lo, float hi) {
    auto& s = engine::SceneObject::Create(name).Add<engine::Slider>();
    s.setMinValue(lo);
    s.setMaxValue(hi);
    return s;
  }
  // Op is a pointer to a DRV_Demo member function that can be called with an int, which lets one
  // helper serve six dropdowns. Once the component is gone the reference gives null and the change
  // is dropped.
  template <class Op>
  void Bind(engine::Dropdown& d, Op op) {
    // Held weakly, as the scene binds it: the listener outlives no component.
    engine::Ref<DRV_Demo> ref(*demo);
    d.onValueChanged.Bind([ref, op](int v) {
      if (DRV_Demo* target = ref.get()) (target->*op)(v);
    });
  }

  // A start of the menu: the screen reads the store onto its controls.
  Configuracao& Open() {
    // Every scene with the kit's scene manager starts at the stored frame rate.
    DRV_SceneManager::Instance().StartScene();
    // The component must exist before the first Bind call, which dereferences demo to make its
    // reference.
    demo = &engine::SceneObject::Create("DRV_Demo").Add<DRV_Demo>();
    engine::SceneObject& holder = engine::SceneObject::Create("Configuracao");
    // The screen is kept inactive while its controls are assigned and bound. If it started
    // earlier, it would read the store with control pointers still unset.
    holder.setActive(false);
    Configuracao& c = holder.Add<Configuracao>();
    c.linguagem = &Rows("linguagem", 9);
    // SetLanguageDropdown is static, so this listener needs no reference to a component.
    c.linguagem->onValueChanged.Bind([](int v) { Configuracao::SetLanguageDropdown(v); });
    c.mobileController = &Rows("mobileController", 4);
    Bind(*c.mobileController, &DRV_Demo::SetMobileController);
    c.unidadeVelocidade = &Rows("unidadeVelocidade", 2);
    Bind(*c.unidadeVelocidade, &DRV_Demo::SetUnits);
    c.unidadeTorque = &Rows("unidadeTorque", 2);
    Bind(*c.unidadeTorque, &DRV_Demo::SetMedidaTorque);
    c.qualidade = &Rows("qualidade", 3);
    Bind(*c.qualidade, &DRV_Demo::SetQuality);
    c.fps = &Rows("fps", 2);
    Bind(*c.fps, &DRV_Demo::SetFps);
    c.vibration = &Rows("vibration", 2);
    Bind(*c.vibration, &DRV_Demo::SetVibration);
    c.sensibilidade = &Range("sensibilidade", 0.5F, 5);
    const engine::Ref<DRV_Demo> ref(*demo);
    c.sensibilidade->onValueChanged.Bind([ref](float v) {
      if (DRV_Demo* target = ref.get()) target->ChangeSensitivity(v);
    });
    c.volume = &Range("volume", 0, 1);
    // The slider is put at 0 before it has a listener. The default volume of 1 then has to move
    // it, so the check for 1 cannot pass just because the slider was left alone.
    c.volume->SetValueQuietly(0);
    c.volume->onValueChanged.Bind([ref](float v) {
      if (DRV_Demo* target = ref.get()) target->ChangeVolume(v);
    });
    // Stored values reach the controls and the kit during this call. The tests check both straight
    // after Open, without running a frame.
    holder.setActive(true);
    return c;
  }

  engine::Engine engine;
  // Null until Open has run. The object belongs to the scene, and the fixture only points at it.
  DRV_Demo* demo = nullptr;
};

// With an empty store the controls show the defaults, and these reach the systems behind them: fps
// row 1 becomes 60 frames a second, and controller row 1 becomes Gyro.
TEST_F(SettingsTest, AFirstStartShowsAndAppliesTheDefaults) {
  Configuracao& c = Open();
  EXPECT_EQ(c.linguagem->value(), 0);
  EXPECT_EQ(c.mobileController->value(), 1);
  EXPECT_EQ(c.unidadeVelocidade->value(), 0);
  EXPECT_EQ(c.qualidade->value(), 1);
  EXPECT_EQ(c.fps->value(), 1);
  EXPECT_EQ(c.sensibilidade->value(), 2.0F);
  EXPECT_EQ(c.volume->value(), 1.0F);
  EXPECT_EQ(c.vibration->value(), 0);
  EXPECT_EQ(engine::Platform::targetFrameRate(), 60);
  EXPECT_EQ(KitSettings::current().mobileController, TouchSteering::Gyro);
  EXPECT_EQ(KitSettings::current().UIButtonSensitivity, 2.0F);
}

TEST_F(SettingsTest, EveryStoredChoiceIsShownAndAppliedAtTheNextStart) {
  engine::Prefs& prefs = engine.prefs();
  // The store is filled before Open, since the screen reads it while starting. The values differ
  // from the defaults, so each check shows that a stored value won: language row 6 gives ja, and
  // fps row 0 gives 30 instead of 60.
  prefs.SetInt("SetLanguageDropdown", 6);
  prefs.SetInt("SetMobileController", 3);
  prefs.SetInt("SetUnits", 1);
  prefs.SetInt("SetTorqueUnits", 1);
  prefs.SetInt("quality", 2);
  prefs.SetInt("fps", 0);
  prefs.SetFloat("sensitivity", 3.5F);
  prefs.SetFloat("volume", 0.25F);
  Configuracao& c = Open();
  EXPECT_EQ(services::Localization::Instance().CurrentLanguage(), "ja");
  EXPECT_EQ(KitSettings::current().mobileController, TouchSteering::Joystick);
  EXPECT_EQ(KitSettings::current().units, SpeedUnits::MPH);
  EXPECT_EQ(KitSettings::current().torqueunits, TorqueUnits::nm);
  EXPECT_EQ(engine::GraphicsQuality::level(), 2);
  EXPECT_EQ(engine::Platform::targetFrameRate(), 30);
  EXPECT_EQ(KitSettings::current().gyroSensitivity, 3.5F);
  EXPECT_EQ(engine::AudioListener::volume(), 0.25F);
  EXPECT_EQ(c.fps->value(), 0);
}

TEST_F(SettingsTest, ChoicesAreStoredAtOnceWithTheirKinds) {
  Configuracao& c = Open();
  // setValue notifies the listener, unlike SetValueQuietly, so the choice goes through DRV_Demo
  // into the store with no frame in between.
  c.sensibilidade->setValue(4);
  c.fps->setValue(0);
  EXPECT_EQ(engine.prefs().GetType("sensitivity"), engine::PrefType::Float);
  EXPECT_EQ(engine.prefs().GetFloat("sensitivity"), 4.0F);
  // The fallback of -1 tells a stored 0 apart from a key that was not written.
  EXPECT_EQ(engine.prefs().GetInt("fps", -1), 0);
  EXPECT_EQ(engine::Platform::targetFrameRate(), 30);
}

TEST_F(SettingsTest, OutOfRangeIndexesAreStoredButChangeNothing) {
  struct Case {
    int index;
    bool applied;
  };
  for (const Case c : {Case{-1, false}, Case{9, false}, Case{8, true}, Case{0, true}}) {
    SCOPED_TRACE(c.index);
    // Each pass starts again from English, which has index 1. A current index other than 1
    // afterwards means the choice was applied: 8 and 0 move away from it, while -1 and 9 are
    // stored and leave it in place.
    services::Localization::Instance().SetLanguage("en");
    Configuracao::SetLanguageDropdown(c.index);
    EXPECT_EQ(engine.prefs().GetInt("SetLanguageDropdown"), c.index);
    EXPECT_EQ(services::Localization::Instance().CurrentLanguageIndex() != 1, c.applied);
  }
  // Open creates demo and applies the defaults Gyro, KMH and kgfm, which the rejected indexes
  // below must leave standing.
  Open();
  KitSettings& kit = KitSettings::current();
  demo->SetMobileController(-2);
  demo->SetUnits(5);
  demo->SetMedidaTorque(2);
  EXPECT_EQ(kit.mobileController, TouchSteering::Gyro);
  EXPECT_EQ(kit.units, SpeedUnits::KMH);
  EXPECT_EQ(kit.torqueunits, TorqueUnits::kgfm);
  EXPECT_EQ(engine.prefs().GetInt("SetUnits"), 5);
  // The quality is held to the engine's levels, and stored so.
  demo->SetQuality(7);
  // Unlike the units, where 5 is stored as given, a quality of 7 is limited to the highest level,
  // 2, before it is applied and stored.
  EXPECT_EQ(engine::GraphicsQuality::level(), 2);
  EXPECT_EQ(engine.prefs().GetInt("quality"), 2);
}

TEST_F(SettingsTest, PauseStopsTimeAndSoundAndOneRestoresBoth) {
  Open();
  struct Case {
    int value;
    float scale;
    bool paused;
  };
  // The value is used as the time scale itself, and of these three only 1 lets the sound play: 2
  // runs time at double speed with the sound still paused.
  for (const Case c : {Case{0, 0, true}, Case{1, 1, false}, Case{2, 2, true}}) {
    SCOPED_TRACE(c.value);
    demo->pause(c.value);
    EXPECT_EQ(engine::Time::scale(), c.scale);
    EXPECT_EQ(engine::AudioListener::pause(), c.paused);
  }
}

TEST_F(SettingsTest, TheVibrationChoiceIsWrittenAndAnnounced) {
  Open();
  int told = 0;
  const engine::EventToken token = DRV_Demo::VibrationPrefsChanged.Add([&] { ++told; });
  demo->SetVibration(1);
  EXPECT_EQ(engine.prefs().GetInt("vibration"), 1);
  EXPECT_EQ(told, 1);
  // The event is static and outlives this test, while its listener refers to the local counter, so
  // the listener has to be removed before the counter goes out of scope.
  DRV_Demo::VibrationPrefsChanged.Remove(token);
}

}  // namespace
