// The backend's boards under load, beside a key-value store's sorted sets in
// the same run: lap submissions per second (each one durable before it is
// answered) and the around-player query's latency, p50 and p99, with one
// board of a million entries, for 1 and for 50 clients at once.
//
// Ours: autodromo's service over HTTP on loopback, its database in a temporary
// folder. Theirs: redis-server on loopback, loaded with as many members,
// driven by redis-benchmark doing ZADD and ZREVRANK; once as it ships (no
// sync to disk) and once with every write synced (appendfsync always), which
// is the durability ours gives.
//
//   autodromo_server_bench [--entries=N] [google benchmark flags]
// AUTODROMO_BENCH_BOARD_ENTRIES=N and AUTODROMO_BENCH_SECONDS=S set the
// board's size (1,000,000) and the seconds each measurement runs (2); CI
// makes both small. Without redis-server the comparison is reported skipped.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "server/BackendService.h"
#include "server/HttpServer.h"
#include "server/Secrets.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Names the board in our scores table and the sorted set in redis, so both sides are asked about
// the same thing.
constexpr const char* kBoard = "barueriAOriginal";
// The larger of the two client counts measured, and also the number of sessions FillDatabase
// writes and of lap counters OurServer holds. main keeps config.entries at or above it, so each
// client has an account on the board.
constexpr int kMostClients = 50;

struct Config {
  std::size_t entries = 1'000'000;
  double seconds = 2.0;
};
// main sets this before the benchmarks run. Both servers load their boards on first use with the
// size found here, so a later change to entries would not reach a board already loaded.
Config config;

// One measurement: operations per second and latency percentiles.
struct Figures {
  // Zero marks a measurement that failed: OurServer::Run sets it after a bad reply, and
  // RunRequests returns it when the output has no usable row. PrintTable computes no ratio over a
  // redis rate of zero.
  double rate = 0;
  double p50Ms = 0;
  double p99Ms = 0;
  // For our server this counts the requests answered with status 200; for redis it is the number
  // redis-benchmark was told to send.
  std::size_t operations = 0;
};

// Results by row ("submit", "around") and column ("ours", "redis", "redis
// synced"), per number of clients.
std::map<std::string, std::map<std::string, std::map<int, Figures>>> results;
// Lines printed above the table. The servers add theirs when they are first built, so their order
// follows the order of first use.
std::vector<std::string> notes;

// Takes the sample at rank share * (n - 1), rounded down, without interpolation: for 200 samples
// and a share of 0.99 that is 197.01, so index 197 of the ascending order. nth_element reorders
// the caller's vector but keeps its contents, so several percentiles can be taken from one vector
// in turn.
double Percentile(std::vector<double>& ms, double share) {
  if (ms.empty()) return 0;
  const auto at = static_cast<std::size_t>(share * static_cast<double>(ms.size() - 1));
  std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(at), ms.end());
  return ms[at];
}

// A fresh folder of this run for one server's files.
fs::path ScratchFolder(const std::string& whose) {
  // The process id keeps concurrent runs apart, and the suffix keeps apart the servers of one run.
  fs::path folder = fs::temp_directory_path() / ("autodromo-board-bench-" + std::to_string(getpid()) + "-" + whose);
  // A process id can come round again, so a folder left under the same name is emptied before use.
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// ---- ours

std::string TokenOf(int client) {
  // Room for 64 hexadecimal digits and the terminating zero. Client 0 gets 63 zeros and a 1;
  // client 49 gets a token ending in 32, which is 50 in hexadecimal. FillDatabase and Run both
  // derive tokens here, so the sessions match.
  char token[65];
  std::snprintf(token, sizeof token, "%064x", client + 1);
  return token;
}

// Ends the process on an SQL error, since figures from a partly filled board would mean nothing.
void Exec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::cerr << "bench: " << (message != nullptr ? message : "sqlite") << "\n";
    std::exit(1);
  }
}

// A database whose one board holds `entries` players, the first 50 of them
// with sessions the clients use. Written straight into the file: a million
// registrations would spend their time hashing passwords.
void FillDatabase(const fs::path& file, std::size_t entries) {
  std::string error;
  // Opened and dropped at once: the inserts below need the store's tables, and nothing in this
  // function creates them.
  if (!backend::BackendStore::Open(file, error)) {
    std::cerr << "bench: " << error << "\n";
    std::exit(1);
  }
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  // synchronous=OFF holds for this connection alone and is not kept in the file, so it speeds up
  // the filling without weakening the durability of the server that opens the database later. One
  // transaction around all the rows avoids a commit for each.
  Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF; BEGIN");
  sqlite3_stmt* account = nullptr;
  sqlite3_stmt* score = nullptr;
  // The first placeholder is parameter 1, which ?1 then reuses, so one bound id yields the player
  // id, the address and the name.
  sqlite3_prepare_v2(db,
                     "INSERT INTO accounts (id, player_id, email, display_name, password_hash, created) "
                     "VALUES (?, printf('%016x', ?1), printf('p%d@bench.invalid', ?1), printf('Piloto %d', ?1), "
                     "'-', 0)",
                     -1, &account, nullptr);
  sqlite3_prepare_v2(db, "INSERT INTO scores (board, account_id, value, at) VALUES (?, ?, ?, 0)", -1, &score, nullptr);
  std::mt19937 random(1);
  // A greater value is a better lap. The fixed seed draws the same sequence again on the next run.
  std::uniform_int_distribution<int> lap(-200'000, -60'000);
  for (std::size_t i = 1; i <= entries; ++i) {
    const auto id = static_cast<sqlite3_int64>(i);
    sqlite3_bind_int64(account, 1, id);
    sqlite3_step(account);
    // A statement that has been stepped must be reset before it can take new bindings.
    sqlite3_reset(account);
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying, which suits a constant that
    // outlives the statement.
    sqlite3_bind_text(score, 1, kBoard, -1, SQLITE_STATIC);
    sqlite3_bind_int64(score, 2, id);
    // The clients' own laps are slow, so each of their submissions can beat the last.
    sqlite3_bind_int64(score, 3, i <= kMostClients ? -1'000'000 : lap(random));
    sqlite3_step(score);
    sqlite3_reset(score);
  }
  sqlite3_finalize(account);
  sqlite3_finalize(score);
  sqlite3_stmt* session = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO sessions (token_hash, account_id, expires) VALUES (?, ?, 9999999999)", -1,
                     &session, nullptr);
  for (int c = 0; c < kMostClients && static_cast<std::size_t>(c) < entries; ++c) {
    const std::string hash = backend::Secrets::TokenHash(TokenOf(c));
    // The table holds the token's hash, while the client sends the token itself. The string dies
    // with this pass of the loop, so SQLite is told to make its own copy.
    sqlite3_bind_text(session, 1, hash.c_str(), -1, SQLITE_TRANSIENT);
    // Client c plays as account c + 1, because the account ids written above start at 1.
    sqlite3_bind_int64(session, 2, c + 1);
    sqlite3_step(session);
    sqlite3_reset(session);
  }
  sqlite3_finalize(session);
  // The checkpoint has to follow the commit, as it cannot run inside the open transaction. It
  // moves the rows into the main file and empties the log, so the server does not start with a
  // huge one.
  Exec(db, "COMMIT; PRAGMA wal_checkpoint(TRUNCATE)");
  sqlite3_close(db);
}

// Owns the whole life of our side: it fills a database, opens it as the service does, serves it
// from a thread of its own and removes the files at the end. Run may be called repeatedly, and the
// laps submitted in one run stay on the board for the next.
class OurServer {
 public:
  OurServer() : folder_(ScratchFolder("ours")) {
    const fs::path file = folder_ / "backend.db";
    auto started = Clock::now();
    FillDatabase(file, config.entries);
    const double fill = std::chrono::duration<double>(Clock::now() - started).count();
    backend::ServiceSettings settings;
    std::string error;
    if (!backend::ServiceSettings::ReadFile(fs::path(AUTODROMO_DATA_DIR) / "backend.json", settings, error)) {
      std::cerr << "bench: " << error << "\n";
      std::exit(1);
    }
    // The clock restarts here so that the time to open the store is reported apart from the time
    // to fill the file.
    started = Clock::now();
    auto store = backend::BackendStore::Open(file, error);
    if (!store) {
      std::cerr << "bench: " << error << "\n";
      std::exit(1);
    }
    const double rebuild = std::chrono::duration<double>(Clock::now() - started).count();
    char line[160];
    std::snprintf(line, sizeof line,
                  "ours: %zu entries written in %.1f s; the board rebuilt in memory at start in %.2f s",
                  store->BoardSize(kBoard), fill, rebuild);
    notes.emplace_back(line);
    service_ = std::make_unique<backend::BackendService>(std::move(store), std::move(settings));
    http_ = std::make_unique<backend::HttpServer>(*service_);
    // Port 0 lets the system pick a free one. The port is bound before the thread starts, so port_
    // is already set when Run's clients read it.
    port_ = http_->Bind("127.0.0.1", 0);
    thread_ = std::thread([this] { http_->Serve(); });
  }
  ~OurServer() {
    // Order matters: the serving thread must be told to stop before it is joined, the HTTP server
    // was built on the service and so goes before it, and the folder goes last, once the store
    // inside the service has closed its files.
    http_->Stop();
    thread_.join();
    http_.reset();
    service_.reset();
    fs::remove_all(folder_);
  }
  OurServer(const OurServer&) = delete;
  OurServer& operator=(const OurServer&) = delete;

  // `clients` threads, each with a kept-alive connection and its own
  // session, each sending `body(client, i)` to `path` for the configured time.
  template <typename Body>
  Figures Run(int clients, const std::string& path, Body body) {
    // One vector per client, all created before the threads start, so each thread appends to its
    // own without a lock and the references stay valid.
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(clients));
    std::atomic<bool> failed{false};
    std::vector<std::thread> threads;
    const auto end = Clock::now() + std::chrono::duration<double>(config.seconds);
    const auto started = Clock::now();
    for (int c = 0; c < clients; ++c) {
      threads.emplace_back([&, c] {
        httplib::Client client("127.0.0.1", port_);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        const httplib::Headers auth{{"Authorization", "Bearer " + TokenOf(c)}};
        std::vector<double>& mine = latencies[static_cast<std::size_t>(c)];
        while (Clock::now() < end) {
          // Built before the clock starts, so making the request's text is not counted as latency.
          const std::string text = body(c);
          const auto t0 = Clock::now();
          auto reply = client.Post(path, auth, text, "application/json");
          const auto t1 = Clock::now();
          if (!reply || reply->status != 200) {
            // exchange lets just the first failing client print its message. That client stops,
            // while the others go on until the time is up.
            if (!failed.exchange(true)) {
              std::cerr << "bench: " << path << " answered " << (reply ? std::to_string(reply->status) : "nothing")
                        << (reply ? " " + reply->body : "") << "\n";
            }
            return;
          }
          mine.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        }
      });
    }
    for (std::thread& t : threads) t.join();
    // Measured after the joins, so requests still in flight at the deadline count in both the
    // operations and the time.
    const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
    std::vector<double> all;
    for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    Figures f{.rate = static_cast<double>(all.size()) / elapsed, .operations = all.size()};
    f.p50Ms = Percentile(all, 0.50);
    f.p99Ms = Percentile(all, 0.99);
    // The percentiles of the replies that did arrive are kept, but the rate is cleared to mark the
    // run as failed.
    if (failed) f.rate = 0;
    return f;
  }

  // The next lap of a client: a thousandth faster than its last, so every
  // submission is a real write.
  std::int64_t NextLap(int client) { return ++laps_[static_cast<std::size_t>(client)]; }

 private:
  fs::path folder_;
  std::unique_ptr<backend::BackendService> service_;
  std::unique_ptr<backend::HttpServer> http_;
  std::thread thread_;
  int port_ = 0;
  // Starts at the value FillDatabase stores for the clients' accounts, so the first submission,
  // -999,999, already beats it. Each client thread touches its own element, which is why NextLap
  // needs no lock.
  std::vector<std::int64_t> laps_ = std::vector<std::int64_t>(kMostClients, -1'000'000);
};

// Built by the first benchmark that asks for it, after main has settled config, and shared by the
// later ones. A run whose filter leaves out our benchmarks does not fill a database.
OurServer& Ours() {
  static OurServer server;
  return server;
}

// ---- theirs

std::optional<fs::path> Program(const char* name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const fs::path candidate = fs::path(dir) / name;
    // The first executable match in PATH order wins, as in a shell.
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

// Binding to port 0 makes the system choose a port, and getsockname reads back which one. The
// socket is closed before returning so that redis-server can bind the port itself.
int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

// What a command printed; the command is built here from our own numbers.
std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  // A command that cannot be started gives an empty string, which callers read as no PONG, no
  // members or no figures.
  if (pipe == nullptr) return out;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  pclose(pipe);
  return out;
}

// Runs redis-server as a child process and drives it through redis-cli and redis-benchmark. The
// constructor returns after the load, so a Run finds the set in place; the destructor ends the
// child before deleting its folder.
class RedisServer {
 public:
  // `synced`: every write is on the disk before it is answered.
  RedisServer(const fs::path& program, bool synced) : folder_(ScratchFolder(synced ? "redis-synced" : "redis")) {
    port_ = FreePort();
    pid_ = fork();
    if (pid_ == 0) {
      const std::string port = std::to_string(port_);
      const std::string dir = folder_.string();
      freopen("/dev/null", "w", stdout);
      // The empty --save turns snapshots off, so the append-only file is the one thing that can
      // cost disk time, and it is on just for the synced server.
      execl(program.c_str(), program.c_str(), "--port", port.c_str(), "--bind", "127.0.0.1", "--save", "", "--dir",
            dir.c_str(), "--appendonly", synced ? "yes" : "no", "--appendfsync", synced ? "always" : "no",
            static_cast<char*>(nullptr));
      // Reached when execl fails. _exit skips the exit handlers and static destructors inherited
      // from the parent, which would otherwise act on the parent's servers and folders.
      _exit(127);
    }
    // Asks up to 200 times, 25 ms apart, so about five seconds of waiting plus the time redis-cli
    // takes, and leaves as soon as the server answers.
    for (int i = 0; i < 200 && Output(Cli() + " PING 2>/dev/null").find("PONG") == std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    Load();
  }
  ~RedisServer() {
    kill(pid_, SIGTERM);
    // Waiting reaps the child and makes sure it has stopped writing before its folder is removed.
    waitpid(pid_, nullptr, 0);
    fs::remove_all(folder_);
  }
  RedisServer(const RedisServer&) = delete;
  RedisServer& operator=(const RedisServer&) = delete;

  // redis-benchmark's figures for one command from `clients` connections,
  // with enough requests to run about as long as ours: a short run first
  // tells the rate.
  Figures Run(int clients, const std::string& command) const {
    const Figures probe = RunRequests(clients, command, clients * 100L);
    // With 50 clients the probe sends 5,000 requests; if it shows 80,000 per second and the time
    // is 2 s, the real run sends 160,000. A probe that failed has rate 0, which leaves the floor
    // of 100 requests per client.
    const auto requests = static_cast<long>(std::max(static_cast<double>(clients) * 100, probe.rate * config.seconds));
    return RunRequests(clients, command, requests);
  }

  [[nodiscard]] std::size_t Members() const {
    // redis-cli prints a bare number when its output is a pipe. Empty output turns into 0.
    return static_cast<std::size_t>(std::atoll(Output(Cli() + " ZCARD " + kBoard).c_str()));
  }

 private:
  Figures RunRequests(int clients, const std::string& command, long requests) const {
    // -r bounds the random numbers to 0 up to entries - 1, the same range Load uses for its
    // members.
    const std::string csv = Output("redis-benchmark -h 127.0.0.1 -p " + std::to_string(port_) + " -c " +
                                   std::to_string(clients) + " -n " + std::to_string(requests) + " -r " +
                                   std::to_string(config.entries) + " --csv " + command + " 2>/dev/null");
    // "test","rps","avg_latency_ms","min_latency_ms","p50_latency_ms","p95_latency_ms","p99_latency_ms",...
    std::stringstream lines(csv);
    std::string line;
    // The first line holds the column names and is dropped; the second holds the figures.
    std::getline(lines, line);
    std::getline(lines, line);
    std::vector<double> values;
    std::stringstream fields(line);
    std::string field;
    while (std::getline(fields, field, ',')) {
      field.erase(std::remove(field.begin(), field.end(), '"'), field.end());
      // The test's name is not a number and becomes 0, which keeps the later columns at their
      // places: 1 for the rate, 4 for p50 and 6 for p99.
      values.push_back(std::atof(field.c_str()));
    }
    // Covers a missing line as well as a short one; the result is all zeros.
    if (values.size() < 7) return {};
    return Figures{
        .rate = values[1], .p50Ms = values[4], .p99Ms = values[6], .operations = static_cast<std::size_t>(requests)};
  }

  [[nodiscard]] std::string Cli() const { return "redis-cli -h 127.0.0.1 -p " + std::to_string(port_); }

  // The same number of members as our board, named as redis-benchmark's
  // __rand_int__ names them, so its ZREVRANK finds them.
  void Load() const {
    const fs::path commands = folder_ / "load.txt";
    {
      // The inner block closes the file, and so flushes it, before redis-cli reads it.
      std::ofstream out(commands);
      std::mt19937 random(1);
      std::uniform_int_distribution<int> lap(-200'000, -60'000);
      // A thousand members to a command saves round trips, which matters when each command is
      // synced. 2,500 entries make three commands, of 1,000, 1,000 and 500.
      for (std::size_t i = 0; i < config.entries; i += 1000) {
        out << "ZADD " << kBoard;
        for (std::size_t k = i; k < std::min(config.entries, i + 1000); ++k) {
          char member[32];
          // Twelve digits with leading zeros, the width redis-benchmark writes: number 42 becomes
          // member:000000000042.
          std::snprintf(member, sizeof member, "member:%012zu", k);
          out << ' ' << lap(random) << ' ' << member;
        }
        out << '\n';
      }
    }
    Output(Cli() + " < " + commands.string() + " > /dev/null 2>&1");
  }

  fs::path folder_;
  int port_ = 0;
  pid_t pid_ = -1;
};

// One of each, loaded once for all the measurements.
const RedisServer& Redis(const fs::path& program, bool synced) {
  // The two servers are started separately and on demand, then live until the program exits. The
  // program path counts just on the call that starts a server.
  static std::unique_ptr<RedisServer> plain;
  static std::unique_ptr<RedisServer> withSync;
  std::unique_ptr<RedisServer>& server = synced ? withSync : plain;
  if (!server) {
    server = std::make_unique<RedisServer>(program, synced);
    notes.push_back(std::string("redis") + (synced ? " (appendfsync always)" : "") + ": " +
                    std::to_string(server->Members()) + " members loaded");
  }
  return *server;
}

// ---- the measurements

void Report(benchmark::State& state, const Figures& f) {
  // Each benchmark runs a single iteration with manual time, so the library is given the
  // configured length; the figures that matter travel in the counters.
  state.SetIterationTime(config.seconds);
  state.counters["per_second"] = f.rate;
  state.counters["p50_ms"] = f.p50Ms;
  state.counters["p99_ms"] = f.p99Ms;
}

void OursSubmit(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  OurServer& ours = Ours();
  for (auto _ : state) {
    // The name and value are built per request, because each submission needs the client's next
    // lap.
    const Figures f = ours.Run(clients, "/v1/statistics", [&](int c) {
      return nlohmann::json{{"statistics", {{{"name", kBoard}, {"value", ours.NextLap(c)}}}}}.dump();
    });
    results["submit"]["ours"][clients] = f;
    Report(state, f);
  }
}

void OursAround(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  // One text serves all clients: the player to look around is told by the session token, not by
  // the body.
  const std::string body = nlohmann::json{{"name", kBoard}, {"count", 1}}.dump();
  for (auto _ : state) {
    const Figures f = Ours().Run(clients, "/v1/leaderboard/around", [&](int) { return body; });
    results["around"]["ours"][clients] = f;
    Report(state, f);
  }
}

void RedisAdd(benchmark::State& state, const fs::path& program, bool synced) {
  const int clients = static_cast<int>(state.range(0));
  const RedisServer& redis = Redis(program, synced);
  for (auto _ : state) {
    // The member numbers fall in the loaded range, so ZADD changes the scores of existing members
    // and the set keeps its size. Score and member are drawn separately.
    const Figures f = redis.Run(clients, std::string("ZADD ") + kBoard + " -__rand_int__ member:__rand_int__");
    results["submit"][synced ? "redis synced" : "redis"][clients] = f;
    Report(state, f);
  }
}

void RedisRank(benchmark::State& state, const fs::path& program) {
  const int clients = static_cast<int>(state.range(0));
  const RedisServer& redis = Redis(program, false);
  for (auto _ : state) {
    const Figures f = redis.Run(clients, std::string("ZREVRANK ") + kBoard + " member:__rand_int__");
    results["around"]["redis"][clients] = f;
    Report(state, f);
  }
}

// Ours and theirs take turns, for each number of clients: the disk's speed
// drifts while other work shares the machine, and neighbours in time see
// the same disk.
void RegisterAll(const std::optional<fs::path>& redis) {
  // The number of clients becomes the benchmark's argument, which the functions read back with
  // state.range(0).
  const auto add = [](const char* name, auto run, int clients) {
    benchmark::RegisterBenchmark(name, run)->Arg(clients)->Iterations(1)->UseManualTime()->Unit(
        benchmark::kMillisecond);
  };
  for (const int clients : {1, kMostClients}) {
    add("Ours_Submit", &OursSubmit, clients);
    if (!redis) continue;
    add(
        "Redis_ZADD", [program = *redis](benchmark::State& state) { RedisAdd(state, program, false); }, clients);
    add(
        "Redis_ZADD_synced", [program = *redis](benchmark::State& state) { RedisAdd(state, program, true); }, clients);
  }
  for (const int clients : {1, kMostClients}) {
    add("Ours_Around", &OursAround, clients);
    if (redis)
      add(
          "Redis_ZREVRANK", [program = *redis](benchmark::State& state) { RedisRank(state, program); }, clients);
  }
}

std::string Cell(const std::map<int, Figures>* column, int clients, bool latency) {
  char text[64];
  // A measurement that did not run, because redis is absent or a filter left it out, has no entry.
  // One that ran and failed has an entry and shows 0/s.
  if (column == nullptr || !column->contains(clients)) return "skipped";
  const Figures& f = column->at(clients);
  if (latency) {
    std::snprintf(text, sizeof text, "%.0f/s, p50 %.3f p99 %.3f ms", f.rate, f.p50Ms, f.p99Ms);
  } else {
    std::snprintf(text, sizeof text, "%.0f/s", f.rate);
  }
  return text;
}

void PrintTable() {
  std::printf("\nBoard of %zu entries, %.2f s per measurement\n", config.entries, config.seconds);
  for (const std::string& note : notes) std::printf("  %s\n", note.c_str());
  std::printf("%-8s %-8s %-34s %-34s %-34s %s\n", "", "clients", "ours (durable)", "redis (no sync)",
              "redis (appendfsync always)", "ours / redis");
  for (const char* row : {"submit", "around"}) {
    for (const int clients : {1, kMostClients}) {
      // Looks up with find instead of operator[], so printing does not add empty rows to results.
      // Null means that nothing was recorded for that server.
      const auto column = [&](const char* name) -> const std::map<int, Figures>* {
        const auto r = results.find(row);
        if (r == results.end()) return nullptr;
        const auto c = r->second.find(name);
        return c == r->second.end() ? nullptr : &c->second;
      };
      std::string ratio = "-";
      const auto* ours = column("ours");
      const auto* redis = column("redis");
      const auto* synced = column("redis synced");
      // The ratio needs both sides at the same number of clients. Above 1 means ours is faster:
      // 5,000 against 20,000 per second prints 0.25.
      if (ours != nullptr && ours->contains(clients) && redis != nullptr && redis->contains(clients) &&
          redis->at(clients).rate > 0) {
        char text[96];
        int used = std::snprintf(text, sizeof text, "%.2f", ours->at(clients).rate / redis->at(clients).rate);
        if (synced != nullptr && synced->contains(clients) && synced->at(clients).rate > 0) {
          // Appended at the end of the first ratio, so a run with synced figures shows both in one
          // cell.
          std::snprintf(text + used, sizeof text - static_cast<std::size_t>(used), " (synced: %.2f)",
                        ours->at(clients).rate / synced->at(clients).rate);
        }
        ratio = text;
      }
      const bool latency = true;
      std::printf("%-8s %-8d %-34s %-34s %-34s %s\n", row, clients, Cell(ours, clients, latency).c_str(),
                  Cell(redis, clients, latency).c_str(),
                  std::string(row) == "submit" ? Cell(synced, clients, latency).c_str() : "-", ratio.c_str());
    }
  }
  if (const auto r = results.find("around"); r != results.end() && r->second.contains("ours")) {
    double worst = 0;
    // The aim is judged on the slowest p99 over the client counts, not on their average.
    for (const auto& [clients, f] : r->second.at("ours")) worst = std::max(worst, f.p99Ms);
    std::printf("around-player p99 aim 2 ms: %s (worst %.3f ms)\n", worst <= 2.0 ? "met" : "not met", worst);
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* entries = std::getenv("AUTODROMO_BENCH_BOARD_ENTRIES")) {
    // Fewer entries than clients would leave some clients without an account and a session, so the
    // size is raised to 50 if need be.
    config.entries = std::max<std::size_t>(kMostClients, std::strtoull(entries, nullptr, 10));
  }
  if (const char* seconds = std::getenv("AUTODROMO_BENCH_SECONDS")) {
    config.seconds = std::max(0.05, std::atof(seconds));
  }
  // Our own flag goes before the library sees the rest.
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    // Read after the environment, so the flag wins when both are given. The 10 below is the length
    // of "--entries=".
    if (arg.rfind("--entries=", 0) == 0) {
      config.entries = std::max<std::size_t>(kMostClients, std::strtoull(arg.c_str() + 10, nullptr, 10));
    } else {
      // The program's name at index 0 passes through here too, since the library expects it first.
      rest.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(rest.size());
  benchmark::Initialize(&count, rest.data());
  if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 1;

  std::optional<fs::path> redis = Program("redis-server");
  // All three programs are needed: one to serve, one to load and one to measure. If one is
  // missing, the redis benchmarks are not registered.
  if (!Program("redis-benchmark") || !Program("redis-cli")) redis.reset();
  if (!redis) notes.emplace_back("redis: skipped (redis-server, redis-cli or redis-benchmark is not installed)");
  RegisterAll(redis);
  benchmark::RunSpecifiedBenchmarks();
  // Printed after all the benchmarks, because a row combines the results of several of them.
  PrintTable();
  benchmark::Shutdown();
  return 0;
}
