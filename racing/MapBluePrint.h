#pragma once
// One entry of the track menu: the track, its price and its buttons.

#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"

struct MapBluePrint {
  int valorMap = 0;     // price in coins; 0 means the track is free
  std::string nomeMap;  // the track key, which is also its unlock key
  bool isUnlocked = false;
  engine::Ref<engine::GameObject> btnComprar;     // buy with coins
  engine::Ref<engine::GameObject> btnAds;         // unlock by a rewarded advertisement
  engine::Ref<engine::GameObject> btnSelecionar;  // choose the track
  engine::Ref<engine::GameObject> btnRanking;     // open the track's leaderboard
};
