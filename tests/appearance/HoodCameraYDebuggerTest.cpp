// The hood camera's height diagnostic: what it logs and what it leaves out.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "appearance/HoodCameraYDebugger.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace {

// Keeps only the camera's own entries, in the order logged, because the log is shared by
// everything that writes to it.
std::vector<std::string> Messages() {
  std::vector<std::string> out;
  for (const engine::LogLine& line : engine::Log::Lines()) {
    if (line.message.starts_with("[HoodCamera")) out.push_back(line.message);
  }
  return out;
}

TEST(HoodCameraYDebugger, OnlyChangesOfAMillionthOfTheHeightOrMoreCount) {
  struct Case {
    float last, y;
    bool changed;
  };
  // The tolerance grows with the height: at 1000 it is 0.001, so a step of 0.0005 is ignored and
  // one of 0.002 counts. Near zero a floor of eight times the smallest float takes over, and a
  // difference of exactly that size already counts as a change.
  const Case cases[] = {{1000, 1000.0005F, false},
                        {1000, 1000.002F, true},
                        {1.15F, 1.15F, false},
                        {1.15F, 1.1500011F, false},
                        {1.15F, 1.1500025F, true},
                        {0, 0, false},
                        {0, 8 * std::numeric_limits<float>::denorm_min(), true},
                        {0, 4 * std::numeric_limits<float>::denorm_min(), false}};
  for (const Case& c : cases) EXPECT_EQ(HoodCameraYDebugger::Changed(c.last, c.y), c.changed) << c.last << " " << c.y;
}

TEST(HoodCameraYDebugger, LogsStartShowHideAndEachPassThatSawTheChange) {
  engine::Engine engine{engine::EngineOptions{.persistentPrefs = false}};
  // The log is static and may hold lines from an earlier test, which would upset the count of
  // four.
  engine::Log::Clear();
  engine::SceneObject& camera = engine::SceneObject::Create("HoodCamera");
  camera.transform().setPosition({0, 1.5F, 0});
  camera.Add<HoodCameraYDebugger>();
  engine.RunFrames(1);
  camera.transform().setPosition({0, 1.25F, 0});
  engine.RunFrames(1);
  // Hiding is logged at once, without another frame.
  camera.setActive(false);
  const std::vector<std::string> lines = Messages();
  ASSERT_EQ(lines.size(), 4U);
  EXPECT_EQ(lines[0], "[HoodCamera START] Y = 1.5");
  EXPECT_EQ(lines[1], "[HoodCamera ENABLE] Y = 1.5");
  // The old height comes first and then the new one, with four decimals, unlike the other
  // messages. Only the start of the line and its frame label are checked.
  EXPECT_TRUE(lines[2].starts_with("[HoodCamera Y CHANGE] HoodCamera | 1.5000 - 1.2500 | ")) << lines[2];
  EXPECT_TRUE(lines[2].find(" | frame ") != std::string::npos);
  EXPECT_EQ(lines[3], "[HoodCamera DISABLE] Y = 1.25");
}

}  // namespace
