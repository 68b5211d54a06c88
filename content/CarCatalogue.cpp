/*
 * Reads the car catalogue from JSON into checked CarTemplate values and looks cars up by name or
 * key. Load and Parse both hand the document to ReadCatalogue, which calls ReadCar for each entry;
 * that in turn passes each section to its own reader, and those fill different parts of the same
 * template. Numbers are checked against the ranges below as they are read, and rules that join
 * several values are checked once those values are known. Faults are reported through the
 * DataReader at the value concerned, and the code after such a check relies on fail not returning.
 * LoadDefault turns a faulty file into an empty catalogue with the faults logged.
 */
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

// Every figure must lie in a range a road or race car can have: a value that
// is merely finite and positive (a mass of 1e30) turns the simulation to NaN
// or stalls the physics. The ranges are wide, far around the cars shipped.
struct Range {
  // Both bounds are handed to the reader as the lowest and highest value; Integer casts them to
  // int, so ranges used for whole numbers need whole bounds that fit one.
  double lo;
  double hi;
};
constexpr Range kPower{1, 3000};            // horsepower
constexpr Range kListedTorque{0.1, 500};    // kgf·m
constexpr Range kListedWeight{100, 10000};  // kg
constexpr Range kPrice{0, 100'000'000};     // coins
constexpr Range kIdentifier{0, 999};        // index in the cloud save's car arrays
constexpr Range kEngineTorque{1, 5000};     // N·m
constexpr Range kRpm{100, 25000};           // rpm
constexpr Range kTorqueShare{0.01, 1};      // of the peak
constexpr Range kInertia{0.001, 10};        // kg·m²
constexpr Range kGearRatio{0.05, 20};
constexpr Range kShiftThreshold{0.05, 1};      // of the rev range
constexpr Range kSeconds{0.001, 10};           // shift delay
constexpr Range kSpeed{10, 700};               // km/h
constexpr Range kBrakeTorque{1, 100000};       // N·m
constexpr Range kMass{50, 20000};              // kg
constexpr Range kDragArea{0.01, 10};           // m²
constexpr Range kBodySize{0.2, 20};            // m
constexpr Range kCentreOfMassHeight{0.01, 3};  // m
constexpr Range kGrip{0.05, 5};
constexpr Range kHelperStrength{0, 1};
constexpr Range kAxlePosition{-10, 10};  // m from the centre of mass
constexpr Range kHalfTrack{0.1, 3};      // m
constexpr Range kWheelRadius{0.05, 2};   // m
constexpr Range kModelScale{0.05, 10};
constexpr Range kCamber{-45, 45};         // degrees
constexpr Range kOffset{-2, 2};           // m
constexpr Range kTravel{0.005, 2};        // m
constexpr Range kSpring{10, 10'000'000};  // N/m
constexpr Range kDamper{1, 1'000'000};    // N·s/m

// A number read as the single-precision value the car is built with.
float Number(const DataReader& r, Range range) { return static_cast<float>(r.number(range.lo, range.hi)); }

// For figures with no sensible default: the key is looked up without asking whether it is there,
// unlike in NumberOr.
float Required(const DataReader& object, std::string_view key, Range range) {
  return Number(object.member(key), range);
}

// Absent values keep their defaults.
float NumberOr(const DataReader& object, std::string_view key, float fallback, Range range) {
  return object.has(key) ? Number(object.member(key), range) : fallback;
}

// Used for listing figures and identifiers, which are kept as int. The largest bound passed here,
// 100,000,000 for a price, fits easily.
int Integer(const DataReader& object, std::string_view key, Range range) {
  return object.member(key).integer(static_cast<int>(range.lo), static_cast<int>(range.hi));
}

// Absence gives the fallback, but a key that is present still has to hold a flag.
bool FlagOr(const DataReader& object, std::string_view key, bool fallback) {
  return object.has(key) ? object.member(key).flag() : fallback;
}

// "#RRGGBB" or "#RRGGBBAA".
engine::Color Colour(const DataReader& object, std::string_view key, engine::Color fallback) {
  if (!object.has(key)) return fallback;
  const DataReader value = object.member(key);
  // A value that is not a string becomes empty text, so it fails the shape check below with the
  // same message as a misspelt colour.
  const std::string text = value.raw().is_string() ? value.raw().get<std::string>() : std::string();
  // Sizes 7 and 9 are the hash with three or four pairs of digits. The cast matters because
  // isxdigit is undefined for negative char values, which text outside ASCII can give.
  const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                      std::all_of(text.begin() + 1, text.end(),
                                  [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
  if (!shaped) value.fail("expected a colour such as #RRGGBB or #RRGGBBAA");
  // Turns two digits into a share of 255. In #FF8000 the pairs at 1, 3 and 5 give 1.0, 128 / 255 =
  // 0.502 and 0, and alpha is 1 because there is no fourth pair.
  const auto channel = [&](std::size_t at) {
    return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0F;
  };
  return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0F};
}

// The names must match exactly, capitals included. There is no fallback: an unknown name is a
// fault.
DriveMode ReadDriveMode(const DataReader& r) {
  const std::string name = r.text();
  if (name == "FWD") return DriveMode::FWD;
  if (name == "RWD") return DriveMode::RWD;
  if (name == "AWD") return DriveMode::AWD;
  if (name == "BIASED") return DriveMode::BIASED;
  r.fail("must be FWD, RWD, AWD or BIASED, not \"" + name + "\"");
}

// These are the figures of the listing, kept apart from what the car is simulated with: potencia,
// torque and peso are not compared with the engine's torque or the mass, nor tracao with
// driveMode. A change to one does not carry over to the other.
CarListing ReadListing(const DataReader& j) {
  CarListing listing;
  listing.classe = j.member("classe").text();
  // The length is tested first, so the index 0 after it is valid and an empty text is refused.
  if (listing.classe.size() != 1 || CarCatalogue::kClasses.find(listing.classe[0]) == std::string_view::npos)
    j.member("classe").fail("must be one of D, C, B, A, S, not \"" + listing.classe + "\"");
  listing.motor = j.member("motor").text();
  listing.potencia = Integer(j, "potencia", kPower);
  listing.torque = Required(j, "torque", kListedTorque);
  listing.peso = Integer(j, "peso", kListedWeight);
  listing.valorCarro = Integer(j, "valorCarro", kPrice);
  listing.nomeCar = j.member("nomeCar").nonEmptyText();
  listing.carIdentifier = Integer(j, "carIdentifier", kIdentifier);
  listing.isUnlocked = FlagOr(j, "isUnlocked", false);
  listing.tracao = j.member("tracao").text();
  listing.isAlugado = FlagOr(j, "isAlugado", false);
  return listing;
}

// The engine's values go to two places: the shape of the torque curve to vehicle.engine, and the
// peak torque, inertia and limiter to tuning.
void ReadEngine(const DataReader& j, CarTemplate& car) {
  EngineCurveSpec& e = car.vehicle.engine;
  car.tuning.maximumTorque = Required(j, "maximumTorque", kEngineTorque);
  e.minRpm = Required(j, "minRpm", kRpm);
  e.peakTorqueRpm = Required(j, "peakTorqueRpm", kRpm);
  e.maxRpm = Required(j, "maxRpm", kRpm);
  // The three speeds must rise strictly, so equal ones are refused as well: 1000, 4500 and 7000
  // pass, while a peak at 1000 with the same minimum does not.
  if (!(e.peakTorqueRpm > e.minRpm)) j.member("peakTorqueRpm").fail("must be above minRpm");
  if (!(e.maxRpm > e.peakTorqueRpm)) j.member("maxRpm").fail("must be above peakTorqueRpm");
  // The current value is passed as the fallback, so the defaults stay in the struct and are not
  // repeated here.
  e.torqueAtMinRpm = NumberOr(j, "torqueAtMinRpm", e.torqueAtMinRpm, kTorqueShare);
  e.torqueAtMaxRpm = NumberOr(j, "torqueAtMaxRpm", e.torqueAtMaxRpm, kTorqueShare);
  car.tuning.engineInertia = NumberOr(j, "inertia", car.tuning.engineInertia, kInertia);
  car.tuning.revLimiter = FlagOr(j, "revLimiter", car.tuning.revLimiter);
}

void ReadGearbox(const DataReader& j, CarTemplate& car) {
  const DataReader ratios = j.member("ratios");
  // The array test comes first, because the size and the elements are used below as those of a
  // list.
  if (!ratios.raw().is_array() || ratios.raw().empty()) ratios.fail("expected a list of at least one gear");
  // Drops gears the template may start with, so the list holds just the file's, in the file's
  // order.
  car.vehicle.gearRatios.clear();
  for (std::size_t i = 0; i < ratios.raw().size(); ++i)
    car.vehicle.gearRatios.push_back(Number(ratios.at(i), kGearRatio));
  car.vehicle.reverseRatio = Required(j, "reverseRatio", kGearRatio);
  car.tuning.finalRatio = Required(j, "finalRatio", kGearRatio);
  car.tuning.driveMode = ReadDriveMode(j.member("driveMode"));
  car.tuning.gearShiftingThreshold = NumberOr(j, "shiftThreshold", car.tuning.gearShiftingThreshold, kShiftThreshold);
  car.tuning.gearShiftingDelay = NumberOr(j, "shiftDelay", car.tuning.gearShiftingDelay, kSeconds);
  car.tuning.clutchInertia = NumberOr(j, "clutchInertia", car.tuning.clutchInertia, kInertia);
}

// Builds one wheel from its axle's section. Left and right read the same values and differ in the
// sign of x alone, so an axle is symmetrical.
CarWheel ReadWheel(const DataReader& axle, bool front, bool left) {
  CarWheel wheel;
  wheel.front = front;
  wheel.radius = Required(axle, "radius", kWheelRadius);
  const float halfTrack = Required(axle, "halfTrack", kHalfTrack);
  // The height equals the radius, which puts the bottom of the wheel at y = 0. A left wheel with
  // radius 0.31, halfTrack 0.75 and z 1.3 stands at (-0.75, 0.31, 1.3).
  wheel.position = {left ? -halfTrack : halfTrack, wheel.radius, Required(axle, "z", kAxlePosition)};
  wheel.modelScale = NumberOr(axle, "wheelModelScale", 1.0F, kModelScale);
  wheel.camber = NumberOr(axle, "camber", 0, kCamber);
  wheel.offset = NumberOr(axle, "offset", 0, kOffset);
  wheel.suspensionDistance = NumberOr(axle, "suspensionDistance", wheel.suspensionDistance, kTravel);
  wheel.spring = NumberOr(axle, "spring", wheel.spring, kSpring);
  wheel.damper = NumberOr(axle, "damper", wheel.damper, kDamper);
  return wheel;
}

void ReadAxles(const DataReader& j, CarTemplate& car) {
  const DataReader front = j.member("front");
  const DataReader rear = j.member("rear");
  // The order is front left, front right, rear left, rear right. The check below depends on it,
  // taking wheel 0 for the front axle and wheel 2 for the rear.
  car.wheels = {ReadWheel(front, true, true), ReadWheel(front, true, false), ReadWheel(rear, false, true),
                ReadWheel(rear, false, false)};
  if (!(car.wheels[0].position.z > car.wheels[2].position.z)) j.fail("the front axle must be ahead of the rear");
  // The simulation's wheels are rebuilt from car.wheels in the same order, so an index means the
  // same wheel in both lists and their geometry cannot differ.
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

// Starts from a default CarTemplate and overwrites it section by section. Tyres, aids, extras and
// colours may be left out; the other sections must be there.
CarTemplate ReadCar(const DataReader& j) {
  j.expectObject();
  CarTemplate car;
  car.name = j.member("name").nonEmptyText();
  car.carIdentifierNuvem = Integer(j, "carIdentifierNuvem", kIdentifier);
  car.listing = ReadListing(j.member("blueprint"));
  ReadEngine(j.member("engine"), car);
  ReadGearbox(j.member("gearbox"), car);
  car.tuning.maximumSpeed = Required(j, "maximumSpeed", kSpeed);
  car.tuning.brakeTorque = Required(j, "brakeTorque", kBrakeTorque);
  car.tuning.mass = Required(j, "mass", kMass);

  const DataReader body = j.member("body");
  car.vehicle.dragArea = Required(body, "dragArea", kDragArea);
  car.vehicle.centreOfMassHeight =
      NumberOr(body, "centreOfMassHeight", car.vehicle.centreOfMassHeight, kCentreOfMassHeight);
  car.bodySize = {Required(body, "width", kBodySize), Required(body, "height", kBodySize),
                  Required(body, "length", kBodySize)};
  // Both the section and the grip inside it are optional, and leaving out either keeps the default
  // grip.
  if (j.has("tyres")) car.vehicle.tyre.grip = NumberOr(j.member("tyres"), "grip", car.vehicle.tyre.grip, kGrip);
  if (j.has("aids")) {
    const DataReader aids = j.member("aids");
    car.tuning.abs = FlagOr(aids, "abs", car.tuning.abs);
    car.tuning.esp = FlagOr(aids, "esp", car.tuning.esp);
    car.tuning.tcs = FlagOr(aids, "tcs", car.tuning.tcs);
    car.tuning.steeringHelper = FlagOr(aids, "steeringHelper", car.tuning.steeringHelper);
    const float strength =
        NumberOr(aids, "steeringHelperStrength", car.tuning.steeringHelperLinearStrength, kHelperStrength);
    // The file has one strength for both helpers. If it is absent, the linear default is used for
    // the angular one too.
    car.tuning.steeringHelperLinearStrength = car.tuning.steeringHelperAngularStrength = strength;
    car.tuning.counterSteering = FlagOr(aids, "counterSteering", car.tuning.counterSteering);
  }
  if (j.has("extras")) {
    const DataReader extras = j.member("extras");
    // The fallback here is false and not the tuning's own default, so a car has these extras only
    // if the file grants them. The else branch does the same for a file without the section.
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

// Reads the cars in file order, which becomes the order IndexOfKey counts in. An empty list is a
// fault too, so a catalogue that was read successfully has at least one car.
CarCatalogue ReadCatalogue(const DataReader& root) {
  const DataReader list = root.member("cars");
  if (!list.raw().is_array()) list.fail("expected a list of cars");
  if (list.raw().empty()) list.fail("lists no car");
  std::vector<CarTemplate> cars;
  std::set<std::string> names;
  // Each kind of identity has a set of its own, so one car may carry the same number as
  // carIdentifier and as carIdentifierNuvem, but two cars may not share either.
  std::set<std::string> keys;
  std::set<int> identifiers;
  std::set<int> cloudIdentifiers;
  for (std::size_t i = 0; i < list.raw().size(); ++i) {
    const DataReader entry = list.at(i);
    CarTemplate car = ReadCar(entry);
    // insert reports false when the value is already there, so the fault lands on the later of two
    // equal cars. Unique names and keys let Find and IndexOfKey stop at the first match.
    if (!names.insert(car.name).second) entry.member("name").fail("\"" + car.name + "\" is used by an earlier car");
    if (!keys.insert(car.listing.nomeCar).second)
      entry.member("blueprint").member("nomeCar").fail("is used by an earlier car");
    if (!identifiers.insert(car.listing.carIdentifier).second)
      entry.member("blueprint").member("carIdentifier").fail("is used by an earlier car");
    if (!cloudIdentifiers.insert(car.carIdentifierNuvem).second)
      entry.member("carIdentifierNuvem").fail("is used by an earlier car");
    // Moved only after the checks above, which still read the car's fields.
    cars.push_back(std::move(car));
  }
  return CarCatalogue(std::move(cars));
}

}  // namespace

// For callers that want a catalogue whatever happens: each fault is logged, and one fault is
// enough to give up all the cars instead of keeping the good ones.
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

// Applies the same reader, and so the same rules, as Load, but to text already in memory.
engine::DataResult<CarCatalogue> CarCatalogue::Parse(std::string_view text, std::string_view source) {
  return engine::ParseData<CarCatalogue>(text, source, ReadCatalogue);
}

// Compares the whole name, case included, and returns null if there is no such car. The pointer
// leads into cars_, so it must not be used once the catalogue is gone.
const CarTemplate* CarCatalogue::Find(std::string_view name) const {
  const auto it = std::find_if(cars_.begin(), cars_.end(), [&](const CarTemplate& c) { return c.name == name; });
  return it == cars_.end() ? nullptr : &*it;
}

// Searches by listing.nomeCar, not by the name Find uses. The result is a position in cars_,
// counted from 0, and -1 means no car has the key, so check it before indexing.
int CarCatalogue::IndexOfKey(std::string_view key) const {
  const auto it =
      std::find_if(cars_.begin(), cars_.end(), [&](const CarTemplate& c) { return c.listing.nomeCar == key; });
  return it == cars_.end() ? -1 : static_cast<int>(it - cars_.begin());
}
