/*
 * Checks the wallet's rules: what is affordable, how a balance is written, when the wallet is
 * created and when it is emptied. Balances live in the current engine's preferences, so the tests
 * that store one create an engine first.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "garage/Wallet.h"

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
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "wallet_first_start";
  // Removes what an aborted run may have left, since an existing wallet would make EnsureCreated
  // return false.
  std::filesystem::remove_all(dir);
  {
    engine::Engine engine(engine::EngineOptions{.saveDirectory = dir});
    EXPECT_TRUE(Wallet::EnsureCreated());
    EXPECT_EQ(Wallet::Balance(), Wallet::kStartingBalance);
    // A second store reads the same directory while the engine is still running, so the value
    // cannot come from a save at shutdown.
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
  Wallet::SetBalance(Wallet::kCeiling - 1);
  // The return value tells whether the balance was emptied.
  EXPECT_FALSE(Wallet::ResetIfEdited());
  EXPECT_EQ(Wallet::Balance(), Wallet::kCeiling - 1);
  Wallet::SetBalance(Wallet::kCeiling);
  EXPECT_TRUE(Wallet::ResetIfEdited());
  EXPECT_EQ(Wallet::Balance(), 0);
}

}  // namespace
