/*
 * Rents cars for a fixed time and ends the rentals when time runs out or the clock is seen going
 * backwards. The state lives in three places that must agree: rentalEndTimes in memory, the
 * preferences (a list of names, an end time per car and a rented flag), and the dealership's car
 * entries. Wake checks the clock and then loads what is still running, and Tick watches for a
 * rollback from frame to frame. Tick does not look for expiry: that is noticed when IsCarRented or
 * GetRemainingTime is asked about a car.
 */
#include "garage/AlugarCarro.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "garage/DRV_CarSelectionExample.h"
#include "garage/IsoTime.h"

namespace {

engine::Prefs& Store() { return engine::Engine::current().prefs(); }

double SecondsBetween(engine::WallTime from, engine::WallTime to) {
  // Signed: negative when `to` lies before `from`, which callers use to detect an ended rental.
  return std::chrono::duration<double>(to - from).count();
}

std::optional<engine::WallTime> StoredTime(std::string_view key) {
  engine::Prefs& prefs = Store();
  if (!prefs.HasKey(key)) return std::nullopt;
  return IsoTime::Parse(prefs.GetString(key));
}

CarBluePrint* EntryNamed(DRV_CarSelectionExample& dealership, const std::string& nomeCar) {
  for (CarBluePrint& car : dealership.cars) {
    if (car.nomeCar == nomeCar) return &car;
  }
  return nullptr;
}

}  // namespace

// ============================================================================
// helpers

AlugarCarro& AlugarCarro::Instance() {
  // Tries the registered object, then one already in the scene, and creates one only when both are
  // absent.
  if (AlugarCarro* live = instance.get()) return *live;
  if (auto* found = engine::FindInScene<AlugarCarro>()) {
    instance = found;
    return *found;
  }
  return engine::SceneObject::Create("_AlugarCarro").Add<AlugarCarro>();
}

DRV_CarSelectionExample* AlugarCarro::Dealership() {
  if (DRV_CarSelectionExample* live = DRV_CarSelectionExample::instance.get()) return live;
  return engine::FindInScene<DRV_CarSelectionExample>();
}

std::string AlugarCarro::EndKey(std::string_view nomeCar) {
  return std::string(PrefKeyTerminoPrefix) + std::string(nomeCar);
}

std::vector<std::string> AlugarCarro::StoredList() {
  std::vector<std::string> names;
  const std::string joined = Store().GetString(ChaveCarrosList);
  std::size_t start = 0;
  while (start <= joined.size()) {
    // The last name has no comma after it, so the end of the string stands in for one. "a,,b"
    // yields a and b, because empty pieces are dropped. A name must not contain a comma itself, or
    // it would come back as two.
    const std::size_t comma = std::min(joined.find(',', start), joined.size());
    if (comma > start) names.push_back(joined.substr(start, comma - start));
    start = comma + 1;
  }
  return names;
}

void AlugarCarro::StoreList(const std::vector<std::string>& names) {
  if (names.empty()) {
    // An empty list is stored as no key at all.
    Store().DeleteKey(ChaveCarrosList);
    return;
  }
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ",") + name;
  Store().SetString(ChaveCarrosList, joined);
}

void AlugarCarro::StoreNotRented(const std::string& nomeCar) {
  Store().SetInt(nomeCar + std::string(SaveKeys::kRentedSuffix), 0);
}

// ============================================================================
// lifecycle

void AlugarCarro::Wake() {
  // The first object to wake keeps the role; Teardown clears it only for that same object, so a
  // second one going away does no harm to it.
  if (instance.get() == nullptr) instance = this;
  lastCheckedTime = engine::Time::utcNow();
  // Runs before loading, so that after a rollback CarregarAlugueis finds the list already deleted
  // and revives nothing.
  VerificarRetrocessoDeRelogio();
  CarregarAlugueis();
}

void AlugarCarro::Teardown() {
  if (instance.get() == this) instance = nullptr;
}

void AlugarCarro::Tick() {
  const engine::WallTime now = engine::Time::utcNow();
  // Only a step backwards counts; an equal time or a jump forwards passes, and a forward jump
  // simply brings the end of rentals closer.
  if (now < lastCheckedTime) {
    CancelarTodosAlugueisPorTrapaca();
    // The new time is where later frames are judged from, so the same
    // rollback is not seen again on every frame after it.
  }
  lastCheckedTime = now;
}

void AlugarCarro::VerificarRetrocessoDeRelogio() {
  // An unreadable start time counts as none: nothing to compare with.
  const std::optional<engine::WallTime> lastStart = StoredTime(ChaveUltimaHoraSalva);
  // The saved time is the start of the latest rental, so a clock now behind it must have been set
  // back since.
  if (lastStart && *lastStart > engine::Time::utcNow()) CancelarTodosAlugueisPorTrapaca();
}

void AlugarCarro::CarregarAlugueis() {
  engine::Prefs& prefs = Store();
  if (prefs.GetString(ChaveCarrosList).empty()) return;
  const engine::WallTime now = engine::Time::utcNow();
  std::vector<std::string> remaining;
  // Iterates over a copy of the list. Running rentals go into memory and into `remaining`, which
  // then replaces the stored list; the others lose their end time and rented flag.
  for (const std::string& name : StoredList()) {
    const std::string key = EndKey(name);
    const std::optional<engine::WallTime> end = StoredTime(key);
    if (end && SecondsBetween(now, *end) > 0) {
      rentalEndTimes[name] = *end;
      remaining.push_back(name);
      continue;
    }
    // Ended, or an end time that is missing or unreadable: the rental is
    // over, and the flag the dealership reads must say so.
    prefs.DeleteKey(key);
    StoreNotRented(name);
  }
  StoreList(remaining);
  (void)prefs.Save();
}

void AlugarCarro::CancelarTodosAlugueisPorTrapaca() {
  engine::Prefs& prefs = Store();
  // Copied before the list key is deleted, because the names are needed again for the dealership
  // below.
  const std::vector<std::string> listed = StoredList();
  for (const std::string& name : listed) {
    prefs.DeleteKey(EndKey(name));
    StoreNotRented(name);
  }
  // Rentals known only here (their list entry edited away) end too.
  for (const auto& [name, end] : rentalEndTimes) {
    prefs.DeleteKey(EndKey(name));
    StoreNotRented(name);
  }
  prefs.DeleteKey(ChaveCarrosList);
  // If this stayed, a start time still in the future would set off the cancellation again at the
  // next Wake.
  prefs.DeleteKey(ChaveUltimaHoraSalva);
  (void)prefs.Save();
  std::vector<std::string> cancelled = listed;
  // Names are collected before the map is cleared. One that was in both places appears twice and
  // is handled twice.
  for (const auto& [name, end] : rentalEndTimes) cancelled.push_back(name);
  rentalEndTimes.clear();
  // The dealership's copies follow, or a cancelled car would stay drivable
  // until the player browsed away from it.
  for (const std::string& name : cancelled) EndOnDealership(name);
  engine::Log::Warning(kWarningRollback, this);
}

// ============================================================================
// renting

void AlugarCarro::RentCar() {
  DRV_CarSelectionExample* dealership = Dealership();
  CarBluePrint* car = dealership != nullptr ? dealership->currentCar() : nullptr;
  if (car == nullptr) {
    // Only a missing dealership is logged; a dealership with no current car is left silently.
    if (dealership == nullptr) engine::Log::Error("Vehicle is missing!", this);
    return;
  }
  engine::Prefs& prefs = Store();
  const engine::WallTime start = engine::Time::utcNow();
  // The length is in seconds as a double, which does not convert implicitly to the clock's integer
  // ticks, so the cast is explicit.
  const engine::WallTime end = start + std::chrono::duration_cast<engine::WallTime::duration>(
                                           std::chrono::duration<double>(DuracaoAluguelSegundos));
  // Renting a car again replaces its end time with a full period from now; remaining time is not
  // added on.
  rentalEndTimes[car->nomeCar] = end;
  prefs.SetString(EndKey(car->nomeCar), IsoTime::Format(end));
  std::vector<std::string> names = StoredList();
  // Keeps one list entry per car when it is rented again.
  if (std::find(names.begin(), names.end(), car->nomeCar) == names.end()) names.push_back(car->nomeCar);
  StoreList(names);
  // The reference that VerificarRetrocessoDeRelogio compares with at the next start.
  prefs.SetString(ChaveUltimaHoraSalva, IsoTime::Format(start));
  car->isAlugado = true;
  prefs.SetInt(car->nomeCar + std::string(SaveKeys::kRentedSuffix), 1);
  dealership->ShowRentalControls(true);
  (void)prefs.Save();
}

bool AlugarCarro::IsCarRented(const std::string& nomeCar) {
  const auto it = rentalEndTimes.find(nomeCar);
  if (it == rentalEndTimes.end()) return false;
  // Exactly nothing left counts as ended.
  if (SecondsBetween(engine::Time::utcNow(), it->second) > 0) return true;
  // Expiry is handled here, on the first query after the end. The call erases the map entry, so
  // `it` must not be used afterwards.
  CleanupCarIfExpired(nomeCar);
  return false;
}

double AlugarCarro::GetRemainingTime(const std::string& nomeCar) {
  if (!IsCarRented(nomeCar)) return 0;
  // A true answer above means the entry exists, so at() finds it. The clock is read a second time
  // and may have passed the end meanwhile, hence the floor of 0.
  return std::max(0.0, SecondsBetween(engine::Time::utcNow(), rentalEndTimes.at(nomeCar)));
}

void AlugarCarro::CleanupCarIfExpired(const std::string& nomeCar) {
  engine::Prefs& prefs = Store();
  rentalEndTimes.erase(nomeCar);
  prefs.DeleteKey(EndKey(nomeCar));
  std::vector<std::string> names = StoredList();
  // The list is rewritten only if the car was in it.
  if (const auto it = std::find(names.begin(), names.end(), nomeCar); it != names.end()) {
    names.erase(it);
    StoreList(names);
    (void)prefs.Save();
  }
  StoreNotRented(nomeCar);
  EndOnDealership(nomeCar);
}

void AlugarCarro::EndOnDealership(const std::string& nomeCar) {
  engine::Prefs& prefs = Store();
  DRV_CarSelectionExample* dealership = Dealership();
  if (dealership == nullptr) return;
  CarBluePrint* car = EntryNamed(*dealership, nomeCar);
  if (car == nullptr) return;
  car->isAlugado = false;
  // The controls and the confirmed car are the shown car's; a car that ends
  // off screen leaves them alone.
  if (dealership->currentCar() != car) return;
  dealership->ShowRentalControls(false);
  // If the shown car is also the confirmed one, the choice falls back to index 0, both in the
  // preferences and on the dealership, so an ended rental does not stay selected.
  if (dealership->IndexCarAtual == dealership->selectedIndex) {
    prefs.SetInt(SaveKeys::kSelectedDRVVehicle2, 0);
    dealership->IndexCarAtual = prefs.GetInt(SaveKeys::kSelectedDRVVehicle2, 0);
  }
}
