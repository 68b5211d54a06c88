/*
 * Registers the console verbs that work and read the game's user interface. Each handler finds its
 * object by name when the command runs, and refuses by throwing ConsoleError. tap, slider,
 * dropdown, toggle and type go through UsableControl, which turns down a control that is hidden,
 * disabled or not interactable; the queries make no such check. press, drag and release send
 * canvas points to the pointer router instead and share pressed_, which ties the last two to the
 * object named in the press.
 */
#include "app/UiCommands.h"

#include <fmt/format.h>

#include "app/ConsoleError.h"
#include "app/ObjectLookup.h"
#include "app/ScriptConsole.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

using Output = ScriptConsole::Output;

// Reads argument 0, so a handler has to check its argument count before it calls this.
std::string Quoted(const ConsoleLine& line) { return "'" + line.argument(0) + "'"; }

// The control of type T on the object the line names, checked usable by a
// player: active, enabled and interactable.
template <class T>
T& UsableControl(const ScriptConsole& console, const ConsoleLine& line, std::string_view kind) {
  engine::SceneObject& object = ObjectLookup::Find(console.engine(), line.argument(0));
  T* control = object.Find<T>();
  // The checks go from the kind of control to its state, so the message names the first thing that
  // stands in the way.
  if (control == nullptr) throw ConsoleError(Quoted(line) + " is not a " + std::string(kind));
  // Nothing here waits for a panel to open; a script does that first, with waitfor or frames.
  if (!object.isActiveInTree()) throw ConsoleError(Quoted(line) + " is not active");
  if (!control->enabled()) throw ConsoleError(Quoted(line) + " is disabled");
  if (!control->interactable) throw ConsoleError(Quoted(line) + " is not interactable");
  return *control;
}

// The shortest text that reads back as the same float, so 0.5 prints as 0.5.
std::string Number(float v) { return fmt::format("{}", v); }

// Takes two arguments in a row, X at `first` and Y after it; the caller has checked that both are
// there.
engine::Vector2 PointArgument(const ConsoleLine& line, std::size_t first) {
  return {line.floatArgument(first), line.floatArgument(first + 1)};
}

}  // namespace

// The handlers keep `this`, so the object must stay at one address for as long as the console can
// run a command. The console therefore holds it through a pointer.
UiCommands::UiCommands(ScriptConsole& console) : console_(console) {
  AddActions();
  AddPointer();
  AddQueries();
}

void UiCommands::AddActions() {
  console_.Add("tap", "tap NAME", "clicks a button, or flips a toggle, as a player's tap",
               [this](const ConsoleLine& line, Output& /*out*/) {
                 line.expectArguments(1, 1, "tap NAME");
                 engine::SceneObject& object = ObjectLookup::Find(console_.engine(), line.argument(0));
                 // Toggles are looked for first, so an object with both a toggle and a button is
                 // flipped, not clicked. An object with neither is refused as not being a button.
                 if (object.Find<engine::Toggle>() != nullptr) {
                   auto& toggle = UsableControl<engine::Toggle>(console_, line, "toggle");
                   toggle.setIsOn(!toggle.isOn());
                   return;
                 }
                 (void)UsableControl<engine::Button>(console_, line, "button").Click();
               });
  console_.Add("slider", "slider NAME VALUE", "sets a slider (or a scrollbar, 0..1)",
               [this](const ConsoleLine& line, Output& /*out*/) {
                 line.expectArguments(2, 2, "slider NAME VALUE");
                 const float value = line.floatArgument(1);
                 engine::SceneObject& object = ObjectLookup::Find(console_.engine(), line.argument(0));
                 // A scrollbar has the fixed range 0..1, while a slider brings its own limits, so
                 // the two are checked apart. Both ends are allowed, and a value outside is
                 // refused, not clamped.
                 if (object.Find<engine::Scrollbar>() != nullptr) {
                   auto& bar = UsableControl<engine::Scrollbar>(console_, line, "scrollbar");
                   if (value < 0 || value > 1) throw ConsoleError(Number(value) + " is outside 0..1");
                   bar.setValue(value);
                   return;
                 }
                 auto& slider = UsableControl<engine::Slider>(console_, line, "slider");
                 if (value < slider.minValue() || value > slider.maxValue()) {
                   throw ConsoleError(fmt::format("{} is outside {}..{}", value, slider.minValue(), slider.maxValue()));
                 }
                 slider.setValue(value);
               });
  console_.Add("dropdown", "dropdown NAME INDEX", "picks row INDEX (from 0) of a dropdown",
               [this](const ConsoleLine& line, Output& /*out*/) {
                 line.expectArguments(2, 2, "dropdown NAME INDEX");
                 const int index = line.intArgument(1);
                 auto& dropdown = UsableControl<engine::Dropdown>(console_, line, "dropdown");
                 // Counted when the command runs, since the game may fill the list at any time.
                 // With 3 rows the valid indexes are 0 to 2; an empty dropdown refuses every
                 // index.
                 const int rows = static_cast<int>(dropdown.options().size());
                 if (index < 0 || index >= rows) {
                   throw ConsoleError(fmt::format("{} has no row {} (it has {})", Quoted(line), index, rows));
                 }
                 // The list is opened and the row chosen from it, as a player would, instead of
                 // setting the value directly.
                 dropdown.Show();
                 (void)dropdown.ChooseOption(index);
               });
  console_.Add("toggle", "toggle NAME 0|1", "switches a toggle off or on",
               [this](const ConsoleLine& line, Output& /*out*/) {
                 line.expectArguments(2, 2, "toggle NAME 0|1");
                 const std::string& state = line.argument(1);
                 // Checked before the object is looked up, so a wrong state is reported even when
                 // the name is wrong too. Unlike tap, this names the state wanted, so running it
                 // twice does not flip the toggle back.
                 if (state != "0" && state != "1") throw ConsoleError("a toggle is set with 0 or 1");
                 UsableControl<engine::Toggle>(console_, line, "toggle").setIsOn(state == "1");
               });
  console_.Add("type", "type NAME TEXT", "enters TEXT (the rest of the line) into an input field",
               [this](const ConsoleLine& line, Output& /*out*/) {
                 // There is no upper bound, because the text may hold spaces and so count as
                 // several arguments; rest(1) takes everything after the name.
                 if (line.argumentCount() < 2) throw ConsoleError("usage: type NAME TEXT");
                 auto& field = UsableControl<engine::InputField>(console_, line, "input field");
                 if (field.readOnly) throw ConsoleError(Quoted(line) + " is read-only");
                 if (!field.EnterText(line.rest(1))) throw ConsoleError(Quoted(line) + " takes no input");
               });
}

void UiCommands::AddPointer() {
  console_.Add(
      "press", "press NAME [X Y]", "puts the pointer down at canvas pixels X Y, which must hit NAME",
      [this](const ConsoleLine& line, Output& /*out*/) {
        // An X without a Y is refused; a plain range of 1 to 3 arguments would let it through.
        if (line.argumentCount() != 1 && line.argumentCount() != 3) throw ConsoleError("usage: press NAME [X Y]");
        engine::SceneObject& object = ObjectLookup::Find(console_.engine(), line.argument(0));
        engine::PointerRouter& events = engine::PointerRouter::current();
        // There is one pointer and one pressed_, so a second press would lose track of the object
        // the first one holds.
        if (engine::PointerRouter::current().IsPointerDown()) {
          throw ConsoleError("the pointer is already down; release it first");
        }
        engine::Vector2 at;
        if (line.argumentCount() == 3) {
          at = PointArgument(line, 1);
        } else {
          const auto* element = object.Find<engine::UiElement>();
          if (element == nullptr) throw ConsoleError(Quoted(line) + " is not on a canvas; give X Y");
          // Without X and Y the press goes to the middle of the element, and fails if something
          // outside it covers that point.
          at = element->canvasRect().center();
        }
        // The pointer must land on the object named (or something inside it),
        // or the script would be touching something else than it says.
        engine::SceneObject* hit = events.HitTest(at);
        // Climbs from the object hit towards the root. A press on a button usually hits the label
        // inside it, and the label's parent is then the object named. With nothing hit the loop
        // does not run, and the error says "nothing".
        for (const engine::Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr; t = t->parent()) {
          if (&t->sceneObject() == &object) {
            events.PointerDown(at);
            // Remembers the object named, not the child that was hit, so drag and release can use
            // the same name as the press.
            pressed_ = &object;
            return;
          }
        }
        throw ConsoleError(fmt::format("{} is not under the pointer at {} {} ({} is)", Quoted(line), at.x, at.y,
                                       hit != nullptr ? ObjectLookup::PathOf(*hit) : std::string("nothing")));
      });
  // Shared by drag and release, which copy it into their handlers because this local is gone once
  // AddPointer returns.
  const auto pressedOn = [this](const ConsoleLine& line, std::string_view usage) {
    line.expectArguments(3, 3, usage);
    engine::SceneObject& object = ObjectLookup::Find(console_.engine(), line.argument(0));
    // Both tests are needed: the pointer may have been lifted by other means while pressed_ is
    // still set, or it may be down on another object. The objects are compared, not the names, so
    // a different path to the same object is accepted.
    if (!engine::PointerRouter::current().IsPointerDown() || pressed_.get() != &object) {
      throw ConsoleError("the pointer is not pressed on " + Quoted(line));
    }
    return PointArgument(line, 1);
  };
  console_.Add("drag", "drag NAME X Y", "moves the pointer pressed on NAME to canvas pixels X Y",
               [pressedOn](const ConsoleLine& line, Output& /*out*/) {
                 // The point is not tested against the object, so a drag may leave it, as when a
                 // knob is pulled past its end.
                 engine::PointerRouter::current().PointerMove(pressedOn(line, "drag NAME X Y"));
               });
  console_.Add("release", "release NAME X Y", "lifts the pointer pressed on NAME at canvas pixels X Y",
               [this, pressedOn](const ConsoleLine& line, Output& /*out*/) {
                 // pressedOn throws before the pointer is lifted, so a release with a wrong name
                 // leaves the press as it was and can be tried again.
                 engine::PointerRouter::current().PointerUp(pressedOn(line, "release NAME X Y"));
                 pressed_ = nullptr;
               });
}

void UiCommands::AddQueries() {
  console_.Add("text", "text NAME", "prints the text shown by the object (or by its first label inside)",
               [this](const ConsoleLine& line, Output& out) {
                 line.expectArguments(1, 1, "text NAME");
                 const engine::SceneObject& object = ObjectLookup::Find(console_.engine(), line.argument(0));
                 // The object's own text comes first, then an input field, and only then a label
                 // further down. The field has to come before the labels, or its placeholder could
                 // be printed in place of what was typed.
                 if (const auto* text = object.Find<engine::Text>()) {
                   out.push_back(text->text);
                 } else if (const auto* field = object.Find<engine::InputField>()) {
                   // What the screen shows: a password stays asterisks.
                   out.push_back(field->displayedText());
                 } else if (const auto* label = object.FindBelow<engine::Text>(true)) {
                   out.push_back(label->text);
                 } else {
                   throw ConsoleError(Quoted(line) + " shows no text");
                 }
               });
  console_.Add("interactable", "interactable NAME", "prints whether the control takes input: true or false",
               [this](const ConsoleLine& line, Output& out) {
                 line.expectArguments(1, 1, "interactable NAME");
                 const engine::SceneObject& object = ObjectLookup::Find(console_.engine(), line.argument(0));
                 const auto* control = object.Find<engine::Control>();
                 if (control == nullptr) throw ConsoleError(Quoted(line) + " is not a control");
                 // Reads this one flag only. A control on a hidden object can still print true,
                 // and a tap on it is refused.
                 out.emplace_back(control->interactable ? "true" : "false");
               });
  console_.Add("color", "color NAME", "prints the colour of the object's image or text: R G B A",
               [this](const ConsoleLine& line, Output& out) {
                 line.expectArguments(1, 1, "color NAME");
                 const engine::SceneObject& object = ObjectLookup::Find(console_.engine(), line.argument(0));
                 // Only a graphic on the object itself counts; unlike text, this does not look at
                 // the children.
                 const auto* graphic = object.Find<engine::Graphic>();
                 if (graphic == nullptr) throw ConsoleError(Quoted(line) + " has no image or text");
                 const engine::Color c = graphic->color;
                 out.push_back(fmt::format("{} {} {} {}", c.r, c.g, c.b, c.a));
               });
  console_.Add("value", "value NAME", "prints the value of a slider, scrollbar, dropdown (row) or toggle (0|1)",
               [this](const ConsoleLine& line, Output& out) {
                 line.expectArguments(1, 1, "value NAME");
                 const engine::SceneObject& object = ObjectLookup::Find(console_.engine(), line.argument(0));
                 // Prints what the matching action takes: a dropdown gives its row from 0 and a
                 // toggle gives 1 or 0, so a value read here can be set again later.
                 if (const auto* slider = object.Find<engine::Slider>()) {
                   out.push_back(Number(slider->value()));
                 } else if (const auto* bar = object.Find<engine::Scrollbar>()) {
                   out.push_back(Number(bar->value()));
                 } else if (const auto* dropdown = object.Find<engine::Dropdown>()) {
                   out.push_back(std::to_string(dropdown->value()));
                 } else if (const auto* toggle = object.Find<engine::Toggle>()) {
                   out.emplace_back(toggle->isOn() ? "1" : "0");
                 } else {
                   throw ConsoleError(Quoted(line) + " has no value");
                 }
               });
}
