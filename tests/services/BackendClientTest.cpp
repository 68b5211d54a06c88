// The backend client over both transports: answers arrive only from
// Deliver(), the login is held and dropped, errors carry the service's text.

#include <gtest/gtest.h>

#include <thread>

#include "server/HttpServer.h"
#include "services/BackendClient.h"
#include "services/EmbeddedTransport.h"
#include "services/HttpTransport.h"

namespace {

// Each caller gets a backend of its own, held in memory, so the tests can all register the same
// email without meeting each other's account. EXPECT rather than ASSERT is used because an ASSERT
// returns without a value, which does not compile in a function that returns one.
std::unique_ptr<services::EmbeddedTransport> Embedded() {
  std::string error;
  auto transport = services::EmbeddedTransport::Open(":memory:", error);
  EXPECT_TRUE(transport) << error;
  return transport;
}

}  // namespace

TEST(BackendClientTest, EmbeddedAnswersWaitForTheNextDeliveryOncePerFrame) {
  services::BackendClient client;
  client.Connect(Embedded());
  bool registered = false;
  client.Register(
      "ana@example.com", "segredo1", "Ana", [&](const services::LoginResult&) { registered = true; }, nullptr);
  // Even with the backend in this process, Register() only queues its answer: it counts as one
  // pending call until Deliver(1) runs the callback.
  EXPECT_FALSE(registered);
  EXPECT_EQ(client.transport().pending(), 1);
  client.Deliver(1);
  EXPECT_TRUE(registered);
  EXPECT_TRUE(client.loggedIn());
  // A call made in frame 1 waits for frame 2, however often frame 1 delivers.
  int answers = 0;
  client.SubmitStatistic(
      "barueriAOriginal", -83456, [&] { ++answers; }, nullptr);
  client.Deliver(1);
  EXPECT_EQ(answers, 0);
  client.Deliver(2);
  EXPECT_EQ(answers, 1);
}

TEST(BackendClientTest, LogOutDropsTheLoginAtOnceAndCallsThenNeedOne) {
  services::BackendClient client;
  client.Connect(Embedded());
  client.Register("ana@example.com", "segredo1", "Ana", nullptr, nullptr);
  client.Deliver(1);
  client.LogOut();
  EXPECT_FALSE(client.loggedIn());
  EXPECT_TRUE(client.playerId().empty());
  std::optional<services::BackendError> error;
  // Frame 1 has already been delivered, so the refusal is looked for after Deliver(2). It reaches
  // the error callback like a service error, with a status and a code.
  client.BoardFrom("barueriAOriginal", 0, 50, nullptr, [&](const services::BackendError& e) { error = e; });
  client.Deliver(2);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->status, 401);
  EXPECT_EQ(error->code, "NotLoggedIn");
}

TEST(BackendClientTest, TheEmbeddedBackendFailsTheNamedRecordOnce) {
  services::BackendClient client;
  std::unique_ptr<services::EmbeddedTransport> embedded = Embedded();
  // Taken before the move, because Connect() takes over the pointer. Moving a unique_ptr leaves
  // the object where it is, so the reference holds for as long as the client keeps this transport.
  services::EmbeddedTransport& faults = *embedded;
  client.Connect(std::move(embedded));
  client.Register("ana@example.com", "segredo1", "Ana", nullptr, nullptr);
  client.Deliver(1);
  // Armed for a single upload of this record name: of the two identical calls below the first
  // fails and the second is stored, which gives one of each count.
  faults.FailNextUpload("CarData");
  int failures = 0;
  int stored = 0;
  for (int i = 0; i < 2; ++i) {
    client.StoreRecords(
        {{"CarData", "[]"}}, [&] { ++stored; }, [&](const services::BackendError&) { ++failures; });
  }
  client.Deliver(2);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(stored, 1);
}

TEST(BackendClientTest, OverHttpTheSameCallsWorkAndAnUnreachableServerIsAClearError) {
  backend::ServiceSettings settings;
  settings.titleId = "TT1";
  settings.shortestLineMetres = {{"barueri", {{'A', 3000}}}};
  settings.classTopSpeedKmh = {{'S', 360}};
  std::string error;
  backend::BackendService service(backend::BackendStore::Open(":memory:", error), settings);
  backend::HttpServer server(service);
  // Port 0 asks the system for a free port and Bind() returns the one it got, so this has to come
  // before the address is put together.
  const int port = server.Bind("127.0.0.1", 0);
  ASSERT_GT(port, 0);
  // Serve() holds its thread until Stop(), so it cannot run on the test's own.
  std::thread serving([&] { server.Serve(); });

  services::BackendClient client;
  auto http = std::make_unique<services::HttpTransport>("http://127.0.0.1:" + std::to_string(port));
  services::HttpTransport& transport = *http;
  client.Connect(std::move(http));
  std::vector<services::BoardRow> rows;
  client.Register("ana@example.com", "segredo1", "Ana", nullptr, nullptr);
  transport.WaitForAnswers();
  client.Deliver(1);
  ASSERT_TRUE(client.loggedIn());
  client.SubmitStatistic("barueriAOriginal", -83456, nullptr, nullptr);
  // Sent without waiting for the submission, so Ana's row appears only if the two calls are
  // handled in the order they were made.
  client.BoardAroundMe(
      "barueriAOriginal", 1, [&](const std::vector<services::BoardRow>& r) { rows = r; }, nullptr);
  // Waiting brings the answers as far as the client; the callbacks still run only in Deliver(),
  // which is why rows is empty here.
  transport.WaitForAnswers();
  EXPECT_TRUE(rows.empty()) << "delivered before Deliver()";
  client.Deliver(2);
  ASSERT_EQ(rows.size(), 1U);
  EXPECT_EQ(rows[0].displayName, "Ana");
  EXPECT_EQ(rows[0].value, -83456);
  EXPECT_EQ(rows[0].playerId, client.playerId());

  // Stop() must precede join(), which would otherwise wait on Serve() for good. The login after it
  // then finds no server on the port.
  server.Stop();
  serving.join();
  std::optional<services::BackendError> failed;
  client.LogIn("ana@example.com", "segredo1", nullptr, [&](const services::BackendError& e) { failed = e; });
  transport.WaitForAnswers();
  client.Deliver(3);
  ASSERT_TRUE(failed);
  // No HTTP answer came, so there is no status to give and 0 stands for that.
  EXPECT_EQ(failed->status, 0);
  EXPECT_EQ(failed->code, "ConnectionError");
  // The failed request carried the password, and the text of the error must not repeat it.
  EXPECT_EQ(failed->Report().find("segredo1"), std::string::npos);
}
