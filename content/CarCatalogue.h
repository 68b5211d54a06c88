#pragma once
// The car catalogue: every car the game sells, read once from data/cars.json.
//
// One entry carries three things about a car: what the dealership shows and
// charges (`CarListing`, the fields of the dealership's catalogue entry under
// their own names), how the car is built and tuned at the factory (the
// driving model's setup and tuning), and how it looks (wheel placement, wheel
// sizes, suspension settings, default colours). The order of the file is the
// index shared by the dealership, the kit's template list and the spawned
// cars, so it never changes for a car that players may own.
//
// A damaged file gives no catalogue at all, with the fault: a game that
// guessed at car indexes would hand saves to the wrong cars. LoadDefault, the
// game's catalogue, logs the fault as an error and is empty.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/CarClasses.h"
#include "engine/DataResult.h"
#include "engine/Math.h"
#include "sim/VehicleModel.h"

// What the dealership shows for a car; names as in the dealership's entry.
struct CarListing {
  std::string classe;       // "D", "C", "B", "A" or "S"
  std::string motor;        // engine description, shown as is
  int potencia = 0;         // horsepower
  float torque = 0;         // kgf·m
  int peso = 0;             // kg
  int valorCarro = 1;       // coins; 0 = free
  std::string nomeCar;      // key name of every per-car preference
  int carIdentifier = 0;    // index in the cloud save's car arrays
  bool isUnlocked = false;  // run-time copies, false in the catalogue
  std::string tracao;       // drive type text, shown as is
  bool isAlugado = false;
};

// One wheel as fitted at the factory, in the kit's order.
struct CarWheel {
  engine::Vector3 position;  // from the car's origin on the ground under its centre of mass; y = wheel centre height
  float radius = 0.3F;       // wheel-collider radius, m
  float modelScale = 1.0F;   // x scale of the wheel model
  bool front = false;
  float camber = 0;                 // degrees
  float offset = 0;                 // sideways offset, m
  float suspensionDistance = 0.2F;  // travel, m
  float spring = 35000;             // N/m
  float damper = 3500;              // N·s/m
};

struct CarColours {
  engine::Color body = engine::Color::white();
  engine::Color wheels = engine::Color::white();
  engine::Color calipers = engine::Color::black();
  engine::Color headlights = engine::Color::white();
  engine::Color tyreSmoke = engine::Color::white();
};

struct CarTemplate {
  std::string name;  // the car object's name ("Gol"; a spawned copy is "Gol(Clone)")
  int carIdentifierNuvem = 0;
  CarListing listing;
  VehicleSpec vehicle;
  VehicleTuning tuning;
  std::vector<CarWheel> wheels;                 // front left, front right, rear left, rear right
  engine::Vector3 bodySize{1.7F, 1.45F, 4.0F};  // width, height, length, m
  bool exhaustFlame = false;
  CarColours colours;
};

class CarCatalogue {
 public:
  static constexpr std::string_view kFileName = "cars.json";
  static constexpr std::string_view kClasses = CarClasses::kLetters;  // slowest to fastest

  CarCatalogue() = default;
  explicit CarCatalogue(std::vector<CarTemplate> cars) : cars_(std::move(cars)) {}

  // data/cars.json from the game's data directory; empty when it is damaged.
  [[nodiscard]] static CarCatalogue LoadDefault();
  [[nodiscard]] static engine::DataResult<CarCatalogue> Load(const std::filesystem::path& file);
  // `source` names the text in faults.
  [[nodiscard]] static engine::DataResult<CarCatalogue> Parse(std::string_view text, std::string_view source);

  [[nodiscard]] const std::vector<CarTemplate>& cars() const { return cars_; }
  [[nodiscard]] std::size_t size() const { return cars_.size(); }
  [[nodiscard]] bool empty() const { return cars_.empty(); }
  [[nodiscard]] const CarTemplate& operator[](std::size_t index) const { return cars_[index]; }
  // By object name ("Gol"); nullptr when there is none.
  [[nodiscard]] const CarTemplate* Find(std::string_view name) const;
  // Index of the car whose `nomeCar` is `key`, or −1.
  [[nodiscard]] int IndexOfKey(std::string_view key) const;

 private:
  std::vector<CarTemplate> cars_;
};
