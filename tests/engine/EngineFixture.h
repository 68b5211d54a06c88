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
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* step) { out_.push_back(name() + "." + step); }
  std::vector<std::string>& out_;
};

}  // namespace engine::testing
