/*
 * Checks a coin balance kept as one saved integer: its creation, its display text, its ceiling,
 * and the adding and taking of coins. The price check and the formatting take plain numbers and
 * need no engine. The other calls work on the preferences of the running engine, so their tests
 * build one first. Only the creation test uses a folder on disk; the others switch persistence
 * off.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "progress/Wallet.h"
#include "tests/TestFolder.h"

namespace {

TEST(Wallet, AnEqualBalanceIsEnoughAndALowerOneIsNot) {
  struct Case {
    int balance;
    int price;
    bool affordable;
  };
  for (const Case c :
       {Case{3000, 3000, true}, Case{2999, 3000, false}, Case{3001, 3000, true}, Case{0, 0, true}, Case{0, 1, false}}) {
    EXPECT_EQ(Wallet::CanAfford(c.balance, c.price), c.affordable) << c.balance << " for " << c.price;
  }
}

TEST(Wallet, BalanceIsADollarSignAndTheIntegerWithoutGrouping) {
  EXPECT_EQ(Wallet::Format(3000), "$3000");
  EXPECT_EQ(Wallet::Format(1234567), "$1234567");
  EXPECT_EQ(Wallet::Format(0), "$0");
}

// The first start creates the wallet on disk at once, so a crash right after
// it cannot hand out the starting coins twice.
TEST(Wallet, CreatedOnceWithTheStartingCoinsAndWrittenToDisk) {
  const std::filesystem::path dir = TestFolder("wallet_first_start");
  // A folder left by an earlier run would already hold a wallet, and EnsureCreated would then
  // return false.
  std::filesystem::remove_all(dir);
  {
    engine::Engine engine(engine::EngineOptions{.saveDirectory = dir});
    EXPECT_TRUE(Wallet::EnsureCreated());
    EXPECT_EQ(Wallet::Balance(), Wallet::kStartingBalance);
    // A second Prefs on the same folder sees only what has reached the disk while the engine is
    // still running. The default of -1 would show a key that was never written.
    engine::Prefs onDisk(dir);
    EXPECT_EQ(onDisk.GetInt(Wallet::kKey, -1), 3000);

    Wallet::SetBalance(120);
    EXPECT_FALSE(Wallet::EnsureCreated());  // an existing wallet, even a poor one, stays
    EXPECT_EQ(Wallet::Balance(), 120);
  }
  std::filesystem::remove_all(dir);
}

TEST(Wallet, ABalanceAtTheCeilingIsAnEditedSaveAndEmptied) {
  engine::Engine engine(engine::EngineOptions{.persistentPrefs = false});
  // One below the ceiling is the highest balance that is kept. At the ceiling the balance drops to
  // 0, not to the starting coins.
  Wallet::SetBalance(Wallet::kCeiling - 1);
  EXPECT_FALSE(Wallet::ResetIfEdited());
  EXPECT_EQ(Wallet::Balance(), Wallet::kCeiling - 1);
  Wallet::SetBalance(Wallet::kCeiling);
  EXPECT_TRUE(Wallet::ResetIfEdited());
  EXPECT_EQ(Wallet::Balance(), 0);
}

// Every earner and spender goes through the same sums, so a restored save at
// the ends of the integer range never wraps round into the opposite sign.
TEST(Wallet, EarningAndChargingHoldAtTheEndsOfTheRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  engine::Engine engine(engine::EngineOptions{.persistentPrefs = false});
  enum class Op { Earn, Charge };
  struct Case {
    int balance;
    Op op;
    int coins;
    int after;
  };
  // Results stop at the ends of int: kMax - 10 plus 500 would pass the end by 490 and gives kMax.
  // Charging kMin means adding 2147483648, which int can't hold, so that also ends at kMax. Charge
  // may leave a debt, as 100 - 300 = -200 shows, where Spend refuses.
  for (const Case c :
       {Case{3000, Op::Earn, 500, 3500}, Case{kMax - 10, Op::Earn, 500, kMax}, Case{kMax, Op::Earn, kMax, kMax},
        Case{kMin, Op::Earn, -1, kMin}, Case{100, Op::Charge, 300, -200}, Case{kMin + 10, Op::Charge, 500, kMin},
        Case{0, Op::Charge, kMin, kMax}}) {
    Wallet::SetBalance(c.balance);
    const int after = c.op == Op::Earn ? Wallet::Earn(c.coins) : Wallet::Charge(c.coins);
    EXPECT_EQ(after, c.after) << c.balance << (c.op == Op::Earn ? " earning " : " charged ") << c.coins;
    EXPECT_EQ(Wallet::Balance(), c.after) << c.balance << (c.op == Op::Earn ? " earning " : " charged ") << c.coins;
  }
}

TEST(Wallet, SpendingRefusesABalanceBelowThePriceAndTakesAnEqualOne) {
  engine::Engine engine(engine::EngineOptions{.persistentPrefs = false});
  Wallet::SetBalance(2999);
  EXPECT_FALSE(Wallet::Spend(3000));
  EXPECT_EQ(Wallet::Balance(), 2999);
  Wallet::SetBalance(3000);
  EXPECT_TRUE(Wallet::Spend(3000));
  EXPECT_EQ(Wallet::Balance(), 0);
}

}  // namespace
