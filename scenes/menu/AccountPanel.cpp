/*
 * Builds the account screen and, if there is none yet, the NuvemManager that runs it. Manager()
 * keeps that object in the menu context, so other callers get the same one. Build then stores the
 * input fields, the message line and the state buttons in the manager, and binds the buttons to
 * it, to the DeletePlayerRequest beside it, or to simple showing and hiding of panels.
 */
#include "scenes/menu/AccountPanel.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "online/DeletePlayerRequest.h"
#include "online/NuvemManager.h"
#include "racing/LoadingScreenBarSystem.h"
#include "scenes/SceneUi.h"
#include "scenes/menu/MenuContext.h"
#include "scenes/menu/SectionPanel.h"

namespace {

// A text field on a dark box, its typed text in the child "Text".
engine::InputField& Field(const char* name, engine::Transform& parent, engine::Rect rect, const char* hint,
                          bool password = false) {
  // The title takes the 40 units above the box, so a field needs that much room over its own y.
  // The name field at y 160 has its title at y 120.
  SceneUi::PhraseLabel(std::string(name) + "Titulo", parent, {rect.x, rect.y - 40, rect.width, 36}, hint, 26,
                       engine::TextAnchor::MiddleLeft);
  engine::Image& box = SceneUi::Panel(name, parent, rect, SceneUi::kButtonColor);
  engine::InputField& field = box.sceneObject().Add<engine::InputField>();
  // The typed text is inset by 10 on both sides: a 760-wide box leaves 740 for it. The input field
  // writes into this label, so it has to be set for the typing to be seen.
  field.textComponent = &SceneUi::Label("Text", box.transform(), {10, 0, rect.width - 20, rect.height}, "", 30,
                                        engine::TextAnchor::MiddleLeft);
  if (password) field.setContentType(engine::InputContentType::Password);
  return field;
}

}  // namespace

NuvemManager& AccountPanel::Manager(MenuContext& context) {
  // The reference in the context is weak, so a manager that has been destroyed counts as none and
  // a new one is made.
  if (NuvemManager* existing = context.nuvem.get()) return *existing;
  engine::SceneObject& holder = engine::SceneObject::Create("NuvemManager");
  NuvemManager& manager = holder.Add<NuvemManager>();
  manager.isMenuInicial = true;
  manager.LoadingScreenBarSystem = context.loader;
  // Sits on the same object as the manager because Build looks it up there. Both get the loader
  // from the context, which must be set before the first call.
  DeletePlayerRequest& deletion = holder.Add<DeletePlayerRequest>();
  deletion.LoadingScreenBarSystem = context.loader;
  // Stored before returning, so that the next call finds this manager and does not create a second
  // one.
  context.nuvem = manager;
  return manager;
}

void AccountPanel::Build(MenuContext& context) {
  engine::SceneObject& panel = SectionPanel::Make(context, "pnlConta");
  SceneUi::PhraseLabel("nomeConta", panel.transform(), {20, 10, 800, 80}, "CONTA", 44, engine::TextAnchor::MiddleLeft);
  SectionPanel::AddCloseButton(panel, "btnFecharConta", SceneUi::Bind(panel, &engine::SceneObject::setActive, false));

  NuvemManager& manager = Manager(context);
  // Used without a null check: it holds as long as the manager in the context was made by
  // Manager(), which adds both components to one object.
  DeletePlayerRequest& deletion = *manager.sceneObject().Find<DeletePlayerRequest>();
  engine::Transform& root = panel.transform();

  // The message line and the name field hang on the panel and not on the form, so they stay
  // visible while the form is closed. The line at y 840 lies below the form, which ends at 820.
  manager.messageText = &SceneUi::Label("messageText", root, {20, 840, 1540, 80}, "", 30);
  manager.nameInput = &Field("nameInput", root, {20, 160, 700, 80}, "NOME");

  // The form: the fields and what to do with them.
  engine::SceneObject& form = SceneUi::Panel("panelConta", root, {760, 100, 800, 720}).sceneObject();
  manager.panelConta = form;
  manager.emailInput = &Field("emailInput", form.transform(), {20, 60, 760, 80}, "E-MAIL");
  manager.passwordInput = &Field("passwordInput", form.transform(), {20, 200, 760, 80}, "SENHA", true);
  SceneUi::PhraseButton("btnRegistrar", form.transform(), {20, 320, 370, 90}, "REGISTRAR",
                      SceneUi::Bind(manager, &NuvemManager::RegisterButton));
  SceneUi::PhraseButton("btnLogin", form.transform(), {410, 320, 370, 90}, "ENTRAR",
                      SceneUi::Bind(manager, &NuvemManager::LoginButton));
  SceneUi::PhraseButton("btnEsqueciSenha", form.transform(), {20, 430, 760, 80}, "ESQUECI A SENHA",
                      SceneUi::Bind(manager, &NuvemManager::ResetPasswordButton));
  // Going back only hides the form. The account panel around it stays open.
  engine::Button& back = SceneUi::PhraseButton("btnVoltarConfigNuvem", form.transform(), {20, 620, 760, 80}, "VOLTAR",
                                             SceneUi::Bind(form, &engine::SceneObject::setActive, false));
  manager.btnVoltarConfigNuvem = back;
  // Hidden once its contents are built; the "btnSalvarProgresso" button below shows it again.
  form.setActive(false);

  // The buttons of the two account states.
  engine::Button& entry = SceneUi::PhraseButton("btnSalvarProgresso", root, {20, 300, 700, 90}, "SALVAR PROGRESSO",
                                              SceneUi::Bind(form, &engine::SceneObject::setActive, true));
  // The manager gets the button's object and not the button, so the background and caption are
  // shown or hidden together with it.
  manager.btnSalvarProgresso = entry.sceneObject();
  engine::Button& leave = SceneUi::PhraseButton("btnSairConta", root, {20, 410, 700, 90}, "SAIR DA CONTA",
                                              SceneUi::Bind(manager, &NuvemManager::DeslogarButton));
  manager.btnSairConta = leave.sceneObject();
  engine::Button& erase = SceneUi::PhraseButton("btnExcluirConta", root, {20, 520, 700, 90}, "EXCLUIR CONTA",
                                              SceneUi::Bind(deletion, &DeletePlayerRequest::ExcluirContaButton));
  manager.btnExcluirConta = erase.sceneObject();
  // The screen starts as for a player who is not logged in: the entry button is on, and log-out
  // and delete are off.
  leave.sceneObject().setActive(false);
  erase.sceneObject().setActive(false);

  engine::SceneObject& info = SceneUi::Panel("panelInicialInfo", root, {20, 630, 700, 190}).sceneObject();
  SceneUi::PhraseLabel("infoTxt", info.transform(), {10, 10, 680, 170}, "Seu progresso agora fica salvo na nuvem.", 28);
  SectionPanel::AddCloseButton(info, "btnFecharInfo", SceneUi::Bind(info, &engine::SceneObject::setActive, false));
  manager.panelInicialInfo = info;
  // The notice covers the area under the three buttons, from y 630 to 820, and stays off until it
  // is switched on through panelInicialInfo. Its close button only hides it again.
  info.setActive(false);
}
