/*
 * Forwards each call to its hook after testing it, because invoking an empty std::function throws;
 * Clear returns them all to that silent state.
 */
#include "racing/OnlineCalls.h"

void OnlineCalls::SendLeaderboard(const std::string& statistic, float seconds) {
  if (sendLeaderboard) sendLeaderboard(statistic, seconds);
}

void OnlineCalls::SetConquistaData() {
  if (setConquistaData) setConquistaData();
}

void OnlineCalls::SetMapData() {
  if (setMapData) setMapData();
}

void OnlineCalls::Clear() {
  sendLeaderboard = nullptr;
  setConquistaData = nullptr;
  setMapData = nullptr;
}
