#include "engine/Prefs.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/Log.h"
#include "engine/RecordJson.h"

// The file is one JSON object with a version and a section per type, one entry
// per line (in no particular order: sorting 5000 keys would double the time a
// save takes):
//   {"version":1,
//   "int":{
//   "QtdDinheiro":3000},
//   "float":{
//   "volume":0.8},
//   "string":{
//   "nome":"Ana"}}
// Floats are written in their shortest form that reads back to the same float;
// the non-finite ones, which JSON numbers cannot hold, as "nan", "inf", "-inf".

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr int kFormatVersion = 1;
constexpr std::string_view kTempSuffix = ".tmp";
constexpr const char* kSections[] = {"int", "float", "string"};

std::string describeErrno(int error) { return std::strerror(error); }

// ---------------------------------------------------------------------------
// Reading the file
// ---------------------------------------------------------------------------

enum class ReadOutcome { Read, Missing, Failed };

ReadOutcome readWholeFile(const fs::path& file, std::string& text, std::string& why) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadOutcome::Missing;
    why = "cannot be opened: " + describeErrno(errno);
    return ReadOutcome::Failed;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    why = "is not a regular file";
    ::close(fd);
    return ReadOutcome::Failed;
  }
  text.clear();
  text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why = "cannot be read: " + describeErrno(errno);
      ::close(fd);
      return ReadOutcome::Failed;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return ReadOutcome::Read;
}

template <typename Value>
bool parseEntry(const std::string& section, const RecordJsonDom& node, Value& value) {
  if (section == "int") {
    if (node.is_number_unsigned()) {
      if (node.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
      value = static_cast<int>(node.get<std::uint64_t>());
      return true;
    }
    if (!node.is_number_integer()) return false;
    const auto number = node.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(number);
    return true;
  }
  if (section == "float") {
    if (node.is_number_float()) {
      value = static_cast<float>(node.get<double>());
    } else if (node.is_number_unsigned()) {
      value = static_cast<float>(node.get<std::uint64_t>());
    } else if (node.is_number_integer()) {
      value = static_cast<float>(node.get<std::int64_t>());
    } else if (node.is_string() && node.get_ref<const std::string&>() == "nan") {
      value = std::numeric_limits<float>::quiet_NaN();
    } else if (node.is_string() && node.get_ref<const std::string&>() == "inf") {
      value = std::numeric_limits<float>::infinity();
    } else if (node.is_string() && node.get_ref<const std::string&>() == "-inf") {
      value = -std::numeric_limits<float>::infinity();
    } else {
      return false;
    }
    return true;
  }
  if (!node.is_string()) return false;
  value = node.get_ref<const std::string&>();
  return true;
}

// The entries held by the file's text, or empty with `why` set when the text
// is not a file this store wrote. A key may still appear in two sections.
template <typename Value>
std::optional<std::vector<std::pair<std::string, Value>>> parseStore(std::string_view text, std::string& why) {
  RecordJsonDom root;
  if (!ParseJson(text, root)) {
    why = "it is not valid JSON";
    return std::nullopt;
  }
  if (!root.is_object()) {
    why = "it is not a JSON object";
    return std::nullopt;
  }
  const auto version = root.find("version");
  if (version == root.end() || !version->is_number_integer() || version->get<std::int64_t>() != kFormatVersion) {
    why = "it has no known version";
    return std::nullopt;
  }
  std::vector<std::pair<std::string, Value>> entries;
  for (const char* section : kSections) {
    const auto found = root.find(section);
    if (found == root.end()) continue;
    if (!found->is_object()) {
      why = fmt::format("its \"{}\" section is not an object", section);
      return std::nullopt;
    }
    for (const auto& [key, node] : found->get_ref<const RecordJsonDom::object_t&>()) {
      Value value;
      if (!parseEntry(section, node, value)) {
        why = fmt::format("a value in its \"{}\" section has the wrong shape", section);
        return std::nullopt;
      }
      entries.emplace_back(key, std::move(value));
    }
  }
  return entries;
}

std::string utcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  ::gmtime_r(&now, &parts);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &parts);
  return buffer;
}

// ---------------------------------------------------------------------------
// Writing the file
// ---------------------------------------------------------------------------

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// Replaces `target` by a file holding `bytes` so that any crash leaves either
// the old file or the whole new one. Empty on success, else what failed.
std::string replaceAtomically(const fs::path& directory, const fs::path& target, std::string_view bytes) {
  fs::path temp = target;
  temp += kTempSuffix;
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return fmt::format("cannot create {}: {}", temp.string(), describeErrno(errno));
  const auto fail = [&](std::string_view step) {
    const int error = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return fmt::format("cannot {} {}: {}", step, temp.string(), describeErrno(error));
  };
  if (!writeAll(fd, bytes)) return fail("write");
  if (::fsync(fd) != 0) return fail("flush");
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return fmt::format("cannot close {}: {}", temp.string(), describeErrno(error));
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return fmt::format("cannot rename {} to {}: {}", temp.string(), target.string(), describeErrno(error));
  }
  // The rename itself is durable only once the directory is flushed.
  const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return fmt::format("cannot open {} to flush it: {}", directory.string(), describeErrno(errno));
  const bool flushed = ::fsync(dirFd) == 0 || errno == EINVAL;  // EINVAL: the file system has no directory flush
  const int error = errno;
  ::close(dirFd);
  if (!flushed) return fmt::format("cannot flush {}: {}", directory.string(), describeErrno(error));
  return {};
}

bool sameValue(int current, int given) { return current == given; }
bool sameValue(const std::string& current, std::string_view given) { return current == given; }
bool sameValue(float current, float given) {
  // Bitwise, so that 0.0 and -0.0 differ and a NaN equals itself.
  return std::bit_cast<std::uint32_t>(current) == std::bit_cast<std::uint32_t>(given);
}

}  // namespace

// ---------------------------------------------------------------------------
// Prefs
// ---------------------------------------------------------------------------

Prefs::Prefs() = default;

Prefs::Prefs(fs::path directory) : directory_(std::move(directory)) { Load(); }

fs::path Prefs::DefaultDirectory() {
  const auto fromEnvironment = [](const char* name) -> fs::path {
    const char* value = std::getenv(name);
    return value != nullptr ? fs::path(value) : fs::path();
  };
  // A relative XDG_DATA_HOME is to be ignored, as if unset.
  if (const fs::path xdg = fromEnvironment("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / "autodromo";
  fs::path home = fromEnvironment("HOME");
  if (home.empty()) {
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) home = user->pw_dir;
  }
  if (home.empty()) return fs::path("autodromo");
  return home / ".local" / "share" / "autodromo";
}

fs::path Prefs::filePath() const { return directory_.empty() ? fs::path() : directory_ / kFileName; }

// ---------------------------------------------------------------------------
// The table
// ---------------------------------------------------------------------------

namespace {

constexpr std::uint64_t kEmptySlot = 0;
constexpr std::size_t kMinSlots = 16;

std::uint64_t hashKey(std::string_view key) { return std::hash<std::string_view>{}(key); }
std::uint32_t tagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32U); }
std::uint64_t slotFor(std::uint64_t hash, std::size_t index) {
  return (std::uint64_t{tagOf(hash)} << 32U) | static_cast<std::uint32_t>(index + 1);
}
std::size_t entryOf(std::uint64_t slot) { return static_cast<std::uint32_t>(slot) - std::size_t{1}; }

}  // namespace

std::size_t Prefs::indexOf(std::string_view key, std::uint64_t hash) const {
  if (slots_.empty()) return kNone;
  const std::size_t mask = slots_.size() - 1;
  const std::uint32_t tag = tagOf(hash);
  // At most half the slots are full, so every probe ends at an empty one.
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const std::uint64_t slot = slots_[i];
    if (slot == kEmptySlot) return kNone;
    if (static_cast<std::uint32_t>(slot >> 32U) == tag && entries_[entryOf(slot)].key == key) return entryOf(slot);
  }
}

const Prefs::Value* Prefs::find(std::string_view key) const {
  const std::size_t index = indexOf(key, hashKey(key));
  return index == kNone ? nullptr : &entries_[index].value;
}

std::size_t Prefs::slotOf(std::size_t index) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = entries_[index].hash & mask;
  while (slots_[i] == kEmptySlot || entryOf(slots_[i]) != index) {
    assert(slots_[i] != kEmptySlot && "every entry has a slot on its probe path");
    i = (i + 1) & mask;
  }
  return i;
}

void Prefs::place(std::size_t index) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = entries_[index].hash & mask;
  while (slots_[i] != kEmptySlot) i = (i + 1) & mask;
  slots_[i] = slotFor(entries_[index].hash, index);
}

void Prefs::insert(std::string key, std::uint64_t hash, Value value) {
  if ((entries_.size() + 1) * 2 > slots_.size()) {
    slots_.assign(std::max(kMinSlots, slots_.size() * 2), kEmptySlot);
    for (std::size_t i = 0; i < entries_.size(); ++i) place(i);
  }
  entries_.push_back(Entry{std::move(key), std::move(value), hash, {}});
  place(entries_.size() - 1);
}

void Prefs::erase(std::size_t index) {
  const std::size_t mask = slots_.size() - 1;
  // Backward-shift deletion: each later slot of the run moves into the hole
  // when the hole lies on its path from its home slot, so no probe run breaks.
  std::size_t hole = slotOf(index);
  for (std::size_t next = (hole + 1) & mask; slots_[next] != kEmptySlot; next = (next + 1) & mask) {
    const std::size_t home = entries_[entryOf(slots_[next])].hash & mask;
    if (((next - home) & mask) >= ((next - hole) & mask)) {
      slots_[hole] = slots_[next];
      hole = next;
    }
  }
  slots_[hole] = kEmptySlot;
  // The last entry fills the gap, so the entries stay dense.
  const std::size_t last = entries_.size() - 1;
  if (index != last) {
    slots_[slotOf(last)] = slotFor(entries_[last].hash, index);
    entries_[index] = std::move(entries_[last]);
  }
  entries_.pop_back();
}

// ---------------------------------------------------------------------------
// Values
// ---------------------------------------------------------------------------

int Prefs::GetInt(std::string_view key, int def) const {
  const int* value = std::get_if<int>(find(key));
  return value != nullptr ? *value : def;
}

float Prefs::GetFloat(std::string_view key, float def) const {
  const float* value = std::get_if<float>(find(key));
  return value != nullptr ? *value : def;
}

std::string Prefs::GetString(std::string_view key, std::string_view def) const {
  const std::string* value = std::get_if<std::string>(find(key));
  return value != nullptr ? *value : std::string(def);
}

template <typename Stored, typename Given>
void Prefs::set(std::string_view key, const Given& value) {
  const std::uint64_t hash = hashKey(key);
  const std::size_t index = indexOf(key, hash);
  if (index == kNone) {
    insert(std::string(key), hash, Value(std::in_place_type<Stored>, value));
  } else if (Stored* current = std::get_if<Stored>(&entries_[index].value)) {
    // Compared with what is given, so an unchanged string allocates nothing.
    if (sameValue(*current, value)) return;
    *current = value;
    entries_[index].text.clear();
  } else {
    entries_[index].value.template emplace<Stored>(value);
    entries_[index].text.clear();
  }
  dirty_ = true;
}

void Prefs::SetInt(std::string_view key, int value) { set<int>(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { set<float>(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { set<std::string>(key, value); }

bool Prefs::HasKey(std::string_view key) const { return find(key) != nullptr; }

std::optional<PrefType> Prefs::GetType(std::string_view key) const {
  const Value* value = find(key);
  if (value == nullptr) return std::nullopt;
  // The value's alternatives are listed in the order of PrefType.
  static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(PrefType::Int), Value>, int>);
  static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(PrefType::Float), Value>, float>);
  static_assert(
      std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(PrefType::String), Value>, std::string>);
  return static_cast<PrefType>(value->index());
}

void Prefs::DeleteKey(std::string_view key) {
  const std::size_t index = indexOf(key, hashKey(key));
  if (index == kNone) return;
  erase(index);
  dirty_ = true;
}

void Prefs::DeleteAll() {
  if (entries_.empty()) return;
  entries_.clear();
  slots_.clear();
  dirty_ = true;
}

std::vector<std::string> Prefs::Keys(std::string_view prefix) const {
  std::vector<std::string> keys;
  for (const Entry& entry : entries_) {
    if (entry.key.starts_with(prefix)) keys.push_back(entry.key);
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::string Prefs::Serialize() const {
  // Entries unchanged since the last save keep their text; the rest are
  // formatted now. Then one pass per section, straight into the file's text.
  std::size_t size = 64;
  for (const Entry& entry : entries_) {
    if (entry.text.empty()) {
      std::string& out = entry.text;
      AppendJsonString(out, entry.key);
      out += ':';
      if (const int* i = std::get_if<int>(&entry.value)) {
        AppendJsonInt(out, *i);
      } else if (const float* f = std::get_if<float>(&entry.value)) {
        if (std::isnan(*f)) {
          out += "\"nan\"";
        } else if (std::isinf(*f)) {
          out += *f > 0 ? "\"inf\"" : "\"-inf\"";
        } else {
          AppendJsonFloat(out, *f);
        }
      } else {
        AppendJsonString(out, std::get<std::string>(entry.value));
      }
    }
    size += entry.text.size() + 2;
  }
  std::string text;
  text.reserve(size);
  text += "{\"version\":";
  AppendJsonInt(text, kFormatVersion);
  for (std::size_t type = 0; type < std::size(kSections); ++type) {
    text += ",\n\"";
    text += kSections[type];
    text += "\":{";
    bool first = true;
    for (const Entry& entry : entries_) {
      if (entry.value.index() != type) continue;
      text += first ? "\n" : ",\n";
      first = false;
      text += entry.text;
    }
    text += '}';
  }
  text += "}\n";
  return text;
}

bool Prefs::Load() {
  entries_.clear();
  slots_.clear();
  dirty_ = false;
  if (directory_.empty()) return true;
  const fs::path file = filePath();

  // A temporary file left by a save that never finished holds nothing wanted.
  fs::path temp = file;
  temp += kTempSuffix;
  std::error_code ignored;
  if (fs::is_regular_file(temp, ignored)) fs::remove(temp, ignored);

  std::string text;
  std::string why;
  switch (readWholeFile(file, text, why)) {
    case ReadOutcome::Missing:
      return true;
    case ReadOutcome::Failed:
      keepAside(file, why);
      return false;
    case ReadOutcome::Read:
      break;
  }
  auto parsed = parseStore<Value>(text, why);
  if (parsed) {
    for (auto& [key, value] : *parsed) {
      const std::uint64_t hash = hashKey(key);
      if (indexOf(key, hash) != kNone) {
        why = "a key appears in two sections";
        parsed.reset();
        break;
      }
      insert(std::move(key), hash, std::move(value));
    }
  }
  if (!parsed) {
    entries_.clear();
    slots_.clear();
    keepAside(file, why);
    return false;
  }
  return true;
}

void Prefs::keepAside(const fs::path& file, std::string_view why) {
  // Two damaged files in the same second get numbered names; none is replaced.
  const std::string stamp = utcStamp();
  fs::path aside = file;
  aside += ".damaged-" + stamp;
  std::error_code error;
  for (int n = 2; n < 1000 && fs::symlink_status(aside, error).type() != fs::file_type::not_found; ++n) {
    aside = file;
    aside += fmt::format(".damaged-{}-{}", stamp, n);
  }
  if (::rename(file.c_str(), aside.c_str()) == 0) {
    Log::Warning(fmt::format("Prefs: {} was damaged ({}); kept aside as {}, starting with fresh preferences",
                             file.string(), why, aside.filename().string()));
  } else {
    Log::Warning(
        fmt::format("Prefs: {} was damaged ({}) and could not be kept aside ({}); starting with fresh "
                    "preferences, the next save replaces it",
                    file.string(), why, describeErrno(errno)));
  }
}

bool Prefs::Save() {
  if (!dirty_) return true;
  if (directory_.empty()) {
    dirty_ = false;
    return true;
  }
  std::error_code error;
  fs::create_directories(directory_, error);
  if (error) {
    Log::Error(fmt::format("Prefs: cannot create {}: {}; preferences not saved", directory_.string(), error.message()));
    return false;
  }
  const std::string failure = replaceAtomically(directory_, filePath(), Serialize());
  if (!failure.empty()) {
    Log::Error(fmt::format("Prefs: {}; preferences not saved", failure));
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace engine
