#pragma once
// Car rental: a locked car can be driven for ten minutes of the device's wall
// clock, the reward of a rewarded advert. Each rental's end time is stored,
// so it survives a restart; the dealership asks every frame whether the car
// on show is still rented and how long it has left, and that question is
// what notices the end (as does the next creation of this component).
//
// Setting the device clock back cancels every rental at once: at creation,
// when the last rental started later than now, and while the game runs, when
// a frame's time is earlier than the previous frame's. Coins are never
// touched.
//
// The stored flag name + "_Alugado" is what the dealership trusts, so every
// path that drops a rental also stores 0 there: an end time that is missing or
// unreadable ends the rental like one that ran out.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "progress/SaveKeys.h"

class DRV_CarSelectionExample;

class AlugarCarro : public engine::Component {
 public:
  static constexpr double DuracaoAluguelSegundos = 600.0;
  static constexpr std::string_view ChaveCarrosList = SaveKeys::kCarrosAlugados;
  static constexpr std::string_view PrefKeyTerminoPrefix = SaveKeys::kHorarioTerminoAluguelPrefix;
  static constexpr std::string_view ChaveUltimaHoraSalva = SaveKeys::kUltimaHoraSalva;
  static constexpr std::string_view kWarningRollback =
      "Detectado retrocesso de relogio! Todos os alugueis foram cancelados.";

  // The scene's rental component, made on a new object "_AlugarCarro" when
  // the scene has none (it then runs its creation checks at once).
  static AlugarCarro& Instance();
  static inline engine::Ref<AlugarCarro> instance;

  // The running rentals by catalogue name, with their end times.
  std::map<std::string, engine::WallTime> rentalEndTimes;
  // The wall clock at the previous frame's check.
  engine::WallTime lastCheckedTime{};

  // Creation: catch a clock set back since the last rental, then read the
  // stored rentals, dropping those that ended.
  void Wake() override;
  void Tick() override;
  void Teardown() override;

  // Rents the car the dealership shows for DuracaoAluguelSegundos, from now;
  // a car already rented starts its ten minutes again.
  void RentCar();
  [[nodiscard]] bool IsCarRented(const std::string& nomeCar);
  // Seconds left, 0 when not rented; never negative.
  [[nodiscard]] double GetRemainingTime(const std::string& nomeCar);

  void CleanupCarIfExpired(const std::string& nomeCar);
  void CarregarAlugueis();
  void VerificarRetrocessoDeRelogio();
  void CancelarTodosAlugueisPorTrapaca();

  // The stored list of rented cars, in rental order, empty entries dropped.
  [[nodiscard]] static std::vector<std::string> StoredList();

 private:
  static void StoreList(const std::vector<std::string>& names);
  static void StoreNotRented(const std::string& nomeCar);
  [[nodiscard]] static std::string EndKey(std::string_view nomeCar);
  // The dealership's side of a rental that ended: its entry is no longer
  // rented and, when it is the car on show, the rent controls come back and
  // a confirmed rented car falls back to car 0.
  static void EndOnDealership(const std::string& nomeCar);
  // The dealership of the scene, when there is one; never made here, so a
  // reward outside the menu does not build a showroom.
  [[nodiscard]] static DRV_CarSelectionExample* Dealership();
};
