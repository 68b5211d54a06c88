// The backend's plausibility limits in data/backend.json against the
// catalogues they come from: every layout's shortest line against the
// circuit's geometry, every class's top speed against its fastest car with
// every part. A limit stricter than the catalogues allow would refuse real
// laps; one far looser would let impossible ones through.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "content/CarCatalogue.h"
#include "content/CircuitCatalogue.h"
#include "content/PartCatalogue.h"
#include "content/TrackList.h"
#include "server/ServiceSettings.h"
#include "services/DataDir.h"
#include "sim/TrackGeometry.h"

namespace {

// How far from the centerline a car's centre can run and still be on the
// track: half the asphalt, the curb, and half a car over the edge.
double Reach(const TrackGeometry& geometry) { return geometry.halfWidth() + geometry.curbWidth() + 1.0; }

// A lower bound of any line round the layout that keeps within `reach` of
// the centerline: running at offset d shortens a corner of turn θ by at most
// θ·d, and the straights cannot get shorter than the centerline's.
double ShortestLine(const TrackLayout& layout, double reach) {
  double turned = 0;
  for (const TrackFilletPath::Corner& corner : layout.chain.corners()) turned += std::abs(corner.turn);
  return layout.length() - turned * reach;
}

backend::ServiceSettings Shipped() {
  backend::ServiceSettings settings;
  std::string error;
  EXPECT_TRUE(backend::ServiceSettings::ReadFile(services::DataDir() / "backend.json", settings, error)) << error;
  return settings;
}

}  // namespace

TEST(BoardLimitsTest, EveryLayoutHasItsShortestLineFromTheCircuit) {
  const backend::ServiceSettings settings = Shipped();
  const auto tracks = TrackList::Shipped();
  ASSERT_TRUE(tracks.ok()) << tracks.error();
  nlohmann::json computed = nlohmann::json::object();
  for (const TrackListing& track : tracks.value->tracks()) {
    const std::string& key = track.key;
    const auto geometry = CircuitCatalogue::LoadGeometry(key);
    ASSERT_TRUE(geometry.ok()) << key << ": " << geometry.error();
    const auto listed = settings.shortestLineMetres.find(key);
    for (const TrackLayout& layout : geometry.value->layouts()) {
      const double shortest = ShortestLine(layout, Reach(*geometry.value));
      computed[key][layout.id] = std::floor(shortest);
      EXPECT_LT(shortest, layout.length());
      if (listed == settings.shortestLineMetres.end()) {
        ADD_FAILURE() << key << " has no boards";
        continue;
      }
      const auto metres = listed->second.find(layout.id.at(0));
      if (metres == listed->second.end()) {
        ADD_FAILURE() << key << " layout " << layout.id << " has no board";
        continue;
      }
      EXPECT_LE(metres->second, shortest) << key << layout.id << " would refuse laps a car can drive";
      EXPECT_GE(metres->second, shortest * 0.95) << key << layout.id << " is far shorter than the circuit";
    }
    if (listed != settings.shortestLineMetres.end()) {
      EXPECT_EQ(listed->second.size(), geometry.value->layouts().size()) << key << " lists a layout it does not have";
    }
  }
  EXPECT_EQ(settings.shortestLineMetres.size(), tracks.value->tracks().size());
  // What the file should hold, for when a circuit changes.
  if (HasFailure()) ADD_FAILURE() << "shortestLineMetres from the circuits: " << computed.dump();
}

TEST(BoardLimitsTest, EveryClassTopSpeedCoversItsFastestCarWithEveryPart) {
  const backend::ServiceSettings settings = Shipped();
  const CarCatalogue cars = CarCatalogue::LoadDefault();
  const PartCatalogue parts = PartCatalogue::LoadDefault();
  ASSERT_FALSE(cars.empty());
  // Each part raises the top speed by its torque figure.
  double upgrades = 0;
  for (const PartChain& chain : parts.chains) {
    if (chain.brake) continue;
    for (const PartListing& level : chain.levels) upgrades += std::max(0.0F, level.torquePeca);
  }
  std::map<char, double> fastest;
  for (const CarTemplate& car : cars.cars()) {
    const char letter = car.listing.classe.at(0);
    fastest[letter] = std::max(fastest[letter], static_cast<double>(car.tuning.maximumSpeed) + upgrades);
  }
  for (const char letter : CarCatalogue::kClasses) {
    ASSERT_TRUE(fastest.contains(letter)) << letter;
    ASSERT_TRUE(settings.classTopSpeedKmh.contains(letter)) << "no top speed for class " << letter;
    const double listed = settings.classTopSpeedKmh.at(letter);
    EXPECT_GE(listed, fastest[letter]) << "class " << letter << " would refuse laps its cars can drive, below "
                                       << fastest[letter];
    EXPECT_LE(listed, fastest[letter] * 1.25) << "class " << letter << " lets far faster laps through";
  }
}
