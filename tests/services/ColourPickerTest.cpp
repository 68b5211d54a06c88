/*
 * Exercises the picker's colour state through its three ways in: points on the square and bar, a
 * colour set directly, and hex text. The picker holds hue, saturation and value beside the
 * resulting colour, so a hue outlives colours that have none. The mode decides which of the three
 * the bar sets and which two the square sets. Every test starts from a new picker, which has no
 * colour until something sets one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "services/ColourPicker.h"

namespace services {
namespace {

using engine::Color;

// The tolerance takes up float rounding only: one step of an 8-bit channel is about 0.0039, so a
// hex value off by one still fails.
void ExpectNear(Color a, Color b) {
  EXPECT_NEAR(a.r, b.r, 1e-5F);
  EXPECT_NEAR(a.g, b.g, 1e-5F);
  EXPECT_NEAR(a.b, b.b, 1e-5F);
  EXPECT_NEAR(a.a, b.a, 1e-5F);
}

TEST(ColourPickerTest, HsvRoundTripsThroughEverySectorOfTheWheel) {
  // The six pure colours lie on the borders between sectors. In the eighth case green minus blue
  // is negative, (0.1 - 0.3) / 0.8 = -0.25, so its hue has to wrap round to 5.75 sectors, or 345
  // degrees. The grey has no hue at all.
  const Color cases[] = {{1, 0, 0, 1},         {1, 1, 0, 1}, {0, 1, 0, 1},          {0, 1, 1, 1},
                         {0, 0, 1, 1},         {1, 0, 1, 1}, {0.2F, 0.4F, 0.6F, 1}, {0.9F, 0.1F, 0.3F, 0.5F},
                         {0.5F, 0.5F, 0.5F, 1}};
  for (const Color c : cases) {
    SCOPED_TRACE(ColourPicker::FormatHex(c));
    ExpectNear(ColourPicker::FromHsv(ColourPicker::ToHsv(c), c.a), c);
  }
}

TEST(ColourPickerTest, AColourWithoutHueKeepsTheHueTheBarChose) {
  ColourPicker picker;
  picker.PickBar(0.6F);     // hue
  picker.PickSquare(1, 0);  // full saturation, no value: black
  EXPECT_EQ(picker.color(), (Color{0, 0, 0, 1}));
  // Hue 0.6 is 216 degrees, where blue is the strongest channel, so at full value blue is back
  // near 1. A hue worked out again from black would have been lost.
  picker.PickSquare(1, 1);  // back up: the hue is still there
  EXPECT_NEAR(picker.hsv().h, 0.6F, 1e-6F);
  EXPECT_GT(picker.color()->b, 0.9F);
  picker.SetColor({0.5F, 0.5F, 0.5F, 1});  // a grey has no hue either
  EXPECT_NEAR(picker.hsv().h, 0.6F, 1e-6F);
}

TEST(ColourPickerTest, TheSecondModeSwapsWhatTheSquareAndTheBarPick) {
  ColourPicker picker;
  picker.SetColor({1, 0, 0, 1});
  picker.SetMode(ColourPicker::Mode::ValueBar);
  picker.PickBar(0.5F);  // value
  ExpectNear(*picker.color(), {0.5F, 0, 0, 1});
  // A third of the way across is 120 degrees, green. The value of 0.5 set by the bar stays, hence
  // 0.5 and not 1 in the green channel.
  picker.PickSquare(1.0F / 3.0F, 1);  // hue green, full saturation
  ExpectNear(*picker.color(), {0, 0.5F, 0, 1});
  EXPECT_NEAR(picker.BarPoint(), 0.5F, 1e-6F);
}

TEST(ColourPickerTest, PointsOutsideTheSquareAndBarAreHeldToTheirEdges) {
  ColourPicker picker;
  // -3 is held to 0, the red hue, and (7, 2) to (1, 1), full saturation and value, which together
  // make pure red.
  picker.PickBar(-3);
  picker.PickSquare(7, 2);
  ExpectNear(*picker.color(), {1, 0, 0, 1});
}

TEST(ColourPickerTest, HexTextsAreTakenOrRefusedWithoutChangingTheColour) {
  struct Case {
    const char* text;
    std::optional<Color> colour;
  };
  // The hash, the case of the digits and blanks around the text do not matter, but the count does:
  // six digits, or eight with alpha, where 80 is 128 of 255. Three or seven are refused.
  const Case cases[] = {
      {"#FF0000", Color{1, 0, 0, 1}},     {"00ff0080", Color{0, 1, 0, 128.0F / 255.0F}},
      {"  #0000FF  ", Color{0, 0, 1, 1}}, {"#FFF", std::nullopt},
      {"#GG0000", std::nullopt},          {"", std::nullopt},
      {"#FF00000", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ColourPicker picker;
    picker.SetColor({0.25F, 0.25F, 0.25F, 1});
    EXPECT_EQ(picker.SetHexText(c.text), c.colour.has_value());
    ExpectNear(*picker.color(), c.colour.value_or(Color{0.25F, 0.25F, 0.25F, 1}));
  }
}

TEST(ColourPickerTest, TheHexTextOfTheEditColourReadsBackAsIt) {
  ColourPicker picker;
  EXPECT_EQ(picker.HexText(), "");
  picker.SetColor({1, 0.5F, 0, 0.25F});
  // 0.5 * 255 = 127.5 rounds to 128, hex 80, and 0.25 * 255 = 63.75 to 64, hex 40. That rounding
  // changes the colour slightly, so the texts are compared below and not the colours.
  EXPECT_EQ(picker.HexText(), "#FF800040");
  ColourPicker other;
  ASSERT_TRUE(other.SetHexText(picker.HexText()));
  EXPECT_EQ(other.HexText(), picker.HexText());
}

TEST(ColourPickerTest, WithoutAnEditColourTheFallbackShows) {
  ColourPicker picker;
  EXPECT_FALSE(picker.hasColor());
  EXPECT_EQ(picker.ColorOr(Color::white()), Color::white());
  // Setting alpha alone is enough to create an edit colour: black with that alpha.
  picker.SetAlpha(0.5F);
  EXPECT_EQ(picker.color(), (Color{0, 0, 0, 0.5F}));
}

}  // namespace
}  // namespace services
