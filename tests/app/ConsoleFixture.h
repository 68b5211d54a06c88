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
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace app::testing {

class Ticker : public engine::Component {
 public:
  void Update() override {
    engine::Prefs& prefs = gameObject().engine().prefs();
    prefs.SetInt("ticks", prefs.GetInt("ticks") + 1);
  }
};

class Opener : public engine::Component {
 public:
  void Start() override {
    Invoke([] { engine::GameObject::Find("Canvas")->transform().children().back()->gameObject().SetActive(true); },
           1.0F);
  }
};

inline engine::Prefs& Prefs() { return engine::Engine::current().prefs(); }

// A control of type T on a new object of the canvas.
template <class T>
T& Control(const char* name, engine::Transform& parent, engine::Rect rect) {
  return engine::RectTransform::Create(name, &parent, rect).gameObject().AddComponent<T>();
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
  auto& ok = Control<engine::Button>("btnOk", ui, {100, 100, 200, 80});
  ok.onClick.AddPersistentListener([] { Prefs().SetInt("clicks", Prefs().GetInt("clicks") + 1); });
  auto& label = engine::RectTransform::Create("Text", &ok.transform(), {0, 0, 200, 80}).gameObject();
  label.AddComponent<engine::Text>().text = "OK";
  Control<engine::Button>("btnLocked", ui, {400, 100, 200, 80}).interactable = false;
  Control<engine::Button>("btnHidden", ui, {700, 100, 200, 80}).gameObject().SetActive(false);

  auto& volume = Control<engine::Slider>("volume", ui, {100, 300, 400, 40});
  volume.onValueChanged.AddPersistentListener([](float v) { Prefs().SetFloat("volume", v); });
  auto& quality = Control<engine::Dropdown>("quality", ui, {100, 400, 300, 60});
  quality.AddOptions({"low", "high"});
  quality.onValueChanged.AddPersistentListener([](int row) { Prefs().SetInt("quality", row); });
  auto& vibrate = Control<engine::Toggle>("vibrate", ui, {100, 500, 60, 60});
  vibrate.onValueChanged.AddPersistentListener([](bool on) { Prefs().SetInt("vibrate", on ? 1 : 0); });
  auto& nome = Control<engine::InputField>("nome", ui, {100, 600, 400, 60});
  nome.onEndEdit.AddPersistentListener([](const std::string& t) { Prefs().SetString("nome", t); });
  Control<engine::InputField>("senha", ui, {100, 700, 400, 60}).setContentType(engine::InputContentType::Password);
  Control<engine::InputField>("fixed", ui, {600, 700, 400, 60}).readOnly = true;
  Control<engine::Scrollbar>("bar", ui, {1000, 300, 40, 400});
  auto& title = engine::RectTransform::Create("title", &ui, {600, 600, 300, 60}).gameObject();
  auto& text = title.AddComponent<engine::Text>();
  text.text = "Hello";
  text.color = engine::Color::red();
}

inline std::vector<engine::SceneDefinition> FixtureScenes() {
  return {
      {"Fixture",
       [] {
         engine::GameObject& canvas = engine::GameObject::Create("Canvas");
         engine::GameObject& menu = engine::GameObject::Create("Menu", &canvas.transform());
         engine::GameObject::Create("Title", &menu.transform());
         engine::GameObject::Create("Item", &menu.transform());
         engine::GameObject& shop = engine::GameObject::Create("Shop", &canvas.transform());
         engine::GameObject::Create("Item", &shop.transform());
         shop.SetActive(false);
         engine::GameObject::Create("Ticker").AddComponent<Ticker>();
         engine::GameObject::Create("Opener").AddComponent<Opener>();
       }},
      {"Other", [] { engine::GameObject::Create("Track"); }},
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
