/*
 * Writes each menu choice straight to its own integer preference, so the setters can be called in
 * any order and a later choice replaces the earlier one.
 */
#include "racing/ControleSpawMenu.h"

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "progress/SaveKeys.h"
#include "racing/RaceIds.h"

void ControleSpawMenu::escolherCena(int idCena) { engine::Engine::current().prefs().SetInt(SaveKeys::kIdCena, idCena); }

void ControleSpawMenu::escolherTracado(int idTracado) {
  engine::Engine::current().prefs().SetInt(SaveKeys::kIdTracado, idTracado);
}

void ControleSpawMenu::escolherSpaw(int idSpaw) { engine::Engine::current().prefs().SetInt(SaveKeys::kIdSpaw, idSpaw); }
