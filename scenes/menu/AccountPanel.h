#pragma once
// The account screen "pnlConta": the entry button to the account form
// (btnSalvarProgresso), the form panelConta with the e-mail, password and
// name fields and its register, login and recovery buttons, the log-out and
// delete-account buttons, the feedback line and the notice shown after a
// registration. The menu's NuvemManager and DeletePlayerRequest sit on the
// object "NuvemManager".

struct MenuContext;
class NuvemManager;

class AccountPanel {
 public:
  static void Build(MenuContext& context);
  // The menu's manager, made on first use.
  static NuvemManager& Manager(MenuContext& context);
};
