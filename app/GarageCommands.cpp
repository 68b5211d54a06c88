/*
 * Answers the console's car command by looking the figure's name up in a table of small reader
 * functions and running the one it finds on the scene manager's player car. The name is checked
 * before the car, so an unknown figure gets the usage text even where there is no car. The answer
 * is one line of output.
 */
#include "app/GarageCommands.h"

#include <functional>
#include <map>
#include <string>

#include "app/ConsoleError.h"
#include "app/ConsoleLine.h"
#include "app/ScriptConsole.h"
#include "engine/Body.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_Customization.h"
#include "kit/DRV_CustomizerExample.h"
#include "kit/DRV_SceneManager.h"

namespace {

// This text is separate from the keys in Figures(), so a new figure has to be added in both
// places.
constexpr const char* kUsage = "car torque|speed|brake|ratio|delay|inertia|mass|shstrength|sh|turbo|nos|flame|mode";

using Figure = std::function<std::string(const DRV_CarControllerV3&)>;

std::string Number(float value) { return DRV_CustomizerExample::FloatText(value); }
std::string Flag(bool on) { return on ? "1" : "0"; }

const std::map<std::string, Figure>& Figures() {
  using Car = DRV_CarControllerV3;
  // Built at the first call and kept for the life of the process, so the iterators and the
  // reference handed out stay valid. The mass reader gives 0 for a car without a rigid body.
  static const std::map<std::string, Figure> figures = {
      {"torque", [](const Car& c) { return Number(c.maxEngineTorque); }},
      {"speed", [](const Car& c) { return Number(c.maxspeed); }},
      {"brake", [](const Car& c) { return Number(c.brakeTorque); }},
      {"ratio", [](const Car& c) { return Number(c.finalRatio); }},
      {"delay", [](const Car& c) { return Number(c.gearShiftingDelay); }},
      {"inertia", [](const Car& c) { return Number(c.engineInertia); }},
      {"mass", [](const Car& c) { return Number(c.rigidbody() != nullptr ? c.rigidbody()->mass() : 0.0F); }},
      {"shstrength", [](const Car& c) { return Number(c.steerHelperLinearVelStrength); }},
      {"sh", [](const Car& c) { return Flag(c.steeringHelper); }},
      {"turbo", [](const Car& c) { return Flag(c.useTurbo); }},
      {"nos", [](const Car& c) { return Flag(c.useNOS); }},
      {"flame", [](const Car& c) { return Flag(c.useExhaustFlame); }},
      {"mode", [](const Car& c) { return std::string(DRV_Customization::DriveModeName(c.driveMode)); }},
  };
  return figures;
}

}  // namespace

void GarageCommands::Register(ScriptConsole& console) {
  console.Add("car", kUsage, "prints a figure of the player's car",
              [](const ConsoleLine& line, ScriptConsole::Output& out) {
                if (line.argumentCount() != 1) throw ConsoleError(std::string("usage: ") + kUsage);
                // The match is exact and minds case: Torque is not found and gets the usage text.
                const auto it = Figures().find(line.argument(0));
                if (it == Figures().end()) throw ConsoleError(std::string("usage: ") + kUsage);
                const DRV_CarControllerV3* car = DRV_SceneManager::Instance().player();
                // Unlike drive, this has no fall-back to a lone car in the scene.
                if (car == nullptr || !car->isLive()) throw ConsoleError("there is no player's car");
                out.push_back(it->second(*car));
              });
}
