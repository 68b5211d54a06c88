#pragma once
// The persistent preference store: int, float and string values under string
// keys, the player's whole progress and settings.
//
// The working copy lives in memory; Save() writes it to one file,
// <directory>/prefs.json, atomically (a temporary file in the same directory,
// flushed, renamed over the old one, then the directory flushed), so a crash or
// a power cut leaves either the old or the new file, never a mix. The store is
// loaded by the constructor; Load() reloads it. A missing file is a fresh start;
// a damaged or unreadable one (not valid, a key twice, not a regular file, or
// bigger than any save) is kept aside as prefs.json.damaged-<UTC time>, the log
// says so with a warning, and the store starts empty. Keys and strings are any
// bytes and come back from the file exactly as they were set.
//
// Reads never allocate: keys are looked up as std::string_view.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

enum class PrefType { Int, Float, String };

class Prefs {
 public:
  static constexpr std::string_view kFileName = "prefs.json";

  // A store kept in memory only: Save() keeps nothing on disk (tests, tools).
  Prefs();
  // A store kept in `directory`, loaded now.
  explicit Prefs(std::filesystem::path directory);
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;
  Prefs(Prefs&&) = default;
  Prefs& operator=(Prefs&&) = default;
  ~Prefs() = default;

  // $XDG_DATA_HOME/autodromo, else $HOME/.local/share/autodromo.
  [[nodiscard]] static std::filesystem::path DefaultDirectory();

  // A read of a missing key, or of a key holding another type, gives `def`.
  [[nodiscard]] int GetInt(std::string_view key, int def = 0) const;
  [[nodiscard]] float GetFloat(std::string_view key, float def = 0.0f) const;
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view def = "") const;
  // A set replaces the key's value and type.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  [[nodiscard]] bool HasKey(std::string_view key) const;
  [[nodiscard]] std::optional<PrefType> GetType(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // The keys that start with `prefix`, sorted.
  [[nodiscard]] std::vector<std::string> Keys(std::string_view prefix = "") const;
  [[nodiscard]] std::size_t Count() const { return entries_.size(); }

  // Replaces the working copy with the file's contents. False when the file was
  // damaged or unreadable (then kept aside, and the store is empty); a missing
  // file is a fresh start and true.
  bool Load();
  // Replaces the working copy with the store `text` holds, as Load() reads a
  // file but touching none; false (and the store empty) when the text is not
  // a file this store would write.
  bool LoadText(std::string_view text);
  // Writes the working copy when it changed since the last load or save. False,
  // with an error in the log, when the file could not be written; the values
  // stay in memory and the next Save() tries again.
  bool Save();
  // Whether the working copy has changes not yet saved.
  [[nodiscard]] bool dirty() const { return dirty_; }
  // Empty for a store kept in memory only.
  [[nodiscard]] const std::filesystem::path& directory() const { return directory_; }
  [[nodiscard]] std::filesystem::path filePath() const;

  // The file's text for the working copy (what Save() writes).
  [[nodiscard]] std::string Serialize() const;

 private:
  using Value = std::variant<int, float, std::string>;
  struct Entry {
    std::string key;
    Value value;
    std::uint64_t hash;
    // The entry as the file writes it ("key":value), kept from one save to
    // the next so a save formats only what changed; empty when stale.
    mutable std::string text;
    mutable bool raw = false;  // the text holds a raw form (the file's version 2)
  };
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  [[nodiscard]] const Value* find(std::string_view key) const;
  [[nodiscard]] std::size_t indexOf(std::string_view key, std::uint64_t hash) const;
  [[nodiscard]] std::size_t slotOf(std::size_t index) const;
  void insert(std::string key, std::uint64_t hash, Value value);
  void place(std::size_t index);
  void erase(std::size_t index);
  template <typename Stored, typename Given>
  void set(std::string_view key, const Given& value);
  void keepAside(const std::filesystem::path& file, std::string_view why);
  void removeLeftovers() const;
  bool fill(std::string_view text, std::string& why);

  std::filesystem::path directory_;
  // The values, densely and in the order they were added (a delete moves the
  // last one into the gap), found through `slots_`: an open-addressing table
  // whose slots are 0 when empty, else the entry's index + 1 in the low half
  // and the top half of its key's hash in the high half, so that a probe rarely
  // touches an entry other than the one it looks for.
  std::vector<Entry> entries_;
  std::vector<std::uint64_t> slots_;
  bool dirty_ = false;
};

}  // namespace engine
