/*
 * Forwards each call to its registered hook, testing it first because calling an empty
 * std::function throws; after Clear the two calls fall back to false and std::nullopt.
 */
#include "racing/ConquistaCalls.h"

bool ConquistaCalls::AoRegistrarTempo(const std::string& nomeMapa, const std::string& classe, int trac, int sentido) {
  return aoRegistrarTempo ? aoRegistrarTempo(nomeMapa, classe, trac, sentido) : false;
}

std::optional<std::string> ConquistaCalls::ChaveTarefa(const std::string& mapa, const std::string& classe, int trac,
                                                       int sentido) {
  if (!chaveTarefa) return std::nullopt;
  return chaveTarefa(mapa, classe, trac, sentido);
}

void ConquistaCalls::Clear() {
  aoRegistrarTempo = nullptr;
  chaveTarefa = nullptr;
}
