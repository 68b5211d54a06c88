/*
 * Checks that a circuit's JSON text becomes a drivable track or a single clear fault, in the two
 * stages the game goes through. Parse or Load turns text into CircuitData and refuses bad syntax,
 * missing fields, values out of range and unknown references; TrackGeometry::Build then refuses
 * shapes that read well but cannot be driven. Most cases start from one valid circuit and replace
 * a piece of its text, so a fault can be put down to that piece. LoadTrack and LoadGeometry start
 * from a track key instead and also write their faults to the shared log, which the tests clear
 * before each check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>

#include "content/CircuitCatalogue.h"
#include "engine/Log.h"
#include "sim/CircuitData.h"
#include "sim/TrackGeometry.h"

namespace {

// A small but complete circuit: a rounded rectangle driven clockwise, the
// line on its west straight. Cases below damage one piece of it at a time.
const std::string kValid = R"({
  "key": "test", "name": "Test", "trackWidth": 12, "curbWidth": 1.5, "runoff": 20,
  "nodes": {"S": [0, -200, 40], "N": [0, 400, 40], "E": [300, 400, 40], "W": [300, -200, 40, "inside"],
            "X": [150, 100, 30]},
  "line": {"at": [0, 0]},
  "layouts": [{"id": "A", "path": ["S", "N", "E", "W"], "starts": {"original": 1, "inverted": 2}}],
  "grids": [{"id": 1, "layout": "A", "direction": 1, "behindLine": 12, "slots": 4, "spacing": 8},
            {"id": 2, "layout": "A", "direction": 2}]
})";

// kValid with each `from` replaced by its `to`.
std::string replaced(std::initializer_list<std::pair<std::string, std::string>> changes) {
  // The changes are applied in turn to the same text, each to the first match only. "direction": 2
  // therefore hits the second grid, as the first grid has direction 1.
  std::string text = kValid;
  for (const auto& [from, to] : changes) {
    const auto at = text.find(from);
    // Without this, a `from` that no longer occurs in kValid would leave the circuit whole and the
    // case would fail for a misleading reason.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return text;
}

std::string replaced(const std::string& from, const std::string& to) { return replaced({{from, to}}); }

TEST(CircuitCatalogueTest, ReadsEveryFieldOfAValidCircuit) {
  const auto result = CircuitCatalogue::Parse(kValid, "test.json");
  ASSERT_TRUE(result.ok()) << result.error();
  const CircuitData& c = *result.value;
  EXPECT_EQ(c.key, "test");
  EXPECT_EQ(c.name, "Test");
  EXPECT_EQ(c.trackWidth, 12);
  EXPECT_EQ(c.curbOverrun, 6);  // the default
  ASSERT_EQ(c.layouts.size(), 1U);
  ASSERT_EQ(c.layouts[0].path.size(), 4U);
  // A path lists node names in the file, but the parsed layout holds the nodes themselves, with
  // the curbs from the optional fourth entry. W says "inside"; S says nothing and gets both sides.
  EXPECT_EQ(c.layouts[0].path[3].name, "W");
  EXPECT_EQ(c.layouts[0].path[3].curbs, CurbSides::Inside);
  EXPECT_EQ(c.layouts[0].path[0].curbs, CurbSides::Both);
  // Also a default, as kValid gives no checkpoint.
  EXPECT_EQ(c.layouts[0].checkpoint, 0.5);
  ASSERT_EQ(c.grids.size(), 2U);
  EXPECT_EQ(c.grids[0].slots, 4);
  EXPECT_EQ(c.grids[1].slots, 6);  // the default
  // Grids are found by their id and not by position: id 2 is the entry at index 1. An id no grid
  // has gives null.
  EXPECT_EQ(c.findGrid(2)->direction, 2);
  EXPECT_EQ(c.findGrid(3), nullptr);
  EXPECT_NE(c.findLayout("A"), nullptr);
}

struct DamagedCase {
  const char* name;
  std::string text;
  const char* fragment;  // what the error must say
};

TEST(CircuitCatalogueTest, DamagedCircuitsGiveAClearErrorInsteadOfACircuit) {
  // Each text is valid but for one thing, and the fragment names the field at fault. The checks go
  // beyond single values: paths must name known nodes, grids a known layout, and starts a grid
  // that exists.
  const DamagedCase cases[] = {
      {"not json", "{\"key\": \"test\",", "not valid JSON"},
      {"not an object", "[1, 2, 3]", "expected an object"},
      {"missing key", replaced(R"("key": "test", )", ""), "key: missing"},
      {"key with a path in it", replaced(R"("key": "test")", R"("key": "../test")"), "plain identifier"},
      {"width as text", replaced(R"("trackWidth": 12)", R"("trackWidth": "12")"), "trackWidth: expected a number"},
      {"width out of range", replaced(R"("trackWidth": 12)", R"("trackWidth": 0)"), "trackWidth: must be between"},
      {"node too short", replaced("[0, -200, 40]", "[0, -200]"), "nodes.S: expected 3 to 4 entries"},
      {"negative radius", replaced("[0, 400, 40]", "[0, 400, -5]"), "nodes.N[2]: must be between"},
      {"unknown curbs", replaced(R"("inside")", R"("middle")"), "curbs must be"},
      {"unknown node", replaced(R"("S", "N", "E", "W")", R"("S", "N", "Q", "W")"),
       "layouts[0].path[2]: unknown node \"Q\""},
      {"two nodes only", replaced(R"("S", "N", "E", "W")", R"("S", "N")"), "layouts[0].path: expected 3"},
      {"duplicate layout",
       replaced(R"("starts": {"original": 1, "inverted": 2}}])",
                R"("starts": {"original": 1, "inverted": 2}}, {"id": "A", "path": ["S", "N", "E"]}])"),
       "layout id used twice"},
      {"grid of no layout", replaced(R"("layout": "A", "direction": 2)", R"("layout": "Z", "direction": 2)"),
       "unknown layout \"Z\""},
      {"start without grid", replaced(R"("inverted": 2)", R"("inverted": 5)"), "grid 5, which is missing"},
      {"direction 3", replaced(R"("direction": 2)", R"("direction": 3)"), "direction: must be between 1 and 2"},
      {"line point missing", replaced(R"("line": {"at": [0, 0]})", R"("line": {})"), "line.at: missing"},
  };
  for (const auto& c : cases) {
    const auto result = CircuitCatalogue::Parse(c.text, "test.json");
    EXPECT_FALSE(result.ok()) << c.name;
    // Must stop the test, since the next lines read the first fault.
    ASSERT_EQ(result.faults.size(), 1U) << c.name;
    // Parse names the file it was given, whereas a fault from TrackGeometry::Build further down
    // names the circuit's key.
    EXPECT_EQ(result.faults[0].file, "test.json") << c.name;
    EXPECT_NE(result.error().find(c.fragment), std::string::npos) << c.name << ": " << result.error();
  }
}

TEST(CircuitCatalogueTest, AMissingOrDamagedFileGivesItsFault) {
  const auto nowhere = std::filesystem::temp_directory_path() / "autodromo-no-such-circuit.json";
  const auto missing = CircuitCatalogue::Load(nowhere);
  EXPECT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), nowhere.string() + ": cannot be read");

  const auto path = std::filesystem::temp_directory_path() / "autodromo-damaged-circuit.json";
  {
    std::ofstream out(path);
    out << kValid.substr(0, kValid.size() / 2);  // cut off half way, as a failed write leaves it
  }
  const auto damaged = CircuitCatalogue::Load(path);
  // The result already holds the error text, so the file can go before the checks.
  std::filesystem::remove(path);
  EXPECT_FALSE(damaged.ok());
  // A search rather than an exact match, so any detail that follows the message does not matter.
  EXPECT_NE(damaged.error().find(path.string() + ": not valid JSON"), std::string::npos) << damaged.error();
}

// The game's circuits are logged when they cannot be had: a race scene
// without its circuit must say why.
TEST(CircuitCatalogueTest, TheGamesCircuitsLogTheirFaults) {
  engine::Log::Clear();
  EXPECT_FALSE(CircuitCatalogue::LoadGeometry("nosuchtrack").ok());
  EXPECT_TRUE(engine::Log::Contains("nosuchtrack.json: cannot be read", engine::LogLevel::Error));
  // Drops the error logged just above, so that the last check sees only what loading barueri
  // writes, which must be nothing.
  engine::Log::Clear();
  const auto built = CircuitCatalogue::LoadGeometry("barueri");
  ASSERT_TRUE(built.ok()) << built.error();
  EXPECT_EQ(built.value->key(), "barueri");
  EXPECT_TRUE(engine::Log::Lines().empty());
}

// The keys try a step up, an absolute path, an empty name, a dot and a space. The expected message
// is about the key itself and differs from the "cannot be read" of a missing file, so the refusal
// does not hinge on whether such a file exists. The plain "barueri" at the end shows that a proper
// key still loads.
TEST(CircuitCatalogueTest, ATrackKeyIsNeverTurnedIntoAPathOutsideTheCircuits) {
  for (const char* key : {"../circuits/barueri", "/etc/passwd", "", "barueri.json", "a b"}) {
    engine::Log::Clear();
    const auto result = CircuitCatalogue::LoadTrack(key);
    EXPECT_FALSE(result.ok()) << key;
    EXPECT_TRUE(engine::Log::Contains("is not a track key", engine::LogLevel::Error)) << key;
  }
  EXPECT_TRUE(CircuitCatalogue::LoadTrack("barueri").ok());
}

struct BrokenShapeCase {
  const char* name;
  std::string text;
  const char* fragment;
};

TEST(CircuitCatalogueTest, ShapesThatCannotBeDrivenAreRefusedWhenBuilt) {
  // The numbers come from kValid's rectangle. Its side from W to S is 300 long, and a right-angled
  // corner of radius 400 would need 400 of it. The line at x = 40 is well off the west straight at
  // x = 0, which is 12 wide. Layout B from W through E, N and S drives that straight southwards,
  // against layout A. Node X is there only for the grid case, where 300 behind the line is past
  // the corner at S, 200 back, and the two layouts have parted.
  const BrokenShapeCase cases[] = {
      {"arcs overlap", replaced("[300, -200, 40, ", "[300, -200, 400, "), "overlap"},
      {"line off the layout", replaced(R"("at": [0, 0])", R"("at": [40, 0])"), "not on layout A"},
      {"turns back on itself", replaced(R"("S", "N", "E", "W")", R"("S", "N", "S", "W")"), "turns back"},
      {"runs into itself", replaced(R"("S", "N", "E", "W")", R"("S", "N", "W", "E")"), "runs into itself"},
      {"second layout the wrong way",
       replaced(R"("starts": {"original": 1, "inverted": 2}}])",
                R"("starts": {"original": 1, "inverted": 2}}, {"id": "B", "path": ["W", "E", "N", "S"]}])"),
       "does not run along the start/finish line"},
      {"grid off the road of a layout it starts",
       replaced({{R"("behindLine": 12)", R"("behindLine": 300)"},
                 {R"("inverted": 2}}])", R"("inverted": 2}}, {"id": "B", "path": ["S", "N", "E", "X"]}])"}}),
       "grid 1 of layout B: slot 1 is not on the road"},
      {"grid facing the wrong way", replaced(R"("original": 1, "inverted": 2)", R"("original": 2, "inverted": 2)"),
       "faces the wrong way"},
  };
  for (const auto& c : cases) {
    const auto data = CircuitCatalogue::Parse(c.text, "test.json");
    // The text has to parse, which proves that the refusal below comes from building the shape and
    // not from reading it.
    ASSERT_TRUE(data.ok()) << c.name << ": " << data.error();
    const auto built = TrackGeometry::Build(*data.value);
    EXPECT_FALSE(built.ok()) << c.name;
    ASSERT_EQ(built.faults.size(), 1U) << c.name;
    EXPECT_EQ(built.faults[0].file, "test") << c.name << ": the fault names the circuit by its key";
    EXPECT_NE(built.error().find(c.fragment), std::string::npos) << c.name << ": " << built.error();
  }
  // The undamaged circuit must build, or the refusals above would prove nothing about the damage.
  const auto data = CircuitCatalogue::Parse(kValid, "test.json");
  const auto built = TrackGeometry::Build(*data.value);
  EXPECT_TRUE(built.ok()) << built.error();
}

}  // namespace
