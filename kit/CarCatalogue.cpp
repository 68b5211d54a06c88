/*
 * Turns the JSON car list into checked CarTemplate values, all or nothing. Load reads the file
 * into text and hands it to Parse, which runs ParseCar on the list entries in order; ParseCar
 * calls the section parsers, and these fetch their values through small typed readers. A reader
 * that meets a bad value throws BadEntry; Parse catches it, adds which car it was in and returns
 * an empty catalogue through Fail. Many optional settings fall back to what the newly built
 * CarTemplate already holds, so the section parsers fill that template in place.
 */
#include "kit/CarCatalogue.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/Log.h"
#include "services/DataDir.h"

namespace {

using nlohmann::json;

// A fault in one value of the file; the message names the value.
class BadEntry : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Testing is_object first means that a section given as a number or a list is reported as a
// missing key. The reference points into the parsed document and is good only while that document
// lives.
const json& Member(const json& object, const char* key) {
  if (!object.is_object() || !object.contains(key)) throw BadEntry(std::string("missing \"") + key + "\"");
  return object.at(key);
}

// Null means the key is absent. A key that is present with a JSON null still gives a pointer, so
// "camber": null is rejected by the number reader and does not select the default.
const json* Optional(const json& object, const char* key) {
  if (!object.is_object() || !object.contains(key)) return nullptr;
  return &object.at(key);
}

float Number(const json& value, const char* key) {
  if (!value.is_number()) throw BadEntry(std::string("\"") + key + "\" must be a number");
  const float number = value.get<float>();
  // Tested after the narrowing to float: 1e39 is a finite double in the file but too large for a
  // float.
  if (!std::isfinite(number)) throw BadEntry(std::string("\"") + key + "\" must be a finite number");
  return number;
}

float RequiredNumber(const json& object, const char* key) { return Number(Member(object, key), key); }

float NumberOr(const json& object, const char* key, float fallback) {
  const json* value = Optional(object, key);
  return value == nullptr ? fallback : Number(*value, key);
}

float Positive(float value, const char* key) {
  // Written as "not above" so that a NaN would fail as well as zero and negative values.
  if (!(value > 0)) throw BadEntry(std::string("\"") + key + "\" must be above 0");
  return value;
}

int Integer(const json& object, const char* key) {
  const json& value = Member(object, key);
  // Goes by how the number is written: 140 is accepted, 140.0 is a floating-point value to the
  // JSON library and is refused.
  if (!value.is_number_integer()) throw BadEntry(std::string("\"") + key + "\" must be a whole number");
  return value.get<int>();
}

bool FlagOr(const json& object, const char* key, bool fallback) {
  const json* value = Optional(object, key);
  if (value == nullptr) return fallback;
  if (!value->is_boolean()) throw BadEntry(std::string("\"") + key + "\" must be true or false");
  return value->get<bool>();
}

std::string Text(const json& object, const char* key) {
  const json& value = Member(object, key);
  if (!value.is_string()) throw BadEntry(std::string("\"") + key + "\" must be a string");
  return value.get<std::string>();
}

// "#RRGGBB" or "#RRGGBBAA".
engine::Color Colour(const json& object, const char* key, engine::Color fallback) {
  const json* value = Optional(object, key);
  if (value == nullptr) return fallback;
  // A value that isn't a string becomes empty text, which fails the shape test below and gets the
  // same message.
  const std::string text = value->is_string() ? value->get<std::string>() : std::string();
  const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                      std::all_of(text.begin() + 1, text.end(),
                                  [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
  if (!shaped) throw BadEntry(std::string("colour \"") + key + "\" must look like #RRGGBB or #RRGGBBAA");
  // Only hex digits get this far, so stoi can't throw. "#FF8000" gives 255/255 = 1, 128/255 =
  // about 0.5 and 0, and with no fourth pair its alpha is 1.
  const auto channel = [&](std::size_t at) {
    return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0F;
  };
  return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0F};
}

DriveMode ParseDriveMode(const std::string& name) {
  if (name == "FWD") return DriveMode::FWD;
  if (name == "RWD") return DriveMode::RWD;
  if (name == "AWD") return DriveMode::AWD;
  if (name == "BIASED") return DriveMode::BIASED;
  throw BadEntry("\"driveMode\" must be FWD, RWD, AWD or BIASED, not \"" + name + "\"");
}

CarListing ParseListing(const json& j) {
  CarListing listing;
  listing.classe = Text(j, "classe");
  // The length test has to come first: it keeps classe[0] off an empty string, and without it "AS"
  // would pass on its first letter.
  if (listing.classe.size() != 1 || CarCatalogue::kClasses.find(listing.classe[0]) == std::string_view::npos)
    throw BadEntry("\"classe\" must be one of D, C, B, A, S, not \"" + listing.classe + "\"");
  listing.motor = Text(j, "motor");
  listing.potencia = Integer(j, "potencia");
  listing.torque = Positive(RequiredNumber(j, "torque"), "torque");
  listing.peso = Integer(j, "peso");
  listing.valorCarro = Integer(j, "valorCarro");
  if (listing.valorCarro < 0) throw BadEntry("\"valorCarro\" must not be negative");
  listing.nomeCar = Text(j, "nomeCar");
  if (listing.nomeCar.empty()) throw BadEntry("\"nomeCar\" must not be empty");
  listing.carIdentifier = Integer(j, "carIdentifier");
  if (listing.carIdentifier < 0) throw BadEntry("\"carIdentifier\" must not be negative");
  listing.isUnlocked = FlagOr(j, "isUnlocked", false);
  listing.tracao = Text(j, "tracao");
  listing.isAlugado = FlagOr(j, "isAlugado", false);
  return listing;
}

void ParseEngine(const json& j, CarTemplate& car) {
  EngineCurveSpec& e = car.vehicle.engine;
  car.tuning.maximumTorque = Positive(RequiredNumber(j, "maximumTorque"), "maximumTorque");
  e.minRpm = Positive(RequiredNumber(j, "minRpm"), "minRpm");
  e.peakTorqueRpm = RequiredNumber(j, "peakTorqueRpm");
  e.maxRpm = RequiredNumber(j, "maxRpm");
  // Together with the check on minRpm, these two strict comparisons keep 0 < minRpm <
  // peakTorqueRpm < maxRpm, so the curve has a real span on both sides of its peak. 1000, 4000,
  // 6500 passes; 1000, 4000, 4000 does not.
  if (!(e.peakTorqueRpm > e.minRpm)) throw BadEntry("\"peakTorqueRpm\" must be above \"minRpm\"");
  if (!(e.maxRpm > e.peakTorqueRpm)) throw BadEntry("\"maxRpm\" must be above \"peakTorqueRpm\"");
  e.torqueAtMinRpm = Positive(NumberOr(j, "torqueAtMinRpm", e.torqueAtMinRpm), "torqueAtMinRpm");
  e.torqueAtMaxRpm = Positive(NumberOr(j, "torqueAtMaxRpm", e.torqueAtMaxRpm), "torqueAtMaxRpm");
  car.tuning.engineInertia = Positive(NumberOr(j, "inertia", car.tuning.engineInertia), "inertia");
  car.tuning.revLimiter = FlagOr(j, "revLimiter", car.tuning.revLimiter);
}

void ParseGearbox(const json& j, CarTemplate& car) {
  const json& ratios = Member(j, "ratios");
  if (!ratios.is_array() || ratios.empty()) throw BadEntry("\"ratios\" must be a list of at least one gear");
  // Cleared so that the file's gears replace whatever the template starts with and do not follow
  // after it. The order of the list becomes the order of the gears.
  car.vehicle.gearRatios.clear();
  for (const json& r : ratios) car.vehicle.gearRatios.push_back(Positive(Number(r, "ratios"), "ratios"));
  car.vehicle.reverseRatio = Positive(RequiredNumber(j, "reverseRatio"), "reverseRatio");
  car.tuning.finalRatio = Positive(RequiredNumber(j, "finalRatio"), "finalRatio");
  car.tuning.driveMode = ParseDriveMode(Text(j, "driveMode"));
  car.tuning.gearShiftingThreshold =
      Positive(NumberOr(j, "shiftThreshold", car.tuning.gearShiftingThreshold), "shiftThreshold");
  car.tuning.gearShiftingDelay = Positive(NumberOr(j, "shiftDelay", car.tuning.gearShiftingDelay), "shiftDelay");
  car.tuning.clutchInertia = Positive(NumberOr(j, "clutchInertia", car.tuning.clutchInertia), "clutchInertia");
}

CarWheel ParseWheel(const json& axle, bool front, bool left) {
  CarWheel wheel;
  wheel.front = front;
  wheel.radius = Positive(RequiredNumber(axle, "radius"), "radius");
  const float halfTrack = Positive(RequiredNumber(axle, "halfTrack"), "halfTrack");
  // The left side is negative x, and the wheel centre sits one radius above height zero. A
  // halfTrack of 0.75 and a radius of 0.3 put a left wheel at x -0.75, y 0.3.
  wheel.position = {left ? -halfTrack : halfTrack, wheel.radius, RequiredNumber(axle, "z")};
  wheel.modelScale = Positive(NumberOr(axle, "wheelModelScale", 1.0F), "wheelModelScale");
  wheel.camber = NumberOr(axle, "camber", 0);
  wheel.offset = NumberOr(axle, "offset", 0);
  wheel.suspensionDistance =
      Positive(NumberOr(axle, "suspensionDistance", wheel.suspensionDistance), "suspensionDistance");
  wheel.spring = Positive(NumberOr(axle, "spring", wheel.spring), "spring");
  wheel.damper = Positive(NumberOr(axle, "damper", wheel.damper), "damper");
  return wheel;
}

void ParseAxles(const json& j, CarTemplate& car) {
  const json& front = Member(j, "front");
  const json& rear = Member(j, "rear");
  // The order is front left, front right, rear left, rear right. The axle check below relies on
  // it.
  car.wheels = {ParseWheel(front, true, true), ParseWheel(front, true, false), ParseWheel(rear, false, true),
                ParseWheel(rear, false, false)};
  // Wheels 0 and 2 can stand for their axles because both wheels of an axle take the same z.
  if (!(car.wheels[0].position.z > car.wheels[2].position.z))
    throw BadEntry("the front axle must be ahead of the rear");
  // The physics setup is derived from the wheels just read, in the same order, so an index means
  // the same wheel in both lists.
  car.vehicle.wheels.clear();
  for (const CarWheel& w : car.wheels) {
    WheelSpec setup;
    setup.x = w.position.x;
    setup.z = w.position.z;
    setup.radius = w.radius;
    setup.front = w.front;
    car.vehicle.wheels.push_back(setup);
  }
}

// Builds one car from its JSON object, or throws at the first fault. The blueprint, engine,
// gearbox, body and axles sections must be present; tyres, aids, extras and colours may be left
// out.
CarTemplate ParseCar(const json& j) {
  if (!j.is_object()) throw BadEntry("a car must be an object");
  CarTemplate car;
  car.name = Text(j, "name");
  if (car.name.empty()) throw BadEntry("\"name\" must not be empty");
  car.carIdentifierNuvem = Integer(j, "carIdentifierNuvem");
  if (car.carIdentifierNuvem < 0) throw BadEntry("\"carIdentifierNuvem\" must not be negative");
  car.listing = ParseListing(Member(j, "blueprint"));
  ParseEngine(Member(j, "engine"), car);
  ParseGearbox(Member(j, "gearbox"), car);
  car.tuning.maximumSpeed = Positive(RequiredNumber(j, "maximumSpeed"), "maximumSpeed");
  car.tuning.brakeTorque = Positive(RequiredNumber(j, "brakeTorque"), "brakeTorque");
  car.tuning.mass = Positive(RequiredNumber(j, "mass"), "mass");

  const json& body = Member(j, "body");
  car.vehicle.dragArea = Positive(RequiredNumber(body, "dragArea"), "dragArea");
  car.vehicle.centreOfMassHeight =
      Positive(NumberOr(body, "centreOfMassHeight", car.vehicle.centreOfMassHeight), "centreOfMassHeight");
  car.bodySize = {Positive(RequiredNumber(body, "width"), "width"), Positive(RequiredNumber(body, "height"), "height"),
                  Positive(RequiredNumber(body, "length"), "length")};
  if (const json* tyres = Optional(j, "tyres")) {
    car.vehicle.tyre.grip = Positive(NumberOr(*tyres, "grip", car.vehicle.tyre.grip), "grip");
  }
  if (const json* aids = Optional(j, "aids")) {
    car.tuning.abs = FlagOr(*aids, "abs", car.tuning.abs);
    car.tuning.esp = FlagOr(*aids, "esp", car.tuning.esp);
    car.tuning.tcs = FlagOr(*aids, "tcs", car.tuning.tcs);
    car.tuning.steeringHelper = FlagOr(*aids, "steeringHelper", car.tuning.steeringHelper);
    const float strength = NumberOr(*aids, "steeringHelperStrength", car.tuning.steeringHelperLinearStrength);
    if (strength < 0) throw BadEntry("\"steeringHelperStrength\" must not be negative");
    // One number in the file drives both strengths. When an aids section leaves it out, the
    // angular strength also takes the linear default. Zero is allowed here, unlike the values read
    // through Positive.
    car.tuning.steeringHelperLinearStrength = car.tuning.steeringHelperAngularStrength = strength;
    car.tuning.counterSteering = FlagOr(*aids, "counterSteering", car.tuning.counterSteering);
  }
  if (const json* extras = Optional(j, "extras")) {
    car.tuning.nos = FlagOr(*extras, "nos", false);
    car.tuning.turbo = FlagOr(*extras, "turbo", false);
    car.exhaustFlame = FlagOr(*extras, "exhaustFlame", false);
  } else {
    // Whatever the tuning defaults are, a car has nos or turbo only when its extras section says
    // so; the branch above falls back to false for the same reason.
    car.tuning.nos = car.tuning.turbo = false;
  }
  ParseAxles(Member(j, "axles"), car);
  if (const json* colours = Optional(j, "colours")) {
    car.colours.body = Colour(*colours, "body", car.colours.body);
    car.colours.wheels = Colour(*colours, "wheels", car.colours.wheels);
    car.colours.calipers = Colour(*colours, "calipers", car.colours.calipers);
    car.colours.headlights = Colour(*colours, "headlights", car.colours.headlights);
    car.colours.tyreSmoke = Colour(*colours, "tyreSmoke", car.colours.tyreSmoke);
  }
  return car;
}

// Logs the reason and gives the empty catalogue that the callers return as their own result, so a
// failed load reaches the game as a catalogue without cars, not as an exception.
CarCatalogue Fail(std::string_view source, const std::string& what) {
  engine::Log::Error("[CarCatalogue] " + std::string(source) + ": " + what + "; no cars are loaded");
  return CarCatalogue{};
}

}  // namespace

CarCatalogue CarCatalogue::LoadDefault() { return Load(services::DataDir() / kFileName); }

CarCatalogue CarCatalogue::Load(const std::filesystem::path& file) {
  // Binary mode hands the bytes to the parser without newline translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) return Fail(file.string(), "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

CarCatalogue CarCatalogue::Parse(std::string_view text, std::string_view source) {
  // With exceptions off, a syntax error comes back as a discarded value, which has to be tested
  // before anything else is read from the document.
  const json document = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) return Fail(source, "is not valid JSON");
  if (!document.is_object() || !document.contains("cars") || !document.at("cars").is_array())
    return Fail(source, "has no \"cars\" list");
  const json& list = document.at("cars");
  if (list.empty()) return Fail(source, "lists no car");

  std::vector<CarTemplate> cars;
  // One set for each value that must be unique across the catalogue. insert().second is false when
  // an earlier car already holds the value.
  std::set<std::string> names;
  std::set<std::string> keys;
  std::set<int> identifiers;
  std::set<int> cloudIdentifiers;
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::string label = "car " + std::to_string(i);
    // This runs outside the try block, so it checks the name's presence and type itself. The third
    // car would be labelled car 2 ("gol"), counting from 0.
    if (list[i].is_object() && list[i].contains("name") && list[i].at("name").is_string())
      label += " (\"" + list[i].at("name").get<std::string>() + "\")";
    try {
      CarTemplate car = ParseCar(list[i]);
      if (!names.insert(car.name).second) throw BadEntry("the name is used by an earlier car");
      if (!keys.insert(car.listing.nomeCar).second) throw BadEntry("\"nomeCar\" is used by an earlier car");
      if (!identifiers.insert(car.listing.carIdentifier).second)
        throw BadEntry("\"carIdentifier\" is used by an earlier car");
      if (!cloudIdentifiers.insert(car.carIdentifierNuvem).second)
        throw BadEntry("\"carIdentifierNuvem\" is used by an earlier car");
      cars.push_back(std::move(car));
    } catch (const BadEntry& e) {
      // One bad car drops the whole list, including the cars already read. Skipping it would move
      // each later car to a lower index.
      return Fail(source, label + ": " + e.what());
    } catch (const json::exception& e) {
      // Catches errors raised by the JSON library itself, which would otherwise escape to the
      // caller of Load.
      return Fail(source, label + ": " + e.what());
    }
  }
  return CarCatalogue(std::move(cars));
}

// An exact, case-sensitive match. The pointer leads into the catalogue's own vector, so it must
// not be kept longer than the catalogue.
const CarTemplate* CarCatalogue::Find(std::string_view name) const {
  const auto it = std::find_if(cars_.begin(), cars_.end(), [&](const CarTemplate& c) { return c.name == name; });
  return it == cars_.end() ? nullptr : &*it;
}

// Searches by the blueprint's nomeCar, not by the car's name as Find does. Parse refuses repeated
// keys, so the first match is the only one; an unknown key gives -1, which a caller must test
// before using it as an index.
int CarCatalogue::IndexOfKey(std::string_view key) const {
  const auto it =
      std::find_if(cars_.begin(), cars_.end(), [&](const CarTemplate& c) { return c.listing.nomeCar == key; });
  return it == cars_.end() ? -1 : static_cast<int>(it - cars_.begin());
}
