#include "engine/Prefs.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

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

template <typename Map>
bool parseEntry(const std::string& section, const RecordJsonDom& node, typename Map::mapped_type& value) {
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

// The store held by the file's text, or empty with `why` set when the text is
// not a file this store wrote.
template <typename Map>
std::optional<Map> parseStore(std::string_view text, std::string& why) {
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
  Map values;
  for (const char* section : kSections) {
    const auto entries = root.find(section);
    if (entries == root.end()) continue;
    if (!entries->is_object()) {
      why = fmt::format("its \"{}\" section is not an object", section);
      return std::nullopt;
    }
    for (const auto& [key, node] : entries->get_ref<const RecordJsonDom::object_t&>()) {
      typename Map::mapped_type value;
      if (!parseEntry<Map>(section, node, value)) {
        why = fmt::format("a value in its \"{}\" section has the wrong shape", section);
        return std::nullopt;
      }
      if (!values.emplace(key, std::move(value)).second) {
        why = "a key appears in two sections";
        return std::nullopt;
      }
    }
  }
  return values;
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

template <typename Value>
bool sameValue(const Value& current, const Value& given) {
  return current == given;
}
template <>
bool sameValue<float>(const float& current, const float& given) {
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

int Prefs::GetInt(std::string_view key, int def) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return def;
  const int* value = std::get_if<int>(&found->second);
  return value != nullptr ? *value : def;
}

float Prefs::GetFloat(std::string_view key, float def) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return def;
  const float* value = std::get_if<float>(&found->second);
  return value != nullptr ? *value : def;
}

std::string Prefs::GetString(std::string_view key, std::string_view def) const {
  const auto found = values_.find(key);
  if (found != values_.end()) {
    if (const std::string* value = std::get_if<std::string>(&found->second)) return *value;
  }
  return std::string(def);
}

template <typename Stored, typename Given>
void Prefs::set(std::string_view key, const Given& value) {
  const auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), Value(std::in_place_type<Stored>, value));
  } else if (Stored* current = std::get_if<Stored>(&found->second)) {
    if (sameValue<Stored>(*current, Stored(value))) return;
    *current = Stored(value);
  } else {
    found->second.template emplace<Stored>(value);
  }
  dirty_ = true;
}

template <>
void Prefs::set<std::string, std::string_view>(std::string_view key, const std::string_view& value) {
  // Compared as a view, so setting an unchanged string allocates nothing.
  const auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), Value(std::in_place_type<std::string>, value));
  } else if (std::string* current = std::get_if<std::string>(&found->second)) {
    if (*current == value) return;
    current->assign(value);
  } else {
    found->second.emplace<std::string>(value);
  }
  dirty_ = true;
}

void Prefs::SetInt(std::string_view key, int value) { set<int>(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { set<float>(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { set<std::string>(key, value); }

bool Prefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<PrefType> Prefs::GetType(std::string_view key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return static_cast<PrefType>(found->second.index());
}

void Prefs::DeleteKey(std::string_view key) {
  const auto found = values_.find(key);
  if (found == values_.end()) return;
  values_.erase(found);
  dirty_ = true;
}

void Prefs::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

std::vector<std::string> Prefs::Keys(std::string_view prefix) const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : values_) {
    if (key.starts_with(prefix)) keys.push_back(key);
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::string Prefs::Serialize() const {
  std::vector<const Map::value_type*> sections[std::size(kSections)];
  for (const auto& entry : values_) sections[entry.second.index()].push_back(&entry);
  std::string out;
  out.reserve(64 + values_.size() * 32);
  out += "{\"version\":";
  AppendJsonInt(out, kFormatVersion);
  for (std::size_t type = 0; type < std::size(kSections); ++type) {
    const auto& entries = sections[type];
    out += ",\n\"";
    out += kSections[type];
    out += "\":{";
    bool first = true;
    for (const auto* entry : entries) {
      out += first ? "\n" : ",\n";
      first = false;
      AppendJsonString(out, entry->first);
      out += ':';
      if (const int* i = std::get_if<int>(&entry->second)) {
        AppendJsonInt(out, *i);
      } else if (const float* f = std::get_if<float>(&entry->second)) {
        if (std::isnan(*f)) {
          out += "\"nan\"";
        } else if (std::isinf(*f)) {
          out += *f > 0 ? "\"inf\"" : "\"-inf\"";
        } else {
          AppendJsonFloat(out, *f);
        }
      } else {
        AppendJsonString(out, std::get<std::string>(entry->second));
      }
    }
    out += '}';
  }
  out += "}\n";
  return out;
}

bool Prefs::Load() {
  values_.clear();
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
  std::optional<Map> values = parseStore<Map>(text, why);
  if (!values) {
    keepAside(file, why);
    return false;
  }
  values_ = std::move(*values);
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
