#pragma once
// The racing code's calls into the online layer (the backend manager and the
// cloud save), which sits beside racing and is built on top of it. The online
// layer fills these hooks when it starts (for instance the shared backend
// manager sets sendLeaderboard to its SendLeaderboard); while a hook is empty
// its call does nothing, so racing runs the same with no online layer at all.
// Tests set them to record the calls.
//
// Everything runs on the main thread; set and clear the hooks there.

#include <functional>
#include <string>

class OnlineCalls {
 public:
  // Submits a lap time in seconds to one leaderboard statistic (the backend
  // manager submits only while a player is logged in).
  static inline std::function<void(const std::string& statistic, float seconds)> sendLeaderboard;
  // Uploads the achievement record of the cloud save.
  static inline std::function<void()> setConquistaData;
  // Uploads the track-unlock record of the cloud save.
  static inline std::function<void()> setMapData;

  static void SendLeaderboard(const std::string& statistic, float seconds);
  static void SetConquistaData();
  static void SetMapData();

  // Empties every hook (the online layer shutting down, or a test's teardown).
  static void Clear();
};
