/*
 * Turns a selected part into texts and a button press into a purchase, a removal or a free
 * reinstallation. Selecting shows the part's info and records it as the run's selected part. A
 * transaction rereads the car's flags, charges if the part is not bought yet, applies its effects
 * forwards or backwards, then stores the new flags and recolours the chain's buttons. The keyed
 * effects choose the new ratio or delay from the car's present value, so their result depends on
 * which levels are already installed.
 */
#include "garage/ComprarModificacao.h"

#include <cmath>
#include <optional>

#include "engine/Body.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "garage/BtnComprarModf.h"
#include "garage/DRV_CarSelectionExample.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_Customization.h"
#include "kit/DRV_SceneManager.h"
#include "kit/KitSettings.h"
#include "kit/PrefsExtension.h"
#include "progress/SaveKeys.h"
#include "progress/Wallet.h"
#include "services/Localization.h"

// [SECTION] selection and checks
// [SECTION] shown and hidden
// [SECTION] info
// [SECTION] transactions
// [SECTION] effects of the keyed parts

namespace {

using C = DRV_Customization;
using Part = ModificacaoCarBluePrint;

engine::Prefs& Store() { return engine::Engine::current().prefs(); }
std::string Tr(const char* phrase) { return services::Localization::Instance().Get(phrase); }

struct ShopSelection {
  engine::Ref<ComprarModificacao> part;
};

// Both flags are kept per car and per part: the removed flag's key is the bought flag's key plus a
// suffix, so a change to the first moves the second too.
std::string BoughtKey(const DRV_CarControllerV3& car, const Part& part) { return C::Key(car, part.nomePeca); }
std::string RemovedKey(const DRV_CarControllerV3& car, const Part& part) {
  return BoughtKey(car, part) + std::string(SaveKeys::kDesinstaladoSuffix);
}

void SetColours(engine::Button* button, const engine::Color* normal, const engine::Color* disabled) {
  // Last levels and first levels lack a neighbouring button, so a null button is accepted here and
  // in SetClickable. A null colour leaves that state's colour as it was.
  if (button == nullptr) return;
  engine::StateColours colours = button->colors;
  if (normal != nullptr) colours.normalColor = *normal;
  if (disabled != nullptr) colours.disabledColor = *disabled;
  button->colors = colours;
}
void SetClickable(engine::Button* button, bool clickable) {
  if (button != nullptr) button->interactable = clickable;
}
void SetText(const engine::Ref<engine::Text>& label, std::string text, engine::Color colour) {
  if (engine::Text* t = label.get()) {
    t->text = std::move(text);
    t->color = colour;
  }
}
void ShowLabel(const engine::Ref<engine::Text>& label, bool shown) {
  if (engine::Text* t = label.get()) t->sceneObject().setActive(shown);
}

// Whole numbers without a point, others in their shortest form: "+10", "+1.5".
std::string Number(float value) {
  // The size test keeps the cast to an integer in range.
  if (value == std::floor(value) && std::fabs(value) < 1e7F) return std::to_string(static_cast<long long>(value));
  // to_string writes six decimals, so 1.5 arrives as "1.500000" and loses its five trailing zeros.
  std::string text = std::to_string(value);
  while (!text.empty() && text.back() == '0') text.pop_back();
  return text;
}

}  // namespace

// ============================================================================
// [SECTION] selection and checks

ComprarModificacao* ComprarModificacao::ComprarModificacao2() {
  return engine::Engine::current().Get<ShopSelection>().part.get();
}
void ComprarModificacao::SetComprarModificacao2(ComprarModificacao* part) {
  engine::Engine::current().Get<ShopSelection>().part = part;
}

ComprarModificacao& ComprarModificacao::Instance() {
  if (auto* found = engine::FindInScene<ComprarModificacao>()) return *found;
  return engine::SceneObject::Create("ComprarModificacao").Add<ComprarModificacao>();
}

bool ComprarModificacao::CheckModificacao(const ComprarModificacao* part) {
  if (part != nullptr) return true;
  engine::Log::Error("Modificacao is missing!");
  return false;
}
bool ComprarModificacao::CheckVehicle(const DRV_CarControllerV3* car) { return C::CheckVehicle(car); }

engine::Button* ComprarModificacao::ownButton() const {
  // Slot 0 is this level and slot 1 the next; a shorter list gives null, which the button helpers
  // ignore.
  return btnProximasModficacoes.empty() ? nullptr : btnProximasModficacoes[0].get();
}
engine::Button* ComprarModificacao::nextButton() const {
  return btnProximasModficacoes.size() > 1 ? btnProximasModficacoes[1].get() : nullptr;
}

void ComprarModificacao::ReadFlags(const DRV_CarControllerV3& car) {
  // A key that was never written reads as 0, so an untouched part is neither bought nor removed.
  modificacao.isComprado = Store().GetInt(BoughtKey(car, modificacao), 0) != 0;
  modificacao.isDesinstalado = Store().GetInt(RemovedKey(car, modificacao), 0) != 0;
}

// ============================================================================
// [SECTION] shown and hidden

void ComprarModificacao::Shown() {
  // With no player car the flags keep their last values, and the buttons below are drawn from
  // those.
  if (const DRV_CarControllerV3* car = DRV_SceneManager::Instance().player()) ReadFlags(*car);
  ShowLabel(torquePecatxt, false);
  // An unbought part sets no colour on its own button: it relies on the idle colours that Hidden
  // put back.
  if (!modificacao.isComprado) {
    SetClickable(nextButton(), false);
  } else if (modificacao.isDesinstalado) {
    SetColours(ownButton(), &kRemovedColor, nullptr);
    SetClickable(nextButton(), false);
    SetColours(nextButton(), nullptr, &kRemovedDisabledColor);
  } else {
    SetColours(ownButton(), &kInstalledColor, nullptr);
    // An installed level locks the one before it, which keeps the chain from being taken apart in
    // the middle.
    SetClickable(btnModficaoAnterior.get(), false);
    SetColours(btnModficaoAnterior.get(), nullptr, &kInstalledDisabledColor);
  }
}

void ComprarModificacao::Hidden() {
  // Resets the look on leaving, so the colour of one car's part does not stay on the button when
  // the panel opens again for a car without it.
  SetClickable(ownButton(), true);
  SetColours(ownButton(), &kIdleColor, &kIdleDisabledColor);
}

// ============================================================================
// [SECTION] info

void ComprarModificacao::verificarModificacao(ComprarModificacao* part) {
  if (!CheckModificacao(part)) return;
  part->ShowInfo(false);
  SetComprarModificacao2(part);
}

void ComprarModificacao::verificarModificacaoFreio(ComprarModificacao* part) {
  if (!CheckModificacao(part)) return;
  part->ShowInfo(true);
  SetComprarModificacao2(part);
}

void ComprarModificacao::ShowInfo(bool brake) {
  // Remembered so that RefreshInfo redraws the same kind of info after a language change.
  lastInfoBrake_ = brake;
  if (const DRV_CarControllerV3* car = DRV_SceneManager::Instance().player()) ReadFlags(*car);
  const Part& p = modificacao;
  // The texts describe what the next press will do, not the present state: a removed part counts
  // as installing, just like one not bought yet.
  const bool installs = !p.isComprado || p.isDesinstalado;
  const char* caption = !p.isComprado ? "COMPRAR ESTA PEÇA" : (p.isDesinstalado ? "INSTALAR PECA" : "DESINSTALAR PECA");
  if (BtnComprarModf* buy = BtnComprarModf::Instance()) {
    if (engine::Text* label = brake ? buy->infoPecaFreioTxt.get() : buy->infoPecaTxt.get()) label->text = Tr(caption);
  }
  const engine::Color colour = installs ? kInstallTextColor : kUninstallTextColor;
  // A bought part shows an empty price, because reinstalling it costs nothing.
  SetText(valorPecaTxt, p.isComprado ? std::string() : Wallet::Format(p.valorpeca), colour);
  if (brake) {
    SetText(potenciaPecaTxt, Tr("Freio nível") + " " + Number(p.torquePeca), colour);
    return;
  }
  std::string effect;
  // potenciaPeca doubles as the kind of part: a power figure, one of the listed marker values, or
  // otherwise a weight in kg.
  if (p.isPower()) {
    effect = std::string(installs ? "+" : "-") + Number(p.potenciaPeca) + " " + Tr("horse power");
  } else if (p.potenciaPeca == Part::kNitrous) {
    effect = Tr(installs ? "Ativa nitro" : "Desinstalar nitro");
  } else if (p.potenciaPeca == Part::kGearbox) {
    // Gearbox and tyre parts keep their level negated in torquePeca, so -2 is shown as 2. Being
    // negative, it also keeps the torque label below hidden.
    effect = Tr("Velocidade de mudança de marcha") + " " + Number(-p.torquePeca);
  } else if (p.potenciaPeca == Part::kTyres) {
    effect = Tr("Aderência Nível") + " " + Number(-p.torquePeca);
  } else {
    // Weights are stored negative: a part of -20 reads "-20 Kg" when it would be installed and
    // "+20 Kg" when it would be removed.
    effect = installs ? Number(p.potenciaPeca) + " Kg" : "+" + Number(-p.potenciaPeca) + " Kg";
  }
  SetText(potenciaPecaTxt, effect, colour);
  if (p.torquePeca > 0) {
    const std::string torque = KitSettings::current().TorqueText(p.torquePeca);
    SetText(torquePecatxt, (installs ? "+" : "-") + torque, colour);
    ShowLabel(torquePecatxt, true);
  } else {
    ShowLabel(torquePecatxt, false);
  }
}

// ============================================================================
// [SECTION] transactions

void ComprarModificacao::comprarPeca(DRV_CarControllerV3* car) { Transaction(car, false); }
void ComprarModificacao::comprarFreio(DRV_CarControllerV3* car) { Transaction(car, true); }

void ComprarModificacao::Transaction(DRV_CarControllerV3* car, bool brake) {
  if (!CheckModificacao(this) || !CheckVehicle(car)) return;
  DRV_CarSelectionExample& dealership = DRV_CarSelectionExample::Instance();
  // Tested before any coins are spent, because ApplyEngineFigures does nothing without this entry
  // and the part would be paid for but not fully applied.
  if (dealership.currentCar() == nullptr) return;  // logged
  // The flags of the car worked on, not those of the car the panel last showed.
  ReadFlags(*car);
  Part& p = modificacao;

  // Paid in this transaction: nothing earlier, aborted or not, counts.
  bool haveMoney = false;
  if (!p.isComprado) {
    // A refused payment returns here, before any flag, figure or button has changed.
    if (!Wallet::Spend(p.valorpeca)) return;
    haveMoney = true;
    if (engine::Text* balance = dealership.dinheiroTxt.get()) balance->text = Wallet::Format(Wallet::Balance());
  }
  if (!p.isComprado && !haveMoney) return;

  // The two flags give three cases: not bought pays and installs, bought and installed is removed
  // here, bought and removed falls through to a free installation.
  if (p.isComprado && !p.isDesinstalado) {
    if (brake) {
      // A step the setter ignored on the way in is not taken back either.
      if (p.potenciaPeca < C::kBrakeStepLimit) C::SetMaximumBrake(car, -p.potenciaPeca);
    } else {
      ApplyEngineFigures(*car, -1);
      ApplyKeyedEffects(*car, false);
    }
    // isComprado stays set, which is what makes the later reinstallation free.
    p.isDesinstalado = true;
    Store().SetInt(RemovedKey(*car, p), 1);
    // With this level gone, the previous one may be removed again, while the next one must wait
    // until this level is back.
    SetClickable(btnModficaoAnterior.get(), true);
    SetClickable(nextButton(), false);
    SetColours(nextButton(), nullptr, &kRemovedDisabledColor);
    SetColours(ownButton(), &kRemovedColor, nullptr);
    return;
  }

  // Reached by a first purchase and by a reinstallation alike, so both apply the same steps.
  if (brake) {
    C::SetMaximumBrake(car, p.potenciaPeca);
  } else {
    ApplyEngineFigures(*car, +1);
    ApplyKeyedEffects(*car, true);
  }
  p.isComprado = true;
  Store().SetInt(BoughtKey(*car, p), 1);
  SetClickable(nextButton(), true);
  SetColours(ownButton(), &kInstalledColor, nullptr);
  SetClickable(btnModficaoAnterior.get(), false);
  SetColours(btnModficaoAnterior.get(), nullptr, &kInstalledDisabledColor);
  // Only a reinstallation has a removed flag to clear; a first purchase leaves that key unwritten.
  if (p.isDesinstalado) {
    p.isDesinstalado = false;
    Store().SetInt(RemovedKey(*car, p), 0);
  }
}

void ComprarModificacao::ApplyEngineFigures(DRV_CarControllerV3& car, int sign) {
  CarBluePrint* entry = DRV_CarSelectionExample::Instance().currentCar();
  if (entry == nullptr) return;
  const Part& p = modificacao;
  // Every step is multiplied by the sign, so removal runs the same arithmetic as installation with
  // the opposite effect.
  const auto s = static_cast<float>(sign);
  if (p.isPower()) {
    // A part with potenciaPeca 10 and torquePeca 2 asks for a torque step of 10 + 2 + 5 = 17,
    // while the shown potencia moves by 10.
    const float step = p.potenciaPeca + p.torquePeca + static_cast<float>(torqueExtra);
    // The setter ignores a step at or above its limit; removing must then
    // ignore it too, or install and removal cycles drain the torque.
    if (step < C::kTorqueStepLimit) C::SetMaximumTorque(&car, s * step);
    entry->potencia = static_cast<int>(static_cast<float>(entry->potencia) + s * p.potenciaPeca);
    Store().SetInt(entry->nomeCar + std::string(SaveKeys::kPotenciaSuffix), entry->potencia);
  }
  // torquePeca also serves as the top-speed step. The limit gates only the speed setter; the shown
  // torque moves by the full value. Negative values, used as levels, are skipped.
  if (p.torquePeca > 0) {
    if (p.torquePeca < C::kSpeedStepLimit) C::SetMaximumSpeed(&car, s * p.torquePeca);
    entry->torque += s * p.torquePeca;
    Store().SetFloat(entry->nomeCar + std::string(SaveKeys::kTorqueSuffix), entry->torque);
  }
  if (p.isWeight()) {
    if (engine::Body* body = car.rigidbody()) {
      // A weight part removes its kg (potenciaPeca is negative).
      const float mass = body->mass() + s * p.potenciaPeca;
      C::SetMass(&car, mass);
      const int kg = static_cast<int>(mass);
      // The weight is stored twice: under the live car's key, and under the catalogue name, which
      // is the one the dealership reads back when it starts.
      Store().SetInt(C::Key(car, SaveKeys::kPesoCarSuffix), kg);
      Store().SetInt(entry->nomeCar + std::string(SaveKeys::kPesoSuffix), kg);
      entry->peso = kg;
    }
  }
}

// ============================================================================
// [SECTION] effects of the keyed parts

namespace {

// Ratios and delays are compared exactly, as single-precision values.
bool Is(float value, float listed) { return value == listed; }

void Remap(DRV_CarControllerV3& car, const std::string& key, bool install) {
  // Each level looks up its new ratio from the current one. A rear-driven car at 3.8 goes to 3.46,
  // 3.26 and 3.06 through remap2, remap3 and remap4, and removing them in reverse order leads back
  // through 3.26 and 3.46 to 3.8.
  const float r = car.finalRatio;
  const std::string& name = car.sceneObject().name();
  float to = 0;  // 0: no change
  if (key == "remap2") {
    if (install && r >= 3.8F) to = 3.46F;
    // These two cars are matched by their spawned object's name and keep their ratio when remap2
    // is removed.
    if (!install && r >= 3.46F && name != "PuntoTjet(Clone)" && name != "Astra(Clone)") to = 3.8F;
  } else if (key == "remap3") {
    if (install) {
      if (Is(r, 3.46F) || Is(r, 3.41F)) to = 3.26F;
      if (Is(r, 3.22F)) to = 3.12F;
    } else {
      if (Is(r, 3.26F)) to = 3.46F;
      if (Is(r, 3.12F)) to = 3.22F;
    }
  } else if (key == "remap4") {
    // An all-wheel-drive car keeps its ratio at this level. Removal needs no such test for a car
    // left at 3.26 or 3.12, as neither value is listed there.
    if (install && car.driveMode != DriveMode::AWD) {
      if (Is(r, 3.26F)) to = 3.06F;
      if (Is(r, 3.12F)) to = 3.01F;
    } else if (!install) {
      if (Is(r, 3.06F)) to = 3.26F;
      if (Is(r, 3.01F)) to = 3.12F;
    }
  } else {
    return;
  }
  // Without a match neither setter is called, so the car's ratio stays as it is.
  if (to == 0) return;
  if (install) {
    C::SetFinalRatio(&car, to);
  } else {
    C::DesinstalarFinalRatio(&car, to);
  }
}

// The new gear-shift delay of a gearbox level, or none to keep it.
std::optional<float> GearboxDelay(const std::string& key, float d, bool install) {
  // Two ladders run through the four levels. A car at 0.4 goes to 0.3, 0.2, 0.15 and 0.1, one at
  // 0.2 goes to 0.15, 0.1, 0.075 and 0.05, and removing the levels from the top retraces the same
  // values. Changing one number means changing it in the neighbouring levels too.
  if (key == "transmissao1") {
    if (install) return Is(d, 0.5F) || Is(d, 0.4F) ? 0.3F : (Is(d, 0.3F) ? 0.25F : 0.15F);
    if (Is(d, 0.3F)) return 0.4F;
    if (Is(d, 0.15F)) return 0.2F;
    // A delay that this level does not produce is kept on removal.
    return std::nullopt;
  }
  if (key == "transmissao2") {
    if (install) return Is(d, 0.3F) || Is(d, 0.25F) ? 0.2F : 0.1F;
    return Is(d, 0.2F) ? 0.3F : 0.15F;
  }
  if (key == "transmissao3") {
    if (install) return Is(d, 0.2F) ? 0.15F : 0.075F;
    return Is(d, 0.15F) ? 0.2F : 0.1F;
  }
  if (key == "transmissao4") {
    if (install) return Is(d, 0.15F) ? 0.1F : 0.05F;
    return Is(d, 0.1F) ? 0.15F : 0.075F;
  }
  return std::nullopt;
}

}  // namespace

void ComprarModificacao::ApplyKeyedEffects(DRV_CarControllerV3& car, bool install) {
  // The helpers and tests below ignore keys they do not know, so each part can be run through all
  // of them.
  const std::string& key = modificacao.nomePeca;
  // Final drive, then tyres, then gearbox, then the extras.
  Remap(car, key, install);
  if (key == "pneu1") {
    C::SetSH(&car, install);
    PrefsExtension::SetBool(C::Key(car, SaveKeys::kSH2Suffix), install);
  } else if (key == "pneu2") {
    // Level two only changes the strength; its removal goes back to 0.1 and leaves the switch set
    // by pneu1 alone.
    C::SetSHStrength(&car, install ? 0.2F : 0.1F);
  }
  // The car's live delay is the input, so this must be read before the setter changes it.
  if (const std::optional<float> delay = GearboxDelay(key, car.gearShiftingDelay, install)) {
    C::SetGearShiftingDelay(&car, *delay);
  }
  if (key == "transmissao2" || key == "transmissao4") {
    // These two levels also take one inertia step off the engine, and removal adds the same step
    // back.
    C::SetEngineInertia(&car, install ? -C::kEngineInertiaStep : C::kEngineInertiaStep);
  }
  // On/off extras share one path: a row names the part's key, the setter and the suffix its state
  // is stored under.
  const struct {
    const char* key;
    void (*set)(DRV_CarControllerV3*, bool);
    std::string_view suffix;
  } extras[] = {{"turbo1", &C::SetTurbo, SaveKeys::kTurboSuffix},
                {"escape2", &C::SetUseExhaustFlame, SaveKeys::kExhaustFlameSuffix},
                {"nitro", &C::SetNOS, SaveKeys::kNOSSuffix}};
  for (const auto& extra : extras) {
    if (key != extra.key) continue;
    extra.set(&car, install);
    PrefsExtension::SetBool(C::Key(car, extra.suffix), install);
  }
}
