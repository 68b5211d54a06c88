// Per-player records, statistics and boards over HTTP.

#include "ServerFixture.h"

using nlohmann::json;

TEST_F(ServerFixture, RecordsAreStoredAndReadOnlyByTheirOwner) {
  const auto [ana, anaToken] = Register("ana@example.com");
  const auto [bia, biaToken] = Register("bia@example.com");
  EXPECT_EQ(Post("/v1/data/set", {{"records", {{"ProfileData", "{\"a\":1}"}, {"CarData", "[]"}}}}, anaToken).status,
            200);
  // A record never stored is absent from the answer.
  const Reply own = Post("/v1/data/get", {{"playerId", ana}, {"keys", {"ProfileData", "MoneyData"}}}, anaToken);
  ASSERT_EQ(own.status, 200);
  EXPECT_EQ(own.body["records"], json({{"ProfileData", "{\"a\":1}"}}));
  // Bia asks for Ana's records with her own session.
  EXPECT_EQ(Post("/v1/data/get", {{"playerId", ana}, {"keys", {"ProfileData"}}}, biaToken).status, 403);
  EXPECT_TRUE(Post("/v1/data/get", {{"playerId", bia}}, biaToken).body["records"].empty());
}

TEST_F(ServerFixture, RecordWritesWithBadKeysOrValuesChangeNothing) {
  const auto [ana, token] = Register("ana@example.com");
  const json bad[] = {
      {{"records", {{"MapData", "1"}, {"bad key", "2"}}}},
      {{"records", {{"MapData", "1"}, {"MoneyData", 3}}}},
      {{"records", {{"MapData", "1"}, {"x'; DROP TABLE records; --", "2"}}}},
      {{"records", {{"MapData", "1"}, {"Wallet", "2"}}}},  // no record of the game
      {{"records", json::object()}},
      {{"records", "text"}},
  };
  for (const json& body : bad) EXPECT_EQ(Post("/v1/data/set", body, token).status, 400) << body.dump();
  // A record over its size is refused whole, with the others of its call.
  const json large = {{"records", {{"MapData", "1"}, {"MoneyData", std::string(257, '1')}}}};
  EXPECT_EQ(Post("/v1/data/set", large, token).status, 413);
  EXPECT_EQ(Post("/v1/data/get", {{"playerId", ana}, {"keys", {"Wallet"}}}, token).status, 400);
  EXPECT_TRUE(Post("/v1/data/get", {{"playerId", ana}}, token).body["records"].empty());
}

struct StatisticCase {
  const char* name;
  long long value;
  bool taken;
};

TEST_F(ServerFixture, OnlyTheGamesBoardsAndPossibleLapsAreTaken) {
  const auto [ana, token] = Register("ana@example.com");
  const StatisticCase cases[] = {
      {"barueriAOriginal", -83456, true},
      {"barueriAOriginal", -30000, true},          // exactly the fastest possible lap
      {"barueriCInvertidoClasseS", -30000, true},  // the fastest class's boards share the overall limit
      {"curitibaBOriginalClasseD", -90000, true},
      {"barueriBOriginal", -20000, true},  // each layout has its own limit
      {"barueriBOriginal", -19999, false},
      {"barueriAOriginalClasseD", -60000, true},  // and each class its own top speed
      {"barueriAOriginalClasseD", -59999, false},
      {"barueriAOriginalClasseA", -35999, false},
      {"barueriAOriginal", 83456, false},          // a positive value is no lap
      {"barueriAOriginal", -29999, false},         // faster than any car can go round
      {"curitibaAOriginal", -39000, false},        // each track has its own limit
      {"curitibaCOriginal", -83456, false},        // a layout the track does not have
      {"barueriAOriginal", -3600001, false},       // slower than an hour
      {"barueriDOriginal", -83456, false},         // no layout D
      {"barueriAOriginalClasseX", -83456, false},  // no class X
      {"londresAOriginal", -83456, false},         // no such track
      {"barueriAoriginal", -83456, false},         // the game's spelling only
      {"Coins", -83456, false},
  };
  for (const StatisticCase& c : cases) {
    const Reply r = Post("/v1/statistics", {{"statistics", {{{"name", c.name}, {"value", c.value}}}}}, token);
    EXPECT_EQ(r.status, c.taken ? 200 : 400) << c.name << " " << c.value << ": " << r.body.dump();
  }
  EXPECT_EQ(Post("/v1/statistics", {{"statistics", {{{"name", "barueriAOriginal"}, {"value", 1.5}}}}}, token).status,
            400);
}

TEST_F(ServerFixture, ABoardKeepsEachPlayersBestAndRanksTheFastestFirst) {
  const auto [ana, anaToken] = Register("ana@example.com", "Ana");
  const auto [bia, biaToken] = Register("bia@example.com", "Bia");
  const auto submit = [this](const std::string& token, long long value) {
    return Post("/v1/statistics", {{"statistics", {{{"name", "barueriAOriginal"}, {"value", value}}}}}, token).status;
  };
  submit(anaToken, -90000);
  submit(biaToken, -85000);
  submit(anaToken, -95000);  // slower: Ana keeps her 90 s
  submit(anaToken, -84000);  // faster: now first
  const Reply top = Post("/v1/leaderboard", {{"name", "barueriAOriginal"}, {"start", 0}, {"count", 50}}, biaToken);
  ASSERT_EQ(top.status, 200);
  ASSERT_EQ(top.body["entries"].size(), 2U);
  EXPECT_EQ(top.body["entries"][0],
            json({{"position", 0}, {"displayName", "Ana"}, {"value", -84000}, {"playerId", ana}}));
  EXPECT_EQ(top.body["entries"][1]["playerId"], bia);
  EXPECT_EQ(top.body["entries"][1]["position"], 1);
  for (const int count : {0, 51}) {
    EXPECT_EQ(Post("/v1/leaderboard", {{"name", "barueriAOriginal"}, {"start", 0}, {"count", count}}, biaToken).status,
              400);
  }
}

TEST_F(ServerFixture, AroundThePlayerStartsAtTheirOwnRowForOneAndCentresForMore) {
  std::vector<std::string> tokens;
  for (int i = 0; i < 60; ++i) {
    const auto [id, token] = Register("p" + std::to_string(i) + "@example.com", "Piloto" + std::to_string(i));
    Post("/v1/statistics", {{"statistics", {{{"name", "barueriAOriginal"}, {"value", -(40000 + i * 100)}}}}}, token);
    tokens.push_back(token);
  }
  const Reply one = Post("/v1/leaderboard/around", {{"name", "barueriAOriginal"}, {"count", 1}}, tokens[55]);
  ASSERT_EQ(one.body["entries"].size(), 1U);
  EXPECT_EQ(one.body["entries"][0]["position"], 55);
  EXPECT_EQ(one.body["entries"][0]["displayName"], "Piloto55");
  const Reply page = Post("/v1/leaderboard", {{"name", "barueriAOriginal"}, {"start", 11}, {"count", 50}}, tokens[0]);
  EXPECT_EQ(page.body["entries"].size(), 49U);
  EXPECT_EQ(page.body["entries"][44]["position"], 55);
  // A player with no lap there sees the top of the board; an empty board, nothing.
  const auto [newcomer, fresh] = Register("new@example.com");
  EXPECT_EQ(Post("/v1/leaderboard/around", {{"name", "barueriAOriginal"}, {"count", 1}}, fresh)
                .body["entries"][0]["position"],
            0);
  EXPECT_TRUE(
      Post("/v1/leaderboard/around", {{"name", "curitibaAOriginal"}, {"count", 1}}, fresh).body["entries"].empty());
}
