#pragma once
// One line of the script console, split into words.
//
// Words are separated by blanks. A word in double quotes may hold blanks;
// inside quotes \" is a quote and \\ a backslash. Blank lines and lines whose
// first non-blank character is '#' hold no command.
//
// The accessors throw ConsoleError with a message fit for the player, so a
// command reads its arguments in one line each.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ConsoleLine {
 public:
  // The words of `text`; nullopt for a blank or comment line. Throws
  // ConsoleError for an unclosed quote.
  [[nodiscard]] static std::optional<ConsoleLine> Parse(std::string_view text);

  [[nodiscard]] const std::string& verb() const { return words_.front().text; }
  // Words after the verb.
  [[nodiscard]] std::size_t argumentCount() const { return words_.size() - 1; }
  // Argument i (0 is the word after the verb).
  [[nodiscard]] const std::string& argument(std::size_t i) const;
  // Everything from argument i to the end of the line, as typed (inner blanks
  // kept). When that is a single quoted word, its text without the quotes.
  [[nodiscard]] std::string rest(std::size_t i) const;
  [[nodiscard]] int intArgument(std::size_t i) const;
  [[nodiscard]] float floatArgument(std::size_t i) const;

  // Throws "usage: <usage>" unless the line has between `min` and `max`
  // arguments.
  void expectArguments(std::size_t min, std::size_t max, std::string_view usage) const;

 private:
  struct Word {
    std::string text;
    std::size_t begin = 0;  // offset in the line of its first character (its quote when quoted)
    bool quoted = false;
  };

  std::string line_;
  std::vector<Word> words_;
};

// Strict number parsing shared by the console's commands: the whole text
// must be the number.
[[nodiscard]] std::optional<int> ParseInt(std::string_view text);
[[nodiscard]] std::optional<float> ParseFloat(std::string_view text);

// `text` as one line fit to print on a terminal: a line break is "\n" (a
// carriage return is dropped), a tab "\t", any other control character, a
// byte that is not UTF-8, and a C1 control (U+0080 to U+009F) are written as
// "\xNN" for each byte, so a NUL or an escape sequence typed into a command
// comes back visible rather than acted on. Other text is kept as it is.
[[nodiscard]] std::string PrintableLine(std::string_view text);
