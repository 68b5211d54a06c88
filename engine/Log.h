#pragma once
// The game's log: three levels, an optional context object, captured in
// memory (for tests and the script console) and, when asked, echoed to stderr.
//
// Each engine has its own log, so what one run (or one test) wrote is never
// seen by the next. The static calls (Log::Info, Log::Lines, ...) go to the
// current engine's log. While no engine is current they go to the process's
// own log instead, which only start-up code and tests without an engine use:
// those tests clear it first.
//
// A new engine's log echoes to stderr when the log in force before it did,
// so a program turns echo on once at start-up, before its engine exists.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string message;
  std::string context;  // name of the context object, empty when none
};

class Log {
 public:
  // ---- the current log
  static void Info(std::string_view message, const Object* context = nullptr);
  static void Warning(std::string_view message, const Object* context = nullptr);
  static void Error(std::string_view message, const Object* context = nullptr);
  static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

  // Every line written since the last Clear().
  [[nodiscard]] static const std::vector<LogLine>& Lines();
  // Lines written since the last call of TakeNew(), for the script console.
  [[nodiscard]] static std::vector<LogLine> TakeNew();
  static void Clear();
  [[nodiscard]] static bool Contains(std::string_view fragment, LogLevel level);

  // The programs echo to stderr; tests keep quiet.
  static void SetEchoToStderr(bool echo);

  [[nodiscard]] static std::string_view LevelName(LogLevel level);

  // The current engine's log, or the process's own while no engine is current.
  [[nodiscard]] static Log& Current();

  // ---- one log
  void Append(LogLevel level, std::string_view message, const Object* context = nullptr);
  [[nodiscard]] const std::vector<LogLine>& lines() const { return lines_; }
  [[nodiscard]] std::vector<LogLine> TakeUnread();
  void ClearLines();
  [[nodiscard]] bool Has(std::string_view fragment, LogLevel level) const;
  void SetEcho(bool echo) { echo_ = echo; }
  [[nodiscard]] bool echoes() const { return echo_; }

 private:
  std::vector<LogLine> lines_;
  std::size_t taken_ = 0;
  bool echo_ = false;
};

}  // namespace engine
