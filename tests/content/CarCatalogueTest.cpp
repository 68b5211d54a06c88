// The shipped car catalogue and the loader's handling of damaged files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "content/CarCatalogue.h"
#include "engine/Log.h"
#include "tests/TestFolder.h"

namespace {

using engine::Log;
using engine::LogLevel;

// A class's position in kClasses, so that classes compare as numbers. A letter that is not in the
// list makes find return npos, which becomes -1 here and ranks below every real class.
int ClassRank(const std::string& classe) { return static_cast<int>(CarCatalogue::kClasses.find(classe)); }

// Each test gets a fixture of its own and so loads the catalogue afresh; no test sees what another
// did to it.
class ShippedCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is shared by the whole process, so it is emptied before the load. Otherwise lines
    // left by an earlier test would fail the check below.
    Log::Clear();
    catalogue_ = CarCatalogue::LoadDefault();
    // A fatal failure in SetUp keeps the test body from running, so the tests below may index car
    // 0 without checking for an empty catalogue.
    ASSERT_FALSE(catalogue_.empty()) << "data/cars.json did not load";
    // Cars alone are not enough: a load that gives a catalogue but also writes to the log fails
    // too.
    EXPECT_TRUE(Log::Lines().empty());
  }
  CarCatalogue catalogue_;
};

TEST_F(ShippedCatalogue, HasEnoughCarsInEveryClass) {
  EXPECT_GE(catalogue_.size(), 22U) << "the cloud arrays and the dealership use at least 22 car slots";
  std::map<std::string, int> perClass;
  for (const CarTemplate& car : catalogue_.cars()) ++perClass[car.listing.classe];
  // The lookup goes through operator[], which gives 0 for a class no car belongs to, so an absent
  // class fails the count like a thin one. The map is keyed by string, hence the one-letter string
  // made from c.
  for (char c : CarCatalogue::kClasses) EXPECT_GE(perClass[std::string(1, c)], 3) << "class " << c;
}

// A car has two names here: Find takes the template's name, such as "Celta", while IndexOfKey
// takes the listing's nomeCar, such as "celta". The two also report absence differently, a null
// pointer against -1, and both answers are checked.
TEST_F(ShippedCatalogue, NamesTheCarsTheGameRefersTo) {
  for (const char* name : {"Celta", "Clio", "Gol", "PuntoTjet", "Astra"}) {
    EXPECT_NE(catalogue_.Find(name), nullptr) << name;
  }
  EXPECT_EQ(catalogue_.Find("Fusca"), nullptr);
  for (const char* key : {"celta", "clio", "gol"}) {
    const int index = catalogue_.IndexOfKey(key);
    // This must stop the test, because -1 cast to size_t on the next line would index far past the
    // end.
    ASSERT_GE(index, 0) << key;
    EXPECT_EQ(catalogue_[static_cast<std::size_t>(index)].listing.valorCarro, 0) << key << " is a starter car";
  }
  EXPECT_EQ(catalogue_.IndexOfKey("fusca"), -1);
}

TEST_F(ShippedCatalogue, OnlyTheStarterCarsAreFree) {
  // A free car that is not a starter would show as locked after browsing
  // away and back, since only the starters get their owned flag every start.
  std::set<std::string> free;
  for (const CarTemplate& car : catalogue_.cars())
    if (car.listing.valorCarro == 0) free.insert(car.listing.nomeCar);
  // Comparing whole sets catches both mistakes: a fourth free car adds an entry, and a starter
  // given a price removes one.
  EXPECT_EQ(free, (std::set<std::string>{"celta", "clio", "gol"}));
}

// Order is checked between neighbours only, which is enough to prove it for the whole list. Prices
// are compared within a class alone, so the first car of one class may cost less than the last car
// of the class before it.
TEST_F(ShippedCatalogue, RunsFromCheapSlowCarsToDearFastOnes) {
  const CarTemplate& first = catalogue_[0];
  EXPECT_EQ(first.listing.classe, "D");
  EXPECT_EQ(first.listing.valorCarro, 0) << "car 0 is the fallback car every player owns";
  for (std::size_t i = 1; i < catalogue_.size(); ++i) {
    const CarListing& a = catalogue_[i - 1].listing;
    const CarListing& b = catalogue_[i].listing;
    EXPECT_LE(ClassRank(a.classe), ClassRank(b.classe)) << a.nomeCar << " before " << b.nomeCar;
    if (a.classe == b.classe) {
      EXPECT_LE(a.valorCarro, b.valorCarro) << a.nomeCar << " before " << b.nomeCar;
    }
  }
}

// A car's place in the list is its identity. Both identifiers must equal the index, so inserting
// or moving a car in data/cars.json means renumbering every car after it, in both fields.
TEST_F(ShippedCatalogue, IdentifiersIndexTheCloudArrays) {
  for (std::size_t i = 0; i < catalogue_.size(); ++i) {
    EXPECT_EQ(catalogue_[i].listing.carIdentifier, static_cast<int>(i)) << catalogue_[i].name;
    EXPECT_EQ(catalogue_[i].carIdentifierNuvem, static_cast<int>(i)) << catalogue_[i].name;
  }
}

// The listing holds the figures a player is shown and the tuning holds those the simulation drives
// with. They are stored separately, so a change to one that forgets the other is caught here.
TEST_F(ShippedCatalogue, ShownFiguresMatchTheDrivingModel) {
  for (const CarTemplate& car : catalogue_.cars()) {
    SCOPED_TRACE(car.name);
    // The cast drops any fraction, so a mass of 1000.7 agrees with a shown peso of 1000.
    EXPECT_EQ(car.listing.peso, static_cast<int>(car.tuning.mass));
    // One kgf·m is 9.80665 N·m. A shown torque of 15 gives about 147.1, which agrees with a
    // maximumTorque of 147, since 3% of that allows a gap of 4.4.
    EXPECT_NEAR(car.tuning.maximumTorque, car.listing.torque * 9.80665F, 0.03F * car.tuning.maximumTorque)
        << "the engine's torque in N·m is the shown kgf·m";
    // PeakPower comes from the engine's curve scaled by the car's maximum torque, and 745.7 turns
    // watts into horsepower. The 8% margin lets a car shown with 100 have anything from 92 to 108,
    // so a change to the curve's rpm figures can break this as well as a change to the torque.
    const float horsepower = EngineCurve(car.vehicle.engine).PeakPower(car.tuning.maximumTorque) / 745.7F;
    EXPECT_NEAR(horsepower, static_cast<float>(car.listing.potencia), 0.08F * static_cast<float>(car.listing.potencia));
    EXPECT_FALSE(car.listing.isUnlocked) << "ownership lives in the player's store, not in the catalogue";
    EXPECT_FALSE(car.listing.isAlugado);
    EXPECT_FALSE(car.tuning.nos || car.tuning.turbo || car.exhaustFlame)
        << "extras are bought, never fitted at the factory";
    // The tests below index wheels 0 to 3 directly, and a car keeps two wheel lists, which must
    // both be complete.
    EXPECT_EQ(car.wheels.size(), 4U);
    EXPECT_EQ(car.vehicle.wheels.size(), 4U);
  }
}

// The order is front left, front right, rear left, rear right, with negative x to the left and
// positive z ahead. Code that picks a wheel by number depends on it, as the radius rules in the
// next test do.
TEST_F(ShippedCatalogue, WheelsComeInTheKitsOrder) {
  for (const CarTemplate& car : catalogue_.cars()) {
    SCOPED_TRACE(car.name);
    ASSERT_EQ(car.wheels.size(), 4U);
    EXPECT_TRUE(car.wheels[0].front && car.wheels[1].front && !car.wheels[2].front && !car.wheels[3].front);
    EXPECT_LT(car.wheels[0].position.x, 0.0F) << "front left";
    EXPECT_GT(car.wheels[1].position.x, 0.0F) << "front right";
    EXPECT_LT(car.wheels[2].position.x, 0.0F) << "rear left";
    EXPECT_GT(car.wheels[3].position.x, 0.0F) << "rear right";
    EXPECT_GT(car.wheels[0].position.z, 0.0F);
    EXPECT_LT(car.wheels[2].position.z, 0.0F);
  }
}

// The wheel shop corrects wheel sizes for particular cars, recognised by
// their wheel-collider radii and wheel-model scales; the catalogue must
// contain such cars or those corrections never happen.
TEST_F(ShippedCatalogue, SomeCarsHaveTheWheelSizesTheWheelShopCorrects) {
  // One correction's trigger: the index of a wheel in car.wheels and the exact radius it must
  // have.
  struct RadiusRule {
    std::size_t collider;
    float radius;
  };
  // The order of the rows matters, since the first one that matches a car is the one that counts.
  const RadiusRule radiusRules[] = {
      {1, 0.3110247F}, {3, 0.3370966F}, {3, 0.3439526F}, {0, 0.3377989F}, {0, 0.3540916F}};
  for (const RadiusRule& rule : radiusRules) {
    // Tells whether this rule is the first to match the car. A car with 0.3370966 on wheel 3 and
    // 0.3377989 on wheel 0 counts for the second rule and not for the fourth, so the fourth needs
    // another car of its own.
    const auto fires = [&](const CarTemplate& car) {
      // First match wins: an earlier rule must not catch this car.
      for (const RadiusRule& earlier : radiusRules) {
        // Radii are compared for exact equality, so the catalogue must give every digit: a radius
        // rounded to 0.311 would miss the first rule. Comparing addresses tells whether the rule
        // that matched is the one being tested.
        if (car.wheels[earlier.collider].radius == earlier.radius) return &earlier == &rule;
      }
      return false;
    };
    EXPECT_TRUE(std::any_of(catalogue_.cars().begin(), catalogue_.cars().end(), fires))
        << "no car has collider " << rule.collider << " of radius " << rule.radius;
  }

  struct ScaleRange {
    float low;
    float high;
  };
  // Each row is one size correction with up to five ranges of model scale, both ends excluded.
  // Unused places are filled with zeros, and the test for high > 0 passes over them.
  const ScaleRange scaleRows[][5] = {
      {{0.952F, 0.953F}},
      {{1.145F, 1.146F}},
      {{1.081F, 1.082F}, {0.990F, 0.991F}, {1.042F, 1.043F}},
      {{1.11F, 1.12F}, {1.041F, 1.042F}, {1.075F, 1.076F}, {0.970F, 0.971F}, {1.088F, 1.089F}},
      {{1.086F, 1.088F}, {1.020F, 1.021F}, {1.100F, 1.101F}, {1.053F, 1.054F}},
      {{0.980F, 0.981F}, {1.052F, 1.053F}},
  };
  int unmatched = 0;
  std::set<int> rowsHit;
  for (const CarTemplate& car : catalogue_.cars()) {
    const float s = car.wheels[0].modelScale;
    int row = -1;
    // The search stops after the first row that matches, so a car counts for one row at most. The
    // Celta's 1.0425 lies between 1.042 and 1.043 and lands in row 2, while a scale of 1.0 fits no
    // range and is counted as unmatched.
    for (int r = 0; r < 6 && row < 0; ++r) {
      for (const ScaleRange& range : scaleRows[r]) {
        if (range.high > 0 && s > range.low && s < range.high) row = r;
      }
    }
    if (row < 0)
      ++unmatched;
    else
      rowsHit.insert(row);
  }
  // The set must hold all six row numbers, so retuning the only car in a row fails here even when
  // every other row still has cars.
  EXPECT_EQ(rowsHit, (std::set<int>{0, 1, 2, 3, 4, 5})) << "every size correction fits some car";
  EXPECT_GT(unmatched, 0) << "and some cars need none";
  EXPECT_FLOAT_EQ(catalogue_.Find("Celta")->wheels[0].modelScale, 1.0425F);
}

TEST_F(ShippedCatalogue, FinalRatiosAreOnesTheRemapsKnow) {
  // The final-drive remaps step from one of these ratios to the next, so a
  // car with another ratio would gain nothing from them.
  const std::set<float> known = {3.8F, 3.46F, 3.41F, 3.22F};
  for (const CarTemplate& car : catalogue_.cars()) {
    EXPECT_TRUE(known.contains(car.tuning.finalRatio)) << car.name << ": " << car.tuning.finalRatio;
  }
  // With the set above, being under 3.8 leaves these two cars 3.46, 3.41 or 3.22.
  EXPECT_LT(catalogue_.Find("PuntoTjet")->tuning.finalRatio, 3.8F);
  EXPECT_LT(catalogue_.Find("Astra")->tuning.finalRatio, 3.8F);
}

// ---------------------------------------------------------------------------
// The loader on text made here.

std::string MinimalCar(const std::string& name, const std::string& key) {
  // Optional parts such as colours and spring are left out so that their defaults can be tested.
  // Both identifiers are fixed at 0, so two cars made here collide unless one is edited. The text
  // must end with the car's own closing brace, because ReadsColours inserts just before it.
  return R"({"name": ")" + name + R"(", "carIdentifierNuvem": 0,
    "blueprint": {"classe": "C", "motor": "1.6", "potencia": 100, "torque": 15, "peso": 1000, "valorCarro": 5,
                  "nomeCar": ")" +
         key + R"(", "carIdentifier": 0, "tracao": "Dianteira"},
    "engine": {"maximumTorque": 147, "minRpm": 800, "peakTorqueRpm": 3000, "maxRpm": 6000},
    "gearbox": {"ratios": [3.5, 2.0, 1.3, 1.0], "reverseRatio": 3.3, "finalRatio": 3.8, "driveMode": "FWD"},
    "maximumSpeed": 180, "brakeTorque": 2500, "mass": 1000,
    "body": {"dragArea": 0.7, "length": 4, "width": 1.7, "height": 1.45},
    "axles": {"front": {"z": 1.2, "halfTrack": 0.72, "radius": 0.3},
              "rear": {"z": -1.3, "halfTrack": 0.72, "radius": 0.31}}})";
}

std::string Document(const std::string& cars) { return R"({"cars": [)" + cars + "]}"; }

// Wheel 3 is the rear right one, so it takes the rear axle's radius of 0.31 and its halfTrack as a
// positive x. Wheel 2 shares that axle's z of -1.3. The reverse ratio is not counted among the
// four gears.
TEST(CarCatalogueLoader, ReadsAMinimalCarWithDefaults) {
  const auto read = CarCatalogue::Parse(Document(MinimalCar("Kombi", "kombi")), "test");
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_TRUE(read.faults.empty());
  const CarCatalogue& catalogue = *read.value;
  ASSERT_EQ(catalogue.size(), 1U);
  const CarTemplate& car = catalogue[0];
  EXPECT_EQ(car.name, "Kombi");
  EXPECT_EQ(car.listing.nomeCar, "kombi");
  EXPECT_EQ(car.listing.valorCarro, 5);
  EXPECT_FLOAT_EQ(car.tuning.maximumTorque, 147);
  EXPECT_EQ(car.vehicle.gearRatios.size(), 4U);
  EXPECT_EQ(car.tuning.driveMode, DriveMode::FWD);
  EXPECT_FLOAT_EQ(car.wheels[3].radius, 0.31F);
  EXPECT_FLOAT_EQ(car.wheels[3].position.x, 0.72F);
  EXPECT_FLOAT_EQ(car.wheels[2].position.z, -1.3F);
  EXPECT_FLOAT_EQ(car.wheels[0].modelScale, 1.0F);
  EXPECT_FALSE(car.tuning.nos);
  EXPECT_EQ(car.colours.body, engine::Color::white());
}

TEST(CarCatalogueLoader, ReadsColours) {
  std::string car = MinimalCar("Kombi", "kombi");
  // Position size() - 1 is just before the car's last brace, so the colours become a member of the
  // car itself and not of its axles.
  car.insert(car.size() - 1, R"(, "colours": {"body": "#FF8000", "calipers": "#00000080"})");
  const auto read = CarCatalogue::Parse(Document(car), "test");
  ASSERT_TRUE(read.ok()) << read.error();
  const CarCatalogue& catalogue = *read.value;
  ASSERT_EQ(catalogue.size(), 1U);
  // Six digits give red, green and blue with full alpha; hex 80 is 128, hence 128/255. In the
  // eight-digit form checked next, the last pair is the alpha.
  EXPECT_EQ(catalogue[0].colours.body, (engine::Color{1, 128.0F / 255.0F, 0, 1}));
  EXPECT_EQ(catalogue[0].colours.calipers, (engine::Color{0, 0, 0, 128.0F / 255.0F}));
}

struct DamagedCase {
  // Used as the test's name by the instantiation below, so it must be unique and made of letters,
  // digits or underscores.
  const char* label;
  std::string text;
  const char* fault;  // a fragment of the fault's text
};

// Swaps the first occurrence only, so `from` must be specific enough: "carIdentifier": 0 with its
// closing quote does not hit carIdentifierNuvem, which comes earlier. A `from` that is not found
// is a failure, since the text would otherwise stay valid and the case would test nothing.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class DamagedCatalogue : public ::testing::TestWithParam<DamagedCase> {};

// One damaged value must cost the whole catalogue and give exactly one fault, which carries the
// file name passed to Parse. The error only has to contain the fragment, so cases can leave out
// the start of the path or the exact limits.
TEST_P(DamagedCatalogue, GivesNoCarsAndSaysWhy) {
  const auto read = CarCatalogue::Parse(GetParam().text, "cars.json");
  EXPECT_FALSE(read.ok());
  ASSERT_EQ(read.faults.size(), 1U);
  EXPECT_EQ(read.faults[0].file, "cars.json");
  EXPECT_NE(read.error().find(GetParam().fault), std::string::npos) << read.error();
}

// The text that most cases damage in one place. ReadsAMinimalCarWithDefaults shows that it loads
// as it stands, so a fault comes from the damage.
const std::string kGood = MinimalCar("Kombi", "kombi");

// Several values are picked to pass a weaker check. A peso of 4294968296 is 2^32 + 1000 and would
// wrap to a believable 1000; 2147483647 fits an int but exceeds the price limit; a maxRpm of 2000
// is refused only for lying below the peak at 3000. The duplicates rely on the order of checks:
// SameKey repeats the identifier too, yet the key must be the fault reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCatalogue,
    ::testing::Values(
        DamagedCase{"NotJson", "{\"cars\": [", "not valid JSON"},
        DamagedCase{"NoList", R"({"vehicles": []})", "cars: missing"},
        DamagedCase{"EmptyList", R"({"cars": []})", "cars: lists no car"},
        DamagedCase{"CarNotObject", Document("42"), "cars[0]: expected an object"},
        DamagedCase{"MissingKey", Document(Replace(kGood, R"("nomeCar": "kombi",)", "")),
                    "cars[0].blueprint.nomeCar: missing"},
        DamagedCase{"WrongType", Document(Replace(kGood, R"("mass": 1000)", R"("mass": "heavy")")),
                    "cars[0].mass: expected a number"},
        DamagedCase{"NegativeMass", Document(Replace(kGood, R"("mass": 1000)", R"("mass": -5)")),
                    "cars[0].mass: must be between 50 and 20000"},
        // Finite and positive, but no car: the simulation turned NaN or stalled on these.
        DamagedCase{"HugeMass", Document(Replace(kGood, R"("mass": 1000)", R"("mass": 1e30)")),
                    "cars[0].mass: must be between"},
        DamagedCase{"HugeTorque", Document(Replace(kGood, R"("maximumTorque": 147)", R"("maximumTorque": 1e30)")),
                    "cars[0].engine.maximumTorque: must be between"},
        DamagedCase{"HugeWheel", Document(Replace(kGood, R"("radius": 0.31)", R"("radius": 1e30)")),
                    "cars[0].axles.rear.radius: must be between"},
        DamagedCase{"TinyDrag", Document(Replace(kGood, R"("dragArea": 0.7)", R"("dragArea": 1e-30)")),
                    "cars[0].body.dragArea: must be between"},
        DamagedCase{"HugeSpring", Document(Replace(kGood, R"("radius": 0.31})", R"("radius": 0.31, "spring": 1e30})")),
                    "cars[0].axles.rear.spring: must be between"},
        DamagedCase{"HugeRevs", Document(Replace(kGood, R"("maxRpm": 6000)", R"("maxRpm": 1e9)")),
                    "cars[0].engine.maxRpm: must be between"},
        DamagedCase{"HugeGear", Document(Replace(kGood, "[3.5, 2.0, 1.3, 1.0]", "[3.5, 1e20]")),
                    "gearbox.ratios[1]: must be between"},
        // Integers that once wrapped: 2^32 read as 0 made a free car.
        DamagedCase{"PriceOf2To32", Document(Replace(kGood, R"("valorCarro": 5)", R"("valorCarro": 4294967296)")),
                    "blueprint.valorCarro: must be between 0 and 100000000"},
        DamagedCase{"PriceFarPastAnyWallet",
                    Document(Replace(kGood, R"("valorCarro": 5)", R"("valorCarro": 2147483647)")),
                    "blueprint.valorCarro: must be between"},
        DamagedCase{"HugeCloudIdentifier",
                    Document(Replace(kGood, R"("carIdentifierNuvem": 0)", R"("carIdentifierNuvem": 2000000000)")),
                    "cars[0].carIdentifierNuvem: must be between 0 and 999"},
        DamagedCase{"HugeIdentifier",
                    Document(Replace(kGood, R"("carIdentifier": 0)", R"("carIdentifier": 18446744073709551615)")),
                    "blueprint.carIdentifier: must be between 0 and 999"},
        DamagedCase{"NegativePower", Document(Replace(kGood, R"("potencia": 100)", R"("potencia": -100)")),
                    "blueprint.potencia: must be between 1 and 3000"},
        DamagedCase{"HugeWeight", Document(Replace(kGood, R"("peso": 1000)", R"("peso": 4294968296)")),
                    "blueprint.peso: must be between"},
        DamagedCase{"BadClass", Document(Replace(kGood, R"("classe": "C")", R"("classe": "X")")),
                    "blueprint.classe: must be one of"},
        DamagedCase{"BadDrive", Document(Replace(kGood, R"("FWD")", R"("4x4")")), "gearbox.driveMode"},
        DamagedCase{"RevsUpsideDown", Document(Replace(kGood, R"("maxRpm": 6000)", R"("maxRpm": 2000)")),
                    "cars[0].engine.maxRpm: must be above peakTorqueRpm"},
        DamagedCase{"NoGears", Document(Replace(kGood, "[3.5, 2.0, 1.3, 1.0]", "[]")),
                    "gearbox.ratios: expected a list"},
        DamagedCase{"ZeroGear", Document(Replace(kGood, "[3.5, 2.0, 1.3, 1.0]", "[3.5, 0]")),
                    "gearbox.ratios[1]: must be between 0.05 and 20"},
        DamagedCase{"FractionalPrice", Document(Replace(kGood, R"("valorCarro": 5)", R"("valorCarro": 5.5)")),
                    "blueprint.valorCarro: expected an integer"},
        DamagedCase{"BadColour",
                    Document(Replace(kGood, R"("mass": 1000)", R"("mass": 1000, "colours": {"body": "red"})")),
                    "colours.body: expected a colour"},
        DamagedCase{"RearAhead", Document(Replace(kGood, R"("z": -1.3)", R"("z": 2.0)")),
                    "cars[0].axles: the front axle must be ahead"},
        DamagedCase{"SameName",
                    Document(kGood + "," +
                             Replace(MinimalCar("Kombi", "other"), R"("carIdentifier": 0)", R"("carIdentifier": 1)")),
                    "cars[1].name: \"Kombi\" is used by an earlier car"},
        DamagedCase{"SameKey", Document(kGood + "," + MinimalCar("Brasilia", "kombi")),
                    "cars[1].blueprint.nomeCar: is used by an earlier car"},
        DamagedCase{"SameIdentifier", Document(kGood + "," + MinimalCar("Brasilia", "brasilia")),
                    "cars[1].blueprint.carIdentifier: is used by an earlier car"}),
    [](const ::testing::TestParamInfo<DamagedCase>& param) { return param.param.label; });

TEST(CarCatalogueLoader, AMissingFileGivesNoCars) {
  const auto read = CarCatalogue::Load("/nonexistent/cars.json");
  EXPECT_FALSE(read.ok());
  EXPECT_EQ(read.error(), "/nonexistent/cars.json: cannot be read");
}

// The game's catalogue says what is wrong in the log and gives no car rather
// than guessing at indexes.
TEST(CarCatalogueLoader, TheGamesCatalogueLogsADamagedFileAndIsEmpty) {
  const std::string dir = TestFolder("autodromo-damaged-cars").string();
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // catalogue is loaded.
  std::ofstream(dir + "/cars.json") << Document(Replace(kGood, R"("mass": 1000)", R"("mass": -5)"));
  const char* saved = std::getenv("AUTODROMO_DATA_DIR");
  // Copied to a string at once, because the pointer from getenv may no longer be valid after
  // setenv changes the variable.
  const std::string restore = saved != nullptr ? saved : "";
  ::setenv("AUTODROMO_DATA_DIR", dir.c_str(), 1);
  Log::Clear();
  // LoadDefault finds its folder through the variable set just above, so the load must happen
  // before the old value is put back.
  const CarCatalogue catalogue = CarCatalogue::LoadDefault();
  ::setenv("AUTODROMO_DATA_DIR", restore.c_str(), 1);
  std::filesystem::remove_all(dir);
  EXPECT_TRUE(catalogue.empty());
  EXPECT_TRUE(Log::Contains(
      "[CarCatalogue] " + dir + "/cars.json: cars[0].mass: must be between 50 and 20000; no cars are loaded",
      LogLevel::Error));
}

TEST(CarCatalogueLoader, ReadsAFile) {
  const std::string path = ::testing::TempDir() + "/h4_cars.json";
  {
    std::ofstream out(path);
    out << Document(MinimalCar("Kombi", "kombi"));
  }
  const auto read = CarCatalogue::Load(path);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read.value->size(), 1U);
  std::remove(path.c_str());
}

}  // namespace
