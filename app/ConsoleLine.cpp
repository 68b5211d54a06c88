/*
 * Splits a console line into words and converts them to numbers on request. Parse keeps both the
 * raw line and each word's offset in it, so that argument() can return the unescaped word and
 * rest() the text as typed. Index 0 of the words is the verb, so the accessors look up argument i
 * at i + 1.
 */
#include "app/ConsoleLine.h"

#include <charconv>
#include <cmath>

#include "app/ConsoleError.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The whole of `text` as a T, a leading '+' allowed.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  // from_chars accepts a minus but no plus, so the plus is dropped here. Without the second check
  // "+-5" would pass as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Stopping early is a failure as well: "12x" leaves ptr at the x. A value too large for T is
  // reported in ec.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }

std::optional<float> ParseFloat(std::string_view text) {
  const std::optional<float> value = ParseNumber<float>(text);
  // Not-a-number and infinities are no value a control or a setting can take.
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<ConsoleLine> ConsoleLine::Parse(std::string_view text) {
  ConsoleLine line;
  line.line_ = std::string(text);
  const std::string& s = line.line_;
  std::size_t i = 0;
  while (true) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    if (i == s.size()) break;
    // Only a '#' before the first word starts a comment; later it is an ordinary character, as in
    // `pref set tag string #1`.
    if (line.words_.empty() && s[i] == '#') return std::nullopt;
    Word word{.begin = i};
    // A quote opens a quoted word only at the word's start, so a"b is one plain word of three
    // characters. The closing quote ends the word even without a blank after it: "a"b gives a and
    // b.
    if (s[i] == '"') {
      word.quoted = true;
      ++i;
      bool closed = false;
      while (i < s.size()) {
        const char c = s[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // Other backslashes are kept as they are: inside quotes, \n stays a backslash and an n.
        if (c == '\\' && i < s.size() && (s[i] == '"' || s[i] == '\\')) {
          word.text += s[i++];
        } else {
          word.text += c;
        }
      }
      if (!closed) throw ConsoleError("unclosed quote");
    } else {
      while (i < s.size() && !IsBlank(s[i])) word.text += s[i++];
    }
    line.words_.push_back(std::move(word));
  }
  if (line.words_.empty()) return std::nullopt;
  return line;
}

const std::string& ConsoleLine::argument(std::size_t i) const {
  // For `drive` alone there is one word, so argument 0 fails with "missing argument 1 of drive";
  // the message counts from 1.
  if (i + 1 >= words_.size()) throw ConsoleError("missing argument " + std::to_string(i + 1) + " of " + verb());
  return words_[i + 1].text;
}

std::string ConsoleLine::rest(std::size_t i) const {
  if (i + 1 >= words_.size()) throw ConsoleError("missing argument " + std::to_string(i + 1) + " of " + verb());
  const Word& first = words_[i + 1];
  // Quotes are removed only when the quoted word is the last one. With "a b" c the result is the
  // raw text, quotes included.
  if (first.quoted && i + 2 == words_.size()) return first.text;
  std::size_t end = line_.size();
  while (end > first.begin && IsBlank(line_[end - 1])) --end;
  return line_.substr(first.begin, end - first.begin);
}

int ConsoleLine::intArgument(std::size_t i) const {
  const std::string& word = argument(i);
  if (const auto value = ParseInt(word)) return *value;
  throw ConsoleError("'" + word + "' is not a whole number");
}

float ConsoleLine::floatArgument(std::size_t i) const {
  const std::string& word = argument(i);
  if (const auto value = ParseFloat(word)) return *value;
  throw ConsoleError("'" + word + "' is not a number");
}

void ConsoleLine::expectArguments(std::size_t min, std::size_t max, std::string_view usage) const {
  const std::size_t n = argumentCount();
  if (n < min || n > max) throw ConsoleError("usage: " + std::string(usage));
}
