/*
 * Registers console queries that report how objects look and what the game has asked of the audio,
 * the vibrator and the frame rate. Those about an object take the same path: check the argument
 * count, find the object by name, find the component that holds the answer, then print one line. A
 * missing component becomes a ConsoleError naming the object as it was typed. Values are read when
 * the command runs, so an answer holds for that moment only, and the handlers themselves set
 * nothing.
 */
#include "app/AppearanceCommands.h"

#include <fmt/format.h>

#include <optional>

#include "app/ConsoleError.h"
#include "app/ObjectLookup.h"
#include "app/ScriptConsole.h"
#include "engine/AudioSystem.h"
#include "engine/Platform.h"
#include "engine/SceneObject.h"
#include "engine/Vibrator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"
#include "kit/CameraJoint.h"
#include "kit/CarLook.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_HoodCamera.h"
#include "kit/DRV_WheelCollider.h"

namespace {

// With a plain {} fmt writes a floating-point number in the shortest form that reads back to the
// same value, so a float 0.1 prints as 0.1 and not as 0.100000001.
std::string Rgba(engine::Color c) { return fmt::format("{} {} {} {}", c.r, c.g, c.b, c.a); }

// Needs argument 0 to exist, or argument() throws an error of its own. The handlers call
// expectArguments first, which guarantees it.
std::string Quoted(const ConsoleLine& line) { return "'" + line.argument(0) + "'"; }

}  // namespace

void AppearanceCommands::Register(ScriptConsole& console) {
  using Output = ScriptConsole::Output;
  console.Add("tint", "tint NAME",
              "prints the colour a control is drawn in (its picture's colour times its state tint)",
              [&console](const ConsoleLine& line, Output& out) {
                line.expectArguments(1, 1, "tint NAME");
                // The lookup gives a reference, so there is no null to test here. The component
                // pointer taken from the object can be null and is tested before use.
                const engine::SceneObject& object = ObjectLookup::Find(console.engine(), line.argument(0));
                const auto* graphic = object.Find<engine::Graphic>();
                if (graphic == nullptr) throw ConsoleError(Quoted(line) + " has no image or text");
                out.push_back(Rgba(graphic->drawColor()));
              });
  console.Add("material", "material NAME body|wheels|calipers|tint",
              "prints the colour that part of car NAME is drawn with now: R G B A",
              [&console](const ConsoleLine& line, Output& out) {
                constexpr const char* usage = "material NAME body|wheels|calipers|tint";
                line.expectArguments(2, 2, usage);
                // The part is resolved before the car is looked up, so a misspelt part is reported
                // even when NAME is wrong too. The error lists the accepted words because an empty
                // result says only that the word was not one of them.
                const std::optional<CarPart> part = CarLook::PartNamed(line.argument(1));
                if (!part)
                  throw ConsoleError("'" + line.argument(1) + "' is not a part (body, wheels, calipers or tint)");
                const engine::SceneObject& object = ObjectLookup::Find(console.engine(), line.argument(0));
                const auto* car = object.Find<DRV_CarControllerV3>();
                if (car == nullptr) throw ConsoleError(Quoted(line) + " is not a car");
                // An empty result means the car does not show this part. Keeping that apart from a
                // colour matters: printed as 0 0 0 0 it would look like a transparent black.
                const std::optional<engine::Color> colour = CarLook::DrawnColor(*car, *part);
                if (!colour) throw ConsoleError(Quoted(line) + " does not show its " + line.argument(1));
                out.push_back(Rgba(*colour));
              });
  console.Add("framerate", "framerate", "prints the target frame rate (-1: the platform's own)",
              [](const ConsoleLine& line, Output& out) {
                line.expectArguments(0, 0, "framerate");
                out.push_back(std::to_string(engine::Platform::targetFrameRate()));
              });
  console.Add("scale", "scale NAME", "prints an object's own local scale: X Y Z",
              [&console](const ConsoleLine& line, Output& out) {
                line.expectArguments(1, 1, "scale NAME");
                // The scale relative to the parent, before the parents' own scales apply. An
                // object at 0.5 under a parent at 2 prints 0.5 here, while `drawn` reports the
                // world scale, 1.
                const engine::Vector3 s = ObjectLookup::Find(console.engine(), line.argument(0)).transform().localScale;
                out.push_back(fmt::format("{} {} {}", s.x, s.y, s.z));
              });
  console.Add("radius", "radius NAME", "prints the radius of the wheel collider on NAME",
              [&console](const ConsoleLine& line, Output& out) {
                line.expectArguments(1, 1, "radius NAME");
                const engine::SceneObject& object = ObjectLookup::Find(console.engine(), line.argument(0));
                const auto* wheel = object.Find<DRV_WheelCollider>();
                // A plain object of the car, or the car itself, may carry no collider, so NAME has
                // to be the object that holds the component.
                if (wheel == nullptr) throw ConsoleError(Quoted(line) + " has no wheel collider");
                out.push_back(fmt::format("{}", wheel->radius));
              });
  console.Add("sounds", "sounds [CLIP]",
              "prints how many sounds were started, or how many with the clip so named (zebra_curb: the curbs)",
              [](const ConsoleLine& line, Output& out) {
                line.expectArguments(0, 1, "sounds [CLIP]");
                const engine::AudioSystem& audio = engine::AudioSystem::current();
                // Without a clip the two kinds of start are added, so 3 Play and 2 OneShot events
                // print 5; other kinds of audio event are left out. With a clip, startsOf does the
                // counting by name.
                const std::size_t started = line.argumentCount() == 0 ? audio.count(engine::AudioEventKind::Play) +
                                                                            audio.count(engine::AudioEventKind::OneShot)
                                                                      : audio.startsOf(line.argument(0));
                out.push_back(std::to_string(started));
              });
  console.Add("vibrations", "vibrations", "prints how many times the phone's vibrator was asked to vibrate",
              [](const ConsoleLine& line, Output& out) {
                line.expectArguments(0, 0, "vibrations");
                // Counts what was asked of the vibrator, so the figure does not depend on the
                // device having really shaken.
                out.push_back(std::to_string(engine::Vibrator::current().vibrationCount()));
              });
  console.Add("drawn", "drawn NAME",
              "prints where a control is drawn: its pivot X Y on the canvas, its scale and its rectangle X Y W H",
              [&console](const ConsoleLine& line, Output& out) {
                line.expectArguments(1, 1, "drawn NAME");
                engine::SceneObject& object = ObjectLookup::Find(console.engine(), line.argument(0));
                const auto* rect = object.Find<engine::UiRect>();
                // Without a UiRect the object has no place on a canvas, and neither the pivot nor
                // the rectangle below could be worked out.
                if (rect == nullptr) throw ConsoleError(Quoted(line) + " is not on a canvas");
                const engine::Vector2 at = rect->canvasPosition();
                const engine::Rect r = rect->canvasRect();
                // One number stands for the scale: the x of the world scale, which includes the
                // parents. A control stretched only in y therefore shows no change in it, though
                // its rectangle may.
                out.push_back(fmt::format("at {} {} scale {} rect {} {} {} {}", at.x, at.y,
                                          object.transform().worldScale().x, r.x, r.y, r.width, r.height));
              });
  console.Add("hood", "hood NAME",
              "prints car NAME's hood camera: locked or free, its height on the car, and what its joint hangs on "
              "(car or world)",
              [&console](const ConsoleLine& line, Output& out) {
                line.expectArguments(1, 1, "hood NAME");
                const engine::SceneObject& object = ObjectLookup::Find(console.engine(), line.argument(0));
                // Searched for with FindBelow rather than Find, because the camera may sit on a
                // child object instead of on the one that NAME gives.
                const auto* hood = object.FindBelow<DRV_HoodCamera>(true);
                if (hood == nullptr) throw ConsoleError(Quoted(line) + " has no hood camera");
                const CameraJoint* joint = hood->joint();
                // No joint and a joint connected to no body both count as "world". The null test
                // must come first, as the second half reads through the pointer.
                const bool onCar = joint != nullptr && joint->connectedBody() != nullptr;
                // The height is the y of the local position, measured from the parent object, so
                // driving uphill does not alter it by itself.
                out.push_back(fmt::format("{} {} {}", hood->locked() ? "locked" : "free",
                                          hood->transform().localPosition.y, onCar ? "car" : "world"));
              });
}
