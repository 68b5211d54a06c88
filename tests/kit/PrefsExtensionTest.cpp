/*
 * Checks how colours, float arrays and booleans are stored in prefs, and the Base64 coding beneath
 * them. Float data is written as a marker byte followed by little-endian floats, all encoded as
 * Base64 text; booleans are plain integers. Reading reverses this and falls back to an empty array
 * or a clear colour when the value is absent or cannot be decoded. Only the second case logs an
 * error, so many tests check the log as well as the result.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "kit/Base64.h"
#include "kit/PrefsExtension.h"

namespace {

class PrefsExtensionTest : public ::testing::Test {
 protected:
  PrefsExtensionTest() { engine::Log::Clear(); }
  engine::Prefs& prefs() { return engine_.prefs(); }
  static bool LoggedError() { return engine::Log::Contains("PrefsExtension", engine::LogLevel::Error); }

  engine::Engine engine_{engine::EngineOptions{.persistentPrefs = false}};
};

// Compares representations because `==` treats 0.0 and -0.0 as equal and would miss a lost sign.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A colour takes 1 + 4 × 4 = 17 bytes, which makes 24 Base64 characters with one padding sign.
TEST_F(PrefsExtensionTest, ColourIsStoredAsBase64OfMarkerAndFourLittleEndianFloats) {
  PrefsExtension::SetColor("GolColorCar", {1, 0, 0, 1});
  // Byte 0 is the marker 0, then 1.0f, 0.0f, 0.0f, 1.0f little-endian.
  EXPECT_EQ(prefs().GetString("GolColorCar"), "AAAAgD8AAAAAAAAAAAAAgD8=");
  PrefsExtension::SetColor("tint", {0.2F, 0.4F, 0.6F, 1});
  EXPECT_EQ(prefs().GetString("tint"), "AM3MTD7NzMw+mpkZPwAAgD8=");
}

TEST_F(PrefsExtensionTest, ColourRoundTripsToTheLastBit) {
  const engine::Color colours[] = {
      {0.1F, 0.2F, 0.3F, 0.4F}, {1, 1, 1, 1}, {0, 0, 0, 0}, {0.123456789F, 1e-7F, 0.999999F, 0.5F}};
  for (const engine::Color c : colours) {
    PrefsExtension::SetColor("c", c);
    const engine::Color back = PrefsExtension::GetColor("c");
    EXPECT_TRUE(SameBits(back.r, c.r) && SameBits(back.g, c.g) && SameBits(back.b, c.b) && SameBits(back.a, c.a));
  }
  // Needed for the all-zero colour above: it equals the fallback, so only the silent log shows
  // that it was really decoded.
  EXPECT_FALSE(LoggedError());
}

TEST_F(PrefsExtensionTest, AbsentColourIsTransparentBlackWithoutAnError) {
  EXPECT_EQ(PrefsExtension::GetColor("nothing"), engine::Color::clear());
  EXPECT_TRUE(PrefsExtension::GetFloatArray("nothing").empty());
  EXPECT_FALSE(LoggedError());
}

TEST_F(PrefsExtensionTest, UndecodableValuesReadAsEmptyAndLogAnError) {
  struct Case {
    const char* what;
    const char* stored;
  };
  // Some rows fail in the Base64 step, others only afterwards. The float cut short is valid Base64
  // for 16 bytes, but after the marker 15 remain, which is not a whole number of floats.
  const Case cases[] = {
      {"not Base64 at all", "vermelho"},
      {"a length that is no multiple of four", "AAAAgD8AAAAAAAAAAAAAgD8"},
      {"padding in the middle", "AA==AAAA"},
      {"another marker byte", "AQAAgD8AAAAAAAAAAAAAgD8="},
      {"a float cut short", "AAAAgD8AAAAAAAAAAAAAgA=="},
      {"white space", "AAAAgD8AAAAAAAAA AAAAgD8="},
      {"an empty text", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Log::Clear();
    prefs().SetString("k", c.stored);
    EXPECT_EQ(PrefsExtension::GetColor("k"), engine::Color::clear());
    EXPECT_TRUE(LoggedError());
    // Cleared again so that the array read must log its own error and cannot pass on the one from
    // the colour read.
    engine::Log::Clear();
    EXPECT_TRUE(PrefsExtension::GetFloatArray("k").empty());
    EXPECT_TRUE(LoggedError());
  }
}

TEST_F(PrefsExtensionTest, AValueOfAnotherTypeIsUndecodable) {
  prefs().SetInt("k", 7);
  EXPECT_EQ(PrefsExtension::GetColor("k"), engine::Color::clear());
  EXPECT_TRUE(LoggedError());
}

TEST_F(PrefsExtensionTest, AnArrayOfOtherThanFourFloatsIsNoColour) {
  const std::vector<float> three = {1.5F, -2, 3};
  PrefsExtension::SetFloatArray("k", three);
  EXPECT_EQ(prefs().GetString("k"), "AAAAwD8AAADAAABAQA==");
  EXPECT_EQ(PrefsExtension::GetFloatArray("k"), three);
  // Has to come before the colour read: the three floats are a valid array, and it is the demand
  // for four that logs the error.
  EXPECT_FALSE(LoggedError());
  EXPECT_EQ(PrefsExtension::GetColor("k"), engine::Color::clear());
  EXPECT_TRUE(LoggedError());
}

TEST_F(PrefsExtensionTest, FloatArraysRoundTripIncludingEmptyOnes) {
  // The last row holds a negative zero, a value near the largest float and a subnormal one, which
  // a detour through decimal text or arithmetic could change.
  const std::vector<std::vector<float>> arrays = {{}, {42.0F}, {1, 2, 3, 4, 5, 6, 7}, {-0.0F, 3.4e38F, 1e-40F}};
  for (const auto& a : arrays) {
    PrefsExtension::SetFloatArray("a", a);
    const std::vector<float> back = PrefsExtension::GetFloatArray("a");
    ASSERT_EQ(back.size(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(SameBits(back[i], a[i]));
  }
  PrefsExtension::SetFloatArray("a", std::vector<float>{});
  EXPECT_EQ(prefs().GetString("a"), "AA==");  // the marker alone
  EXPECT_FALSE(LoggedError());
}

TEST_F(PrefsExtensionTest, BooleansAreOneAndZero) {
  PrefsExtension::SetBool("GolNOS", true);
  PrefsExtension::SetBool("GolTurbo", false);
  // The default of -1 is neither boolean value, so a missing key cannot pass for a stored 0 or 1.
  EXPECT_EQ(prefs().GetInt("GolNOS", -1), 1);
  EXPECT_EQ(prefs().GetInt("GolTurbo", -1), 0);
  EXPECT_TRUE(PrefsExtension::GetBool("GolNOS"));
  // Passes the opposite default, which proves that a stored false wins over it.
  EXPECT_FALSE(PrefsExtension::GetBool("GolTurbo", true));
  EXPECT_TRUE(PrefsExtension::GetBool("absent", true));
  EXPECT_FALSE(PrefsExtension::GetBool("absent"));
}

TEST(Base64, EncodesTheStandardAlphabetWithPadding) {
  struct Case {
    std::string bytes;
    const char* text;
  };
  // One, two and three input bytes cover two, one and no padding signs. The last row produces `+`
  // and `/`, the two characters that differ in the URL-safe alphabet.
  const Case cases[] = {{"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
                        {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {std::string("\xfb\xff\xbf", 3), "+/+/"}};
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> bytes(c.bytes.begin(), c.bytes.end());
    EXPECT_EQ(EncodeBase64(bytes), c.text);
    // The decoder returns an optional, so a refused text compares unequal to the bytes, even to an
    // empty vector.
    EXPECT_EQ(DecodeBase64(c.text), bytes) << c.text;
  }
}

TEST(Base64, RefusesMalformedText) {
  // Length alone is not enough: "Z===", "=Zm8" and "Zg==Zg==" are multiples of four but have
  // misplaced or excess padding, and "Zm-v" uses a character from the URL-safe alphabet.
  for (const char* text : {"Zg=", "Z===", "Zm9v=", "Zm-v", "Z\nm8=", "=Zm8", "Zg==Zg=="}) {
    EXPECT_FALSE(DecodeBase64(text).has_value()) << text;
  }
}

}  // namespace
