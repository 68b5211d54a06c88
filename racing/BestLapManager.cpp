#include "racing/BestLapManager.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "progress/SaveKeys.h"
#include "racing/RaceIds.h"

namespace {

// Panel 0 is layout A original; each further panel alternates the direction
// and every second one moves to the next layout.
constexpr int kPanelOriginalA = 0;
constexpr int kPanelInversoA = 1;
constexpr int kPanelOriginalB = 2;
constexpr int kPanelInversoB = 3;
constexpr int kPanelOriginalC = 4;
constexpr int kPanelInversoC = 5;

// The stored text under `key`, or `absent` when the key holds none.
std::string StoredText(const engine::Prefs& prefs, const std::string& key, std::string_view absent) {
  if (prefs.GetType(key) != engine::PrefType::String) return std::string(absent);
  return prefs.GetString(key);
}

}  // namespace

int BestLapManager::MapIndex(std::string_view trackKey) {
  const auto it = std::find(kMapOrder.begin(), kMapOrder.end(), trackKey);
  return it == kMapOrder.end() ? -1 : static_cast<int>(it - kMapOrder.begin());
}

std::optional<RacePair> BestLapManager::PanelPair(int panel, std::string_view trackKey) {
  // The track's drivable pairs: layouts in order in the original direction,
  // then in the inverted one. A panel is a direction and a layout.
  const std::vector<RacePair> pairs = RaceIds::Pairs(trackKey);
  const int layouts = RaceIds::LayoutCount(trackKey);
  const int layout = panel / 2;
  const int direction = panel % 2;
  if (panel < 0 || layout >= layouts) return std::nullopt;
  return pairs[static_cast<std::size_t>(direction * layouts + layout)];
}

void BestLapManager::Begin() { preencherPainel(kPanelOriginalA); }

void BestLapManager::TracadoAPainelInverso() { preencherPainel(kPanelInversoA, abertoPnlInversoA); }
void BestLapManager::TracadoBPainelOriginal() { preencherPainel(kPanelOriginalB, abertoPnlOriginalB); }
void BestLapManager::TracadoBPainelInverso() { preencherPainel(kPanelInversoB, abertoPnlInversoB); }
void BestLapManager::TracadoCPainelOriginal() { preencherPainel(kPanelOriginalC, abertoPnlOriginalC); }
void BestLapManager::TracadoCPainelInverso() { preencherPainel(kPanelInversoC, abertoPnlInversoC); }

void BestLapManager::preencherPainel(int panel, bool& aberto) {
  if (!aberto) return;
  preencherPainel(panel);
  aberto = false;
}

void BestLapManager::preencherPainel(int panel) {
  const engine::Prefs& prefs = engine::Engine::current().prefs();
  // Every minutes cell of the panel, then every seconds cell, tracks in `Map`
  // order and classes D to S.
  enum class Half { Minutos, Segundos };
  for (const Half half : {Half::Minutos, Half::Segundos}) {
    for (std::size_t t = 0; t < kMapOrder.size(); ++t) {
      const std::string_view track = kMapOrder[t];
      const std::optional<RacePair> pair = PanelPair(panel, track);
      if (!pair) continue;
      const auto& cells = half == Half::Minutos ? Map[t].BestMinutosTxt : Map[t].BestSegundosTxt;
      for (int c = 0; c < kClassCount; ++c) {
        const auto index = static_cast<std::size_t>(CellIndex(panel, c));
        engine::Text* cell = index < cells.size() ? cells[index].get() : nullptr;
        if (cell == nullptr) {
          engine::Log::Error(
              "[BestLapManager] No record cell " + std::to_string(index) + " for '" + std::string(track) + "'", this);
          continue;
        }
        const std::string_view classe = RaceIds::kClassLetters[static_cast<std::size_t>(c)];
        if (half == Half::Minutos) {
          cell->text = StoredText(
              prefs, RaceIds::BestTimeKey(SaveKeys::kBestTimeMinutos, track, classe, pair->idSpaw, pair->idTracado),
              kMinutosAusente);
        } else {
          cell->text = ":" + StoredText(prefs,
                                        RaceIds::BestTimeKey(SaveKeys::kBestTimeSegundos, track, classe, pair->idSpaw,
                                                             pair->idTracado),
                                        kSegundosAusente);
        }
      }
    }
  }
}
