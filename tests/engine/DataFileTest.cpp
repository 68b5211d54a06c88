// The one way the game reads its JSON data: faults carry the file and the
// JSON path of the value, and nothing a damaged file holds escapes a loader
// as an exception.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/DataFile.h"
#include "tests/TestFolder.h"

namespace {

using engine::DataFault;
using engine::DataReader;

struct Pair {
  int a = 0;
  std::string b;
};

Pair ReadPair(const DataReader& root) {
  const DataReader list = root.member("pairs");
  static_cast<void>(list.arraySize(1, 2));
  const DataReader first = list.at(0);
  return {first.member("a").integer(0, 9), first.member("b").nonEmptyText()};
}

TEST(DataFileTest, FaultsNameTheFileAndTheJsonPath) {
  const struct {
    const char* text;
    DataFault fault;
  } cases[] = {
      {"{", {"data.json", "", "not valid JSON (near byte 2)"}},
      {"[]", {"data.json", "", "expected an object"}},
      {R"({})", {"data.json", "pairs", "missing"}},
      {R"({"pairs": 3})", {"data.json", "pairs", "expected an array"}},
      {R"({"pairs": [1, 2, 3]})", {"data.json", "pairs", "expected 1 to 2 entries, found 3"}},
      {R"({"pairs": [{"b": "x"}]})", {"data.json", "pairs[0].a", "missing"}},
      {R"({"pairs": [{"a": 1.5, "b": "x"}]})", {"data.json", "pairs[0].a", "expected an integer"}},
      {R"({"pairs": [{"a": 10, "b": "x"}]})", {"data.json", "pairs[0].a", "must be between 0 and 9"}},
      {R"({"pairs": [{"a": 18446744073709551615, "b": "x"}]})", {"data.json", "pairs[0].a", "must be between 0 and 9"}},
      {R"({"pairs": [{"a": 1, "b": 2}]})", {"data.json", "pairs[0].b", "expected a non-empty string"}},
      {R"({"pairs": [{"a": 1, "b": ""}]})", {"data.json", "pairs[0].b", "expected a non-empty string"}},
  };
  for (const auto& c : cases) {
    const auto read = engine::ParseData<Pair>(c.text, "data.json", ReadPair);
    EXPECT_FALSE(read.ok()) << c.text;
    ASSERT_EQ(read.faults.size(), 1U) << c.text;
    EXPECT_EQ(read.faults[0], c.fault) << c.text << " gave " << read.error();
  }
  const auto good = engine::ParseData<Pair>(R"({"pairs": [{"a": 3, "b": "x"}]})", "data.json", ReadPair);
  ASSERT_TRUE(good.ok()) << good.error();
  EXPECT_TRUE(good.faults.empty());
  EXPECT_EQ(good.value->a, 3);
}

TEST(DataFileTest, AFaultReadsAsOneLine) {
  EXPECT_EQ((DataFault{"cars.json", "cars[2].mass", "must be above 0"}.text()),
            "cars.json: cars[2].mass: must be above 0");
  EXPECT_EQ((DataFault{"cars.json", "", "cannot be read"}.text()), "cars.json: cannot be read");
  EXPECT_EQ((DataFault{"", "", "no such track"}.text()), "no such track");
  const auto two = engine::DataResult<int>::Fail({DataFault{"a", "", "x"}, DataFault{"b", "p", "y"}});
  EXPECT_EQ(two.error(), "a: x; b: p: y");
}

TEST(DataFileTest, ReadsAFileAndSaysWhenItCannot) {
  const std::filesystem::path path = TestFolder("autodromo-data-file").replace_extension(".json");
  std::ofstream(path) << R"({"pairs": [{"a": 1, "b": "y"}]})";
  const auto read = engine::ReadDataFile<Pair>(path, ReadPair);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read.value->b, "y");
  std::filesystem::remove(path);
  const auto missing = engine::ReadDataFile<Pair>(path, ReadPair);
  EXPECT_EQ(missing.error(), path.string() + ": cannot be read");
}

// Reading past what a reader checked (an index out of range, a wrong type
// taken unchecked) is still a fault of the file, not a crash.
TEST(DataFileTest, AnUncheckedReadOfTheDocumentIsAFaultToo) {
  const auto read = engine::ParseData<int>(R"({"list": []})", "data.json", [](const DataReader& root) {
    return root.member("list").raw().at(3).get<int>();
  });
  EXPECT_FALSE(read.ok());
  ASSERT_EQ(read.faults.size(), 1U);
  EXPECT_EQ(read.faults[0].file, "data.json");
}

// A number past a double's range is thrown by the JSON reader as another kind
// of exception than a syntax fault; every loader must still get a fault.
TEST(DataFileTest, ANumberTooLargeForADoubleIsAFault) {
  for (const char* text : {R"({"a": 1e999})", R"([44444444444444444E4444444444444444])", "-1e400"}) {
    SCOPED_TRACE(text);
    const auto read = engine::ParseJson(text, "data.json");
    EXPECT_FALSE(read.ok());
    ASSERT_EQ(read.faults.size(), 1U);
    EXPECT_EQ(read.faults[0].text(), "data.json: not valid JSON (a number too large)");
  }
}

}  // namespace
