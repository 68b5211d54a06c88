#pragma once
// The achievements: one per track and car class. Its tasks are the track's
// layouts in both directions; a task is done once a race on it with a car
// of that class finished with at least one valid lap (no time has to be
// beaten). When every task of a track and class is done the player claims its
// coins, once.
//
// What has been done lives in the preference store, as integers (1 = set):
//   "Tarefa_<track>_<class>_<layout>_<direction>"   the task is done
//   "Resgatado_<track>_<class>"                      the reward was paid
// The layout is idTracado (0 on single-layout tracks, 1..3 otherwise); the
// direction is the start number idSpaw, except that start 3 on "mogiGuacu"
// (layout C driven the original way) counts as direction 1. The cloud save
// packs and restores these keys through ChaveTarefa and ChaveResgatado, over
// the tracks and class rows of Instancia->mapas.
//
// One manager is live at a time: the first to wake becomes Instancia and any
// later one destroys its own object. The lap timer reaches it through
// Instancia, so every scene in which a race can finish holds one (the race
// scenes one without the screen's controls).

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "racing/ConquistaClasse.h"
#include "racing/MapConquistas.h"

class TrackCatalogue;

class GerenciadorConquistas : public engine::Component {
 public:
  // The live manager; empty while none is.
  static inline engine::Ref<GerenciadorConquistas> Instancia;  // NOLINT(readability-identifier-naming)

  std::vector<MapConquistas> mapas;
  int recompensa3Tracados = 3000;  // coins for a three-layout track
  int recompensa1Tracado = 2000;   // coins for a single-layout track

  // The achievement list of the catalogue: its tracks in order, each with one
  // row per class D, C, B, A, S and no controls (the screen's builder sets
  // those).
  void fillFromCatalogue(const TrackCatalogue& catalogue);

  // "Tarefa_{track}_{class}_{layout}_{direction}"; the direction is used as
  // given (no start-3 mapping here).
  [[nodiscard]] static std::string ChaveTarefa(std::string_view mapa, std::string_view classe, int trac, int sentido);
  // "Resgatado_{track}_{class}".
  [[nodiscard]] static std::string ChaveResgatado(std::string_view mapa, std::string_view classe);

  // A race with at least one valid lap finished on this track, class, layout
  // and start. True when that made a task done; false when it was done
  // already or the track is not in `mapas`.
  bool AoRegistrarTempo(const std::string& nomeMapa, const std::string& classe, int trac, int sentido);
  // The done tasks of a track and class; 0, with an error in the log, for a
  // track not in `mapas`.
  [[nodiscard]] int ContarTarefasConcluidas(const std::string& nomeMapa, const std::string& classe) const;
  // Shows a row's progress; its claim button is usable only while every task
  // is done and the reward not yet paid, and turns green when it was paid.
  void AtualizarUI(const std::string& nomeMapa, const ConquistaClasse& conquista) const;
  void AtualizarTudo() const;
  // Pays the reward of a track and class once. It does not check the tasks:
  // the claim button is usable only when they are all done.
  void ResgatarConquista(const std::string& nomeMapa, const std::string& classe);

  void Wake() override;
  // Sets every row's task total, binds its claim button, shows the progress.
  void Begin() override;
  void Teardown() override;

 private:
  [[nodiscard]] const MapConquistas* findMapa(std::string_view nomeMapa) const;
  // The track's name as `mapas` spells it, or `nomeMapa` itself when absent.
  [[nodiscard]] std::string spelling(const std::string& nomeMapa) const;
};
