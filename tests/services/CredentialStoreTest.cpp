// The password at rest: encrypted under a key of its own, both files for the
// owner only, and nothing readable after an erase or a damaged file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "services/CredentialStore.h"
#include "tests/TestFolder.h"

namespace {

// Reads the raw bytes in binary mode, so that the sealed data can be searched and written back
// unchanged. A file that cannot be opened gives an empty string.
std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CredentialStoreTest : public ::testing::Test {
 protected:
  // GoogleTest builds the fixture anew for each test, so every test starts without the files of an
  // earlier one or an earlier run.
  CredentialStoreTest() : folder(TestFolder("credentials")) { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

}  // namespace

TEST_F(CredentialStoreTest, APasswordIsReadBackButNeverStoredInTheClear) {
  services::CredentialStore store(folder);
  ASSERT_TRUE(store.Store("Password", "segredo-muito-claro"));
  // Read through a second store on the same folder, so the value must come from the files and not
  // from the first store's memory.
  EXPECT_EQ(services::CredentialStore(folder).Read("Password"), "segredo-muito-claro");
  EXPECT_EQ(Contents(folder / services::CredentialStore::kDataFile).find("segredo"), std::string::npos);
  for (const std::string_view file : {services::CredentialStore::kDataFile, services::CredentialStore::kKeyFile}) {
    // An exact match: any right for group or others fails, and so does an execute bit for the
    // owner.
    EXPECT_EQ(std::filesystem::status(folder / file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << file;
  }
}

TEST_F(CredentialStoreTest, EraseRemovesTheValuesAndTheKey) {
  services::CredentialStore store(folder);
  store.Store("Password", "segredo1");
  store.Erase();
  // Asked of the same store that held the value, so a copy kept in memory would show too.
  EXPECT_FALSE(store.Read("Password"));
  EXPECT_FALSE(std::filesystem::exists(folder / services::CredentialStore::kKeyFile));
  EXPECT_FALSE(std::filesystem::exists(folder / services::CredentialStore::kDataFile));
}

TEST_F(CredentialStoreTest, ADamagedFileOrAnotherKeyReadsAsNothingStored) {
  services::CredentialStore store(folder);
  store.Store("Password", "segredo1");
  std::string sealed = Contents(folder / services::CredentialStore::kDataFile);
  // Flips one bit of the last byte and keeps the length, so the store has to notice changed
  // content and not just a file cut short.
  sealed.back() = static_cast<char>(sealed.back() ^ 1);
  std::ofstream(folder / services::CredentialStore::kDataFile, std::ios::binary) << sealed;
  EXPECT_FALSE(store.Read("Password"));
  // A new value replaces the damaged one.
  ASSERT_TRUE(store.Store("Password", "segredo2"));
  EXPECT_EQ(store.Read("Password"), "segredo2");
  // Only the key file changes here; the data file is still the good one from the second Store().
  std::ofstream(folder / services::CredentialStore::kKeyFile, std::ios::binary) << std::string(32, 'k');
  EXPECT_FALSE(store.Read("Password"));
}

TEST_F(CredentialStoreTest, AStoreWithoutAFolderKeepsItsValuesInMemory) {
  // Braces are needed: with round brackets this line would declare a function named store instead
  // of an object.
  services::CredentialStore store{std::filesystem::path()};
  store.Store("Password", "segredo1");
  EXPECT_EQ(store.Read("Password"), "segredo1");
  store.Erase();
  EXPECT_FALSE(store.Read("Password"));
}
