#pragma once
// The device's protected storage for the account password: values encrypted
// at rest (libsodium secretbox) under a random key kept in a separate file,
// both readable by the owner only (0600), in the save folder. A save kept in
// memory keeps its credentials in memory too.
//
// A damaged or foreign file reads as nothing stored: the player types the
// password again, nothing else is lost.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {
class Engine;
}  // namespace engine

namespace services {

class CredentialStore {
 public:
  static constexpr std::string_view kKeyFile = "credentials.key";
  static constexpr std::string_view kDataFile = "credentials.bin";

  // This engine's store, in its save folder.
  [[nodiscard]] static CredentialStore& Of(engine::Engine& engine);

  CredentialStore() = default;
  // A store in `folder`; empty for one in memory.
  explicit CredentialStore(std::filesystem::path folder);

  // False when it could not be written (the log says why).
  bool Store(const std::string& name, const std::string& value);
  [[nodiscard]] std::optional<std::string> Read(const std::string& name) const;
  // Removes every value, with the key and its files.
  void Erase();

 private:
  [[nodiscard]] std::map<std::string, std::string> Load() const;
  bool Save(const std::map<std::string, std::string>& values);

  std::filesystem::path folder_;
  bool folderKnown_ = false;
  std::map<std::string, std::string> memory_;
};

}  // namespace services
