/*
 * Drives UI controls through their setters, clicks, typing and pointer events, then checks the
 * value, the drawn state and the events raised. A parameterised suite puts five value controls
 * through one shared sequence, each hidden behind three functions so that the test body needs no
 * control type; the other cases cover rules of single controls. UiTest supplies the canvas, and
 * its Add places an Image and then the control on a new object there. Listeners write to locals of
 * the test, which are compared afterwards, often in order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/UiFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// ---- change events fire on a change only, from code as from a player

// Each case drives one control through: set to its current value (no event),
// set to another (one event carrying the new value), the same again (no
// event), the silent setter (value taken, no event), back to the first
// (one event).
struct Probe {
  // The int is a step number that each case turns into its own value: step 1 is 2.5 for the slider
  // and "text1" for the input field. The functions refer to the control itself, so a Probe is
  // usable only while that control exists.
  std::function<void(int)> set;
  std::function<void(int)> setSilently;
  // Gives the value in the same text form as the case's listener writes, so events and current
  // values compare as strings.
  std::function<std::string()> read;
};
struct ChangeCase {
  const char* control;
  // A plain function pointer, so the builders below can capture nothing and get the fixture and
  // the event list as arguments. They run inside the test because the parameters are made before
  // any fixture exists.
  Probe (*build)(UiTest& ui, std::vector<std::string>& fired);
};

// UiTest is an ordinary fixture that TEST_F cases share, so the parameter support that TEST_P
// needs is added here.
class UiChangeEventTest : public UiTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(UiChangeEventTest, FiresOnlyWhenTheValueChanges) {
  std::vector<std::string> fired;
  const Probe probe = GetParam().build(*this, fired);

  probe.set(0);  // the control's starting value
  EXPECT_TRUE(fired.empty());
  probe.set(1);
  EXPECT_THAT(fired, ElementsAre(probe.read()));
  probe.set(1);
  EXPECT_EQ(fired.size(), 1U);
  probe.setSilently(2);
  EXPECT_EQ(fired.size(), 1U);
  // Step 2 must differ from step 1 for the last set to be a change; keeping its text lets the test
  // show that the second event does not carry the silent value.
  const std::string silent = probe.read();
  probe.set(1);
  ASSERT_EQ(fired.size(), 2U);
  EXPECT_NE(fired[1], silent);
  EXPECT_EQ(fired[1], probe.read());
}

INSTANTIATE_TEST_SUITE_P(
    EveryValueControl, UiChangeEventTest,
    ::testing::Values(
        ChangeCase{"Slider",
                   [](UiTest& ui, std::vector<std::string>& fired) {
                     auto& s = ui.Add<Slider>("s", {0, 0, 200, 20});
                     // The default range ends at 1. Without this, steps 1 and 2 (2.5 and 5) would
                     // both clamp to 1 and the final set would raise no event.
                     s.setMaxValue(10);
                     s.onValueChanged.Connect([&fired](float v) { fired.push_back(std::to_string(v)); });
                     return Probe{[&s](int i) { s.setValue(static_cast<float>(i) * 2.5F); },
                                  [&s](int i) { s.SetValueQuietly(static_cast<float>(i) * 2.5F); },
                                  [&s] { return std::to_string(s.value()); }};
                   }},
        ChangeCase{"Toggle",
                   [](UiTest& ui, std::vector<std::string>& fired) {
                     auto& g = ui.Add<Toggle>("t", {0, 0, 20, 20});
                     g.onValueChanged.Connect([&fired](bool on) { fired.push_back(on ? "on" : "off"); });
                     // Only two values exist here, so steps 0 and 2 are both off and step 1 is on,
                     // which still makes every change the sequence needs.
                     return Probe{[&g](int i) { g.setIsOn(i % 2 == 1); },
                                  [&g](int i) { g.SetOnQuietly(i % 2 == 1); },
                                  [&g] { return std::string(g.isOn() ? "on" : "off"); }};
                   }},
        ChangeCase{"Dropdown",
                   [](UiTest& ui, std::vector<std::string>& fired) {
                     auto& d = ui.Add<Dropdown>("d", {0, 0, 200, 30});
                     // Three rows make steps 0 to 2 valid indices; with fewer, clamping would
                     // merge two of them.
                     d.AddOptions({"km/h", "mph", "knots"});
                     d.onValueChanged.Connect([&fired](int v) { fired.push_back(std::to_string(v)); });
                     return Probe{[&d](int i) { d.setValue(i); }, [&d](int i) { d.SetValueQuietly(i); },
                                  [&d] { return std::to_string(d.value()); }};
                   }},
        ChangeCase{"InputField",
                   [](UiTest& ui, std::vector<std::string>& fired) {
                     auto& f = ui.Add<InputField>("f", {0, 0, 300, 40});
                     f.onValueChanged.Connect([&fired](const std::string& s) { fired.push_back(s); });
                     // Step 0 has to be the empty string, the field's starting text. The helper is
                     // local to this builder, so the returned functions capture it by copy.
                     const auto text = [](int i) { return i == 0 ? std::string() : "text" + std::to_string(i); };
                     return Probe{[&f, text](int i) { f.setText(text(i)); },
                                  [&f, text](int i) { f.SetTextQuietly(text(i)); }, [&f] { return f.text(); }};
                   }},
        ChangeCase{"Scrollbar",
                   [](UiTest& ui, std::vector<std::string>& fired) {
                     auto& b = ui.Add<Scrollbar>("b", {0, 0, 300, 20});
                     b.onValueChanged.Connect([&fired](float v) { fired.push_back(std::to_string(v)); });
                     return Probe{[&b](int i) { b.setValue(static_cast<float>(i) * 0.25F); },
                                  [&b](int i) { b.SetValueQuietly(static_cast<float>(i) * 0.25F); },
                                  [&b] { return std::to_string(b.value()); }};
                   }}),
    [](const ::testing::TestParamInfo<ChangeCase>& param) { return std::string(param.param.control); });

TEST_F(UiTest, SliderKeepsItsValueInRangeAndWholeWhenAsked) {
  auto& s = Add<Slider>("s", {0, 0, 200, 20});
  std::vector<float> fired;
  s.onValueChanged.Connect([&fired](float v) { fired.push_back(v); });
  // Raising the maximum leaves 0 in range and raises no event; the first one comes from 9 being
  // clamped, and it carries 5.
  s.setMaxValue(5);
  s.setValue(9);
  EXPECT_EQ(s.value(), 5);
  s.setWholeNumbers(true);
  // Rounds to the nearest whole number, 3, rather than cutting down to 2.
  s.setValue(2.6F);
  EXPECT_EQ(s.value(), 3);
  // A range that no longer holds the value moves it, with the event.
  s.setMaxValue(2);
  EXPECT_EQ(s.value(), 2);
  // NaN compares false with every number, so a range check built on comparisons may let it
  // through. The slider keeps 2 and raises no event.
  s.setValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(s.value(), 2);
  EXPECT_THAT(fired, ElementsAre(5, 3, 2));
}

TEST_F(UiTest, SliderHandlerCanReceiveTheSliderItself) {
  auto& s = Add<Slider>("volume", {0, 0, 200, 20});
  // Starts outside the slider's range, so a handler that never ran could not pass for one that
  // did. Reading 0.75 shows the value is stored before the event goes out.
  float seen = -1;
  s.onValueChanged.Bind([&seen](Slider& slider) { seen = slider.value(); });
  s.setValue(0.75F);
  EXPECT_EQ(seen, 0.75F);
}

TEST_F(UiTest, DropdownClampsTheIndexAndShowsTheChosenRow) {
  auto& d = Add<Dropdown>("linguagem", {0, 0, 200, 30});
  auto& caption = UiRect::Create("Label", &d.transform(), {0, 0, 200, 30}).sceneObject().Add<Text>();
  d.captionText = &caption;
  d.setValue(3);  // no rows yet: nothing to choose
  EXPECT_EQ(d.value(), 0);
  // Adding rows is enough to fill the caption: index 0 now has a row, with no setValue call
  // needed.
  d.AddOptions({"Português", "English"});
  EXPECT_EQ(caption.text, "Português");
  d.setValue(8);
  EXPECT_EQ(d.value(), 1);
  EXPECT_EQ(caption.text, "English");
  // Without rows the index falls back from 1 to 0 and the caption is emptied, so no removed row
  // stays on show.
  d.ClearOptions();
  EXPECT_EQ(d.value(), 0);
  EXPECT_EQ(caption.text, "");
}

TEST_F(UiTest, ToggleShowsItsCheckMarkOnlyWhileOn) {
  auto& t = Add<Toggle>("t", {0, 0, 20, 20});
  auto& check = UiRect::Create("Checkmark", &t.transform(), {0, 0, 20, 20}).sceneObject().Add<Image>();
  t.graphic = &check;
  t.setIsOn(true);
  // The toggle switches the Image component on and off, which is what enabled() reads here.
  EXPECT_TRUE(check.enabled());
  t.setIsOn(false);
  EXPECT_FALSE(check.enabled());
}

// ---- listeners

TEST_F(UiTest, PersistentListenersRunFirstAndSurviveRemoveAllListeners) {
  auto& b = Add<Button>("btnComprar", {0, 0, 100, 40});
  std::vector<std::string> calls;
  const EventToken code = b.onClick.Connect([&calls] { calls.push_back("code1"); });
  // Bound between the two connected listeners on purpose: it still runs first, while the connected
  // ones keep the order in which they were added.
  b.onClick.Bind([&calls] { calls.push_back("scene"); });
  b.onClick.Connect([&calls] { calls.push_back("code2"); });

  b.onClick.Raise();
  EXPECT_THAT(calls, ElementsAre("scene", "code1", "code2"));

  calls.clear();
  // The token removes just the listener it was returned for; code2 stays.
  EXPECT_TRUE(b.onClick.Disconnect(code));
  b.onClick.Raise();
  EXPECT_THAT(calls, ElementsAre("scene", "code2"));

  calls.clear();
  // Clears only what Connect added. Listeners from Bind are counted apart and still run on the
  // next Raise.
  b.onClick.DisconnectAll();
  EXPECT_EQ(b.onClick.connectionCount(), 0U);
  EXPECT_EQ(b.onClick.boundCount(), 1U);
  b.onClick.Raise();
  EXPECT_THAT(calls, ElementsAre("scene"));
}

TEST_F(UiTest, AListenerThatThrowsIsLoggedAndTheNextStillRuns) {
  Log::Clear();
  auto& b = Add<Button>("b", {0, 0, 100, 40});
  bool second = false;
  // Bound listeners run before connected ones, so the throw is sure to come ahead of the listener
  // that must still run.
  b.onClick.Bind([] { throw std::runtime_error("no backend"); });
  b.onClick.Connect([&second] { second = true; });
  EXPECT_TRUE(b.Click());
  EXPECT_TRUE(second);
  EXPECT_TRUE(Log::Contains("no backend", LogLevel::Error));
}

TEST_F(UiTest, ClickRunsOnlyOnAnInteractableActiveEnabledButton) {
  auto& b = Add<Button>("btnAds", {0, 0, 100, 40});
  int clicks = 0;
  b.onClick.Bind([&clicks] { ++clicks; });

  // Each case breaks one condition and then restores it. The click that works after undo shows
  // that this condition alone caused the refusal, and leaves the button ready for the next case.
  struct Case {
    const char* what;
    std::function<void()> make;
    std::function<void()> undo;
  };
  const Case cases[] = {
      {"not interactable", [&] { b.interactable = false; }, [&] { b.interactable = true; }},
      {"object inactive", [&] { b.sceneObject().setActive(false); }, [&] { b.sceneObject().setActive(true); }},
      {"parent inactive", [&] { canvas.sceneObject().setActive(false); },
       [&] { canvas.sceneObject().setActive(true); }},
      {"component disabled", [&] { b.setEnabled(false); }, [&] { b.setEnabled(true); }},
  };
  for (const Case& c : cases) {
    c.make();
    EXPECT_FALSE(b.Click()) << c.what;
    c.undo();
    EXPECT_TRUE(b.Click()) << c.what;
  }
  // One click for each of the four undo steps; the refused clicks never reached the listener.
  EXPECT_EQ(clicks, 4);
}

// ---- input field

TEST_F(UiTest, PasswordFieldShowsAsterisksAndKeepsTheRealText) {
  auto& f = Add<InputField>("senha", {0, 0, 300, 40});
  auto& label = UiRect::Create("Text", &f.transform(), {0, 0, 300, 40}).sceneObject().Add<Text>();
  f.textComponent = &label;
  f.setContentType(InputContentType::Password);
  // Seven characters but eight bytes in UTF-8, as the ê takes two, so counting bytes would show an
  // asterisk too many.
  f.setText("sêcret9");
  EXPECT_EQ(f.text(), "sêcret9");
  EXPECT_EQ(f.displayedText(), "*******");  // one per character, not per byte
  EXPECT_EQ(label.text, "*******");
  // Changing the type redraws the label at once. The real text can come back because the asterisks
  // were only ever a display form.
  f.setContentType(InputContentType::Standard);
  EXPECT_EQ(label.text, "sêcret9");
}

TEST_F(UiTest, CharacterLimitCutsWholeCharacters) {
  auto& f = Add<InputField>("f", {0, 0, 300, 40});
  // The limit counts characters: three of these accented letters take six bytes in UTF-8, and a
  // cut after three bytes would split the second letter.
  f.setCharacterLimit(3);
  f.setText("ãéíóú");
  EXPECT_EQ(f.text(), "ãéí");
  // Zero means no limit, so a fourth character is accepted. The two backspaces then remove ü and í
  // whole, two bytes each.
  f.setCharacterLimit(0);
  f.Focus();
  EXPECT_TRUE(f.TypeText("ü"));
  EXPECT_TRUE(f.Backspace());
  EXPECT_TRUE(f.Backspace());
  EXPECT_EQ(f.text(), "ãé");
}

TEST_F(UiTest, ReadOnlyFieldRefusesPlayerInputButNotCode) {
  auto& f = Add<InputField>("email", {0, 0, 300, 40});
  std::vector<std::string> ended;
  f.onEndEdit.Connect([&ended](const std::string& s) { ended.push_back(s); });
  // Stands for a complete edit by the player, so it also ends the edit and raises onEndEdit once.
  EXPECT_TRUE(f.EnterText("a@b.c"));
  EXPECT_THAT(ended, ElementsAre("a@b.c"));

  f.readOnly = true;
  EXPECT_FALSE(f.EnterText("x@y.z"));
  EXPECT_EQ(f.text(), "a@b.c");
  EXPECT_FALSE(f.isFocused());
  // Setting the text from code ignores readOnly and does not count as an edit: the list of ended
  // edits still has one entry at the end.
  f.setText("code@sets.it");
  EXPECT_EQ(f.text(), "code@sets.it");

  // Closing the panel mid-edit does not end the edit.
  f.readOnly = false;
  f.Focus();
  f.sceneObject().setActive(false);
  EXPECT_FALSE(f.isFocused());
  EXPECT_EQ(ended.size(), 1U);
}

// ---- how a control is drawn

TEST_F(UiTest, ButtonTintFollowsItsState) {
  auto& b = Add<Button>("b", {100, 100, 200, 80});
  StateColours block = b.colors;
  // With no fade the tint changes at once, so the colours can be read without running frames.
  block.fadeDuration = 0;
  block.pressedColor = Color::red();
  block.disabledColor = {0.5F, 0.5F, 0.5F, 0.5F};
  b.colors = block;
  auto* image = b.Find<Image>();
  ASSERT_EQ(b.targetGraphic(), image);
  // The drawn colour is the image's own colour times the state tint, channel by channel: red over
  // this gives {1, 0, 0, 0.8}.
  image->color = {1, 1, 1, 0.8F};

  EXPECT_EQ(image->drawColor(), (Color{1, 1, 1, 0.8F}));
  events().PointerDown({150, 120});
  EXPECT_EQ(b.currentSelectionState(), ControlState::Pressed);
  EXPECT_EQ(image->drawColor(), (Color{1, 0, 0, 0.8F}));
  events().PointerUp({150, 120});
  b.interactable = false;
  // This is the tint alone, so alpha is 0.5 and not the 0.4 that multiplying by the image's 0.8
  // would give.
  EXPECT_EQ(b.currentColor(), (Color{0.5F, 0.5F, 0.5F, 0.5F}));
}

TEST_F(UiTest, StateColourFadesOverUnscaledTime) {
  auto& b = Add<Button>("b", {0, 0, 100, 40});
  StateColours block = b.colors;
  block.normalColor = Color::white();
  block.disabledColor = Color::black();
  block.fadeDuration = 0.2F;
  b.colors = block;
  engine.RunFrames(1);
  Time::setScale(0);  // a paused game still animates its menus
  b.interactable = false;
  // No frame has run since the state changed, so the fade is still at its start.
  EXPECT_EQ(b.currentColor(), Color::white());
  // Half of the 0.2 s fade takes white halfway to black. A fade on scaled time would not move at
  // all with the scale at 0.
  engine.RunFrames(6, 1.0 / 60.0);  // 0.1 s
  EXPECT_NEAR(b.currentColor().r, 0.5F, 1e-3);
  engine.RunFrames(6, 1.0 / 60.0);
  // Exact, unlike the check halfway: a finished fade lands on the target colour itself.
  EXPECT_EQ(b.currentColor(), Color::black());
}

TEST_F(UiTest, DrawingHelpersPlaceTextAndPartialFills) {
  const Rect box{0, 0, 100, 50};
  struct Case {
    TextAnchor anchor;
    Vector2 origin;
  };
  // Text of 20 by 10 leaves 80 by 40 spare in the box. Centring takes half of that, {40, 20}, and
  // the lower right all of it; y grows downwards.
  const Case cases[] = {{TextAnchor::UpperLeft, {0, 0}},
                        {TextAnchor::MiddleCenter, {40, 20}},
                        {TextAnchor::LowerRight, {80, 40}},
                        {TextAnchor::UpperRight, {80, 0}}};
  for (const Case& c : cases) EXPECT_EQ(Text::AlignedOrigin(box, c.anchor, 20, 10), c.origin);

  UiRect& rt = UiRect::Create("gauge", &canvas.transform(), {100, 100, 200, 40});
  Image& gauge = rt.sceneObject().Add<Image>();
  gauge.type = ImageType::Filled;
  gauge.setFillAmount(1.5F);
  EXPECT_EQ(gauge.fillAmount(), 1);
  gauge.setFillAmount(0.25F);
  EXPECT_THAT(gauge.filledRect(), RectNear(Rect{100, 100, 50, 40}));
  // For a horizontal fill, origin 1 is the right edge: 100 + 200 - 50 puts the left side at 250.
  gauge.fillOrigin = 1;
  EXPECT_THAT(gauge.filledRect(), RectNear(Rect{250, 100, 50, 40}));
  // The meaning of the origin depends on the method. A quarter of the height is 10, and filling
  // from the bottom starts it at 100 + 40 - 10 = 130.
  gauge.fillMethod = FillMethod::Vertical;
  gauge.fillOrigin = 0;  // from the bottom
  EXPECT_THAT(gauge.filledRect(), RectNear(Rect{100, 130, 200, 10}));
}

}  // namespace
}  // namespace engine::testing
