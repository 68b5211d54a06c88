/*
 * Implements the `pref` command, whose first argument picks an action on the engine's preference
 * store. Each action checks its own argument count and throws ConsoleError on misuse, before the
 * store is changed. Answers are appended to the output, and only `get` and `keys` give one. Quote
 * is the writing counterpart of the quoting rules in ConsoleLine.
 */
#include "app/PrefCommands.h"

#include <fmt/format.h>

#include "app/ConsoleError.h"
#include "app/ScriptConsole.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

namespace {

constexpr std::string_view kUsage =
    "pref get KEY | set KEY int|float|string VALUE | delete KEY | clear | keys [PREFIX] | save";

void Get(engine::Prefs& prefs, const ConsoleLine& line, ScriptConsole::Output& out) {
  line.expectArguments(2, 2, "pref get KEY");
  const std::string& key = line.argument(1);
  // The stored type decides which getter is called and which word starts the answer. A missing key
  // is an answer, "none", and not an error.
  const std::optional<engine::PrefType> type = prefs.GetType(key);
  if (!type) {
    out.emplace_back("none");
    return;
  }
  switch (*type) {
    case engine::PrefType::Int:
      out.push_back(fmt::format("int {}", prefs.GetInt(key)));
      return;
    case engine::PrefType::Float:
      out.push_back(fmt::format("float {}", prefs.GetFloat(key)));
      return;
    case engine::PrefType::String:
      out.push_back("string " + prefs.GetString(key));
      return;
  }
}

void Set(engine::Prefs& prefs, const ConsoleLine& line) {
  constexpr std::string_view usage = "pref set KEY int|float|string VALUE";
  // Only a minimum can be checked here, because a string value may span several words. The number
  // types ask for exactly four arguments further down.
  if (line.argumentCount() < 4) throw ConsoleError("usage: " + std::string(usage));
  const std::string& key = line.argument(1);
  const std::string& type = line.argument(2);
  if (type == "int") {
    line.expectArguments(4, 4, usage);
    // The conversion throws before SetInt is called, so a malformed number leaves the old value in
    // place.
    prefs.SetInt(key, line.intArgument(3));
  } else if (type == "float") {
    line.expectArguments(4, 4, usage);
    prefs.SetFloat(key, line.floatArgument(3));
  } else if (type == "string") {
    // `pref set name string Ana Maria` has five arguments and stores "Ana Maria", with the blanks
    // between the words as typed.
    prefs.SetString(key, line.rest(3));
  } else {
    throw ConsoleError("'" + type + "' is not a value type (int, float or string)");
  }
}

}  // namespace

std::string PrefCommands::Quote(std::string_view word) {
  // An empty word needs quotes as well, or it would vanish from the space-separated list of keys.
  const bool plain = !word.empty() && word.find_first_of(" \t\"\\") == std::string_view::npos;
  if (plain) return std::string(word);
  std::string quoted = "\"";
  for (const char c : word) {
    // The word a"b is written as "a\"b", which ConsoleLine::Parse reads back as the same three
    // characters.
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

void PrefCommands::Register(ScriptConsole& console) {
  // The handler keeps a reference to the console and asks for the preferences on each run, so
  // nothing has to exist in the store when the command is registered.
  console.Add("pref", std::string(kUsage), "reads and changes the save",
              [&console](const ConsoleLine& line, ScriptConsole::Output& out) {
                engine::Prefs& prefs = console.engine().prefs();
                // Tested first so that a bare `pref` shows the full usage; argument(0) would only
                // report a missing argument.
                if (line.argumentCount() == 0) throw ConsoleError("usage: " + std::string(kUsage));
                const std::string& action = line.argument(0);
                if (action == "get") {
                  Get(prefs, line, out);
                } else if (action == "set") {
                  Set(prefs, line);
                } else if (action == "delete") {
                  line.expectArguments(2, 2, "pref delete KEY");
                  prefs.DeleteKey(line.argument(1));
                } else if (action == "clear") {
                  line.expectArguments(1, 1, "pref clear");
                  prefs.DeleteAll();
                } else if (action == "keys") {
                  line.expectArguments(1, 2, "pref keys [PREFIX]");
                  std::string printed;
                  // With two arguments the second is the prefix; otherwise the empty prefix is
                  // passed. If no key is returned, the answer is a single empty entry.
                  for (const std::string& key : prefs.Keys(line.argumentCount() == 2 ? line.argument(1) : "")) {
                    printed += (printed.empty() ? "" : " ") + Quote(key);
                  }
                  out.push_back(std::move(printed));
                } else if (action == "save") {
                  line.expectArguments(1, 1, "pref save");
                  if (!prefs.Save()) throw ConsoleError("the save could not be written (the log says why)");
                } else {
                  throw ConsoleError("usage: " + std::string(kUsage));
                }
              });
}
