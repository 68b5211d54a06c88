/*
 * Checks the part catalogue from two sides: the shipped file must load and cover six kinds of
 * part, and a text with a bad value must be refused with the path of that value. Both tests read
 * through a DataResult, which holds either a value or the faults.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/PartCatalogue.h"
#include "services/DataDir.h"

namespace {

TEST(PartCatalogueTest, TheShippedCatalogueHasEveryKindWithUniqueKeys) {
  const engine::DataResult<PartCatalogue> shipped = PartCatalogue::Load(services::DataDir() / PartCatalogue::kFileName);
  // The message is built only when the check fails, so front() is not called on an empty fault
  // list.
  ASSERT_TRUE(shipped.ok()) << shipped.faults.front().text();
  bool brake = false, weight = false, gearbox = false, tyres = false, nitrous = false, power = false;
  for (const PartChain& chain : shipped.value->chains) {
    brake |= chain.brake;
    for (const PartListing& p : chain.levels) {
      // A brake chain is known by its own flag, so its potenciaPeca must not count towards another
      // kind.
      if (chain.brake) continue;
      power |= p.potenciaPeca > 0;
      nitrous |= p.potenciaPeca == 0;
      gearbox |= p.potenciaPeca == -1;
      tyres |= p.potenciaPeca == -2;
      weight |= p.potenciaPeca < -2;
    }
  }
  EXPECT_TRUE(brake && weight && gearbox && tyres && nitrous && power);
}

TEST(PartCatalogueTest, AFaultyFileIsRefusedWholeWithItsPlace) {
  struct Case {
    const char* text;
    const char* where;
  };
  // The first text repeats a nomePeca within one chain, and the fault names the later entry,
  // levels[1].
  const Case cases[] = {
      {R"({"chains": [{"name": "a", "levels": [{"nomePeca": "x", "potenciaPeca": 1, "torquePeca": 0,
           "valorpeca": 1}, {"nomePeca": "x", "potenciaPeca": 1, "torquePeca": 0, "valorpeca": 1}]}]})",
       "chains[0].levels[1].nomePeca"},
      {R"({"chains": [{"name": "a", "levels": [{"nomePeca": "x", "potenciaPeca": 1, "torquePeca": 0,
           "valorpeca": -5}]}]})",
       "chains[0].levels[0].valorpeca"},
      {R"({"chains": [{"name": "a", "levels": []}]})", "chains[0].levels"},
      {R"({"chains": [{"name": "", "levels": [{"nomePeca": "x", "potenciaPeca": 1, "torquePeca": 0,
           "valorpeca": 1}]}]})",
       "chains[0].name"},
  };
  for (const Case& c : cases) {
    const engine::DataResult<PartCatalogue> read = PartCatalogue::Parse(c.text, "parts.json");
    ASSERT_FALSE(read.ok()) << c.where;
    EXPECT_NE(read.faults.front().text().find(c.where), std::string::npos) << read.faults.front().text();
  }
}

}  // namespace
