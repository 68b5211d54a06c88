#pragma once
// The record boards "painelPlacares": a tab per track that opens its hidden
// board "PnlBestLaps_<track>" (navegacaoMenu.PnlBestLapsMaps). A board holds
// one record panel per layout and direction of its track
// ("pnlTracadoAOriginal", "pnlTracadoAInverso", ... "pnlTracadoCInverso"),
// each with a row "Classe<letter>" per car class whose cells are
// "BestMinutosTxt" and "BestSegundosTxt", and a button per panel that shows
// it. The buttons of the panels other than A original are named after the
// record boards' operations they call ("TraçadoAPainelInverso", ...), which
// fill that panel for every track the first time any board opens it. The
// boards' component "BestLapManager" sits on an object of its own, active
// from the start, so the first panel is filled when the menu comes up.

struct MenuContext;

class RecordsPanel {
 public:
  static void Build(MenuContext& context);
};
