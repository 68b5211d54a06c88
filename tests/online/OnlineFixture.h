#pragma once
// A small account screen and ranking list on a fresh engine: a NuvemManager
// with every field it shows, a DeletePlayerRequest, a loading screen, on a
// scene that is built again when the manager reloads it. The backend is the
// embedded one, in memory, or on disk in a folder of the test's own when a
// second "start" of the game must find the same accounts.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "online/DeletePlayerRequest.h"
#include "online/NuvemManager.h"
#include "racing/LoadingScreenBarSystem.h"
#include "services/BackendClient.h"
#include "services/DataDir.h"
#include "services/Localization.h"

struct AccountScreen {
  NuvemManager* manager = nullptr;
  DeletePlayerRequest* deletion = nullptr;
  LoadingScreenBarSystem* loader = nullptr;
  engine::InputField* email = nullptr;
  engine::InputField* password = nullptr;
  engine::InputField* name = nullptr;
  engine::Text* message = nullptr;
  int backClicks = 0;
};

class OnlineTest : public ::testing::Test {
 protected:
  explicit OnlineTest(std::filesystem::path saveDir = {}) { Boot(std::move(saveDir)); }
  ~OnlineTest() override {
    engine_.reset();
    services::Localization::SetInstance(nullptr);
  }

  // A new run of the game on `saveDir` (empty: in memory), in the menu.
  void Boot(std::filesystem::path saveDir, bool menu = true) {
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(
        engine::EngineOptions{.saveDirectory = saveDir, .persistentPrefs = !saveDir.empty()});
    auto localization = std::make_unique<services::Localization>(services::DataDir() / "translations");
    localization->SetLanguage("en");
    services::Localization::SetInstance(std::move(localization));
    engine_->SetBuildList({{.name = "Screen", .build = [this, menu] { Build(menu); }}});
    engine_->SwitchSceneNow(0);
    engine_->RunFrames(1);
  }

  void Build(bool menu) {
    screen = AccountScreen{};
    engine::SceneObject& loaderObject = engine::SceneObject::Create("Loader");
    screen.loader = &loaderObject.Add<LoadingScreenBarSystem>();
    engine::SceneObject& tela = engine::SceneObject::Create("tela", &loaderObject.transform());
    tela.setActive(false);
    screen.loader->tela = tela;

    engine::SceneObject& holder = engine::SceneObject::Create("NuvemManager");
    NuvemManager& m = holder.Add<NuvemManager>();
    m.isMenuInicial = menu;
    m.LoadingScreenBarSystem = screen.loader;
    screen.manager = &m;
    screen.deletion = &holder.Add<DeletePlayerRequest>();
    screen.deletion->LoadingScreenBarSystem = screen.loader;
    const auto field = [](const char* name) -> engine::InputField& {
      return engine::SceneObject::Create(name).Add<engine::InputField>();
    };
    screen.email = &field("emailInput");
    screen.password = &field("passwordInput");
    screen.name = &field("nameInput");
    m.emailInput = screen.email;
    m.passwordInput = screen.password;
    m.nameInput = screen.name;
    screen.message = &engine::SceneObject::Create("messageText").Add<engine::Text>();
    m.messageText = screen.message;
    for (auto [ref, name] : {std::pair{&m.btnSalvarProgresso, "btnSalvarProgresso"},
                             {&m.btnSairConta, "btnSairConta"},
                             {&m.btnExcluirConta, "btnExcluirConta"},
                             {&m.panelConta, "panelConta"},
                             {&m.panelLoginAviso, "panelLoginAviso"},
                             {&m.panelInicialInfo, "panelInicialInfo"},
                             {&m.btnRankingMapa, "btnRankingMapa"}}) {
      *ref = engine::SceneObject::Create(name);
    }
    m.btnSairConta->setActive(false);
    m.btnExcluirConta->setActive(false);
    m.panelInicialInfo->setActive(false);
    m.panelLoginAviso->setActive(false);
    m.btnRankingMapa->setActive(false);
    engine::Button& back = engine::SceneObject::Create("btnVoltarConfigNuvem").Add<engine::Button>();
    back.onClick.Bind([this] { ++screen.backClicks; });
    m.btnVoltarConfigNuvem = back;
    m.rowsParent = engine::SceneObject::Create("rowsParent");
    m.verticalScrollbar = &engine::SceneObject::Create("verticalScrollbar").Add<engine::Scrollbar>();
    m.rowPrefab = [](engine::Transform& parent) -> engine::SceneObject& {
      engine::SceneObject& row = engine::SceneObject::Create("rowPrefab(Clone)", &parent);
      for (const char* label : {"posicao", "nome", "tempo"}) {
        engine::SceneObject::Create(label, &row.transform()).Add<engine::Text>();
      }
      return row;
    };
  }

  engine::Engine& engine() { return *engine_; }
  engine::Prefs& prefs() { return engine_->prefs(); }
  services::BackendClient& client() { return services::BackendClient::Of(*engine_); }
  NuvemManager& manager() { return *screen.manager; }

  // Types the account form's fields and presses one of its buttons.
  void Fill(const std::string& email, const std::string& password, const std::string& name = "") {
    screen.email->setText(email);
    screen.password->setText(password);
    if (!name.empty()) screen.name->setText(name);
  }
  // Enough frames for the embedded backend's answers (the next frame), and
  // the reload behind the loading bar that may follow, to arrive.
  void Settle() { engine_->RunFrames(120); }

  void RegisterAna() {
    Fill("ana@example.com", "segredo1", "Ana");
    manager().RegisterButton();
    Settle();
  }

  // Each row's labels joined by " | ".
  std::vector<std::string> RowTexts() {
    std::vector<std::string> rows;
    for (engine::SceneObject* row : manager().Rows()) {
      std::string text;
      for (engine::Transform* child : row->transform().children()) {
        text += (text.empty() ? "" : " | ") + child->sceneObject().Find<engine::Text>()->text;
      }
      rows.push_back(text);
    }
    return rows;
  }

  AccountScreen screen;
  std::unique_ptr<engine::Engine> engine_;
};
