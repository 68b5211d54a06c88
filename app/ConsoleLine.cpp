/*
 * Splits a console line into words, reads numbers from them strictly and makes text printable.
 * Parse keeps the original line beside the words, each with its offset, so that rest() can return
 * text exactly as typed. The accessors count from the word after the verb and throw ConsoleError,
 * whose message passes through PrintableLine.
 */
#include "app/ConsoleLine.h"

#include <charconv>
#include <cmath>

#include "app/ConsoleError.h"
#include "engine/RecordJson.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The whole of `text` as a T, a leading '+' allowed.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // With the plus gone, "+-5" would otherwise be read as -5.
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be used up, so "12x" fails, and so does a value out of range, such as
  // 3000000000 for an int.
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

std::string PrintableLine(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  // Writes each byte as two hex digits, high half first: 0x1B becomes \x1b.
  const auto escape = [&](std::string_view bytes) {
    for (const char c : bytes) {
      const auto byte = static_cast<unsigned char>(c);
      out += "\\x";
      out += kHex[byte >> 4U];
      out += kHex[byte & 0x0FU];
    }
  };
  // The step is left to the body, because a UTF-8 sequence moves on by its whole length and other
  // characters by one.
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80) {
      // A length of 0 marks bytes that are not valid UTF-8. Only one byte is then escaped, and the
      // scan resumes at the next, so valid text after it survives.
      const std::size_t length = engine::Utf8SequenceLength(text.substr(i));
      // U+0080..U+009F are C2 80..C2 9F: controls some terminals obey.
      const bool c1 = length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
      if (length == 0 || c1) {
        escape(text.substr(i, length == 0 ? 1 : length));
      } else {
        out.append(text, i, length);
      }
      i += length == 0 ? 1 : length;
      continue;
    }
    if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\t') {
      out += "\\t";
    } else if (byte == '\r') {
      // dropped: a script written with CRLF lines prints as one written with LF
    } else if (byte < 0x20 || byte == 0x7F) {
      escape(text.substr(i, 1));
    } else {
      out += static_cast<char>(byte);
    }
    ++i;
  }
  return out;
}

std::optional<ConsoleLine> ConsoleLine::Parse(std::string_view text) {
  ConsoleLine line;
  line.line_ = std::string(text);
  const std::string& s = line.line_;
  std::size_t i = 0;
  while (true) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    if (i == s.size()) break;
    // Only before the first word does # start a comment; in `tint #1` it belongs to the argument.
    if (line.words_.empty() && s[i] == '#') return std::nullopt;
    Word word{.begin = i};
    if (s[i] == '"') {
      // Only a quote at the start of a word opens quoting, so a"b is an ordinary word. The closing
      // quote ends the word even with no blank after it, and "" gives an empty word.
      word.quoted = true;
      ++i;
      bool closed = false;
      while (i < s.size()) {
        const char c = s[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // A backslash before another character stays as it is: "C:\dir" keeps its backslash.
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
  // Guarantees at least one word, which verb() and argumentCount() rely on: with none, size() - 1
  // would wrap round.
  if (line.words_.empty()) return std::nullopt;
  return line;
}

const std::string& ConsoleLine::argument(std::size_t i) const {
  if (i + 1 >= words_.size()) throw ConsoleError("missing argument " + std::to_string(i + 1) + " of " + verb());
  return words_[i + 1].text;
}

std::string ConsoleLine::rest(std::size_t i) const {
  if (i + 1 >= words_.size()) throw ConsoleError("missing argument " + std::to_string(i + 1) + " of " + verb());
  const Word& first = words_[i + 1];
  // Holds only when the quoted word is the last one. Otherwise the raw text is returned, quotes
  // included: for `x "a b"  c`, rest(0) is `"a b"  c`.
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
