#pragma once
// What the online layer does for racing: the finished race's laps go to the
// boards through the live NuvemManager, the achievements and the track
// unlocks go to the cloud save through the live UserProfile, and a reset of
// progress forgets the stored password with the rest of the save.

#include "racing/RacingOnline.h"

class OnlineRacing : public RacingOnline {
 public:
  void SendLeaderboard(const std::string& statistic, float seconds) override;
  void SetConquistaData() override;
  void SetMapData() override;
  void EraseStoredPassword() override;
};
