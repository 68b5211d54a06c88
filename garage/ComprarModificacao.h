#pragma once
// One part button of the upgrade shop, and the transactions on a part: buy
// it once per car with coins, then uninstall and reinstall it for free. A
// part changes the car at once through the tuning store's step setters and
// the dealership's shown figures, and some keys carry effects of their own
// (final drive, gearbox, tyres, extras).
//
// Levels of one chain install in order: a level's button is clickable only
// while the level before it is installed, and an installed level cannot be
// removed while the next one is.
//
// Both transactions read the part's flags for the car they work on from the
// store first, so a panel left open while the dealership moved to another
// car never sells, or removes, on the strength of the other car's flags.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "garage/ModificacaoCarBluePrint.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class DRV_CarControllerV3;

class ComprarModificacao : public engine::Component {
 public:
  static constexpr engine::Color kInstalledColor{0, 1, 0, 1};
  static constexpr engine::Color kInstalledDisabledColor{0, 1, 0, 0.5F};
  static constexpr engine::Color kRemovedColor{0, 131.0F / 255, 1, 1};
  static constexpr engine::Color kRemovedDisabledColor{0, 131.0F / 255, 1, 0.5F};
  static constexpr engine::Color kIdleColor{214.0F / 255, 161.0F / 255, 43.0F / 255, 1};
  static constexpr engine::Color kIdleDisabledColor{1, 0, 0, 0.5F};
  static constexpr engine::Color kInstallTextColor{77.0F / 255, 214.0F / 255, 56.0F / 255, 1};
  static constexpr engine::Color kUninstallTextColor{0.8679245F, 0.1588465F, 0.1588465F, 1};
  // Added to a power part's torque step, in N·m.
  static constexpr int torqueExtra = 5;

  engine::Ref<engine::Text> potenciaPecaTxt;
  engine::Ref<engine::Text> torquePecatxt;
  engine::Ref<engine::Text> valorPecaTxt;
  ModificacaoCarBluePrint modificacao;
  // [0] this level's button, [1] the next level's when there is one.
  std::vector<engine::Ref<engine::Button>> btnProximasModficacoes;
  engine::Ref<engine::Button> btnModficaoAnterior;

  // The part selected in the shop (per run).
  [[nodiscard]] static ComprarModificacao* ComprarModificacao2();
  // Shows this part's texts again as last shown (engine part or brake), in
  // the current language.
  void RefreshInfo() { ShowInfo(lastInfoBrake_); }
  static void SetComprarModificacao2(ComprarModificacao* part);
  // The scene's part component, or a new object "ComprarModificacao" carrying one.
  [[nodiscard]] static ComprarModificacao& Instance();

  static bool CheckModificacao(const ComprarModificacao* part);
  static bool CheckVehicle(const DRV_CarControllerV3* car);

  // The part's buttons: show its info and make it the selected part.
  void verificarModificacao(ComprarModificacao* part);
  void verificarModificacaoFreio(ComprarModificacao* part);
  // The transactions, on the player's car.
  void comprarPeca(DRV_CarControllerV3* car);
  void comprarFreio(DRV_CarControllerV3* car);

  // The stored flags of this part for a car, into `modificacao`.
  void ReadFlags(const DRV_CarControllerV3& car);

  void Shown() override;
  void Hidden() override;

 private:
  void Transaction(DRV_CarControllerV3* car, bool brake);
  void ApplyEngineFigures(DRV_CarControllerV3& car, int sign);
  void ApplyKeyedEffects(DRV_CarControllerV3& car, bool install);
  void ShowInfo(bool brake);
  bool lastInfoBrake_ = false;
  [[nodiscard]] engine::Button* ownButton() const;
  [[nodiscard]] engine::Button* nextButton() const;
};
