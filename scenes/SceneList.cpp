/*
 * Builds the scene list in which a scene's position is its build index, with the boot scene first,
 * the menu second and the races after them in index order.
 */
#include "scenes/SceneList.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "racing/LoadingScreenBarSystem.h"
#include "scenes/BootScene.h"
#include "scenes/MenuScene.h"
#include "scenes/RaceScene.h"

static_assert(SceneList::kMenuIndex == LoadingScreenBarSystem::kMenuSceneIndex,
              "the boot loader opens the menu by its build index");

std::vector<engine::SceneDefinition> SceneList::Build() {
  std::vector<engine::SceneDefinition> list;
  list.push_back({.name = BootScene::kName, .build = &BootScene::Build});
  list.push_back({.name = MenuScene::kName, .build = &MenuScene::Build});
  std::vector<RaceSceneEntry> races = RaceScene::List();
  std::stable_sort(races.begin(), races.end(),
                   [](const RaceSceneEntry& a, const RaceSceneEntry& b) { return a.buildIndex < b.buildIndex; });
  for (const RaceSceneEntry& race : races) {
    // The list's size is the next free index. Races asking for 2, 3 and 5 keep the first two; 5
    // meets size 4, and so does anything after it.
    if (race.buildIndex != static_cast<int>(list.size())) {
      engine::Log::Error("[SceneList] The race scene of '" + race.trackKey + "' asks for build index " +
                         std::to_string(race.buildIndex) + " where " + std::to_string(list.size()) +
                         " comes next; it is left out");
      continue;
    }
    // The key is copied into the closure because the race entries are local and die when this
    // function returns.
    list.push_back({.name = race.sceneName, .build = [key = race.trackKey] { BuildRaceScene(key); }});
  }
  return list;
}
