#pragma once
// A small fixture for engine tests: a fresh engine on a manual clock with an
// in-memory preference store, and a recorder components write their steps to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace engine::testing {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : events(), engine(EngineOptions{.persistentPrefs = false}) {}

  // Declared first: the engine's teardown still writes to it.
  std::vector<std::string> events;
  Engine engine;
};

// Writes "<name>.<Step>" for every lifecycle step it receives.
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>& out) : out_(out) {}
  void Wake() override { Note("Wake"); }
  void Shown() override { Note("Shown"); }
  void Begin() override { Note("Begin"); }
  void PhysicsStep() override { Note("PhysicsStep"); }
  void Tick() override { Note("Tick"); }
  void AfterTick() override { Note("AfterTick"); }
  void Hidden() override { Note("Hidden"); }
  void Teardown() override { Note("Teardown"); }

 private:
  void Note(const char* step) { out_.push_back(name() + "." + step); }
  std::vector<std::string>& out_;
};

}  // namespace engine::testing
