// The cloud save's arithmetic as tables: colour text both ways, the lap-time
// slots of a track, the two chains' order, the records' text, and the
// lenient number reading.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/RecordJson.h"
#include "online/CloudSaveRules.h"
#include "online/CustomizationData.h"
#include "online/ProfileData.h"
#include "online/StringExtensions.h"

namespace {

using R = CloudSaveRules;

TEST(CloudSaveRulesTest, ColourTextHasThreeDecimalsAndAPointInEveryLanguage) {
  EXPECT_EQ(R::ColorText({0.5F, 0.25F, 1, 1}), "RGBA(0.500, 0.250, 1.000, 1.000)");
  // A clear colour has a text of its own, shared as a constant.
  EXPECT_EQ(R::ColorText(engine::Color::clear()), R::kUnsetColorText);
  // Rounds to the nearest thousandth: 0.0005F lies just above its decimal and rises to 0.001,
  // 0.1234 falls to 0.123, and 0.9999 carries over to 1.000. Alpha 0 alone does not select the
  // unset text.
  EXPECT_EQ(R::ColorText({0.0005F, 0.1234F, 0.9999F, 0}), "RGBA(0.001, 0.123, 1.000, 0.000)");
}

TEST(CloudSaveRulesTest, ColourTextIsReadLenientlyAndNonNumbersAreToldApart) {
  // The RGBA( ) wrapper and the spaces are optional and parts after the fourth are dropped. In the
  // last row the decimal commas split the text into 0, 5, 0, 5, 0, 5, 1, of which the first four
  // make the colour. NaN counts as not a number.
  const struct {
    const char* text;
    R::ColorReading reading;
    engine::Color color;
  } cases[] = {
      {"RGBA(0.500, 0.250, 1.000, 1.000)", R::ColorReading::kColor, {0.5F, 0.25F, 1, 1}},
      {"RGBA( 0.5 ,0.25,1,1 )", R::ColorReading::kColor, {0.5F, 0.25F, 1, 1}},
      {"0.1, 0.2, 0.3, 0.4, 0.9", R::ColorReading::kColor, {0.1F, 0.2F, 0.3F, 0.4F}},
      {"RGBA(0.500, 1.000)", R::ColorReading::kTooFewParts, engine::Color::black()},
      {"", R::ColorReading::kTooFewParts, engine::Color::black()},
      {"RGBA(a, b, c, d)", R::ColorReading::kNotNumbers, engine::Color::black()},
      {"RGBA(0.5, 0.5, 0.5, NaN)", R::ColorReading::kNotNumbers, engine::Color::black()},
      {"RGBA(0,5, 0,5, 0,5, 1)", R::ColorReading::kColor, {0, 5, 0, 5}},  // commas split, as they always did
  };
  for (const auto& c : cases) {
    const R::ReadColor read = R::ReadColorText(c.text);
    EXPECT_EQ(read.reading, c.reading) << c.text;
    // Checked for the failed readings too: both kinds give black, so a caller can use the colour
    // without looking at the reading.
    EXPECT_EQ(read.color, c.color) << c.text;
  }
}

TEST(CloudSaveRulesTest, LapTimeSlotsFollowTheTracksLayoutsStartsAndClasses) {
  using S = R::LapSlot;
  // With three layouts and two starts, n / 6 gives the classes per start. For i = 29 of 30 that is
  // 5 classes: 29 % 5 is class 4, and 29 / 5 = 5 is the last of the six layout and start pairs, so
  // layout 3, start 2. On mogiGuacu the third layout's first start is 3 instead of 1, so i = 20
  // gives start 3 and i = 25 start 2. Without layouts idTracado is 0 and n / 2 gives the classes.
  const struct {
    int i;
    int n;
    bool three;
    const char* track;
    S slot;
  } cases[] = {
      {0, 30, true, "barueri", {.classIndex = 0, .idSpaw = 1, .idTracado = 1}},
      {4, 30, true, "barueri", {.classIndex = 4, .idSpaw = 1, .idTracado = 1}},
      {5, 30, true, "barueri", {.classIndex = 0, .idSpaw = 2, .idTracado = 1}},
      {10, 30, true, "barueri", {.classIndex = 0, .idSpaw = 1, .idTracado = 2}},
      {29, 30, true, "barueri", {.classIndex = 4, .idSpaw = 2, .idTracado = 3}},
      {20, 30, true, "mogiGuacu", {.classIndex = 0, .idSpaw = 3, .idTracado = 3}},
      {25, 30, true, "mogiGuacu", {.classIndex = 0, .idSpaw = 2, .idTracado = 3}},
      {2, 30, true, "mogiGuacu", {.classIndex = 2, .idSpaw = 1, .idTracado = 1}},
      {3, 6, true, "barueri", {.classIndex = 0, .idSpaw = 2, .idTracado = 2}},  // one time per layout and start
      {5, 6, true, "mogiGuacu", {.classIndex = 0, .idSpaw = 2, .idTracado = 3}},
      {4, 6, true, "mogiGuacu", {.classIndex = 0, .idSpaw = 3, .idTracado = 3}},
      {0, 10, false, "registro", {.classIndex = 0, .idSpaw = 1, .idTracado = 0}},
      {9, 10, false, "registro", {.classIndex = 4, .idSpaw = 2, .idTracado = 0}},
      {1, 2, false, "registro", {.classIndex = 0, .idSpaw = 2, .idTracado = 0}},
      {7, 60, true, "barueri", {.classIndex = 2, .idSpaw = 2, .idTracado = 1}},  // never more than five classes
  };
  // The row with 60 times would give ten classes per start; capped at five, i = 7 is class 7 % 5 =
  // 2 of the second start, where ten classes would have left it in the first.
  for (const auto& c : cases) {
    EXPECT_EQ(R::LapTimeSlot(c.i, c.n, c.three, c.track), c.slot) << c.track << " " << c.i << " of " << c.n;
  }
}

TEST(CloudSaveRulesTest, TheChainsWalkTheRecordsInTheirFixedOrder) {
  // The chain is walked as a caller would walk it, asking for the record after the last one until
  // there is none. A chain that led back to an earlier record would never end this loop.
  std::vector<std::string_view> logout{R::kProfileData};
  while (auto next = R::NextLogoutUpload(logout.back())) logout.push_back(*next);
  EXPECT_EQ(logout, (std::vector<std::string_view>{R::kProfileData, R::kCarData, R::kMapData, R::kCustomizationData,
                                                   R::kWheelData, R::kColorData, R::kLapTimeData, R::kConquistaData}));
  // Money is not uploaded at logout, so it has no successor in that chain.
  EXPECT_FALSE(R::NextLogoutUpload(R::kMoneyData));
  // The download order differs from the upload order in one place: the money record comes between
  // the lap times and kConquistaData.
  std::vector<std::string_view> login{R::kProfileData};
  while (auto next = R::NextDownload(login.back())) login.push_back(*next);
  EXPECT_EQ(login, (std::vector<std::string_view>{R::kProfileData, R::kCarData, R::kMapData, R::kCustomizationData,
                                                  R::kWheelData, R::kColorData, R::kLapTimeData, R::kMoneyData,
                                                  R::kConquistaData}));
}

TEST(CloudSaveRulesTest, RecordTextsKeepTheirMembersNamesAndOrder) {
  // The whole text is compared, so a renamed, reordered or added member fails here. The frame rate
  // setting is the one member whose default is not zero or false.
  EXPECT_EQ(engine::ToJson(ProfileData{}),
            "{\"setlinguagemPF\":0,\"setUnitsVelocidadePF\":0,\"setUnitsTorquePF\":0,\"setQualityPF\":0,"
            "\"setMobileControllerPF\":0,\"setSensitivityPF\":0,\"setAceleradorPF\":0,\"setBrakePF\":0,"
            "\"setTransmissionPF\":0,\"setFpsPF\":1,\"recompensaYoutubePF\":false,\"recompensaInstagramPF\":false,"
            "\"atualizou_1_4PF\":false}");
  CustomizationData tuning;
  // PesoPF and SH2 carry a leading underscore in the text that their C++ names lack, so the text
  // cannot be derived from the member names alone.
  tuning.PesoPF = {980};
  tuning.SH2 = {true};
  const std::string text = engine::ToJson(tuning);
  EXPECT_NE(text.find("\"_PesoPF\":[980]"), std::string::npos) << text;
  EXPECT_NE(text.find("\"_SH2\":[true]"), std::string::npos) << text;
  // An older text without inertia reads none.
  const std::optional<CustomizationData> older = engine::FromJson<CustomizationData>(
      "{\"maxspeedPF\":[180.5],\"_PesoPF\":[1000],\"unknown\":1,\"pecaModificacao\":[{\"nomePeca\":\"remap1\"}]}");
  // The unknown member is skipped instead of failing the whole read.
  ASSERT_TRUE(older);
  EXPECT_EQ(older->maxspeedPF, std::vector<float>{180.5F});
  EXPECT_EQ(older->PesoPF, std::vector<int>{1000});
  EXPECT_TRUE(older->engineInertiaPF.empty());
  ASSERT_EQ(older->pecaModificacao.size(), 1U);
  // Leniency reaches into nested objects: the part has only its name in the text, and its other
  // list stays empty.
  EXPECT_TRUE(older->pecaModificacao[0].isCompradoPeca.empty());
}

TEST(StringExtensionsTest, ToFloatReadsInvariantNumbersAndElseGivesTheDefault) {
  // Commas after a digit are dropped as group separators, so "23,456" is 23456 and not 23.456,
  // while a leading comma is refused. Too small a number becomes 0, but too large a one gives the
  // default, as do nan, inf, hex and the empty lap time "--. ---".
  const struct {
    const char* text;
    float value;
  } cases[] = {
      {"23.456", 23.456F}, {"  -1.5  ", -1.5F},  {"+2", 2.0F},  {"1,234.5", 1234.5F}, {"1e3", 1000.0F},
      {".5", 0.5F},        {"5.", 5.0F},         {"-0", -0.0F}, {"1E-2", 0.01F},      {"1e-60", 0.0F},
      {"--. ---", 99.0F},  {"-", 99.0F},         {"", 99.0F},   {"1e", 99.0F},        {"nan", 99.0F},
      {"inf", 99.0F},      {"1e60", 99.0F},      {",5", 99.0F}, {"1.2.3", 99.0F},     {"0x10", 99.0F},
      {"1 2", 99.0F},      {"23,456", 23456.0F},
  };
  // No good row has the value 99, so a default cannot pass for a number that was read.
  for (const auto& c : cases) EXPECT_EQ(StringExtensions::ToFloat(c.text, 99.0F), c.value) << '"' << c.text << '"';
}

TEST(StringExtensionsTest, ToIntReadsWholeNumbersOnly) {
  // Spaces around the number and a single sign are accepted; a decimal point is not, even in
  // "1.0". 99999999999 does not fit an int and gives the default instead of wrapping.
  const struct {
    const char* text;
    int value;
  } cases[] = {{"1", 1},    {" 12 ", 12}, {"-3", -3},  {"+4", 4},           {"-", 99},
               {"1.0", 99}, {"", 99},     {"+-1", 99}, {"99999999999", 99}, {"7a", 99}};
  for (const auto& c : cases) EXPECT_EQ(StringExtensions::ToInt(c.text, 99), c.value) << '"' << c.text << '"';
}

}  // namespace
