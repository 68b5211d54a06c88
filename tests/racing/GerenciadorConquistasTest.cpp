/*
 * Checks how GerenciadorConquistas turns driven races into stored tasks, counts them per track and
 * class, and pays money once when a row is complete. The saved preferences are the shared state: a
 * recorded race becomes a Tarefa_ key, a claim a Resgatado_ key, and the row's text and button are
 * read to see that the screen follows the save. Values that start should find are set before the
 * manager is built, since one frame then starts it. The first fixture calls the manager directly,
 * the second reaches it through a LapTimeManager that finishes a race.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RacingFixture.h"
#include "content/CarCatalogue.h"
#include "engine/BoxCollider.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kit/DRV_CarControllerV3.h"
#include "kit/DRV_WheelCollider.h"
#include "progress/SaveKeys.h"
#include "racing/GerenciadorConquistas.h"
#include "racing/LapTimeManager.h"
#include "racing/RaceIds.h"
#include "racing/TrackCatalogue.h"

namespace {

// A layout counts as two tasks, one per direction, so qtdTracados 3 gives a row total of 6 and 1
// gives a total of 2.
struct TrackSpec {
  const char* nomeMapa;
  int qtdTracados;
};

// A manager whose tracks each have a row for classes A and S, every row with
// its label and claim button, started by one frame.
class GerenciadorConquistasTest : public RacingTest {
 protected:
  // Earlier tasks, claims or money that start should see must be in the preferences before this
  // call, because it also runs the starting frame.
  GerenciadorConquistas& Build(const std::vector<TrackSpec>& tracks = {
                                   {"barueri", 3}, {"saopaulo", 1}, {"mogiGuacu", 3}}) {
    engine::SceneObject& root = engine::SceneObject::Create("GerenciadorConquistas");
    GerenciadorConquistas& manager = root.Add<GerenciadorConquistas>();
    for (const TrackSpec& track : tracks) {
      MapConquistas mapa{.nomeMapa = track.nomeMapa, .qtdTracados = track.qtdTracados, .conquistas = {}};
      for (const char* classe : {"A", "S"}) {
        engine::SceneObject& row = engine::SceneObject::Create(std::string(track.nomeMapa) + classe, &root.transform());
        mapa.conquistas.push_back(
            {.classeVeiculo = classe,
             .botaoResgatar = &engine::SceneObject::Create("botaoResgatar", &row.transform()).Add<engine::Button>(),
             .textoProgresso = &engine::SceneObject::Create("textoProgresso", &row.transform()).Add<engine::Text>()});
      }
      manager.mapas.push_back(std::move(mapa));
    }
    // Start works out each row's total and binds its claim button, so the rows have to be in place
    // before this frame runs.
    engine.RunFrames(1);
    return manager;
  }

  // Matches both names exactly, letter case included, so callers must pass the spelling given to
  // Build. A miss records a failure and hands back the first row to keep the reference valid,
  // which needs at least one map with a row.
  static const ConquistaClasse& Row(const GerenciadorConquistas& manager, std::string_view nomeMapa,
                                    std::string_view classe) {
    for (const MapConquistas& mapa : manager.mapas) {
      for (const ConquistaClasse& row : mapa.conquistas) {
        if (mapa.nomeMapa == nomeMapa && row.classeVeiculo == classe) return row;
      }
    }
    ADD_FAILURE() << "no row " << nomeMapa << " " << classe;
    return manager.mapas.front().conquistas.front();
  }
  static std::string Progress(const GerenciadorConquistas& manager, std::string_view nomeMapa,
                              std::string_view classe) {
    return Row(manager, nomeMapa, classe).textoProgresso->text;
  }
  // Gives a writable button from a const manager: the row refers to the button instead of
  // containing it, so the constness does not reach it and tests can click.
  static engine::Button& Claim(const GerenciadorConquistas& manager, std::string_view nomeMapa,
                               std::string_view classe) {
    return *Row(manager, nomeMapa, classe).botaoResgatar;
  }

  // Every race a track can be driven in, with one class.
  static void DriveEveryTask(GerenciadorConquistas& manager, const std::string& nomeMapa, const std::string& classe) {
    // RaceIds::Pairs yields each layout in both directions, 2 races for saopaulo and 6 for
    // barueri. Recording returns true for a new task, so this expects that none of them is in the
    // preferences yet.
    for (const RacePair pair : RaceIds::Pairs(nomeMapa)) {
      EXPECT_TRUE(manager.AoRegistrarTempo(nomeMapa, classe, pair.idTracado, pair.idSpaw))
          << nomeMapa << " " << pair.idSpaw << pair.idTracado;
    }
  }
};

TEST_F(GerenciadorConquistasTest, KeysAreTheTaskAndClaimFormats) {
  // The layout comes first and the start second, so 2 and 1 mean layout 2 from start 1. Saved
  // progress is found by these exact strings, and a changed format would lose it.
  EXPECT_EQ(GerenciadorConquistas::ChaveTarefa("barueri", "A", 2, 1), "Tarefa_barueri_A_2_1");
  EXPECT_EQ(GerenciadorConquistas::ChaveTarefa("saopaulo", "S", 0, 2), "Tarefa_saopaulo_S_0_2");
  // The start-3 mapping belongs to recording, not to the key.
  EXPECT_EQ(GerenciadorConquistas::ChaveTarefa("mogiGuacu", "D", 3, 3), "Tarefa_mogiGuacu_D_3_3");
  EXPECT_EQ(GerenciadorConquistas::ChaveResgatado("registro", "C"), "Resgatado_registro_C");
}

TEST_F(GerenciadorConquistasTest, StartSetsTotalsAndShowsProgress) {
  // Layout 2 from start 2 is done before the manager starts, so row A reads 1/6 while row S, which
  // has no keys, stays at 0/6.
  prefs().SetInt("Tarefa_barueri_A_2_2", 1);
  prefs().SetInt("Tarefa_barueri_A_1_1", 5);  // only exactly 1 counts as done
  const GerenciadorConquistas& manager = Build();
  EXPECT_EQ(Row(manager, "barueri", "A").totalTarefas, 6);
  EXPECT_EQ(Row(manager, "saopaulo", "S").totalTarefas, 2);
  EXPECT_EQ(Progress(manager, "barueri", "A"), "1/6");
  EXPECT_EQ(Progress(manager, "barueri", "S"), "0/6");
  EXPECT_EQ(Progress(manager, "saopaulo", "A"), "0/2");
  EXPECT_FALSE(Claim(manager, "barueri", "A").interactable);
}

TEST_F(GerenciadorConquistasTest, RecordingATaskStoresSavesAndShowsIt) {
  GerenciadorConquistas& manager = Build();
  // Building leaves nothing unsaved. The later check that dirty() is false therefore speaks for
  // the save made by AoRegistrarTempo itself.
  ASSERT_FALSE(prefs().dirty());
  EXPECT_TRUE(manager.AoRegistrarTempo("barueri", "A", 2, 1));
  EXPECT_EQ(prefs().GetInt("Tarefa_barueri_A_2_1"), 1);
  EXPECT_FALSE(prefs().dirty()) << "a done task is saved at once";
  EXPECT_EQ(Progress(manager, "barueri", "A"), "1/6");
  EXPECT_EQ(Progress(manager, "barueri", "S"), "0/6");
}

TEST_F(GerenciadorConquistasTest, RepeatingATaskChangesNothingAndReturnsFalse) {
  GerenciadorConquistas& manager = Build();
  ASSERT_TRUE(manager.AoRegistrarTempo("saopaulo", "S", 0, 2));
  // Taken after the first recording, so a repeat that wrote under some other key would show here
  // even though the task's own value stays 1.
  const std::size_t keys = prefs().Count();
  EXPECT_FALSE(manager.AoRegistrarTempo("saopaulo", "S", 0, 2));
  EXPECT_EQ(prefs().Count(), keys);
  EXPECT_EQ(prefs().GetInt("Tarefa_saopaulo_S_0_2"), 1);
  EXPECT_EQ(Progress(manager, "saopaulo", "S"), "1/2");
}

TEST_F(GerenciadorConquistasTest, StartThreeOnMogiGuacuIsLayoutThreeInTheOriginalDirection) {
  GerenciadorConquistas& manager = Build();
  // The pair 3, 3 is stored as layout 3 from start 1, which is one of the six tasks the row
  // counts.
  EXPECT_TRUE(manager.AoRegistrarTempo("mogiGuacu", "A", 3, 3));
  EXPECT_EQ(prefs().GetInt("Tarefa_mogiGuacu_A_3_1"), 1);
  EXPECT_FALSE(prefs().HasKey("Tarefa_mogiGuacu_A_3_3"));
  EXPECT_EQ(Progress(manager, "mogiGuacu", "A"), "1/6");
  // Both ways of reaching that task are the same task.
  EXPECT_FALSE(manager.AoRegistrarTempo("mogiGuacu", "A", 3, 1));
  // No other track maps its start 3.
  EXPECT_TRUE(manager.AoRegistrarTempo("barueri", "A", 3, 3));
  // On barueri the key keeps start 3, but the six counted tasks use starts 1 and 2, so the value
  // is stored while the progress stays at 0/6.
  EXPECT_EQ(prefs().GetInt("Tarefa_barueri_A_3_3"), 1);
  EXPECT_EQ(Progress(manager, "barueri", "A"), "0/6");
}

TEST_F(GerenciadorConquistasTest, EveryLayoutInBothDirectionsMakesTheRowClaimable) {
  struct Case {
    const char* nomeMapa;
    int races;
  };
  for (const Case& c : {Case{"saopaulo", 2}, Case{"barueri", 6}, Case{"mogiGuacu", 6}}) {
    SCOPED_TRACE(c.nomeMapa);
    prefs().DeleteAll();
    GerenciadorConquistas& manager = Build();
    const std::vector<RacePair> pairs = RaceIds::Pairs(c.nomeMapa);
    // Stops on a wrong number of pairs, since the final text and the claimable state below both
    // rest on exactly c.races recordings.
    ASSERT_EQ(static_cast<int>(pairs.size()), c.races);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      // Looked at before each race, so the button must stay locked up to the last missing task:
      // for saopaulo that is after 0 races and after 1.
      EXPECT_FALSE(Claim(manager, c.nomeMapa, "A").interactable) << "after " << i << " races";
      EXPECT_TRUE(manager.AoRegistrarTempo(c.nomeMapa, "A", pairs[i].idTracado, pairs[i].idSpaw));
    }
    EXPECT_EQ(Progress(manager, c.nomeMapa, "A"), std::to_string(c.races) + "/" + std::to_string(c.races));
    EXPECT_TRUE(Claim(manager, c.nomeMapa, "A").interactable);
    EXPECT_FALSE(Claim(manager, c.nomeMapa, "S").interactable) << "another class has its own tasks";
    // The next round builds a new manager, which would destroy itself while this one is alive.
    // Destruction completes during a frame, hence the RunFrames before going round again.
    engine::Destroy(manager.sceneObject());
    engine.RunFrames(1);
  }
}

TEST_F(GerenciadorConquistasTest, ClaimingPaysOnceAndTurnsTheButtonGreen) {
  struct Case {
    const char* nomeMapa;
    int reward;
  };
  for (const Case& c : {Case{"saopaulo", 2000}, Case{"barueri", 3000}}) {
    SCOPED_TRACE(c.nomeMapa);
    prefs().DeleteAll();
    // A balance above zero shows that the reward is added and does not replace the wallet: 150 +
    // 2000 = 2150 for saopaulo, 150 + 3000 = 3150 for barueri.
    prefs().SetInt(SaveKeys::kQtdDinheiro, 150);
    GerenciadorConquistas& manager = Build();
    DriveEveryTask(manager, c.nomeMapa, "S");
    engine::Button& button = Claim(manager, c.nomeMapa, "S");
    // A copy, not a reference: the claim changes button.colors, and the comparison below needs the
    // colours from before it.
    const engine::StateColours before = button.colors;

    ASSERT_TRUE(button.Click()) << "the claim button is bound when the manager starts";
    EXPECT_EQ(prefs().GetInt(SaveKeys::kQtdDinheiro), 150 + c.reward);
    EXPECT_EQ(prefs().GetInt(GerenciadorConquistas::ChaveResgatado(c.nomeMapa, "S")), 1);
    EXPECT_FALSE(prefs().dirty());
    EXPECT_FALSE(button.interactable);
    engine::StateColours expected = before;
    expected.disabledColor = engine::Color::green();
    EXPECT_EQ(button.colors, expected) << "only the disabled colour changes";

    // The disabled button refuses the click. The direct call after it bypasses the button, to show
    // that the stored claim alone also stops a second payment.
    EXPECT_FALSE(button.Click());
    manager.ResgatarConquista(c.nomeMapa, "S");
    EXPECT_EQ(prefs().GetInt(SaveKeys::kQtdDinheiro), 150 + c.reward) << "a second claim pays nothing";
    engine::Destroy(manager.sceneObject());
    engine.RunFrames(1);
  }
}

TEST_F(GerenciadorConquistasTest, AClaimRestoredBeforeStartShowsAsClaimed) {
  // Start reads the claim key as well as the tasks, so a full row is not offered again and has its
  // green disabled colour from the first frame.
  prefs().SetInt("Resgatado_saopaulo_A", 1);
  prefs().SetInt("Tarefa_saopaulo_A_0_1", 1);
  prefs().SetInt("Tarefa_saopaulo_A_0_2", 1);
  const GerenciadorConquistas& manager = Build();
  EXPECT_EQ(Progress(manager, "saopaulo", "A"), "2/2");
  EXPECT_FALSE(Claim(manager, "saopaulo", "A").interactable);
  EXPECT_EQ(Claim(manager, "saopaulo", "A").colors.disabledColor, engine::Color::green());
}

TEST_F(GerenciadorConquistasTest, AnyNonZeroClaimedValueRefusesTheClaim) {
  // A claim counts as made for a value of 2 as well, unlike a task, where 5 does not count as
  // done. The refusal leaves both the money and the stored 2 as they were.
  prefs().SetInt("Resgatado_barueri_A", 2);
  prefs().SetInt(SaveKeys::kQtdDinheiro, 10);
  GerenciadorConquistas& manager = Build();
  manager.ResgatarConquista("barueri", "A");
  EXPECT_EQ(prefs().GetInt(SaveKeys::kQtdDinheiro), 10);
  EXPECT_EQ(prefs().GetInt("Resgatado_barueri_A"), 2);
}

TEST_F(GerenciadorConquistasTest, TrackNamesDifferingOnlyInLetterCaseMatch) {
  prefs().SetInt(SaveKeys::kQtdDinheiro, 0);
  // The listed spellings differ from those passed to the manager below. Row compares exactly, so
  // Progress and Claim get the listed spelling.
  GerenciadorConquistas& manager = Build({{"MogiGuacu", 3}, {"SAOPAULO", 1}});
  EXPECT_TRUE(manager.AoRegistrarTempo("mogiGuacu", "A", 3, 3));
  EXPECT_EQ(Progress(manager, "MogiGuacu", "A"), "1/6") << "the task counts on the row that is listed";
  EXPECT_EQ(manager.ContarTarefasConcluidas("mogiguacu", "A"), 1);

  // Three spellings lead to the same stored tasks: the first two fill 0_1 and 0_2, and the third
  // repeats 0_2, so it returns false.
  EXPECT_TRUE(manager.AoRegistrarTempo("saopaulo", "S", 0, 1));
  EXPECT_TRUE(manager.AoRegistrarTempo("SaoPaulo", "S", 0, 2));
  EXPECT_FALSE(manager.AoRegistrarTempo("saoPaulo", "S", 0, 2));
  EXPECT_TRUE(Claim(manager, "SAOPAULO", "S").interactable);
  // The amount tells whether the track was matched, because a lookup that missed it would pay the
  // default 3000 and not 2000.
  manager.ResgatarConquista("saopaulo", "S");
  EXPECT_EQ(prefs().GetInt(SaveKeys::kQtdDinheiro), 2000) << "the single-layout reward of the matched track";
  EXPECT_FALSE(Claim(manager, "SAOPAULO", "S").interactable) << "the claim shows on the listed row";
  EXPECT_FALSE(engine::Log::Contains("não encontrado", engine::LogLevel::Error));
}

TEST_F(GerenciadorConquistasTest, AMissingTrackIsLoggedCountsNothingAndPaysTheThreeLayoutReward) {
  prefs().SetInt(SaveKeys::kQtdDinheiro, 40);
  GerenciadorConquistas& manager = Build();
  // Drops whatever was logged while building, so that back() below is the newest entry of the
  // calls being tested.
  engine::Log::Clear();

  // The unknown track is refused before a key is written, so the preferences gain no task that no
  // row could count.
  EXPECT_FALSE(manager.AoRegistrarTempo("interlagos", "A", 1, 1));
  EXPECT_FALSE(prefs().HasKey("Tarefa_interlagos_A_1_1"));

  EXPECT_EQ(manager.ContarTarefasConcluidas("interlagos", "A"), 0);
  ASSERT_FALSE(engine::Log::Lines().empty());
  EXPECT_EQ(engine::Log::Lines().back().level, engine::LogLevel::Error);
  EXPECT_EQ(engine::Log::Lines().back().message, "[GerenciadorConquistas] Mapa 'interlagos' não encontrado!");

  // With no row found the default reward applies, 40 + 3000 = 3040, and the claim is stored as 1
  // just as for a listed track.
  manager.ResgatarConquista("interlagos", "A");
  EXPECT_EQ(engine::Log::Lines().back().level, engine::LogLevel::Warning);
  EXPECT_EQ(engine::Log::Lines().back().message,
            "ResgatarConquista: mapa 'interlagos' não encontrado. Usando recompensa padrão 3000.");
  EXPECT_EQ(prefs().GetInt(SaveKeys::kQtdDinheiro), 3040);
  EXPECT_EQ(prefs().GetInt("Resgatado_interlagos_A"), 1);
}

TEST_F(GerenciadorConquistasTest, TheFirstLiveManagerStaysAndALaterOneDestroysItself) {
  GerenciadorConquistas& first = Build();
  ASSERT_EQ(GerenciadorConquistas::Instancia.get(), &first);

  engine::SceneObject& duplicate = engine::SceneObject::Create("Duplicate");
  // The second manager marks its object during Add, before a frame has run, and leaves Instancia
  // alone. The object itself is gone after the next frame.
  duplicate.Add<GerenciadorConquistas>();
  EXPECT_TRUE(duplicate.markedForDestroy());
  EXPECT_EQ(GerenciadorConquistas::Instancia.get(), &first);
  engine.RunFrames(1);
  EXPECT_EQ(engine::SceneObject::FindNamed("Duplicate"), nullptr);

  // The scene holding it is loaded again: the old one is gone, the new one takes over.
  engine::Destroy(first.sceneObject());
  engine.RunFrames(1);
  // Instancia reads as empty once its object is gone, which leaves the place free for the next
  // manager.
  EXPECT_FALSE(GerenciadorConquistas::Instancia);
  GerenciadorConquistas& next = Build();
  EXPECT_EQ(GerenciadorConquistas::Instancia.get(), &next);
}

TEST_F(GerenciadorConquistasTest, RowsWithoutControlsStillRecordTasks) {
  // A race scene holds a manager without the screen: it only records.
  GerenciadorConquistas& manager = engine::SceneObject::Create("G").Add<GerenciadorConquistas>();
  // The row has a class letter but neither button nor text, so start and recording must both work
  // with those unset.
  manager.mapas = {{.nomeMapa = "londrina", .qtdTracados = 1, .conquistas = {{.classeVeiculo = "B"}}}};
  engine.RunFrames(1);
  EXPECT_EQ(manager.mapas[0].conquistas[0].totalTarefas, 2);
  EXPECT_TRUE(manager.AoRegistrarTempo("londrina", "B", 0, 1));
  EXPECT_EQ(manager.ContarTarefasConcluidas("londrina", "B"), 1);
}

TEST_F(GerenciadorConquistasTest, TheCatalogueGivesEveryTrackARowPerClass) {
  const auto catalogue = TrackCatalogue::LoadDefault();
  ASSERT_TRUE(catalogue);
  GerenciadorConquistas& manager = engine::SceneObject::Create("G").Add<GerenciadorConquistas>();
  // No frame is run here: the rows come from fillFromCatalogue itself and not from start.
  manager.fillFromCatalogue(*catalogue);
  ASSERT_EQ(manager.mapas.size(), RaceIds::kTrackKeys.size());
  for (const MapConquistas& mapa : manager.mapas) {
    EXPECT_EQ(mapa.qtdTracados, RaceIds::LayoutCount(mapa.nomeMapa)) << mapa.nomeMapa;
    // Fatal on a mismatch, because the loop below uses the row's position as an index into
    // kClassLetters and a longer list would read past its end.
    ASSERT_EQ(mapa.conquistas.size(), RaceIds::kClassLetters.size());
    for (std::size_t c = 0; c < mapa.conquistas.size(); ++c) {
      EXPECT_EQ(mapa.conquistas[c].classeVeiculo, RaceIds::kClassLetters[c]);
    }
  }
}

// ---------------------------------------------------------------------------
// Races reported by the lap timer on the line, through the live manager.

class GerenciadorConquistasRaceTest : public RacingTest {
 protected:
  // A quarter second is exact in binary, so 20 seconds are 80 frames without rounding drift.
  static constexpr double kFrame = 0.25;

  void SetUp() override {
    const CarCatalogue cars = CarCatalogue::LoadDefault();
    ASSERT_FALSE(cars.empty());
    carTemplate_ = cars[0];
    const auto catalogue = TrackCatalogue::LoadDefault();
    ASSERT_TRUE(catalogue);
    // This manager lives through all the races of a test, while Race builds and removes the other
    // objects. Its rows are filled before the first frame, which Race runs.
    manager = &engine::SceneObject::Create("GerenciadorConquistas").Add<GerenciadorConquistas>();
    manager->fillFromCatalogue(*catalogue);
  }

  // A race scene of its own per race: the car, the checkpoint and the line.
  void Race(const std::string& track, int idSpaw, int idTracado, const std::vector<bool>& lapsOffTrack) {
    // The start comes before the layout in this method's parameters, the reverse of
    // AoRegistrarTempo and of the task key. lapsOffTrack holds one entry per lap, true for a lap
    // that leaves the track.
    PassarValorCenas::NameMapa = track;
    PassarValorCenas::classeCarro = "B";
    prefs().SetInt(SaveKeys::kIdSpaw, idSpaw);
    prefs().SetInt(SaveKeys::kIdTracado, idTracado);
    DRV_CarControllerV3& car =
        DRV_CarControllerV3::Create(carTemplate_, {0, 0, -500}, engine::Quaternion::identity(), "Car");
    engine::SceneObject& middle = engine::SceneObject::Create("colliderMiddle");
    engine::BoxCollider& checkpoint = middle.Add<engine::BoxCollider>();
    checkpoint.setIsTrigger(true);
    LapTimeManager& lap = engine::SceneObject::Create("LapTimeManager").Add<LapTimeManager>();
    // The lap manager starts in this frame. The loop after it can lower the lap count from its
    // default of 3 but not raise it, and the chooser stops at 1, so lapsOffTrack needs one to
    // three entries.
    engine.RunFrames(1, kFrame);
    while (lap.qntVoltas > static_cast<int>(lapsOffTrack.size())) lap.diminuirQntVolta();
    lap.confirmarVolta();
    engine::BoxCollider& body = *car.Find<engine::BoxCollider>();
    // The first entry starts the clock. Each later one follows the checkpoint and ends a lap.
    lap.TriggerEntered(body);
    for (const bool offTrack : lapsOffTrack) {
      car.TriggerEntered(checkpoint);
      engine.Advance(20.0, kFrame);
      // Set halfway through the 40-second lap so that frames run while it is invalid, and on the
      // first wheel because that is the one the lap manager watches.
      if (offTrack) car.wheels[0]->tempoInvalido = true;
      engine.Advance(20.0, kFrame);
      lap.TriggerEntered(body);
    }
    ASSERT_TRUE(lap.finishedRace);
    // The race's objects go so that the next call does not meet a second car or a second
    // colliderMiddle. The frame completes their destruction.
    engine::Destroy(car.sceneObject());
    engine::Destroy(middle);
    engine::Destroy(lap.sceneObject());
    engine.RunFrames(1, kFrame);
  }

  GerenciadorConquistas* manager = nullptr;

 private:
  CarTemplate carTemplate_;
};

TEST_F(GerenciadorConquistasRaceTest, ARaceWhoseLapsWereAllInvalidCompletesNoTask) {
  // Both laps count towards the finish, but with neither of them valid there is no time to record
  // as a task.
  Race("saopaulo", 1, 0, {true, true});
  EXPECT_TRUE(prefs().Keys("Tarefa_").empty());
  EXPECT_EQ(manager->ContarTarefasConcluidas("saopaulo", "B"), 0);
}

TEST_F(GerenciadorConquistasRaceTest, OneValidLapInEachDirectionCompletesASingleLayoutTrack) {
  // One valid lap out of two is enough for the task, stored as layout 0 from start 1.
  Race("saopaulo", 1, 0, {true, false});
  EXPECT_EQ(prefs().Keys("Tarefa_"), std::vector<std::string>{"Tarefa_saopaulo_B_0_1"});
  Race("saopaulo", 1, 0, {false});
  EXPECT_EQ(manager->ContarTarefasConcluidas("saopaulo", "B"), 1) << "the same direction again is no new task";
  Race("saopaulo", 2, 0, {false, true});
  EXPECT_EQ(manager->ContarTarefasConcluidas("saopaulo", "B"), 2);
  // The start-3 mapping holds on this route too: the race is driven from start 3 and the key says
  // start 1.
  Race("mogiGuacu", 3, 3, {false});
  EXPECT_EQ(prefs().GetInt("Tarefa_mogiGuacu_B_3_1"), 1);
}

}  // namespace
