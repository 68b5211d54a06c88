/*
 * Passes presses of the shop's buy and brake buttons to the part selected last, together with the
 * player's car. It also has that part rewrite its texts when the language changes. The component
 * registers itself in Wake, and the part code reaches the caption labels through Instance.
 */
#include "garage/BtnComprarModf.h"

#include "engine/Engine.h"
#include "garage/ComprarModificacao.h"
#include "kit/DRV_SceneManager.h"
#include "services/Localization.h"

namespace {
// One shop per scene and run; the reference empties with the scene.
struct SharedButton {
  engine::Ref<BtnComprarModf> instance;
};
engine::Ref<BtnComprarModf>& Shared() { return engine::Engine::current().Get<SharedButton>().instance; }
}  // namespace

BtnComprarModf* BtnComprarModf::Instance() { return Shared().get(); }

void BtnComprarModf::Wake() {
  Shared() = this;
  shownLanguage_ = services::Localization::Instance().CurrentLanguageIndex();
}
void BtnComprarModf::Shown() { FollowLanguage(); }
void BtnComprarModf::Tick() { FollowLanguage(); }

void BtnComprarModf::FollowLanguage() {
  const int language = services::Localization::Instance().CurrentLanguageIndex();
  // Checked every frame, so the texts are rebuilt only when the index has really changed.
  if (language == shownLanguage_) return;
  shownLanguage_ = language;
  if (ComprarModificacao* part = ComprarModificacao::ComprarModificacao2()) part->RefreshInfo();
}
void BtnComprarModf::Teardown() {
  // Another component may have registered since; its reference must survive this one's teardown.
  if (Shared().get() == this) Shared() = nullptr;
}

void BtnComprarModf::btnCompra() {
  ComprarModificacao* part = ComprarModificacao::ComprarModificacao2();
  if (!ComprarModificacao::CheckModificacao(part)) return;
  part->comprarPeca(DRV_SceneManager::Instance().player());
}

void BtnComprarModf::btnCompraFreio() {
  ComprarModificacao* part = ComprarModificacao::ComprarModificacao2();
  if (!ComprarModificacao::CheckModificacao(part)) return;
  part->comprarFreio(DRV_SceneManager::Instance().player());
}
