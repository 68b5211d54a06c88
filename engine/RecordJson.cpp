/*
 * Turns JSON text into a tree and copies its values into record fields, and appends strings,
 * floats and ints to a caller's string as JSON. ParseObject drives the reading side: ParseJson
 * feeds the text through FloatExactBuilder into the tree, then the caller's `read` function walks
 * that tree, for which the Read overloads and the lookup helpers below serve. A Read overload
 * writes its field only when the node's kind and range fit, so the value already there acts as the
 * default. Text that fails to parse is reported by a false return, not by an exception.
 */
#include "engine/RecordJson.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_set>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at the start of `s`, or 0 when the
// bytes there are not one (overlong forms, surrogates and code points past
// U+10FFFF included).
std::size_t utf8SequenceLength(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const auto continuation = [&](std::size_t i) { return i < s.size() && (byte(i) & 0xC0U) == 0x80U; };
  // Needs a non-empty `s`. An ASCII lead falls through to the final 0, so callers deal with bytes
  // below 0x80 first.
  const unsigned char lead = byte(0);
  // 0xC0 and 0xC1 could only start overlong forms, hence the range opens at 0xC2.
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (!continuation(1) || !continuation(2)) return 0;
    if (lead == 0xE0 && byte(1) < 0xA0) return 0;  // overlong
    if (lead == 0xED && byte(1) > 0x9F) return 0;  // surrogate
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (!continuation(1) || !continuation(2) || !continuation(3)) return 0;
    if (lead == 0xF0 && byte(1) < 0x90) return 0;  // overlong
    if (lead == 0xF4 && byte(1) > 0x8F) return 0;  // past U+10FFFF
    return 4;
  }
  return 0;
}

// Builds the tree as nlohmann's own parser does, but takes each float from its
// text in single precision.
// With `repeatedKey`, it also keeps the names seen in each open object, so a
// name given twice ends the parse.
class FloatExactBuilder : public nlohmann::detail::json_sax_dom_parser<RecordJsonDom> {
 public:
  FloatExactBuilder(RecordJsonDom& tree, std::string* repeatedKey)
      : json_sax_dom_parser(tree, /*allow_exceptions=*/false), repeatedKey_(repeatedKey) {}

  // Going from text to double to float rounds twice and can land on a neighbouring float. The
  // double stored here holds the single exactly, so the later cast gives it back. Text outside
  // single range, such as 1e39, keeps its double.
  bool number_float(double value, const std::string& text) {
    float single = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), single);
    if (result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(single)) value = single;
    return json_sax_dom_parser::number_float(value, text);
  }
  bool start_object(std::size_t length) {
    // One set per open object: {"a":{"a":1}} passes, while {"a":1,"a":2} stops at the second name.
    if (repeatedKey_ != nullptr) names_.emplace_back();
    return json_sax_dom_parser::start_object(length);
  }
  bool key(std::string& name) {
    if (repeatedKey_ != nullptr && !names_.back().insert(name).second) {
      *repeatedKey_ = name;
      repeated_ = true;
      // Returning false makes sax_parse stop at once.
      return false;
    }
    return json_sax_dom_parser::key(name);
  }
  bool end_object() {
    if (repeatedKey_ != nullptr) names_.pop_back();
    return json_sax_dom_parser::end_object();
  }
  [[nodiscard]] bool repeated() const { return repeated_; }

 private:
  std::string* repeatedKey_;
  std::vector<std::unordered_set<std::string>> names_;
  bool repeated_ = false;
};

// Bytes written as they are: printable ASCII but the quote and the backslash.
constexpr std::array<bool, 256> kPlainByte = [] {
  std::array<bool, 256> plain{};
  // The loop takes in 0x7F, which JSON lets stand unescaped. Bytes from 0x80 up stay false so that
  // AppendJsonString checks them as UTF-8.
  for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
  return plain;
}();

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text) {
  // The helper reads the first byte unconditionally, so empty text must be answered here.
  if (text.empty()) return 0;
  if (static_cast<unsigned char>(text[0]) < 0x80) return 1;
  return utf8SequenceLength(text);
}

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    // The view runs to the end of the text, so a sequence cut short there fails as malformed.
    const std::size_t length = utf8SequenceLength(text.substr(i));
    if (length == 0) return false;
    i += length;
  }
  return true;
}

bool ParseJson(std::string_view text, RecordJsonDom& root, std::string* repeatedKey) {
  try {
    FloatExactBuilder builder(root, repeatedKey);
    if (RecordJsonDom::sax_parse(text.begin(), text.end(), &builder) && !builder.is_errored() && !builder.repeated())
      return true;
  } catch (const std::exception&) {
    // Only running out of memory gets here; the text is then unreadable too.
  }
  // A failed parse may leave a half-built tree; the caller gets a null root instead.
  root = RecordJsonDom();
  return false;
}

void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  std::size_t i = 0;
  while (i < text.size()) {
    // Runs of plain characters are copied in one go.
    std::size_t plain = i;
    while (plain < text.size() && kPlainByte[static_cast<unsigned char>(text[plain])]) ++plain;
    out.append(text.data() + i, plain - i);
    i = plain;
    if (i == text.size()) break;
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const std::size_t length = utf8SequenceLength(text.substr(i));
      if (length == 0) {
        // Only one byte is skipped, so reading resumes at the next possible lead. The bytes E2 82
        // 41 give two replacement characters, then "A".
        out += kReplacementCharacter;
        ++i;
      } else {
        out.append(text.data() + i, length);
        i += length;
      }
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += "\\u00";
        out += kHex[c >> 4U];
        out += kHex[c & 0x0FU];
        break;
    }
    ++i;
  }
  out += '"';
}

void AppendJsonFloat(std::string& out, float value) {
  if (!std::isfinite(value)) {
    // JSON has no form for infinity or NaN. Reading the null back into a float leaves that field
    // as it was.
    out += "null";
    return;
  }
  char buffer[32];
  // Without a precision, to_chars gives the shortest digits that read back as the same float.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  const std::string_view digits(buffer, static_cast<std::size_t>(result.ptr - buffer));
  // 2.0f arrives as "2" and ends as "2.0"; 1e20f arrives as "1e+20" and stays so.
  out += digits;
  // A whole float keeps a decimal point so it reads as a float wherever it goes.
  if (digits.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void AppendJsonInt(std::string& out, int value) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

namespace record_json_detail {

void Read(const RecordJsonDom& node, int& out) {
  constexpr std::int64_t kMin = std::numeric_limits<int>::min();
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  // Must come before the is_number_integer test, which is also true for unsigned nodes. A value
  // such as 3000000000 leaves a 32-bit `out` untouched.
  if (node.is_number_unsigned()) {
    const auto value = node.get<std::uint64_t>();
    if (value <= static_cast<std::uint64_t>(kMax)) out = static_cast<int>(value);
  } else if (node.is_number_integer()) {
    const auto value = node.get<std::int64_t>();
    if (value >= kMin && value <= kMax) out = static_cast<int>(value);
  } else if (node.is_number_float()) {
    // A whole float is taken only where single precision holds every integer
    // exactly, so the int read is the number the text wrote.
    constexpr double kExact = 16777216.0;
    const auto value = node.get<double>();
    // 5.0 gives 5, while 5.5 and 16777218.0 leave `out` alone.
    if (std::trunc(value) == value && std::fabs(value) <= kExact) out = static_cast<int>(value);
  }
}

void Read(const RecordJsonDom& node, float& out) {
  if (node.is_number_float()) {
    const auto value = static_cast<float>(node.get<double>());
    if (std::isfinite(value)) out = value;
  } else if (node.is_number_unsigned()) {
    // Integers are welcome in a float field, rounded where single precision can't hold them:
    // 16777217 becomes 16777216.
    out = static_cast<float>(node.get<std::uint64_t>());
  } else if (node.is_number_integer()) {
    out = static_cast<float>(node.get<std::int64_t>());
  }
}

void Read(const RecordJsonDom& node, bool& out) {
  if (node.is_boolean()) out = node.get<bool>();
}

void Read(const RecordJsonDom& node, std::string& out) {
  if (node.is_string()) out = node.get_ref<const std::string&>();
}

bool IsObject(const RecordJsonDom& node) { return node.is_object(); }

// `object` must be an object node, which IsObject tells. The pointer leads into the tree and lasts
// no longer than it.
const RecordJsonDom* FindMember(const RecordJsonDom& object, std::string_view name) {
  const auto& members = object.get_ref<const RecordJsonDom::object_t&>();
  const auto found = members.find(name);
  return found == members.end() ? nullptr : &found->second;
}

std::optional<std::size_t> ArraySize(const RecordJsonDom& node) {
  if (!node.is_array()) return std::nullopt;
  return node.size();
}

const RecordJsonDom& ArrayElement(const RecordJsonDom& array, std::size_t index) {
  // The index is not checked; it must be below what ArraySize gave.
  return array.get_ref<const RecordJsonDom::array_t&>()[index];
}

bool ParseObject(std::string_view text, ReadRoot read, void* record) {
  RecordJsonDom root;
  if (!ParseJson(text, root)) {
    Log::Warning(fmt::format("Record JSON: a text of {} bytes is not valid JSON; nothing was read", text.size()));
    return false;
  }
  if (!root.is_object()) {
    Log::Warning("Record JSON: the text is not a JSON object; nothing was read");
    return false;
  }
  // The tree dies on return, so `read` must copy what it keeps. `record` must point to the type
  // that `read` expects, since void* hides a mismatch.
  read(root, record);
  return true;
}

}  // namespace record_json_detail
}  // namespace engine
