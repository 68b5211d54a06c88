/*
 * Keeps log lines in a vector per log and sends the static calls to whichever log is in force.
 * Each static call asks Current() afresh, then runs the matching instance method on it. taken_
 * counts the lines at the front of lines_ that TakeUnread() has already passed, so whatever
 * shortens the vector must adjust it too.
 */
#include "engine/Log.h"

#include <cstdio>

#include "engine/Engine.h"
#include "engine/Object.h"

namespace engine {

Log& Log::Current() {
  if (Engine* engine = Engine::currentOrNull()) return engine->Get<Log>();
  static Log beforeAnyEngine;
  return beforeAnyEngine;
}

void Log::Info(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Log::Warning(std::string_view message, const Object* context) { Write(LogLevel::Warning, message, context); }
void Log::Error(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }
void Log::Write(LogLevel level, std::string_view message, const Object* context) {
  Current().Append(level, message, context);
}

const std::vector<LogLine>& Log::Lines() { return Current().lines(); }
std::vector<LogLine> Log::TakeNew() { return Current().TakeUnread(); }
void Log::Clear() { Current().ClearLines(); }
bool Log::Contains(std::string_view fragment, LogLevel level) { return Current().Has(fragment, level); }
void Log::SetEchoToStderr(bool echo) { Current().SetEcho(echo); }

void Log::Append(LogLevel level, std::string_view message, const Object* context) {
  // The context's name is copied, so the line stays readable after the object is destroyed.
  LogLine line{level, std::string(message), context != nullptr ? context->name() : std::string()};
  if (echo_) {
    std::fprintf(stderr, "[%s] %s%s%s\n", LevelName(level).data(), line.message.c_str(),
                 line.context.empty() ? "" : " (", line.context.empty() ? "" : (line.context + ")").c_str());
  }
  lines_.push_back(std::move(line));
  // A long session keeps only the recent lines in memory.
  constexpr std::size_t kKeep = 10000;
  if (lines_.size() > 2 * kKeep) {
    const std::size_t drop = lines_.size() - kKeep;
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(drop));
    // The mark moves with the lines: 15000 becomes 4999. A mark inside the dropped part becomes 0,
    // and the unread lines dropped are never handed out.
    taken_ = taken_ > drop ? taken_ - drop : 0;
  }
}

std::vector<LogLine> Log::TakeUnread() {
  std::vector<LogLine> fresh(lines_.begin() + static_cast<std::ptrdiff_t>(taken_), lines_.end());
  taken_ = lines_.size();
  return fresh;
}

void Log::ClearLines() {
  lines_.clear();
  taken_ = 0;
}

bool Log::Has(std::string_view fragment, LogLevel level) const {
  for (const LogLine& l : lines_) {
    // The level must match exactly; an empty fragment matches any message.
    if (l.level == level && l.message.find(fragment) != std::string::npos) return true;
  }
  return false;
}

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
