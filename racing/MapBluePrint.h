#pragma once
// One entry of the track menu: the track, its price and its buttons.

#include <string>

#include "engine/Object.h"
#include "engine/SceneObject.h"

struct MapBluePrint {
  int valorMap = 0;     // price in coins; 0 means the track is free
  std::string nomeMap;  // the track key, which is also its unlock key
  bool isUnlocked = false;
  engine::Ref<engine::SceneObject> btnComprar;     // buy with coins
  engine::Ref<engine::SceneObject> btnAds;         // unlock by a rewarded advertisement
  engine::Ref<engine::SceneObject> btnSelecionar;  // choose the track
  engine::Ref<engine::SceneObject> btnRanking;     // open the track's leaderboard
};
