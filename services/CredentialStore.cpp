/*
 * Keeps named secrets as one JSON object, sealed with libsodium under a key in a file of its own,
 * or in a plain map when the folder is empty. Store loads the whole map, changes one entry and
 * seals everything again; Read loads and opens it afresh each time. The data file is the nonce
 * followed by the secretbox output, and Load and Save must agree on that layout.
 */
#include "services/CredentialStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace services {

namespace {

using Bytes = std::vector<unsigned char>;

// Nothing when the file can't be opened. An empty file gives an empty vector, which the size
// checks of the callers turn down.
std::optional<Bytes> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes `bytes` to `file` readable by the owner only: a temporary file made
// 0600, flushed, renamed over the old one.
bool WriteOwnerOnly(const std::filesystem::path& file, const Bytes& bytes) {
  // The temporary file sits beside its target, so the rename stays within one file system and a
  // reader finds either the old file or the new one, not half of one.
  const std::filesystem::path temporary = file.string() + ".tmp";
  // The mode given to open counts only when the file is created; the fchmod that follows covers a
  // temporary file left from an earlier run.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::fchmod(fd, 0600);
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  // The call stands before "&& ok" so that it runs even after a failed write. With close below,
  // the other order would leak the descriptor.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    std::filesystem::remove(temporary);
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  return !ec;
}

}  // namespace

CredentialStore& CredentialStore::Of(engine::Engine& engine) {
  CredentialStore& store = engine.Get<CredentialStore>();
  // A flag of its own is needed because an empty folder is a valid answer, meaning memory only,
  // and can't mark "not asked yet".
  if (!store.folderKnown_) {
    store.folder_ = engine.prefs().directory();
    store.folderKnown_ = true;
  }
  return store;
}

CredentialStore::CredentialStore(std::filesystem::path folder) : folder_(std::move(folder)), folderKnown_(true) {}

std::map<std::string, std::string> CredentialStore::Load() const {
  if (folder_.empty()) return memory_;
  const std::optional<Bytes> key = ReadBytes(folder_ / kKeyFile);
  const std::optional<Bytes> sealed = ReadBytes(folder_ / kDataFile);
  // Either file missing means nothing is stored, which is normal on a first run and gives no
  // warning.
  if (!key || !sealed) return {};
  // The sizes are checked first because libsodium takes bare pointers and reads a fixed number of
  // key and nonce bytes. The last test also keeps the subtractions below from wrapping under zero.
  if (sodium_init() < 0 || key->size() != crypto_secretbox_KEYBYTES ||
      sealed->size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
    engine::Log::Warning("The stored credentials are damaged; they are ignored");
    return {};
  }
  const std::size_t cipherSize = sealed->size() - crypto_secretbox_NONCEBYTES;
  Bytes plain(cipherSize - crypto_secretbox_MACBYTES);
  // Opening also authenticates: a wrong key or a single changed byte fails here, before the JSON
  // is parsed.
  if (crypto_secretbox_open_easy(plain.data(), sealed->data() + crypto_secretbox_NONCEBYTES, cipherSize, sealed->data(),
                                 key->data()) != 0) {
    engine::Log::Warning("The stored credentials do not open with their key; they are ignored");
    return {};
  }
  const nlohmann::json json = nlohmann::json::parse(plain.begin(), plain.end(), nullptr, false);
  sodium_memzero(plain.data(), plain.size());
  std::map<std::string, std::string> values;
  if (json.is_object()) {
    for (const auto& [name, value] : json.items()) {
      if (value.is_string()) values[name] = value.get<std::string>();
    }
  }
  return values;
}

bool CredentialStore::Save(const std::map<std::string, std::string>& values) {
  if (folder_.empty()) {
    memory_ = values;
    return true;
  }
  if (sodium_init() < 0) return false;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  std::optional<Bytes> key = ReadBytes(folder_ / kKeyFile);
  // The key is reused while it has the right size. A new one goes to disk before the data, so the
  // data file is not sealed under a key that was never stored.
  if (!key || key->size() != crypto_secretbox_KEYBYTES) {
    key = Bytes(crypto_secretbox_KEYBYTES);
    crypto_secretbox_keygen(key->data());
    if (!WriteOwnerOnly(folder_ / kKeyFile, *key)) {
      engine::Log::Error("The credential key could not be written in " + folder_.string());
      return false;
    }
  }
  std::string plain = nlohmann::json(values).dump();
  // Room for the nonce, the authentication tag and the text: 9 bytes of JSON take 24 + 16 + 9 =
  // 49.
  Bytes sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
  // Each save draws a new random nonce, since the key stays the same and secretbox needs a nonce
  // that isn't used twice with one key.
  randombytes_buf(sealed.data(), crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), sealed.data(), key->data());
  sodium_memzero(plain.data(), plain.size());
  sodium_memzero(key->data(), key->size());
  if (!WriteOwnerOnly(folder_ / kDataFile, sealed)) {
    engine::Log::Error("The credentials could not be written in " + folder_.string());
    return false;
  }
  return true;
}

bool CredentialStore::Store(const std::string& name, const std::string& value) {
  std::map<std::string, std::string> values = Load();
  values[name] = value;
  return Save(values);
}

std::optional<std::string> CredentialStore::Read(const std::string& name) const {
  const std::map<std::string, std::string> values = Load();
  const auto it = values.find(name);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

void CredentialStore::Erase() {
  memory_.clear();
  if (folder_.empty()) return;
  std::error_code ec;
  // The error code form doesn't throw, and a file that is already gone is no error.
  std::filesystem::remove(folder_ / kDataFile, ec);
  std::filesystem::remove(folder_ / kKeyFile, ec);
}

}  // namespace services
