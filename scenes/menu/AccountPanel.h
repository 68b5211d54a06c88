#pragma once
// The account screen "pnlConta": a shell with its close button for the
// account screen to fill.

struct MenuContext;

class AccountPanel {
 public:
  static void Build(MenuContext& context);
};
