#pragma once
// The game's log: three levels, an optional context object, captured in
// memory (for tests and the script console) and, when asked, echoed to stderr.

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
};

}  // namespace engine
