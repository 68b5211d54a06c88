/*
 * Reads and writes the coin balance in the current engine's preference store, keeping no copy
 * between calls.
 */
#include "garage/Wallet.h"

#include "engine/Engine.h"
#include "engine/Prefs.h"

namespace {

engine::Prefs& Store() { return engine::Engine::current().prefs(); }

}  // namespace

int Wallet::Balance() { return Store().GetInt(kKey, 0); }

void Wallet::SetBalance(int coins) { Store().SetInt(kKey, coins); }

bool Wallet::EnsureCreated() {
  engine::Prefs& prefs = Store();
  // Tests for the key, not the balance, so a wallet spent down to 0 isn't refilled.
  if (prefs.HasKey(kKey)) return false;
  prefs.SetInt(kKey, kStartingBalance);
  prefs.Save();
  return true;
}

bool Wallet::ResetIfEdited() {
  if (!IsEdited(Balance())) return false;
  SetBalance(0);
  return true;
}

std::string Wallet::Format(int coins) { return "$" + std::to_string(coins); }
