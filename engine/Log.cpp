/*
 * Keeps log lines in one process-wide buffer, with optional echo to stderr. The level helpers all
 * go through Write, which appends a line and trims old ones. TakeNew hands out what lies past a
 * read position that trimming and Clear must keep in step with the buffer.
 */
#include "engine/Log.h"

#include <cstdio>

#include "engine/Object.h"

namespace engine {
namespace {

struct LogState {
  std::vector<LogLine> lines;
  // Index of the first line TakeNew has not returned yet; never above lines.size().
  std::size_t taken = 0;
  bool echo = false;
};

LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

void Log::Info(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Log::Warning(std::string_view message, const Object* context) { Write(LogLevel::Warning, message, context); }
void Log::Error(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
  LogState& s = state();
  LogLine line{level, std::string(message), context != nullptr ? context->name() : std::string()};
  if (s.echo) {
    std::fprintf(stderr, "[%s] %s%s%s\n", LevelName(level).data(), line.message.c_str(),
                 line.context.empty() ? "" : " (", line.context.empty() ? "" : (line.context + ")").c_str());
  }
  // Comes after the echo, because the move empties the line.
  s.lines.push_back(std::move(line));
  // A long session keeps only the recent lines in memory.
  constexpr std::size_t kKeep = 10000;
  // Trimming waits for twice the kept amount, so the costly front erase is rare. At 20001 lines,
  // 10001 are dropped and a read position of 15000 becomes 4999; one inside the dropped part
  // becomes 0.
  if (s.lines.size() > 2 * kKeep) {
    const std::size_t drop = s.lines.size() - kKeep;
    s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<std::ptrdiff_t>(drop));
    s.taken = s.taken > drop ? s.taken - drop : 0;
  }
}

const std::vector<LogLine>& Log::Lines() { return state().lines; }

std::vector<LogLine> Log::TakeNew() {
  LogState& s = state();
  std::vector<LogLine> fresh(s.lines.begin() + static_cast<std::ptrdiff_t>(s.taken), s.lines.end());
  s.taken = s.lines.size();
  return fresh;
}

void Log::Clear() {
  state().lines.clear();
  state().taken = 0;
}

// Matches the exact level only, so an error does not satisfy a search for warnings.
bool Log::Contains(std::string_view fragment, LogLevel level) {
  for (const LogLine& l : state().lines) {
    if (l.level == level && l.message.find(fragment) != std::string::npos) return true;
  }
  return false;
}

void Log::SetEchoToStderr(bool echo) { state().echo = echo; }

std::string_view Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

}  // namespace engine
