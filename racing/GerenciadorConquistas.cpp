/*
 * Turns finished races into done tasks and done tasks into coins, with the preference store as the
 * only record of both. The rows in `mapas` hold the list and its controls but no progress; each
 * refresh counts the task keys again. A reported race sets one key and refreshes the rows, while a
 * click on a claim button pays through Wallet, marks the row as claimed and refreshes them too.
 * The rows and their buttons must be in place before Begin, which sets the totals and connects the
 * clicks.
 */
#include "racing/GerenciadorConquistas.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "progress/SaveKeys.h"
#include "progress/Wallet.h"
#include "racing/RaceIds.h"
#include "racing/TrackCatalogue.h"

namespace {

constexpr int kOriginal = 1;
constexpr int kInverted = 2;
constexpr engine::Color kClaimedColor = engine::Color::green();

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Given both end iterators, std::equal also compares the lengths, so a name that is only the
  // beginning of another does not match.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // std::tolower is undefined for negative values, which a plain char can hold for letters
    // outside ASCII; hence the casts.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// The layouts whose tasks a track has: 0 alone on a single-layout track,
// 1 .. qtdTracados otherwise.
std::pair<int, int> LayoutRange(const MapConquistas& mapa) {
  // Paired with both directions this gives 2 tasks for one layout and 6 for three, which must
  // agree with the total of 2 × qtdTracados set in Begin.
  if (mapa.qtdTracados == 1) return {0, 0};
  return {1, mapa.qtdTracados};
}

}  // namespace

void GerenciadorConquistas::fillFromCatalogue(const TrackCatalogue& catalogue) {
  // Starts over, so a second call does not double the rows, but it also drops the controls set on
  // the old ones.
  mapas.clear();
  for (const TrackEntry& track : catalogue.tracks()) {
    MapConquistas mapa{.nomeMapa = track.key, .qtdTracados = track.layouts, .conquistas = {}};
    for (std::string_view classe : RaceIds::kClassLetters) {
      mapa.conquistas.push_back(ConquistaClasse{.classeVeiculo = std::string(classe)});
    }
    mapas.push_back(std::move(mapa));
  }
}

std::string GerenciadorConquistas::ChaveTarefa(std::string_view mapa, std::string_view classe, int trac, int sentido) {
  // For example "Tarefa_mogiGuacu_D_3_1". Progress is stored under this exact text, so a change of
  // format would leave the tasks already done uncounted.
  return fmt::format("{}{}_{}_{}_{}", SaveKeys::kTarefaPrefix, mapa, classe, trac, sentido);
}

std::string GerenciadorConquistas::ChaveResgatado(std::string_view mapa, std::string_view classe) {
  return fmt::format("{}{}_{}", SaveKeys::kResgatadoPrefix, mapa, classe);
}

// ============================================================================
// Lifecycle

void GerenciadorConquistas::Wake() {
  const GerenciadorConquistas* live = Instancia.get();
  // A manager already marked for destruction does not count as live, so its successor can take
  // over before it is gone.
  if (live != nullptr && live != this && !live->sceneObject().markedForDestroy()) {
    engine::Destroy(sceneObject());
    return;
  }
  Instancia = this;
}

void GerenciadorConquistas::Begin() {
  for (MapConquistas& mapa : mapas) {
    for (ConquistaClasse& conquista : mapa.conquistas) {
      conquista.totalTarefas = 2 * mapa.qtdTracados;
      if (engine::Button* botao = conquista.botaoResgatar.get()) {
        botao->onClick.Connect(
            [self = engine::Ref<GerenciadorConquistas>(this), nome = mapa.nomeMapa, classe = conquista.classeVeiculo] {
              if (GerenciadorConquistas* manager = self.get()) manager->ResgatarConquista(nome, classe);
            });
      }
    }
  }
  AtualizarTudo();
}

void GerenciadorConquistas::Teardown() {
  // A duplicate that destroyed itself in Wake, or a manager already succeeded by another, must not
  // clear the live one's registration.
  if (Instancia.get() != this) return;
  Instancia = nullptr;
}

// ============================================================================
// Tasks and rewards
//
// A track is found in `mapas` whatever the letter case of its name, and its
// keys are always built with the name as `mapas` spells it: that is the
// spelling the screen and the cloud save read them with, so a task reported
// as "mogiguacu" still counts on a row listed as "mogiGuacu".

const MapConquistas* GerenciadorConquistas::findMapa(std::string_view nomeMapa) const {
  const auto it = std::find_if(mapas.begin(), mapas.end(),
                               [nomeMapa](const MapConquistas& m) { return SameIgnoringCase(m.nomeMapa, nomeMapa); });
  return it == mapas.end() ? nullptr : &*it;
}

std::string GerenciadorConquistas::spelling(const std::string& nomeMapa) const {
  const MapConquistas* mapa = findMapa(nomeMapa);
  return mapa != nullptr ? mapa->nomeMapa : nomeMapa;
}

bool GerenciadorConquistas::AoRegistrarTempo(const std::string& nomeMapa, const std::string& classe, int trac,
                                             int sentido) {
  // Start 3 of the separate-start circuit drives its layout C the original way.
  if (SameIgnoringCase(nomeMapa, RaceIds::kSeparateStartTrack) && sentido == RaceIds::kSeparateStart) {
    // Layout 3 from start 3 thus sets the key ending in "_3_1". Counting asks for directions 1 and
    // 2 only, so a key ending in "_3_3" would not be counted.
    sentido = kOriginal;
  }
  const MapConquistas* mapa = findMapa(nomeMapa);
  if (mapa == nullptr) return false;
  engine::Prefs& prefs = engine::Engine::current().prefs();
  const std::string chave = ChaveTarefa(mapa->nomeMapa, classe, trac, sentido);
  if (prefs.GetInt(chave, 0) == 1) return false;
  prefs.SetInt(chave, 1);
  prefs.Save();
  AtualizarTudo();
  return true;
}

int GerenciadorConquistas::ContarTarefasConcluidas(const std::string& nomeMapa, const std::string& classe) const {
  const MapConquistas* mapa = findMapa(nomeMapa);
  if (mapa == nullptr) {
    engine::Log::Error("[GerenciadorConquistas] Mapa '" + nomeMapa + "' não encontrado!", this);
    return 0;
  }
  const engine::Prefs& prefs = engine::Engine::current().prefs();
  const auto [first, last] = LayoutRange(*mapa);
  int feitas = 0;
  for (int trac = first; trac <= last; ++trac) {
    for (int sentido : {kOriginal, kInverted}) {
      if (prefs.GetInt(ChaveTarefa(mapa->nomeMapa, classe, trac, sentido), 0) == 1) ++feitas;
    }
  }
  return feitas;
}

void GerenciadorConquistas::AtualizarUI(const std::string& nomeMapa, const ConquistaClasse& conquista) const {
  // The label and the button are each optional, so a manager without the screen's controls runs
  // through the same refresh.
  const int feitas = ContarTarefasConcluidas(nomeMapa, conquista.classeVeiculo);
  if (engine::Text* texto = conquista.textoProgresso.get()) {
    texto->text = fmt::format("{}/{}", feitas, conquista.totalTarefas);
  }
  const int resgatado =
      engine::Engine::current().prefs().GetInt(ChaveResgatado(spelling(nomeMapa), conquista.classeVeiculo), 0);
  engine::Button* botao = conquista.botaoResgatar.get();
  if (botao == nullptr) return;
  botao->interactable = resgatado != 1 && feitas >= conquista.totalTarefas;
  if (resgatado == 1) {
    engine::StateColours cores = botao->colors;
    // A claimed row's button has just been made not interactable, so the disabled colour is the
    // one it shows.
    cores.disabledColor = kClaimedColor;
    botao->colors = cores;
  }
}

void GerenciadorConquistas::AtualizarTudo() const {
  for (const MapConquistas& mapa : mapas) {
    for (const ConquistaClasse& conquista : mapa.conquistas) AtualizarUI(mapa.nomeMapa, conquista);
  }
}

void GerenciadorConquistas::ResgatarConquista(const std::string& nomeMapa, const std::string& classe) {
  engine::Prefs& prefs = engine::Engine::current().prefs();
  const MapConquistas* mapa = findMapa(nomeMapa);
  const std::string chave = ChaveResgatado(spelling(nomeMapa), classe);
  // The stored mark, not the state of the button, is what limits the reward to one payment.
  if (prefs.GetInt(chave, 0) != 0) return;
  int recompensa = recompensa3Tracados;
  if (mapa == nullptr) {
    engine::Log::Warning(
        fmt::format("ResgatarConquista: mapa '{}' não encontrado. Usando recompensa padrão {}.", nomeMapa, recompensa),
        this);
  } else if (mapa->qtdTracados != 3) {
    recompensa = recompensa1Tracado;
  }
  Wallet::Earn(recompensa);
  prefs.SetInt(chave, 1);
  // Earn sets the balance without saving, so this one save covers both the coins and the claim
  // mark.
  prefs.Save();
  AtualizarTudo();
}
