#pragma once
// The race scene's ranking, on its own canvas above the race's panels: the
// button "btnRankingMapa", hidden until the scene's NuvemManager finds
// someone logged in, opens "pnlRanking" with the boards of the track, layout
// and direction being raced (RankingPanelBuilder's inside, loaded each time
// it is shown); "messageText" under the list shows the backend's errors and
// "btnFecharRanking" closes it.

#include <string>

class NuvemManager;

class RaceSceneRanking {
 public:
  static constexpr int kSortingOrder = 30;

  // `baseBoardName` is the race's overall board ("barueriAOriginal").
  static void Build(NuvemManager& manager, const std::string& baseBoardName);
};
