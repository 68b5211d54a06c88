/*
 * Keeps the balance as one integer preference and reads it afresh for each operation, so nothing
 * is held between calls. Earning and charging add up in 64 bits, clamp and then store. Creating
 * the wallet is the one step that also saves the preferences.
 */
#include "progress/Wallet.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/Engine.h"
#include "engine/Prefs.h"

namespace {

engine::Prefs& Store() { return engine::Engine::current().prefs(); }

// Sums are taken in 64 bits and held at the ends of the wallet's range.
int Held(std::int64_t coins) {
  return static_cast<int>(
      std::clamp<std::int64_t>(coins, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int Wallet::Balance() { return Store().GetInt(kKey, 0); }

void Wallet::SetBalance(int coins) { Store().SetInt(kKey, coins); }

bool Wallet::EnsureCreated() {
  engine::Prefs& prefs = Store();
  // Tests for the key, not the amount: a player who has spent down to 0 does not get the starting
  // coins again.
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

int Wallet::Earn(int coins) {
  const int balance = Sum(Balance(), coins);
  SetBalance(balance);
  return balance;
}

bool Wallet::Spend(int price) {
  if (!CanAfford(Balance(), price)) return false;
  Charge(price);
  return true;
}

int Wallet::Charge(int price) {
  // Only the integer range bounds the result: 100 charged 300 is stored as -200.
  const int balance = Held(static_cast<std::int64_t>(Balance()) - price);
  SetBalance(balance);
  return balance;
}

int Wallet::Sum(int balance, int coins) { return Held(static_cast<std::int64_t>(balance) + coins); }

std::string Wallet::Format(int coins) { return "$" + std::to_string(coins); }
