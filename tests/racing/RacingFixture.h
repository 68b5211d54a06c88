#pragma once
// A small fixture for the racing tests: a fresh engine on a manual clock with
// an in-memory preference store, the shipped translations in English, and
// the race choice's strings empty.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "progress/PassarValorCenas.h"
#include "services/DataDir.h"
#include "services/Localization.h"

class RacingTest : public ::testing::Test {
 protected:
  RacingTest() : engine(engine::EngineOptions{.persistentPrefs = false}) {
    auto localization = std::make_unique<services::Localization>(services::DataDir() / "translations");
    localization->SetLanguage("en");
    services::Localization::SetInstance(std::move(localization));
    PassarValorCenas::classeCarro.clear();
    PassarValorCenas::NameMapa.clear();
  }
  ~RacingTest() override { services::Localization::SetInstance(nullptr); }

  engine::Prefs& prefs() { return engine.prefs(); }

  // False for an object that is gone as well as for a hidden one.
  static bool IsActive(const engine::Ref<engine::SceneObject>& object) {
    const engine::SceneObject* found = object.get();
    return found != nullptr && found->isActiveSelf();
  }

  engine::Engine engine;
};
