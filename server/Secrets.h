#pragma once
// The service's secrets: password hashes (argon2id through libsodium's
// password hashing, 19 MiB and 2 passes at least), random tokens, and the
// one-way hashes under which tokens are stored, so a copy of the database
// gives no one a live session or recovery link.

#include <string>
#include <string_view>

namespace backend {

class Secrets {
 public:
  // Memory and passes of every new password hash.
  static constexpr std::size_t kHashMemoryBytes = 19U * 1024U * 1024U;
  static constexpr unsigned long long kHashPasses = 2;

  // False when libsodium cannot start; nothing else here works then.
  [[nodiscard]] static bool Ready();
  // The encoded hash (algorithm, parameters and salt included); empty when
  // the machine lacks the memory to compute it.
  [[nodiscard]] static std::string HashPassword(std::string_view password);
  [[nodiscard]] static bool VerifyPassword(const std::string& hash, std::string_view password);
  // Spends the time of one verification, for an address with no account, so
  // the answer's timing does not tell which addresses are registered.
  static void VerifyNothing(std::string_view password);
  // 256 random bits as 64 lower-case hex digits.
  [[nodiscard]] static std::string RandomToken();
  // What the database keeps of a token: its BLAKE2b hash, in hex.
  [[nodiscard]] static std::string TokenHash(std::string_view token);
  // Equal texts, in time that does not depend on where they differ.
  [[nodiscard]] static bool SameText(std::string_view a, std::string_view b);
};

}  // namespace backend
