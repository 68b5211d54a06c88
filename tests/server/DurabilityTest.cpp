// The server program killed without warning in the middle of a load keeps
// every write it acknowledged.

#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>
#include <vector>

#include "tests/TestFolder.h"

namespace {

// Starts autodromo-server on a free port; its pid, and the port it printed.
std::pair<pid_t, int> StartServer(const std::filesystem::path& folder) {
  const std::filesystem::path log = folder / "server.log";
  std::filesystem::remove(log);
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 2);
    const std::string db = (folder / "backend.db").string();
    const std::string settings = std::string(AUTODROMO_DATA_DIR) + "/backend.json";
    execl(AUTODROMO_SERVER_PROGRAM, AUTODROMO_SERVER_PROGRAM, "--db", db.c_str(), "--listen", "127.0.0.1:0",
          "--settings", settings.c_str(), "--outbox", (folder / "outbox").c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  for (int i = 0; i < 200; ++i) {
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::smatch m;
    if (std::regex_search(text, m, std::regex("listening on 127\\.0\\.0\\.1:(\\d+)"))) return {pid, std::stoi(m[1])};
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return {-1, 0};
}

// Runs `write(w, go)` on `count` threads while the server serves them, kills
// the server with SIGKILL after a moment, then clears `go` and waits for
// every writer to stop.
void WriteUntilKilled(pid_t pid, int count, const std::function<void(int, const std::atomic<bool>&)>& write) {
  std::atomic<bool> go{true};
  std::vector<std::thread> writers;
  for (int w = 0; w < count; ++w) writers.emplace_back([&, w] { write(w, go); });
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  go = false;
  for (std::thread& t : writers) t.join();
}

}  // namespace

TEST(DurabilityTest, AKilledServerLosesNoAcknowledgedWrite) {
  const std::filesystem::path folder = TestFolder("durability");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  auto [pid, port] = StartServer(folder);
  ASSERT_GT(pid, 0) << "the server did not start";

  httplib::Client setup("127.0.0.1", port);
  auto reg = setup.Post("/v1/register", R"({"email":"ana@example.com","password":"segredo1","name":"Ana"})",
                        "application/json");
  ASSERT_TRUE(reg);
  ASSERT_EQ(reg->status, 200);
  const std::string token = nlohmann::json::parse(reg->body)["sessionToken"];

  // Four writers each store a record of their own, numbered afresh every
  // time, until the server dies under them.
  const std::string keys[] = {"ProfileData", "CarData", "MapData", "WheelData"};
  std::vector<int> acknowledged(4, -1);
  WriteUntilKilled(pid, 4, [&](int w, const std::atomic<bool>& go) {
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    const httplib::Headers auth{{"Authorization", "Bearer " + token}};
    const std::string& key = keys[w];
    for (int i = 0; go; ++i) {
      auto r = client.Post("/v1/data/set", auth, nlohmann::json{{"records", {{key, std::to_string(i)}}}}.dump(),
                           "application/json");
      if (!r) break;
      if (r->status == 200) acknowledged[static_cast<std::size_t>(w)] = i;
    }
  });

  auto [again, port2] = StartServer(folder);
  ASSERT_GT(again, 0);
  httplib::Client client("127.0.0.1", port2);
  auto login = client.Post("/v1/login", R"({"email":"ana@example.com","password":"segredo1"})", "application/json");
  ASSERT_TRUE(login);
  ASSERT_EQ(login->status, 200);
  const nlohmann::json who = nlohmann::json::parse(login->body);
  const httplib::Headers auth{{"Authorization", "Bearer " + who["sessionToken"].get<std::string>()}};
  auto all =
      client.Post("/v1/data/get", auth, nlohmann::json{{"playerId", who["playerId"]}}.dump(), "application/json");
  ASSERT_TRUE(all);
  const nlohmann::json records = nlohmann::json::parse(all->body)["records"];
  // Each record holds its last acknowledged number, or a later one whose
  // answer the kill cut off.
  int count = 0;
  for (std::size_t w = 0; w < 4; ++w) {
    if (acknowledged[w] < 0) continue;
    ++count;
    ASSERT_TRUE(records.contains(keys[w])) << keys[w] << " was acknowledged and lost";
    EXPECT_GE(std::stoi(records[keys[w]].get<std::string>()), acknowledged[w]) << keys[w] << " went back";
  }
  EXPECT_GT(count, 0);

  // SIGTERM ends the program cleanly.
  kill(again, SIGTERM);
  int status = 0;
  waitpid(again, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The boards live in memory too; after the kill they are rebuilt from the
// file, and every lap the server acknowledged is on them, in its place.
TEST(DurabilityTest, AKilledServerKeepsEveryAcknowledgedLapOnItsBoard) {
  const std::filesystem::path folder = TestFolder("durability-boards");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  auto [pid, port] = StartServer(folder);
  ASSERT_GT(pid, 0) << "the server did not start";

  constexpr int kWriters = 6;
  std::vector<std::string> tokens;
  std::vector<std::string> emails;
  httplib::Client setup("127.0.0.1", port);
  for (int w = 0; w < kWriters; ++w) {
    emails.push_back("p" + std::to_string(w) + "@example.com");
    auto reg = setup.Post(
        "/v1/register",
        nlohmann::json{{"email", emails.back()}, {"password", "segredo1"}, {"name", "Piloto" + std::to_string(w)}}
            .dump(),
        "application/json");
    ASSERT_TRUE(reg);
    ASSERT_EQ(reg->status, 200);
    tokens.push_back(nlohmann::json::parse(reg->body)["sessionToken"]);
  }

  // Each writer posts ever faster laps, by a thousandth each, until the
  // server dies under them; the last one answered is the best it must keep.
  std::vector<long long> best(kWriters, 0);
  WriteUntilKilled(pid, kWriters, [&](int w, const std::atomic<bool>& go) {
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    const httplib::Headers auth{{"Authorization", "Bearer " + tokens[static_cast<std::size_t>(w)]}};
    for (long long value = -3'000'000 + w; go; value += kWriters) {
      const nlohmann::json body = {{"statistics", {{{"name", "barueriAOriginal"}, {"value", value}}}}};
      auto r = client.Post("/v1/statistics", auth, body.dump(), "application/json");
      if (!r) break;
      if (r->status == 200) best[static_cast<std::size_t>(w)] = value;
    }
  });

  auto [again, port2] = StartServer(folder);
  ASSERT_GT(again, 0);
  httplib::Client client("127.0.0.1", port2);
  auto login = client.Post("/v1/login", R"({"email":"p0@example.com","password":"segredo1"})", "application/json");
  ASSERT_TRUE(login);
  const httplib::Headers auth{
      {"Authorization", "Bearer " + nlohmann::json::parse(login->body)["sessionToken"].get<std::string>()}};
  auto top =
      client.Post("/v1/leaderboard", auth, R"({"name":"barueriAOriginal","start":0,"count":50})", "application/json");
  ASSERT_TRUE(top);
  ASSERT_EQ(top->status, 200);
  const nlohmann::json entries = nlohmann::json::parse(top->body)["entries"];
  ASSERT_EQ(entries.size(), static_cast<std::size_t>(kWriters));
  long long previous = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i]["position"], static_cast<int>(i));
    const long long value = entries[i]["value"];
    if (i > 0) {
      EXPECT_LE(value, previous) << "the rebuilt board is out of order";
    }
    previous = value;
    const std::string name = entries[i]["displayName"];
    const std::size_t w = std::stoul(name.substr(6));
    ASSERT_LT(w, best.size());
    // A lap written but not yet answered may be there too: never less.
    EXPECT_GE(value, best[w]) << name << " lost an acknowledged lap";
    EXPECT_NE(best[w], 0) << name << " had no lap acknowledged";
  }

  kill(again, SIGTERM);
  waitpid(again, nullptr, 0);
}
