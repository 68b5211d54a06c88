#pragma once
// A small game for the console's tests: a headless game with its save in
// memory and two scenes built from a handful of objects.
//
//   scene 0 "Fixture":
//     Canvas
//       Menu          active;   Title, Item
//       Shop          inactive; Item
//     Ticker          counts its frames under the pref "ticks"
//     Opener          shows Canvas/Shop one second after it starts
//   scene 1 "Other":  Track
//   scene 2 "Controls": a canvas "UI" with one control of each kind (see
//                     BuildControls); their events write to the prefs

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/HeadlessGame.h"
#include "app/ScriptConsole.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"

namespace app::testing {

class Ticker : public engine::Component {
 public:
  void Tick() override {
    engine::Prefs& prefs = sceneObject().engine().prefs();
    prefs.SetInt("ticks", prefs.GetInt("ticks") + 1);
  }
};

class Opener : public engine::Component {
 public:
  void Begin() override {
    After(1.0F, [] {
      engine::SceneObject::FindNamed("Canvas")->transform().children().back()->sceneObject().setActive(true);
    });
  }
};

inline engine::Prefs& Prefs() { return engine::Engine::current().prefs(); }

// A control of type T on a new object of the canvas.
template <class T>
T& MakeControl(const char* name, engine::Transform& parent, engine::Rect rect) {
  return engine::UiRect::Create(name, &parent, rect).sceneObject().Add<T>();
}

// On the canvas "UI", top to bottom:
//   btnOk       button with the label "Text" = "OK"; a click adds 1 to "clicks"
//   btnLocked   button, not interactable;  btnHidden  button, inactive
//   volume      slider 0..1 at x 100..500, y 300..340; its value goes to "volume"
//   quality     dropdown "low", "high"; its row goes to "quality"
//   vibrate     toggle; its state goes to "vibrate"
//   nome        input field; its end of edit goes to "nome"
//   senha       password field; fixed  read-only field
//   bar         scrollbar
//   title       red text "Hello"
inline void BuildControls() {
  engine::Transform& ui = engine::Canvas::Create("UI").transform();
  auto& ok = MakeControl<engine::Button>("btnOk", ui, {100, 100, 200, 80});
  ok.onClick.Bind([] { Prefs().SetInt("clicks", Prefs().GetInt("clicks") + 1); });
  auto& label = engine::UiRect::Create("Text", &ok.transform(), {0, 0, 200, 80}).sceneObject();
  label.Add<engine::Text>().text = "OK";
  MakeControl<engine::Button>("btnLocked", ui, {400, 100, 200, 80}).interactable = false;
  MakeControl<engine::Button>("btnHidden", ui, {700, 100, 200, 80}).sceneObject().setActive(false);

  auto& volume = MakeControl<engine::Slider>("volume", ui, {100, 300, 400, 40});
  volume.onValueChanged.Bind([](float v) { Prefs().SetFloat("volume", v); });
  auto& quality = MakeControl<engine::Dropdown>("quality", ui, {100, 400, 300, 60});
  quality.AddOptions({"low", "high"});
  quality.onValueChanged.Bind([](int row) { Prefs().SetInt("quality", row); });
  auto& vibrate = MakeControl<engine::Toggle>("vibrate", ui, {100, 500, 60, 60});
  vibrate.onValueChanged.Bind([](bool on) { Prefs().SetInt("vibrate", on ? 1 : 0); });
  auto& nome = MakeControl<engine::InputField>("nome", ui, {100, 600, 400, 60});
  nome.onEndEdit.Bind([](const std::string& t) { Prefs().SetString("nome", t); });
  MakeControl<engine::InputField>("senha", ui, {100, 700, 400, 60}).setContentType(engine::InputContentType::Password);
  MakeControl<engine::InputField>("fixed", ui, {600, 700, 400, 60}).readOnly = true;
  MakeControl<engine::Scrollbar>("bar", ui, {1000, 300, 40, 400});
  auto& title = engine::UiRect::Create("title", &ui, {600, 600, 300, 60}).sceneObject();
  auto& text = title.Add<engine::Text>();
  text.text = "Hello";
  text.color = engine::Color::red();
}

inline std::vector<engine::SceneDefinition> FixtureScenes() {
  return {
      {"Fixture",
       [] {
         engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
         engine::SceneObject& menu = engine::SceneObject::Create("Menu", &canvas.transform());
         engine::SceneObject::Create("Title", &menu.transform());
         engine::SceneObject::Create("Item", &menu.transform());
         engine::SceneObject& shop = engine::SceneObject::Create("Shop", &canvas.transform());
         engine::SceneObject::Create("Item", &shop.transform());
         shop.setActive(false);
         engine::SceneObject::Create("Ticker").Add<Ticker>();
         engine::SceneObject::Create("Opener").Add<Opener>();
       }},
      {"Other", [] { engine::SceneObject::Create("Track"); }},
      {"Controls", BuildControls},
  };
}

// Lines of a transcript: a command and what it must print. An expected line
// ending in "..." is a prefix.
struct Step {
  const char* command;
  std::vector<std::string> printed;
};

inline void Play(ScriptConsole& console, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    const std::vector<std::string> out = console.Execute(step.command);
    ASSERT_EQ(out.size(), step.printed.size()) << step.command << " printed " << ::testing::PrintToString(out);
    for (std::size_t i = 0; i < out.size(); ++i) {
      const std::string& want = step.printed[i];
      if (want.ends_with("...")) {
        EXPECT_THAT(out[i], ::testing::StartsWith(want.substr(0, want.size() - 3))) << step.command;
      } else {
        EXPECT_EQ(out[i], want) << step.command;
      }
    }
  }
}

class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() : game(HeadlessGameOptions{.persistentSave = false}, FixtureScenes()) {
    game.Boot();
    (void)engine::Log::TakeNew();
  }

  std::vector<std::string> Run(std::string_view line) { return game.console().Execute(line); }
  // The one line a query prints.
  std::string Ask(std::string_view line) {
    const std::vector<std::string> out = Run(line);
    EXPECT_EQ(out.size(), 1U) << line;
    return out.empty() ? std::string() : out.front();
  }

  HeadlessGame game;
};

}  // namespace app::testing
