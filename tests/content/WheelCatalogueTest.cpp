/*
 * Checks how one named section of the wheel file is read: which entries are refused and with what
 * message, what absent fields become, and how identifiers relate to positions. Most tests pass
 * text to ParseSection; the last one loads the real factory section and compares it with the cars.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/CarCatalogue.h"
#include "content/WheelCatalogue.h"

namespace {

TEST(WheelCatalogue, DamagedListsAreRefusedWithTheFaultAndItsPlace) {
  // The second text is sound JSON without the section asked for, which is a fault and not an empty
  // list. Scale may be one number or three, and a fault in one of three names its index. 1e300 and
  // -1e39 fit a double but not a float, so the range is checked before narrowing.
  const struct {
    const char* text;
    const char* fault;
  } cases[] = {
      {"{", "test: not valid JSON"},
      {R"({"original": []})", "test: custom: missing"},
      {R"({"custom": {}})", "test: custom: expected a list of wheels"},
      {R"({"custom": [{"mesh": "m"}]})", "test: custom[0].name: missing"},
      {R"({"custom": [{"name": ""}]})", "custom[0].name: expected a non-empty string"},
      {R"({"custom": [{"name": "A"}, {"name": "B", "price": -1}]})",
       "custom[1].price: must be between 0 and 100000000"},
      {R"({"custom": [{"name": "A", "price": 4294967296}]})", "custom[0].price: must be between 0 and 100000000"},
      {R"({"custom": [{"name": "A", "scale": 1e300}]})", "custom[0].scale: must be between -1000 and 1000"},
      {R"({"custom": [{"name": "A", "scale": [1, 1, -1e39]}]})", "custom[0].scale[2]: must be between"},
      {R"({"custom": [{"name": "A", "scale": 0}]})", "custom[0].scale: must not be zero"},
      {R"({"custom": [{"name": "A", "scale": [1, 1]}]})", "custom[0].scale: expected a number or three numbers"},
      {R"({"custom": [{"name": "A", "scale": [1, "x", 1]}]})", "custom[0].scale[1]: expected a number"},
      {R"({"custom": [{"name": "A", "label": 3}]})", "custom[0].label: expected a string"},
      // A reload fits by identifier, the shop by position: they must agree.
      {R"({"custom": [{"identifier": 0, "name": "A"}, {"identifier": 2, "name": "B"}]})",
       "custom[1].identifier: must be the wheel's position in its list, 1"},
  };
  for (const auto& c : cases) {
    const auto read = WheelCatalogue::ParseSection(c.text, "custom", "test");
    EXPECT_FALSE(read.ok()) << c.text;
    EXPECT_NE(read.error().find(c.fault), std::string::npos) << read.error();
  }
}

TEST(WheelCatalogue, AbsentFieldsTakeTheirDefaults) {
  const auto read = WheelCatalogue::ParseSection(R"({"factory": [{"name": "Plain"}]})", "factory", "test");
  ASSERT_TRUE(read.ok()) << read.error();
  ASSERT_EQ(read.value->size(), 1U);
  const WheelListing& plain = read.value->front();
  // Material and label fall back to the wheel's name, so a name alone makes a complete entry.
  EXPECT_EQ(plain.material, "Plain");
  EXPECT_EQ(plain.label, "Plain");
  EXPECT_EQ(plain.scale, engine::Vector3::one());
  EXPECT_EQ(plain.price, 0);
  EXPECT_TRUE(plain.code.empty());
}

TEST(WheelCatalogue, AWheelsIdentifierIsItsPosition) {
  // The first wheel leaves its identifier out and gets 0; the second states 1, which is accepted
  // because it matches its position.
  const auto read = WheelCatalogue::ParseSection(R"({"original": [{"name": "A"}, {"identifier": 1, "name": "B"}]})",
                                                 "original", "test");
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read.value->at(0).identifier, 0);
  EXPECT_EQ(read.value->at(1).identifier, 1);
}

TEST(WheelCatalogue, TheShippedFileHasAFactoryWheelForEveryCar) {
  const auto factory = WheelCatalogue::LoadSection("factory");
  ASSERT_TRUE(factory.ok()) << factory.error();
  // Only the counts are compared, so a new car needs a new factory entry too.
  EXPECT_EQ(factory.value->size(), CarCatalogue::LoadDefault().size());
}

}  // namespace
