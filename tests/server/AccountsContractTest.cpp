// The account calls over HTTP: registration, login, recovery, deletion, and
// the rules that keep one player's account out of another's reach.

#include <filesystem>
#include <fstream>
#include <regex>

#include "ServerFixture.h"
#include "tests/TestFolder.h"

using nlohmann::json;

// Every test talks to a running server through the fixture's Post, PostText and Register, and
// judges it by the status and JSON that come back. Accounts made by Register log in with the
// password segredo1, which later logins rely on. Time is the fixture's now_: tests add seconds to
// it to outlive a lock, a session or a recovery link without waiting. RecoveryTest starts the
// server with a mail folder and reads the link's token out of the file written there. The deletion
// test at the end uses two accounts, so one session can be tried against the other's id.
TEST_F(ServerFixture, RegisterThenLoginGivesTheSamePlayerAndItsProfile) {
  const auto [id, token] = Register("ana@example.com", "Ana");
  EXPECT_EQ(id.size(), 16U);
  EXPECT_GE(token.size(), 32U);  // at least 128 random bits
  // The capitals check that an address matches whatever its case.
  const Reply login = Post("/v1/login", {{"email", "ANA@example.com"}, {"password", "segredo1"}});
  ASSERT_EQ(login.status, 200);
  EXPECT_EQ(login.body["playerId"], id);
  EXPECT_EQ(login.body["profile"]["displayName"], "Ana");
  // A login opens a session of its own instead of handing back the one from registration.
  EXPECT_NE(login.body["sessionToken"], token);
}

struct BadRegistration {
  const char* what;
  json body;
  // Key that must appear under "details" in the 400 answer.
  const char* field;
};

TEST_F(ServerFixture, RegistrationChecksEveryFieldOnTheServer) {
  // Each row spoils one field and leaves the others valid, so the refusal can only come from the
  // field named.
  const BadRegistration cases[] = {
      {"no @", {{"email", "ana.example.com"}, {"password", "segredo1"}, {"name", "Ana"}}, "Email"},
      {"blank in address", {{"email", "a na@example.com"}, {"password", "segredo1"}, {"name", "Ana"}}, "Email"},
      {"header line in address",
       {{"email", "a@b.co\r\nBcc: x@y.z"}, {"password", "segredo1"}, {"name", "Ana"}},
       "Email"},
      {"name of 2", {{"email", "ana@example.com"}, {"password", "segredo1"}, {"name", "An"}}, "Username"},
      {"name of 26",
       {{"email", "ana@example.com"}, {"password", "segredo1"}, {"name", std::string(26, 'a')}},
       "Username"},
      {"control in name", {{"email", "ana@example.com"}, {"password", "segredo1"}, {"name", "An\na"}}, "Username"},
      {"password of 5", {{"email", "ana@example.com"}, {"password", "12345"}, {"name", "Ana"}}, "Password"},
      {"password missing", {{"email", "ana@example.com"}, {"name", "Ana"}}, "Password"},
  };
  for (const BadRegistration& c : cases) {
    const Reply r = Post("/v1/register", c.body);
    EXPECT_EQ(r.status, 400) << c.what;
    // The status alone would also pass if the server had blamed another field.
    EXPECT_TRUE(r.body["details"].contains(c.field)) << c.what << ": " << r.body.dump();
  }
  // The shortest name and password are taken; a UTF-8 name counts letters.
  EXPECT_EQ(Post("/v1/register", {{"email", "a@b.co"}, {"password", "123456"}, {"name", "Zé!"}}).status, 200);
  // The address registered just above, in capitals: a duplicate is reported as a fault of the
  // Email field, not with a status of its own.
  const Reply taken = Post("/v1/register", {{"email", "A@B.CO"}, {"password", "123456"}, {"name", "Outro"}});
  EXPECT_EQ(taken.status, 400);
  EXPECT_TRUE(taken.body["details"].contains("Email"));
}

TEST_F(ServerFixture, MalformedAndOversizedBodiesAreRefused) {
  EXPECT_EQ(PostText("/v1/register", "not json").status, 400);
  // Valid JSON, but an array where an object is needed; the next call has the object but a number
  // for the address.
  EXPECT_EQ(PostText("/v1/login", "[1,2]").status, 400);
  EXPECT_EQ(Post("/v1/login", {{"email", 3}, {"password", "x"}}).status, 400);
  // 307,200 blanks are no JSON either, so 413 instead of 400 shows that the size is judged before
  // the text is parsed.
  const Reply big = PostText("/v1/login", std::string(300 * 1024, ' '));
  EXPECT_EQ(big.status, 413);
  EXPECT_EQ(Post("/v1/nothing", json::object()).status, 404);
}

TEST_F(ServerFixture, UnknownAddressAndWrongPasswordAnswerAlike) {
  Register("ana@example.com");
  const Reply unknown = Post("/v1/login", {{"email", "bia@example.com"}, {"password", "segredo1"}});
  const Reply wrong = Post("/v1/login", {{"email", "ana@example.com"}, {"password", "errada"}});
  EXPECT_EQ(unknown.status, 401);
  EXPECT_EQ(unknown.status, wrong.status);
  // Whole bodies are compared, since any difference in wording would tell a caller which addresses
  // have an account.
  EXPECT_EQ(unknown.body, wrong.body);
}

TEST_F(ServerFixture, AnAccountLocksAfterAHundredFailedLoginsInAnHour) {
  Register("ana@example.com");
  for (int i = 0; i < 100; ++i) {
    // The hundredth failure must still get 401; the lock shows from the attempt after it.
    ASSERT_EQ(Post("/v1/login", {{"email", "ana@example.com"}, {"password", "errada"}}).status, 401) << i;
  }
  // Even the right password waits now, with a clear answer.
  const Reply locked = Post("/v1/login", {{"email", "ana@example.com"}, {"password", "segredo1"}});
  EXPECT_EQ(locked.status, 429);
  EXPECT_EQ(locked.body["error"], "TooManyAttempts");
  // One second past the hour, so the failures no longer count.
  now_ += 3601;
  EXPECT_EQ(Post("/v1/login", {{"email", "ana@example.com"}, {"password", "segredo1"}}).status, 200);
}

TEST_F(ServerFixture, OneAddressTryingManyAccountsIsHeldBack) {
  // Settings are handed over at Start, so the running server has to stop before the lower limit
  // can apply.
  Stop();
  backend::ServiceSettings settings = Settings();
  settings.failedLoginsPerAddressHour = 5;
  Start(std::move(settings));
  Register("ana@example.com");
  // Five different accounts, x0 to x4, fail once each: no account comes near its own limit, and
  // only the count for the shared client address reaches 5.
  for (int i = 0; i < 5; ++i)
    Post("/v1/login", {{"email", "x" + std::to_string(i) + "@example.com"}, {"password", "p"}});
  // Ana has no failed login and sends the right password, so this 429 comes from the address
  // alone.
  EXPECT_EQ(Post("/v1/login", {{"email", "ana@example.com"}, {"password", "segredo1"}}).status, 429);
  now_ += 3601;
  EXPECT_EQ(Post("/v1/login", {{"email", "ana@example.com"}, {"password", "segredo1"}}).status, 200);
}

TEST_F(ServerFixture, SessionsExpireAndLogoutEndsOne) {
  const auto [id, token] = Register("ana@example.com");
  const json read = {{"playerId", id}, {"keys", json::array()}};
  EXPECT_EQ(Post("/v1/data/get", read, token).status, 200);
  EXPECT_EQ(Post("/v1/logout", json::object(), token).status, 200);
  EXPECT_EQ(Post("/v1/data/get", read, token).status, 401);
  const std::string second =
      Post("/v1/login", {{"email", "ana@example.com"}, {"password", "segredo1"}}).body["sessionToken"];
  // 31 days in seconds, 2,678,400. This second session was never logged out, so its 401 can only
  // come from its age.
  now_ += 31LL * 24 * 3600;
  EXPECT_EQ(Post("/v1/data/get", read, second).status, 401);
}

TEST_F(ServerFixture, EveryPlayerCallNeedsALiveSession) {
  for (const char* path :
       {"/v1/logout", "/v1/data/set", "/v1/data/get", "/v1/statistics", "/v1/leaderboard", "/v1/leaderboard/around"}) {
    // First no token, then a well-filled one that was never issued. The body is an empty object
    // both times, so the session is refused whatever the fields hold.
    EXPECT_EQ(Post(path, json::object()).status, 401) << path;
    EXPECT_EQ(Post(path, json::object(), std::string(64, 'a')).status, 401) << path;
  }
}

class RecoveryTest : public ServerFixture {
 protected:
  // Replaces the fixture's SetUp and starts the server itself, because the outbox must be in the
  // settings by then. The folder is wiped first: mail left by an earlier run would upset the count
  // in Token.
  void SetUp() override {
    outbox_ = TestFolder("outbox");
    std::filesystem::remove_all(outbox_);
    backend::ServiceSettings settings = Settings();
    settings.outbox = outbox_;
    Start(std::move(settings));
  }
  // The link of the only e-mail in the outbox.
  std::string Token() {
    std::string token;
    int mails = 0;
    for (const auto& file : std::filesystem::directory_iterator(outbox_)) {
      ++mails;
      std::ifstream in(file.path());
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      std::smatch m;
      // The match points into text, so the token is copied out while text is still alive. A mail
      // without a link leaves the token empty.
      if (std::regex_search(text, m, std::regex("token=([0-9a-f]{64})"))) token = m[1];
    }
    // EXPECT, because GoogleTest's ASSERT macros return without a value and cannot be used in a
    // function that returns a string.
    EXPECT_EQ(mails, 1);
    return token;
  }
  std::filesystem::path outbox_;
};

TEST_F(RecoveryTest, KnownAndUnknownAddressesGetTheSameAnswerAndOnlyTheKnownAMail) {
  Register("ana@example.com");
  const Reply unknown = Post("/v1/recovery", {{"email", "bia@example.com"}, {"titleId", kTitle}});
  // Checked before the known address is tried, while any mail could only be for the unknown one.
  // SetUp removed the folder, and is_empty throws on a missing path, hence exists first.
  EXPECT_FALSE(std::filesystem::exists(outbox_) && !std::filesystem::is_empty(outbox_));
  const Reply known = Post("/v1/recovery", {{"email", "ana@example.com"}, {"titleId", kTitle}});
  EXPECT_EQ(unknown.status, 200);
  EXPECT_EQ(unknown.status, known.status);
  EXPECT_EQ(unknown.body, known.body);
  EXPECT_FALSE(Token().empty());
  EXPECT_EQ(Post("/v1/recovery", {{"email", "ana@example.com"}, {"titleId", "other"}}).status, 400);
}

TEST_F(RecoveryTest, TheLinkSetsANewPasswordOnceAndEndsTheOldSessions) {
  const auto [id, token] = Register("ana@example.com");
  Post("/v1/recovery", {{"email", "ana@example.com"}, {"titleId", kTitle}});
  const std::string link = Token();
  // The token is 64 hex digits, so it needs no escaping in the URL. Opening the page must not
  // spend the link: the reset below still uses it.
  auto page = client_->Get("/v1/recovery/page?token=" + link);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_NE(page->body.find("name=\"password\""), std::string::npos);
  const httplib::Params form{{"token", link}, {"password", "nova-senha"}};
  auto reset = client_->Post("/v1/recovery/reset", form);
  ASSERT_TRUE(reset);
  EXPECT_EQ(reset->status, 200);
  EXPECT_EQ(Post("/v1/login", {{"email", "ana@example.com"}, {"password", "segredo1"}}).status, 401);
  EXPECT_EQ(Post("/v1/login", {{"email", "ana@example.com"}, {"password", "nova-senha"}}).status, 200);
  // The session from registration dies with the old password, so whoever held it is out.
  EXPECT_EQ(Post("/v1/logout", json::object(), token).status, 401);
  // Used once, the link is spent.
  auto again = client_->Post("/v1/recovery/reset", httplib::Params{{"token", link}, {"password", "terceira"}});
  EXPECT_EQ(again->status, 400);
}

TEST_F(RecoveryTest, AnExpiredLinkIsRefused) {
  Register("ana@example.com");
  Post("/v1/recovery", {{"email", "ana@example.com"}, {"titleId", kTitle}});
  const std::string link = Token();
  now_ += 3601;
  auto reset = client_->Post("/v1/recovery/reset", httplib::Params{{"token", link}, {"password", "nova-senha"}});
  EXPECT_EQ(reset->status, 400);
  // The old password still works: the refused reset changed nothing.
  EXPECT_EQ(Post("/v1/login", {{"email", "ana@example.com"}, {"password", "segredo1"}}).status, 200);
}

// ---- deletion

std::string DeletionBody(const std::string& title, const std::string& id) {
  // Joined by hand without escaping, so neither argument may hold a quote or a backslash.
  return "{\"titleId\": \"" + title + "\", \"nuvemId\": \"" + id + "\"}";
}

TEST_F(ServerFixture, DeletionRemovesOnlyTheSessionsOwnAccountAndIsIdempotent) {
  const auto [ana, anaToken] = Register("ana@example.com", "Ana");
  const auto [bia, biaToken] = Register("bia@example.com", "Bia");
  // Gives Ana a row on a board, so that the empty board at the end proves her lap went with her
  // account.
  Post("/v1/statistics", {{"statistics", {{{"name", "barueriAOriginal"}, {"value", -80000}}}}}, anaToken);
  const std::string path = std::string("/api/DeleteAccount?code=") + kCode;

  // Bia's session cannot delete Ana, whose id every board shows.
  const Reply foreign = PostText(path, DeletionBody(kTitle, ana), biaToken);
  EXPECT_EQ(foreign.status, 403);
  EXPECT_EQ(Post("/v1/login", {{"email", "ana@example.com"}, {"password", "segredo1"}}).status, 200);
  // No session, a wrong code or a wrong title: refused.
  EXPECT_EQ(PostText(path, DeletionBody(kTitle, ana)).status, 401);
  // Right session, wrong code: both are needed, and neither stands in for the other.
  EXPECT_EQ(PostText("/api/DeleteAccount?code=wrong", DeletionBody(kTitle, ana), anaToken).status, 403);
  EXPECT_EQ(PostText(path, DeletionBody("other", ana), anaToken).status, 400);

  const Reply own = PostText(path, DeletionBody(kTitle, ana), anaToken);
  EXPECT_EQ(own.status, 200);
  // The token belongs to an account already gone, yet the answer stays 200, so a client that lost
  // the first answer can simply repeat the call.
  EXPECT_EQ(PostText(path, DeletionBody(kTitle, ana), anaToken).status, 200);  // asked again: still done
  EXPECT_EQ(Post("/v1/login", {{"email", "ana@example.com"}, {"password", "segredo1"}}).status, 401);
  // Read with Bia's session, as Ana's account is gone; Bia has posted no lap, so nothing may be
  // left.
  const Reply board = Post("/v1/leaderboard", {{"name", "barueriAOriginal"}, {"start", 0}, {"count", 50}}, biaToken);
  EXPECT_TRUE(board.body["entries"].empty());
  // The address is free again.
  EXPECT_EQ(Register("ana@example.com").first.empty(), false);
}
