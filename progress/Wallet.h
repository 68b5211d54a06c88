#pragma once
// The coin wallet: one integer balance in the preference store, the only
// currency of the game. Every screen that spends or grants coins goes through
// here and writes the new balance at once, so the store is always the truth
// and a screen's copy is at most one frame old.
//
// Sums never wrap round: whatever a restored or edited save holds, adding or
// taking coins stops at the ends of the integer range (Sum). An edited save
// is caught separately, by the ceiling.

#include <string>
#include <string_view>

#include "progress/SaveKeys.h"

class Wallet {
 public:
  static constexpr std::string_view kKey = SaveKeys::kQtdDinheiro;
  // A new player's coins.
  static constexpr int kStartingBalance = 3000;
  // A balance this large cannot come from playing (a race pays a few hundred
  // coins); it is taken as an edited save and the wallet is emptied.
  static constexpr int kCeiling = 1'000'000'000;

  // The stored balance, 0 when there is none.
  [[nodiscard]] static int Balance();
  static void SetBalance(int coins);
  // Creates the wallet with the starting coins, flushed to disk at once, when
  // the store has none; an existing wallet is left alone. True when created.
  static bool EnsureCreated();
  // Empties a balance at or above the ceiling; true when it did.
  static bool ResetIfEdited();

  // Adds `coins` (a reward) to the stored balance; the new balance.
  static int Earn(int coins);
  // Takes `price` from the stored balance when it is at least the price;
  // false, and nothing changes, when it is not.
  static bool Spend(int price);
  // Takes `price` from the stored balance without asking: for screens that
  // judged the purchase on their own copy of the balance. The new balance.
  static int Charge(int price);

  // An equal balance is enough.
  [[nodiscard]] static constexpr bool CanAfford(int balance, int price) { return balance >= price; }
  [[nodiscard]] static constexpr bool IsEdited(int balance) { return balance >= kCeiling; }
  // balance + coins, held at the ends of the integer range.
  [[nodiscard]] static int Sum(int balance, int coins);
  // "$" and the integer, without digit grouping: "$3000".
  [[nodiscard]] static std::string Format(int coins);
};
