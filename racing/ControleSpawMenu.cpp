/*
 * Writes each menu choice to the preference store as given, without a range check; ControleSpaw
 * later reads the start and layout from the same keys.
 */
#include "racing/ControleSpawMenu.h"

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "racing/RaceIds.h"

void ControleSpawMenu::escolherCena(int idCena) { engine::Engine::current().prefs().SetInt(RaceIds::kIdCena, idCena); }

void ControleSpawMenu::escolherTracado(int idTracado) {
  engine::Engine::current().prefs().SetInt(RaceIds::kIdTracado, idTracado);
}

void ControleSpawMenu::escolherSpaw(int idSpaw) { engine::Engine::current().prefs().SetInt(RaceIds::kIdSpaw, idSpaw); }
