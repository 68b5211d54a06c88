#pragma once
// Lenient number reading for texts that come back from the cloud save (lap
// times, colour channels): the point is the decimal separator whatever the
// player's language, and a text that is not a number gives the caller's
// default instead of failing.

#include <string_view>

class StringExtensions {
 public:
  // Blanks around the number, a leading sign, digits with "," group
  // separators before the point, a decimal point, an exponent. A text that
  // is not such a number, or one too large for a float, gives defaultValue.
  [[nodiscard]] static float ToFloat(std::string_view text, float defaultValue);
  // Blanks around, a leading sign, decimal digits only; defaultValue
  // otherwise or when it does not fit an int.
  [[nodiscard]] static int ToInt(std::string_view text, int defaultValue);
};
