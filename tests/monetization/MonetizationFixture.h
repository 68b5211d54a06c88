#pragma once
// A fresh engine with an in-memory save, its simulated advertising network
// answering 0.1 s after each request, and the layers the rewards call out to
// replaced by a recorder.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ScopedService.h"
#include "monetization/AdsController.h"
#include "monetization/MonetizationServices.h"
#include "services/SimulatedAdNetwork.h"

struct RecordingMonetizationServices : MonetizationServices {
  void RentShownCar() override { ++rentals; }
  void UnlockShownTrack() override { ++unlocks; }
  void SetUserData() override { ++uploads; }
  int rentals = 0;
  int unlocks = 0;
  int uploads = 0;
};

class MonetizationTest : public ::testing::Test {
 protected:
  static constexpr double kLatency = 0.1;

  MonetizationTest()
      : engine(engine::EngineOptions{.persistentPrefs = false}),
        network(*services::SimulatedAdNetwork::Of(engine)),
        servicesInPlace(engine, calls) {
    network.setLoadSeconds(kLatency);
  }

  // A controller, run until its first adverts have loaded.
  AdsController& StartController() {
    AdsController& ads = engine::SceneObject::Create("AdsController").Add<AdsController>();
    engine.Advance(AdsController::kFirstLoadDelay + kLatency + 0.05);
    return ads;
  }
  void WaitForLoads() { engine.Advance(kLatency + 0.05); }

  engine::Engine engine;
  services::SimulatedAdNetwork& network;
  std::shared_ptr<RecordingMonetizationServices> calls = std::make_shared<RecordingMonetizationServices>();
  engine::ScopedService<MonetizationServices> servicesInPlace;
};
