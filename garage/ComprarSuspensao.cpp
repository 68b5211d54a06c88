/*
 * Sells adjustable suspension for the car on show and opens the matching panel. Both operations
 * first copy the dealership's current car and read its bought flag. A purchase then charges the
 * wallet, stores the flag and has the car data saved before the settings open.
 */
#include "garage/ComprarSuspensao.h"

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "garage/DRV_CarSelectionExample.h"
#include "garage/GarageServices.h"
#include "progress/SaveKeys.h"
#include "progress/Wallet.h"

namespace {

engine::Prefs& Store() { return engine::Engine::current().prefs(); }

void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* found = object.get()) found->setActive(active);
}

}  // namespace

bool ComprarSuspensao::ReadShownCar() {
  const CarBluePrint* shown = DRV_CarSelectionExample::Instance().currentCar();
  if (shown == nullptr) return false;  // logged
  c = *shown;
  comprouSuspensao = Store().GetInt(c.nomeCar + std::string(SaveKeys::kSuspensaoSuffix), 0) != 0;
  return true;
}

void ComprarSuspensao::Shown() { ReadShownCar(); }

void ComprarSuspensao::suspensao() {
  if (!ReadShownCar()) return;
  if (!comprouSuspensao) {
    setActive(painelComprarSusp, true);
    return;
  }
  setActive(painelConfigSusp, true);
  setActive(pnlPersonalizaçãoEste, false);
}

void ComprarSuspensao::comprarSuspensao() {
  qntDinheiro = Wallet::Balance();
  if (!ReadShownCar()) return;
  if (!comprouSuspensao) {
    // Too few coins: the purchase panel stays open and nothing is stored.
    if (!Wallet::CanAfford(qntDinheiro, valorSuspensao)) return;
    qntDinheiro = Wallet::Charge(valorSuspensao);
    comprouSuspensao = true;
    Store().SetInt(c.nomeCar + std::string(SaveKeys::kSuspensaoSuffix), 1);
    GarageServices::Current().SetCarData();
  }
  // Also reached without a charge when the car already has the suspension, so the tap simply leads
  // to the settings.
  setActive(painelComprarSusp, false);
  setActive(painelConfigSusp, true);
  setActive(pnlPersonalizaçãoEste, false);
}
