// The same race twice in one run of the game: the second must drive exactly
// as the first, whatever the first left behind (the fixed step's phase, the
// physics world, the autopilot), and both must drive as the stored lap says.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "app/RaceCommand.h"
#include "scenes/SceneList.h"
#include "tests/racing/RaceRunState.h"

namespace app::testing {
namespace {

// saopaulo A, the first car of the shop, one lap.
constexpr const char* kStoredLap = "2:29.348";

// The "lap N: ..." lines of a race's report.
std::vector<std::string> LapLines(const std::string& report) {
  std::vector<std::string> laps;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("lap ")) laps.push_back(line);
  }
  return laps;
}

TEST(RaceRepeatTest, TwoIdenticalRacesInOneRunGiveTheStoredLapTime) {
  ResetRaceRunState();
  HeadlessGame game(HeadlessGameOptions{.persistentSave = false}, SceneList::Build());
  const RaceRequest request{.car = 0, .track = "saopaulo", .layout = "A", .direction = "original", .laps = 1};
  std::vector<std::string> laps[2];
  for (auto& race : laps) {
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_TRUE(RaceCommand::Run(game, request, out, err)) << err.str();
    race = LapLines(out.str());
  }
  EXPECT_EQ(laps[1], laps[0]) << "the second race drove differently";
  // The lap as the driving model, the autopilot and the race's timing give it
  // today; a change to any of them changes it, and then this on purpose.
  EXPECT_EQ(laps[0], std::vector<std::string>{"lap 1: " + std::string(kStoredLap)});
}

}  // namespace
}  // namespace app::testing
