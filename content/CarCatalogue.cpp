#include "content/CarCatalogue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <utility>

#include "engine/DataFile.h"
#include "engine/Log.h"
#include "services/DataDir.h"

namespace {

using engine::DataReader;

// A number read as the single-precision value the car is built with.
float Number(const DataReader& r) {
  const auto value = static_cast<float>(r.number());
  if (!std::isfinite(value)) r.fail("must be a finite number");
  return value;
}

float Positive(const DataReader& r) {
  const float value = Number(r);
  if (!(value > 0)) r.fail("must be above 0");
  return value;
}

float Required(const DataReader& object, std::string_view key) { return Number(object.member(key)); }
float RequiredPositive(const DataReader& object, std::string_view key) { return Positive(object.member(key)); }

float NumberOr(const DataReader& object, std::string_view key, float fallback) {
  return object.has(key) ? Number(object.member(key)) : fallback;
}

// Absent values keep their (positive) defaults.
float PositiveOr(const DataReader& object, std::string_view key, float fallback) {
  return object.has(key) ? Positive(object.member(key)) : fallback;
}

bool FlagOr(const DataReader& object, std::string_view key, bool fallback) {
  return object.has(key) ? object.member(key).flag() : fallback;
}

// "#RRGGBB" or "#RRGGBBAA".
engine::Color Colour(const DataReader& object, std::string_view key, engine::Color fallback) {
  if (!object.has(key)) return fallback;
  const DataReader value = object.member(key);
  const std::string text = value.raw().is_string() ? value.raw().get<std::string>() : std::string();
  const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                      std::all_of(text.begin() + 1, text.end(),
                                  [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
  if (!shaped) value.fail("expected a colour such as #RRGGBB or #RRGGBBAA");
  const auto channel = [&](std::size_t at) {
    return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0F;
  };
  return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0F};
}

DriveMode ReadDriveMode(const DataReader& r) {
  const std::string name = r.text();
  if (name == "FWD") return DriveMode::FWD;
  if (name == "RWD") return DriveMode::RWD;
  if (name == "AWD") return DriveMode::AWD;
  if (name == "BIASED") return DriveMode::BIASED;
  r.fail("must be FWD, RWD, AWD or BIASED, not \"" + name + "\"");
}

CarListing ReadListing(const DataReader& j) {
  CarListing listing;
  listing.classe = j.member("classe").text();
  if (listing.classe.size() != 1 || CarCatalogue::kClasses.find(listing.classe[0]) == std::string_view::npos)
    j.member("classe").fail("must be one of D, C, B, A, S, not \"" + listing.classe + "\"");
  listing.motor = j.member("motor").text();
  listing.potencia = j.member("potencia").integer();
  listing.torque = RequiredPositive(j, "torque");
  listing.peso = j.member("peso").integer();
  listing.valorCarro = j.member("valorCarro").integer(0);
  listing.nomeCar = j.member("nomeCar").nonEmptyText();
  listing.carIdentifier = j.member("carIdentifier").integer(0);
  listing.isUnlocked = FlagOr(j, "isUnlocked", false);
  listing.tracao = j.member("tracao").text();
  listing.isAlugado = FlagOr(j, "isAlugado", false);
  return listing;
}

void ReadEngine(const DataReader& j, CarTemplate& car) {
  EngineCurveSpec& e = car.vehicle.engine;
  car.tuning.maximumTorque = RequiredPositive(j, "maximumTorque");
  e.minRpm = RequiredPositive(j, "minRpm");
  e.peakTorqueRpm = Required(j, "peakTorqueRpm");
  e.maxRpm = Required(j, "maxRpm");
  if (!(e.peakTorqueRpm > e.minRpm)) j.member("peakTorqueRpm").fail("must be above minRpm");
  if (!(e.maxRpm > e.peakTorqueRpm)) j.member("maxRpm").fail("must be above peakTorqueRpm");
  e.torqueAtMinRpm = PositiveOr(j, "torqueAtMinRpm", e.torqueAtMinRpm);
  e.torqueAtMaxRpm = PositiveOr(j, "torqueAtMaxRpm", e.torqueAtMaxRpm);
  car.tuning.engineInertia = PositiveOr(j, "inertia", car.tuning.engineInertia);
  car.tuning.revLimiter = FlagOr(j, "revLimiter", car.tuning.revLimiter);
}

void ReadGearbox(const DataReader& j, CarTemplate& car) {
  const DataReader ratios = j.member("ratios");
  if (!ratios.raw().is_array() || ratios.raw().empty()) ratios.fail("expected a list of at least one gear");
  car.vehicle.gearRatios.clear();
  for (std::size_t i = 0; i < ratios.raw().size(); ++i) car.vehicle.gearRatios.push_back(Positive(ratios.at(i)));
  car.vehicle.reverseRatio = RequiredPositive(j, "reverseRatio");
  car.tuning.finalRatio = RequiredPositive(j, "finalRatio");
  car.tuning.driveMode = ReadDriveMode(j.member("driveMode"));
  car.tuning.gearShiftingThreshold = PositiveOr(j, "shiftThreshold", car.tuning.gearShiftingThreshold);
  car.tuning.gearShiftingDelay = PositiveOr(j, "shiftDelay", car.tuning.gearShiftingDelay);
  car.tuning.clutchInertia = PositiveOr(j, "clutchInertia", car.tuning.clutchInertia);
}

CarWheel ReadWheel(const DataReader& axle, bool front, bool left) {
  CarWheel wheel;
  wheel.front = front;
  wheel.radius = RequiredPositive(axle, "radius");
  const float halfTrack = RequiredPositive(axle, "halfTrack");
  wheel.position = {left ? -halfTrack : halfTrack, wheel.radius, Required(axle, "z")};
  wheel.modelScale = PositiveOr(axle, "wheelModelScale", 1.0F);
  wheel.camber = NumberOr(axle, "camber", 0);
  wheel.offset = NumberOr(axle, "offset", 0);
  wheel.suspensionDistance = PositiveOr(axle, "suspensionDistance", wheel.suspensionDistance);
  wheel.spring = PositiveOr(axle, "spring", wheel.spring);
  wheel.damper = PositiveOr(axle, "damper", wheel.damper);
  return wheel;
}

void ReadAxles(const DataReader& j, CarTemplate& car) {
  const DataReader front = j.member("front");
  const DataReader rear = j.member("rear");
  car.wheels = {ReadWheel(front, true, true), ReadWheel(front, true, false), ReadWheel(rear, false, true),
                ReadWheel(rear, false, false)};
  if (!(car.wheels[0].position.z > car.wheels[2].position.z)) j.fail("the front axle must be ahead of the rear");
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

CarTemplate ReadCar(const DataReader& j) {
  j.expectObject();
  CarTemplate car;
  car.name = j.member("name").nonEmptyText();
  car.carIdentifierNuvem = j.member("carIdentifierNuvem").integer(0);
  car.listing = ReadListing(j.member("blueprint"));
  ReadEngine(j.member("engine"), car);
  ReadGearbox(j.member("gearbox"), car);
  car.tuning.maximumSpeed = RequiredPositive(j, "maximumSpeed");
  car.tuning.brakeTorque = RequiredPositive(j, "brakeTorque");
  car.tuning.mass = RequiredPositive(j, "mass");

  const DataReader body = j.member("body");
  car.vehicle.dragArea = RequiredPositive(body, "dragArea");
  car.vehicle.centreOfMassHeight = PositiveOr(body, "centreOfMassHeight", car.vehicle.centreOfMassHeight);
  car.bodySize = {RequiredPositive(body, "width"), RequiredPositive(body, "height"), RequiredPositive(body, "length")};
  if (j.has("tyres")) car.vehicle.tyre.grip = PositiveOr(j.member("tyres"), "grip", car.vehicle.tyre.grip);
  if (j.has("aids")) {
    const DataReader aids = j.member("aids");
    car.tuning.abs = FlagOr(aids, "abs", car.tuning.abs);
    car.tuning.esp = FlagOr(aids, "esp", car.tuning.esp);
    car.tuning.tcs = FlagOr(aids, "tcs", car.tuning.tcs);
    car.tuning.steeringHelper = FlagOr(aids, "steeringHelper", car.tuning.steeringHelper);
    const float strength = NumberOr(aids, "steeringHelperStrength", car.tuning.steeringHelperLinearStrength);
    if (strength < 0) aids.member("steeringHelperStrength").fail("must not be negative");
    car.tuning.steeringHelperLinearStrength = car.tuning.steeringHelperAngularStrength = strength;
    car.tuning.counterSteering = FlagOr(aids, "counterSteering", car.tuning.counterSteering);
  }
  if (j.has("extras")) {
    const DataReader extras = j.member("extras");
    car.tuning.nos = FlagOr(extras, "nos", false);
    car.tuning.turbo = FlagOr(extras, "turbo", false);
    car.exhaustFlame = FlagOr(extras, "exhaustFlame", false);
  } else {
    car.tuning.nos = car.tuning.turbo = false;
  }
  ReadAxles(j.member("axles"), car);
  if (j.has("colours")) {
    const DataReader colours = j.member("colours");
    car.colours.body = Colour(colours, "body", car.colours.body);
    car.colours.wheels = Colour(colours, "wheels", car.colours.wheels);
    car.colours.calipers = Colour(colours, "calipers", car.colours.calipers);
    car.colours.headlights = Colour(colours, "headlights", car.colours.headlights);
    car.colours.tyreSmoke = Colour(colours, "tyreSmoke", car.colours.tyreSmoke);
  }
  return car;
}

CarCatalogue ReadCatalogue(const DataReader& root) {
  const DataReader list = root.member("cars");
  if (!list.raw().is_array()) list.fail("expected a list of cars");
  if (list.raw().empty()) list.fail("lists no car");
  std::vector<CarTemplate> cars;
  std::set<std::string> names;
  std::set<std::string> keys;
  std::set<int> identifiers;
  std::set<int> cloudIdentifiers;
  for (std::size_t i = 0; i < list.raw().size(); ++i) {
    const DataReader entry = list.at(i);
    CarTemplate car = ReadCar(entry);
    if (!names.insert(car.name).second) entry.member("name").fail("\"" + car.name + "\" is used by an earlier car");
    if (!keys.insert(car.listing.nomeCar).second)
      entry.member("blueprint").member("nomeCar").fail("is used by an earlier car");
    if (!identifiers.insert(car.listing.carIdentifier).second)
      entry.member("blueprint").member("carIdentifier").fail("is used by an earlier car");
    if (!cloudIdentifiers.insert(car.carIdentifierNuvem).second)
      entry.member("carIdentifierNuvem").fail("is used by an earlier car");
    cars.push_back(std::move(car));
  }
  return CarCatalogue(std::move(cars));
}

}  // namespace

CarCatalogue CarCatalogue::LoadDefault() {
  engine::DataResult<CarCatalogue> result = Load(services::DataDir() / kFileName);
  for (const engine::DataFault& fault : result.faults) {
    engine::Log::Error("[CarCatalogue] " + fault.text() + "; no cars are loaded");
  }
  return result.ok() ? std::move(*result.value) : CarCatalogue{};
}

engine::DataResult<CarCatalogue> CarCatalogue::Load(const std::filesystem::path& file) {
  return engine::ReadDataFile<CarCatalogue>(file, ReadCatalogue);
}

engine::DataResult<CarCatalogue> CarCatalogue::Parse(std::string_view text, std::string_view source) {
  return engine::ParseData<CarCatalogue>(text, source, ReadCatalogue);
}

const CarTemplate* CarCatalogue::Find(std::string_view name) const {
  const auto it = std::find_if(cars_.begin(), cars_.end(), [&](const CarTemplate& c) { return c.name == name; });
  return it == cars_.end() ? nullptr : &*it;
}

int CarCatalogue::IndexOfKey(std::string_view key) const {
  const auto it =
      std::find_if(cars_.begin(), cars_.end(), [&](const CarTemplate& c) { return c.listing.nomeCar == key; });
  return it == cars_.end() ? -1 : static_cast<int>(it - cars_.begin());
}
