/*
 * Checks both ends of the choice of start and layout: the menu component writes the numbers to the
 * preferences, and the scene component reads them as it wakes and switches on the matching grid
 * and layout. The preferences are the only link between the two, so they must be set before the
 * scene is built.
 */
#include <gtest/gtest.h>

#include <optional>

#include "RacingFixture.h"
#include "engine/SceneObject.h"
#include "progress/SaveKeys.h"
#include "racing/ControleSpaw.h"
#include "racing/ControleSpawMenu.h"
#include "racing/RaceIds.h"

namespace {

class ControleSpawTest : public RacingTest {
 protected:
  // The race scene's layouts and grids, all built inactive, and the set-up
  // component that wakes once the tree is built.
  ControleSpaw& BuildScene() {
    // The batch holds back waking until it goes out of scope at the return. Without it the
    // component could wake before its six references are set. It also means the result can be
    // checked without running a frame.
    engine::Engine::WakeBatch batch(engine);
    engine::SceneObject& root = engine::SceneObject::Create("ControleSpaw");
    ControleSpaw& controle = root.Add<ControleSpaw>();
    auto inactive = [&root](const char* name) {
      engine::SceneObject& object = engine::SceneObject::Create(name, &root.transform());
      object.setActive(false);
      return &object;
    };
    controle.TracadoA = inactive("TracadoA");
    controle.TracadoB = inactive("TracadoB");
    controle.TracadoC = inactive("TracadoC");
    controle.Spawner1 = inactive("Spawner1");
    controle.Spawner2 = inactive("Spawner2");
    controle.Spawner3 = inactive("Spawner3");
    return controle;
  }
};

TEST_F(ControleSpawTest, ActivatesTheChosenGridAndLayout) {
  // The two numbers fall back differently: an unmatched start still gives a grid, the third, while
  // an unmatched layout leaves all three off. Missing keys act like 0.
  const struct {
    std::optional<int> idSpaw;
    std::optional<int> idTracado;
    int spawner;  // which of Spawner1..3 is active
    int tracado;  // which of TracadoA..C (1..3) is active, 0 for none
  } cases[] = {
      {1, 1, 1, 1},  {2, 2, 2, 2},
      {3, 3, 3, 3},  {0, 0, 3, 0},  // any start but 1 or 2 takes the third grid
      {7, -1, 3, 0}, {std::nullopt, std::nullopt, 3, 0},
      {2, 0, 2, 0},  {1, 4, 1, 0},
  };
  for (const auto& c : cases) {
    // Clears the previous case's numbers, so that an absent value in the table really is an absent
    // key.
    prefs().DeleteAll();
    if (c.idSpaw) prefs().SetInt(SaveKeys::kIdSpaw, *c.idSpaw);
    if (c.idTracado) prefs().SetInt(SaveKeys::kIdTracado, *c.idTracado);
    ControleSpaw& controle = BuildScene();
    const engine::Ref<engine::SceneObject> spawners[] = {controle.Spawner1, controle.Spawner2, controle.Spawner3};
    const engine::Ref<engine::SceneObject> tracados[] = {controle.TracadoA, controle.TracadoB, controle.TracadoC};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(IsActive(spawners[i]), c.spawner == i + 1)
          << "idSpaw " << c.idSpaw.value_or(-99) << " Spawner" << i + 1;
      EXPECT_EQ(IsActive(tracados[i]), c.tracado == i + 1)
          << "idTracado " << c.idTracado.value_or(-99) << " Tracado" << i + 1;
    }
    // The fields keep the number as stored, not the grid it led to: a start of 7 stays 7 although
    // Spawner3 is on.
    EXPECT_EQ(controle.intSpawner, c.idSpaw.value_or(0));
    EXPECT_EQ(controle.intTracado, c.idTracado.value_or(0));
    // The old scene is removed before the next case builds its own.
    engine::Destroy(controle.sceneObject());
    engine.RunFrames(1);
  }
}

TEST_F(ControleSpawTest, MenuButtonsStoreTheChoice) {
  ControleSpawMenu& menu = engine::SceneObject::Create("ControleSpawMenu").Add<ControleSpawMenu>();
  menu.escolherCena(5);
  menu.escolherTracado(3);
  menu.escolherSpaw(3);
  EXPECT_EQ(prefs().GetInt(SaveKeys::kIdCena), 5);
  EXPECT_EQ(prefs().GetInt(SaveKeys::kIdTracado), 3);
  EXPECT_EQ(prefs().GetInt(SaveKeys::kIdSpaw), 3);
  // A single-layout track chosen afterwards stores layout 0 again.
  menu.escolherTracado(0);
  menu.escolherSpaw(1);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(prefs().GetInt(SaveKeys::kIdTracado, -1), 0);
  EXPECT_EQ(prefs().GetInt(SaveKeys::kIdSpaw), 1);
}

}  // namespace
