/*
 * Reads numbers strictly, giving the caller's default for a text that does not fit. ToFloat checks
 * the grammar by hand and copies the accepted characters to a plain string for std::from_chars,
 * while ToInt passes the trimmed text over directly. Both need the whole text to be used up.
 */
#include "online/StringExtensions.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// std::isspace needs a value in the range of unsigned char, so a negative char is cast first.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

// " -1,234.5 " is copied as "-1234.5" and reads as -1234.5, while "12 km" stops at the blank and
// gives defaultValue.
float StringExtensions::ToFloat(std::string_view text, float defaultValue) {
  text = Trimmed(text);
  // Checked by hand, then read without the group separators: from_chars
  // alone would take "1e" as 1 and "nan" as a number.
  std::string plain;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    // A plus is dropped, because std::from_chars takes only a minus sign.
    if (text[i] == '-') plain += '-';
    ++i;
  }
  bool digits = false;
  for (; i < text.size() && (IsDigit(text[i]) || text[i] == ','); ++i) {
    if (text[i] == ',') {
      if (!digits) return defaultValue;  // a separator needs a digit before it
      continue;
    }
    digits = true;
    plain += text[i];
  }
  if (i < text.size() && text[i] == '.') {
    plain += text[i++];
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      digits = true;
      plain += text[i];
    }
  }
  // A lone sign or a lone point ends here.
  if (!digits) return defaultValue;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    plain += text[i++];
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    bool exponent = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      exponent = true;
      plain += text[i];
    }
    if (!exponent) return defaultValue;
  }
  if (i != text.size()) return defaultValue;
  float value = 0;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Too small rounds to zero; too large is no float.
    return std::fabs(std::strtod(plain.c_str(), nullptr)) < 1.0 ? 0.0F : defaultValue;
  }
  if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) return defaultValue;
  return value;
}

int StringExtensions::ToInt(std::string_view text, int defaultValue) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // With the plus gone, "+-5" would otherwise read as -5.
    if (!text.empty() && text.front() == '-') return defaultValue;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return defaultValue;
  return value;
}
