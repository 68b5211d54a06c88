/*
 * Registers the console's commands on the wall clock, the car rentals, the adverts and the opened
 * pages. Each command reads its words from a ConsoleLine and appends its answer to the output, or
 * throws ConsoleError when an argument is bad or what it acts on is absent. No state is kept here
 * between commands: it lives in the engine's clock, the rental component, the AdsController and
 * the simulated network. The network is driven directly for its settings and for ending an advert,
 * while showing one goes through the AdsController, as it does in play.
 */
#include "app/AdsCommands.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <string>

#include "app/ConsoleError.h"
#include "app/ScriptConsole.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "garage/AlugarCarro.h"
#include "garage/IsoTime.h"
#include "monetization/AdsController.h"
#include "services/SimulatedAdNetwork.h"

namespace {

using Output = ScriptConsole::Output;

constexpr std::string_view kClockUsage = "clock [set ISO-TIME | advance SECONDS]";
constexpr std::string_view kAdUsage =
    "ad [show interstitial | show rewarded KIND | finish | skip | fill 0..1 | fail on|off | latency SECONDS | seed N]";

// Needed only by the actions that move the time. Printing it goes through engine.clock() instead,
// so a bare `clock` still works in a run where manualClock() is null.
engine::ManualClock& DeviceClock(engine::Engine& engine) {
  engine::ManualClock* clock = engine.manualClock();
  if (clock == nullptr) throw ConsoleError("this run keeps the system's clock, which the console cannot move");
  return *clock;
}

void Clock(engine::Engine& engine, const ConsoleLine& line, Output& out) {
  if (line.argumentCount() == 0) {
    out.push_back(IsoTime::Format(engine.clock().utcNow()));
    return;
  }
  const std::string& action = line.argument(0);
  if (action == "set") {
    // The count includes the action word, so 2 means "set" and one time. The same holds for the
    // subcommands of `ad`.
    line.expectArguments(2, 2, "clock set ISO-TIME");
    const std::optional<engine::WallTime> time = IsoTime::Parse(line.argument(1));
    if (!time) throw ConsoleError("'" + line.argument(1) + "' is not a UTC time like 2024-05-01T12:00:00Z");
    DeviceClock(engine).SetWallClock(*time);
  } else if (action == "advance") {
    line.expectArguments(2, 2, "clock advance SECONDS");
    const float seconds = line.floatArgument(1);
    if (!std::isfinite(seconds)) throw ConsoleError("the seconds must be a number");
    engine::ManualClock& clock = DeviceClock(engine);
    // The sum is taken from the clock's present time, so repeated advances add up and a negative
    // number goes back. The floating-point seconds need an explicit cast to fit the clock's own
    // tick.
    clock.SetWallClock(clock.utcNow() +
                       std::chrono::duration_cast<engine::WallTime::duration>(std::chrono::duration<double>(seconds)));
  } else {
    throw ConsoleError("usage: " + std::string(kClockUsage));
  }
}

void Rentals(const ConsoleLine& line, Output& out) {
  line.expectArguments(0, 0, "rentals");
  AlugarCarro* rental = AlugarCarro::instance.get();
  if (rental == nullptr) throw ConsoleError("no rental component in this scene (the menu has one)");
  // Copied first: asking for the time left ends the rentals that ran out.
  const auto rentals = rental->rentalEndTimes;
  for (const auto& [name, end] : rentals) {
    // A rental that has run out is still in the copy, so each name is checked again before its
    // line is printed. The time is rounded to three decimals: 599.9826 prints as 599.983.
    if (rental->IsCarRented(name)) out.push_back(fmt::format("{} {:.3f}", name, rental->GetRemainingTime(name)));
  }
  // Relies on the output being empty when the command starts; a line already in it would suppress
  // the "none".
  if (out.empty()) out.emplace_back("none");
}

// Asks the network rather than the AdsController, so it can answer before a controller exists. A
// kind other than Rewarded is printed as interstitial.
std::string Screen(const services::SimulatedAdNetwork& network) {
  const services::Advert* shown = network.onScreen();
  if (shown == nullptr) return "none";
  return shown->kind() == services::AdKind::Rewarded ? "rewarded" : "interstitial";
}

// A ready advert wins over the loading flag. One in another state does not count as held, so with
// a load in progress it gives "loading", and without one "none".
std::string Held(const std::shared_ptr<services::Advert>& advert, bool loading) {
  if (advert && advert->state() == services::Advert::State::Ready) return "ready";
  return loading ? "loading" : "none";
}

// A missing controller is not an error here, unlike in Controller(): its fields are printed as
// none, none and 0, so the state can be read before the menu has run.
void State(services::SimulatedAdNetwork& network, Output& out) {
  const AdsController* ads = AdsController::instance();
  const std::string interstitial = ads ? Held(ads->interstitial, ads->_interstitialLoadInProgress) : "none";
  const std::string rewarded = ads ? Held(ads->rewardedAd, ads->_rewardLoadInProgress) : "none";
  out.push_back(fmt::format("screen {} interstitial {} rewarded {} pending {}", Screen(network), interstitial, rewarded,
                            ads ? ads->_pendingRewardType : 0));
}

AdsController& Controller() {
  AdsController* ads = AdsController::instance();
  if (ads == nullptr) throw ConsoleError("no advert controller yet (the menu makes it)");
  return *ads;
}

void Show(const ConsoleLine& line) {
  // Argument 0 is "show" itself. The next word is read only if present, so a bare `ad show` gets
  // the usage text below rather than a "missing argument" error.
  const std::string what = line.argumentCount() > 1 ? line.argument(1) : "";
  if (what == "interstitial") {
    line.expectArguments(2, 2, "ad show interstitial");
    Controller().ShowInterstitialAd();
  } else if (what == "rewarded") {
    line.expectArguments(3, 3, "ad show rewarded KIND");
    Controller().ShowRewardedAd(line.intArgument(2));
  } else {
    throw ConsoleError("usage: ad show interstitial | ad show rewarded KIND");
  }
}

void Ad(engine::Engine& engine, const ConsoleLine& line, Output& out) {
  // Looked up before the action is read, so without the simulated network even a misspelt action
  // reports the missing network.
  services::SimulatedAdNetwork* network = services::SimulatedAdNetwork::Of(engine);
  if (network == nullptr) throw ConsoleError("this run's advertising network is not the simulated one");
  const std::string action = line.argumentCount() == 0 ? "state" : line.argument(0);
  if (action == "state") {
    line.expectArguments(0, 1, "ad");
    State(*network, out);
  } else if (action == "show") {
    Show(line);
  } else if (action == "finish" || action == "skip") {
    line.expectArguments(1, 1, "ad " + action);
    // Both calls answer false when there was no advert to end, which becomes the error below.
    const bool done = action == "finish" ? network->Finish() : network->Skip();
    if (!done) throw ConsoleError("no advert is on screen");
  } else if (action == "fill") {
    line.expectArguments(2, 2, "ad fill 0..1");
    const float fill = line.floatArgument(1);
    // Both ends are allowed. The negated form also turns away a NaN, since each comparison with
    // one is false.
    if (!(fill >= 0 && fill <= 1)) throw ConsoleError("the fill rate is from 0 to 1");
    network->setFillRate(fill);
  } else if (action == "fail") {
    line.expectArguments(2, 2, "ad fail on|off");
    const std::string& value = line.argument(1);
    // Only "on" is tested in the next step, so without this check a typo such as "onn" would
    // silently turn the failures off.
    if (value != "on" && value != "off") throw ConsoleError("usage: ad fail on|off");
    network->setFailLoads(value == "on");
  } else if (action == "latency") {
    line.expectArguments(2, 2, "ad latency SECONDS");
    const float seconds = line.floatArgument(1);
    if (!(seconds >= 0) || !std::isfinite(seconds)) throw ConsoleError("a time cannot be negative");
    network->setLoadSeconds(seconds);
  } else if (action == "seed") {
    line.expectArguments(2, 2, "ad seed N");
    const int seed = line.intArgument(1);
    // Tested before the cast to unsigned, which would turn -1 into 4294967295.
    if (seed < 0) throw ConsoleError("a seed is a whole number from 0");
    network->setSeed(static_cast<std::uint32_t>(seed));
  } else {
    throw ConsoleError("usage: " + std::string(kAdUsage));
  }
}

}  // namespace

// The handlers that need the engine capture the console by reference and ask it for the engine
// each time they run, not once at registration.
void AdsCommands::Register(ScriptConsole& console) {
  console.Add("clock", std::string(kClockUsage), "prints, sets or moves the device's wall clock (UTC)",
              [&console](const ConsoleLine& line, Output& out) { Clock(console.engine(), line, out); });
  console.Add("rentals", "rentals", "prints each running car rental and its seconds left",
              [](const ConsoleLine& line, Output& out) { Rentals(line, out); });
  console.Add("ad", std::string(kAdUsage), "the adverts: their state, showing, watching, and the network's settings",
              [&console](const ConsoleLine& line, Output& out) { Ad(console.engine(), line, out); });
  console.Add("opened", "opened", "prints the web addresses opened in the browser so far",
              [](const ConsoleLine& line, Output& out) {
                line.expectArguments(0, 0, "opened");
                for (const std::string& url : engine::Platform::openedUrls()) out.push_back(url);
                if (out.empty()) out.emplace_back("none");
              });
}
