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
//
// JSON text holds Unicode only, but a key or a string value is any bytes. So
// that every store saves and loads back equal, a key or a string that is not
// well-formed UTF-8, or that starts with a NUL, is written as a NUL followed
// by its bytes in lowercase hex ("K\xff" is "\u00004bff"), and the file then
// says version 2. A version 1 file holds every string as it is.

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr int kFormatVersion = 1;
constexpr int kRawBytesVersion = 2;
constexpr std::string_view kTempSuffix = ".tmp";
// Far above any save the game writes (5000 keys take some 200 KB): a bigger
// file is taken for damaged rather than read into memory.
constexpr std::int64_t kMaxFileBytes = 64 << 20;
constexpr char kRawMark = '\0';
// Serialize picks a section by the index of the value's variant alternative, so this order must
// match both the variant and PrefType.
constexpr const char* kSections[] = {"int", "float", "string"};

std::string describeErrno(int error) { return std::strerror(error); }

// ---------------------------------------------------------------------------
// Reading the file
// ---------------------------------------------------------------------------

enum class ReadOutcome { Read, Missing, NoFolder, Failed };

ReadOutcome readWholeFile(const fs::path& file, std::string& text, std::string& why) {
  // Not blocking: a FIFO standing there would otherwise wait for a writer.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return ReadOutcome::Missing;
    if (errno == ENOTDIR) return ReadOutcome::NoFolder;
    why = "cannot be opened: " + describeErrno(errno);
    return ReadOutcome::Failed;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    why = "is not a regular file";
    ::close(fd);
    return ReadOutcome::Failed;
  }
  if (info.st_size > kMaxFileBytes) {
    why = fmt::format("it is {} bytes, more than any save ({} at most)", info.st_size, kMaxFileBytes);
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
    if (static_cast<std::int64_t>(text.size()) > kMaxFileBytes) {  // it grew while being read
      why = fmt::format("it is more than {} bytes, more than any save", kMaxFileBytes);
      ::close(fd);
      return ReadOutcome::Failed;
    }
  }
  ::close(fd);
  return ReadOutcome::Read;
}

bool needsRawForm(std::string_view text) { return (!text.empty() && text.front() == kRawMark) || !IsUtf8(text); }

void appendStoredString(std::string& out, std::string_view text, bool& raw) {
  if (!needsRawForm(text)) {
    AppendJsonString(out, text);
    return;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  raw = true;
  std::string encoded(1, kRawMark);
  encoded.reserve(1 + 2 * text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    encoded += kHex[byte >> 4U];
    encoded += kHex[byte & 0x0FU];
  }
  AppendJsonString(out, encoded);
}

// The bytes a string of the file stands for; false when it is a raw form that
// this store would not have written (odd length, no hex, or text that needed
// no raw form), so that every stored string has one spelling only.
bool decodeStoredString(std::string& text, bool rawForms) {
  if (!rawForms || text.empty() || text.front() != kRawMark) return true;
  if (text.size() % 2 != 1) return false;
  const auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t i = 1; i < text.size(); i += 2) {
    const int high = nibble(text[i]);
    const int low = nibble(text[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes += static_cast<char>((high << 4) | low);
  }
  if (!needsRawForm(bytes)) return false;
  text = std::move(bytes);
  return true;
}

template <typename Value>
bool parseEntry(const std::string& section, const RecordJsonDom& node, Value& value, bool rawForms) {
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
  std::string text = node.get_ref<const std::string&>();
  if (!decodeStoredString(text, rawForms)) return false;
  value = std::move(text);
  return true;
}

// The entries held by the file's text, or empty with `why` set when the text
// is not a file this store wrote. A key may still appear in two sections.
template <typename Value>
std::optional<std::vector<std::pair<std::string, Value>>> parseStore(std::string_view text, std::string& why) {
  RecordJsonDom root;
  std::string repeated;
  if (!ParseJson(text, root, &repeated)) {
    // The same key twice in one section is damage like a key in two sections:
    // which of the two values the player meant cannot be told.
    why = repeated.empty() ? "it is not valid JSON" : "a key appears twice in one section";
    return std::nullopt;
  }
  if (!root.is_object()) {
    why = "it is not a JSON object";
    return std::nullopt;
  }
  const auto version = root.find("version");
  if (version == root.end() || !version->is_number_integer() ||
      (version->get<std::int64_t>() != kFormatVersion && version->get<std::int64_t>() != kRawBytesVersion)) {
    why = "it has no known version";
    return std::nullopt;
  }
  const bool rawForms = version->get<std::int64_t>() == kRawBytesVersion;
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
      if (!parseEntry(section, node, value, rawForms)) {
        why = fmt::format("a value in its \"{}\" section has the wrong shape", section);
        return std::nullopt;
      }
      std::string name = key;
      if (!decodeStoredString(name, rawForms)) {
        why = fmt::format("a key in its \"{}\" section has the wrong shape", section);
        return std::nullopt;
      }
      entries.emplace_back(std::move(name), std::move(value));
    }
  }
  return entries;
}

// The form has no colons or spaces and is 16 characters long for a four-digit year, which suits a
// file name.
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
  // write may accept fewer bytes than asked: if 60 of 100 go out, the next round offers the other
  // 40. A result of 0 counts as failure, so the loop cannot spin without progress.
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
// A new file for the save's text, never through a link: whatever stands at
// <target>.tmp (a file an earlier save left, a link planted there) is removed
// first, and where that cannot be (a directory) a name of its own is made.
int createTemporary(const fs::path& target, fs::path& temp) {
  temp = target;
  temp += kTempSuffix;
  ::unlink(temp.c_str());
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  const int fd = ::open(temp.c_str(), kFlags, 0666);
  if (fd >= 0 || errno != EEXIST) return fd;
  std::string unique = temp.string() + ".XXXXXX";
  // Made readable by its owner only, which suits a save.
  const int uniqueFd = ::mkostemp(unique.data(), O_CLOEXEC);
  if (uniqueFd >= 0) temp = unique;
  return uniqueFd;
}

std::string replaceAtomically(const fs::path& directory, const fs::path& target, std::string_view bytes) {
  fs::path temp;
  const int fd = createTemporary(target, temp);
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

// The result of Load is dropped: after a damaged file the object is still usable, just empty.
Prefs::Prefs(fs::path directory) : directory_(std::move(directory)) { Load(); }

fs::path Prefs::DefaultDirectory() {
  const auto fromEnvironment = [](const char* name) -> fs::path {
    const char* value = std::getenv(name);
    return value != nullptr ? fs::path(value) : fs::path();
  };
  // A relative XDG_DATA_HOME is to be ignored, as if unset.
  if (const fs::path xdg = fromEnvironment("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / "autodromo";
  fs::path home = fromEnvironment("HOME");
  // An unset and an empty HOME both arrive here as an empty path; the user database is asked next.
  if (home.empty()) {
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) home = user->pw_dir;
  }
  // The last resort is a path relative to the working directory.
  if (home.empty()) return fs::path("autodromo");
  return home / ".local" / "share" / "autodromo";
}

fs::path Prefs::filePath() const { return directory_.empty() ? fs::path() : directory_ / kFileName; }

// ---------------------------------------------------------------------------
// The table
// ---------------------------------------------------------------------------

namespace {

// A slot packs the upper 32 bits of the hash above the entry's index plus one. The plus one keeps
// a used slot from equalling the empty mark: index 0 with tag 0 is stored as 1.
constexpr std::uint64_t kEmptySlot = 0;
constexpr std::size_t kMinSlots = 16;

// Used in memory only. Standard libraries may hash differently, so the value must not be written
// to the file.
std::uint64_t hashKey(std::string_view key) { return std::hash<std::string_view>{}(key); }
std::uint32_t tagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32U); }
std::uint64_t slotFor(std::uint64_t hash, std::size_t index) {
  return (std::uint64_t{tagOf(hash)} << 32U) | static_cast<std::uint32_t>(index + 1);
}
// Undoes the plus one of slotFor; not meaningful for an empty slot.
std::size_t entryOf(std::uint64_t slot) { return static_cast<std::uint32_t>(slot) - std::size_t{1}; }

}  // namespace

// Linear probing from the hash's low bits, which needs a power-of-two table for the mask. The tag,
// from the high bits, filters out most foreign keys before a string is compared.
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

// The pointer holds only until the next insert or erase, either of which may move entries.
const Prefs::Value* Prefs::find(std::string_view key) const {
  const std::size_t index = indexOf(key, hashKey(key));
  return index == kNone ? nullptr : &entries_[index].value;
}

// Searches by entry number instead of key, so it needs no string comparison. The entry must
// already have a slot, and its stored hash must still be readable at `index`.
std::size_t Prefs::slotOf(std::size_t index) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = entries_[index].hash & mask;
  while (slots_[i] == kEmptySlot || entryOf(slots_[i]) != index) {
    assert(slots_[i] != kEmptySlot && "every entry has a slot on its probe path");
    i = (i + 1) & mask;
  }
  return i;
}

// Puts an entry already in entries_ into the first free slot on its probe path. It does not check
// for duplicates, and the table must have room.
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
  entries_.push_back(Entry{std::move(key), std::move(value), hash, {}, false});
  place(entries_.size() - 1);
}

// Closes the gap in the slots first and then the one in the entries, so hashes can still be looked
// up during the shift. Other entries may change index, and insertion order is not kept.
void Prefs::erase(std::size_t index) {
  const std::size_t mask = slots_.size() - 1;
  // Backward-shift deletion: each later slot of the run moves into the hole
  // when the hole lies on its path from its home slot, so no probe run breaks.
  std::size_t hole = slotOf(index);
  for (std::size_t next = (hole + 1) & mask; slots_[next] != kEmptySlot; next = (next + 1) & mask) {
    const std::size_t home = entries_[entryOf(slots_[next])].hash & mask;
    // Both distances are taken modulo the table size, so runs may wrap. With 16 slots, hole 15 and
    // next 0, a slot whose home is 15 gives 1 >= 1 and moves; one whose home is 0 gives 0 >= 1 and
    // stays.
    if (((next - home) & mask) >= ((next - hole) & mask)) {
      slots_[hole] = slots_[next];
      hole = next;
    }
  }
  slots_[hole] = kEmptySlot;
  // The last entry fills the gap, so the entries stay dense.
  const std::size_t last = entries_.size() - 1;
  if (index != last) {
    // The slot is found under the entry's old number and then pointed at its new one; the hash,
    // and so the probe path, is unchanged.
    slots_[slotOf(last)] = slotFor(entries_[last].hash, index);
    entries_[index] = std::move(entries_[last]);
  }
  entries_.pop_back();
}

// ---------------------------------------------------------------------------
// Values
// ---------------------------------------------------------------------------

int Prefs::GetInt(std::string_view key, int def) const {
  // get_if accepts the null pointer of a missing key, so an absent key and one of another type
  // both give the default. Nothing is converted: a stored float is not readable as an int.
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
  // Clearing an empty store changes nothing and so causes no save.
  if (entries_.empty()) return;
  entries_.clear();
  // An empty slot table is a valid state: indexOf answers kNone at once, and the next insert
  // builds a new one.
  slots_.clear();
  dirty_ = true;
}

std::vector<std::string> Prefs::Keys(std::string_view prefix) const {
  std::vector<std::string> keys;
  for (const Entry& entry : entries_) {
    if (entry.key.starts_with(prefix)) keys.push_back(entry.key);
  }
  // Entry order depends on past insertions and erasures, so sorting gives callers a stable result.
  // An empty prefix matches all keys.
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::string Prefs::Serialize() const {
  // Entries unchanged since the last save keep their text; the rest are
  // formatted now. Then one pass per section, straight into the file's text.
  std::size_t size = 64;
  bool raw = false;
  for (const Entry& entry : entries_) {
    if (entry.text.empty()) {
      std::string& out = entry.text;
      entry.raw = false;
      appendStoredString(out, entry.key, entry.raw);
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
        appendStoredString(out, std::get<std::string>(entry.value), entry.raw);
      }
    }
    raw = raw || entry.raw;
    size += entry.text.size() + 2;
  }
  std::string text;
  text.reserve(size);
  text += "{\"version\":";
  // A store without raw forms stays readable by a game that knows version 1 only.
  AppendJsonInt(text, raw ? kRawBytesVersion : kFormatVersion);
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
  removeLeftovers();

  std::string text;
  std::string why;
  switch (readWholeFile(file, text, why)) {
    case ReadOutcome::Missing:
      return true;
    case ReadOutcome::NoFolder:
      // Nothing to keep aside: the save cannot be there at all.
      Log::Error(
          fmt::format("Prefs: the save folder {} is not a folder; starting with fresh preferences, which "
                      "cannot be saved there",
                      directory_.string()));
      return false;
    case ReadOutcome::Failed:
      keepAside(file, why);
      return false;
    case ReadOutcome::Read:
      break;
  }
  if (!fill(text, why)) {
    keepAside(file, why);
    return false;
  }
  return true;
}

bool Prefs::LoadText(std::string_view text) {
  entries_.clear();
  slots_.clear();
  dirty_ = false;
  std::string why;
  return fill(text, why);
}

bool Prefs::fill(std::string_view text, std::string& why) {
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
    return false;
  }
  return true;
}

void Prefs::removeLeftovers() const {
  const fs::path file = filePath();
  const std::string stem = file.filename().string() + std::string(kTempSuffix);
  std::error_code error;
  for (fs::directory_iterator it(directory_, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name != stem && !name.starts_with(stem + ".")) continue;
    // Files and links only: a link goes, never what it points at.
    const fs::file_type type = it->symlink_status(error).type();
    if (type == fs::file_type::regular || type == fs::file_type::symlink) ::unlink(it->path().c_str());
  }
}

void Prefs::keepAside(const fs::path& file, std::string_view why) {
  // Two damaged files in the same second get numbered names; none is replaced.
  const std::string stamp = utcStamp();
  fs::path aside = file;
  aside += ".damaged-" + stamp;
  std::error_code error;
  // symlink_status does not follow links, so even a dangling link counts as a taken name. The
  // second file of one second ends in "-2".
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
  // Callers may save as often as they like: without changes the disk is not touched.
  if (!dirty_) return true;
  if (directory_.empty()) {
    // A store without a directory has nowhere to write, which counts as success.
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
    // The dirty flag stays set on both failure paths, so a later Save tries again with the current
    // values.
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace engine
