/*
 * Wraps libsodium for password hashes, random tokens and comparisons. The functions that need the
 * library started go through one shared start-up check, and binary results leave as hex text.
 */
#include "server/Secrets.h"

#include <sodium.h>

#include <array>
#include <mutex>

namespace backend {

namespace {

std::string Hex(const unsigned char* bytes, std::size_t size) {
  // One character more for the terminating zero that libsodium writes: 32 bytes need 65, and 64
  // remain after it is dropped.
  std::string hex(size * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes, size);
  hex.pop_back();
  return hex;
}

}  // namespace

bool Secrets::Ready() {
  // Started once, even with several threads calling; sodium_init gives 1 when it was already
  // started, which counts as ready.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

std::string Secrets::HashPassword(std::string_view password) {
  if (!Ready()) return {};
  std::array<char, crypto_pwhash_STRBYTES> out{};
  if (crypto_pwhash_str(out.data(), password.data(), password.size(), kHashPasses, kHashMemoryBytes) != 0) return {};
  return std::string(out.data());
}

bool Secrets::VerifyPassword(const std::string& hash, std::string_view password) {
  if (!Ready() || hash.empty()) return false;
  // The hash text carries its own salt and costs, so hashes made with other settings still verify.
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void Secrets::VerifyNothing(std::string_view password) {
  static std::once_flag made;
  static std::string dummy;
  std::call_once(made, [] { dummy = HashPassword("a password no account has"); });
  (void)VerifyPassword(dummy, password);
}

std::string Secrets::RandomToken() {
  (void)Ready();
  std::array<unsigned char, 32> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  return Hex(bytes.data(), bytes.size());
}

std::string Secrets::TokenHash(std::string_view token) {
  (void)Ready();
  std::array<unsigned char, crypto_generichash_BYTES> out{};
  // No key and no salt, so the same token gives the same text and can be matched with the stored
  // one.
  crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                     nullptr, 0);
  return Hex(out.data(), out.size());
}

bool Secrets::SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // An empty view may hold a null pointer, so it is answered without the library.
  return a.empty() || sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace backend
