#pragma once
// A stand-in for the online layer that records what racing asks of it.

#include <string>
#include <utility>
#include <vector>

#include "racing/RacingOnline.h"

struct RecordingRacingOnline : RacingOnline {
  void SendLeaderboard(const std::string& statistic, float seconds) override {
    boards.emplace_back(statistic, seconds);
  }
  void SetConquistaData() override { ++conquistaUploads; }
  void SetMapData() override { ++mapUploads; }
  void EraseStoredPassword() override { ++passwordErasures; }

  std::vector<std::pair<std::string, float>> boards;
  int conquistaUploads = 0;
  int mapUploads = 0;
  int passwordErasures = 0;
};
