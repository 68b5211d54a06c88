#pragma once
// What the online layer does for racing: the finished race's laps go to the
// boards through the live NuvemManager, and a reset of progress forgets the
// stored password with the rest of the save.

#include "racing/RacingOnline.h"

class OnlineRacing : public RacingOnline {
 public:
  void SendLeaderboard(const std::string& statistic, float seconds) override;
  void EraseStoredPassword() override;
};
