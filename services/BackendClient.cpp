/*
 * Turns client calls into JSON requests and their answers into plain values or a BackendError.
 * Public methods build an ApiRequest, add the held session where the call goes out as the
 * logged-in player, and pass it to Call, which hands it to the transport and sorts the answer by
 * status. The login is session_ and playerId_, set together by TakeSession and cleared together by
 * Connect and LogOut.
 */
#include "services/BackendClient.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "services/EmbeddedTransport.h"

namespace services {

namespace {

using nlohmann::json;

// A transport whose every call fails: the embedded backend could not open.
class NoTransport : public BackendTransport {
 public:
  explicit NoTransport(std::string why) : why_(std::move(why)) {}
  void Send(backend::ApiRequest /*request*/, Done done) override { answers_.push_back(std::move(done)); }
  void Deliver() override {
    // Swapping first leaves answers_ empty, so a callback that sends again queues for the next
    // Deliver instead of growing the vector being walked. Status 0 is what Call reads as
    // unreachable.
    std::vector<Done> due;
    due.swap(answers_);
    for (Done& done : due) done(backend::ApiResponse{.status = 0, .body = why_});
  }
  [[nodiscard]] int pending() const override { return static_cast<int>(answers_.size()); }
  [[nodiscard]] std::string where() const override { return "none (" + why_ + ")"; }

 private:
  std::string why_;
  std::vector<Done> answers_;
};

// %XX escapes of a URL's query, decoded; a broken escape stays as it is.
std::string Decode(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Needs two hex digits after the sign: "%41" gives "A", while "%4" and "%zz" are copied as
    // they stand. The casts matter because isxdigit is undefined for negative char values.
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i] == '+' ? ' ' : text[i];
    }
  }
  return out;
}

std::vector<BoardRow> Rows(const std::string& body) {
  std::vector<BoardRow> rows;
  // With exceptions off, a failed parse yields a discarded value, which is no object, so malformed
  // text gives no rows, just like an empty board.
  const json answer = json::parse(body, nullptr, false);
  if (!answer.is_object() || !answer.contains("entries") || !answer["entries"].is_array()) return rows;
  for (const json& e : answer["entries"]) {
    if (!e.is_object()) continue;
    rows.push_back(BoardRow{.position = e.value("position", 0),
                            .displayName = e.value("displayName", std::string()),
                            .value = e.value("value", 0),
                            .playerId = e.value("playerId", std::string())});
  }
  return rows;
}

}  // namespace

BackendClient& BackendClient::Of(engine::Engine& engine) {
  BackendClient& client = engine.Get<BackendClient>();
  // The folder is read from the prefs once and kept. It must be set before transport() first runs,
  // since an empty folder there means an in-memory database.
  if (!client.saveFolderKnown_) {
    client.saveFolder_ = engine.prefs().directory();
    client.saveFolderKnown_ = true;
  }
  return client;
}

BackendClient& BackendClient::Current() { return Of(engine::Engine::current()); }

BackendClient::~BackendClient() = default;

void BackendClient::Connect(std::unique_ptr<BackendTransport> transport) {
  transport_ = std::move(transport);
  // The session came from the former backend, so it must not be sent to the new one.
  session_.clear();
  playerId_.clear();
}

BackendTransport& BackendClient::transport() {
  if (!transport_) {
    // A save kept in memory gets a backend kept in memory.
    const std::filesystem::path database =
        saveFolder_.empty() ? std::filesystem::path(":memory:") : saveFolder_ / EmbeddedTransport::kDatabaseName;
    std::string error;
    transport_ = EmbeddedTransport::Open(database, error);
    if (!transport_) {
      engine::Log::Error("The embedded backend could not start: " + error);
      // Kept like any other transport, so opening isn't tried again until Connect replaces it, and
      // each call meanwhile fails with this error.
      transport_ = std::make_unique<NoTransport>(error);
    }
  }
  return *transport_;
}

EmbeddedTransport* BackendClient::embedded() { return dynamic_cast<EmbeddedTransport*>(&transport()); }

void BackendClient::Deliver(long long frame) {
  // Tests transport_ rather than calling transport(), so a frame alone never opens a database. The
  // frame is noted before the answers run, so a nested Deliver for the same frame returns at once.
  if (frame == deliveredFrame_ || !transport_) return;
  deliveredFrame_ = frame;
  transport_->Deliver();
}

// Either callback may be empty, and its outcome is then dropped. Status 204 goes to ok, 304 to
// failed as an answer, and 0 to failed as unreachable.
void BackendClient::Call(backend::ApiRequest request, std::function<void(const std::string&)> ok, Failed failed) {
  transport().Send(std::move(request), [ok = std::move(ok), failed = std::move(failed)](const backend::ApiResponse& a) {
    if (a.status >= 200 && a.status < 300) {
      if (ok) ok(a.body);
    } else if (failed) {
      failed(a.status == 0 ? BackendError::Unreachable(a.body) : BackendError::FromAnswer(a.status, a.body));
    }
  });
}

void BackendClient::CallThenDone(backend::ApiRequest request, Done ok, Failed failed) {
  Call(
      std::move(request),
      [ok = std::move(ok)](const std::string&) {
        if (ok) ok();
      },
      std::move(failed));
}

bool BackendClient::TakeSession(const nlohmann::json& answer) {
  // A failed parse also ends here, leaving the present login as it was.
  if (!answer.is_object()) return false;
  session_ = answer.value("sessionToken", std::string());
  playerId_ = answer.value("playerId", std::string());
  return true;
}

void BackendClient::Register(const std::string& email, const std::string& password, const std::string& name,
                             std::function<void(const LoginResult&)> ok, Failed failed) {
  backend::ApiRequest request{.path = "/v1/register",
                              .body = json{{"email", email}, {"password", password}, {"name", name}}.dump()};
  Call(
      std::move(request),
      [this, ok = std::move(ok)](const std::string& body) {
        const json answer = json::parse(body, nullptr, false);
        // The session is stored before ok runs, so ok can already make calls that need the login.
        if (!TakeSession(answer)) return;
        if (ok) ok(LoginResult{.playerId = playerId_, .displayName = answer.value("displayName", std::string())});
      },
      std::move(failed));
}

void BackendClient::LogIn(const std::string& email, const std::string& password,
                          std::function<void(const LoginResult&)> ok, Failed failed) {
  backend::ApiRequest request{.path = "/v1/login", .body = json{{"email", email}, {"password", password}}.dump()};
  Call(
      std::move(request),
      [this, ok = std::move(ok)](const std::string& body) {
        const json answer = json::parse(body, nullptr, false);
        if (!TakeSession(answer)) return;
        LoginResult result{.playerId = playerId_};
        // Without a profile object displayName stays nullopt; a profile lacking the name gives an
        // empty string instead.
        if (answer.contains("profile") && answer["profile"].is_object()) {
          result.displayName = answer["profile"].value("displayName", std::string());
        }
        if (ok) ok(result);
      },
      std::move(failed));
}

void BackendClient::SendRecovery(const std::string& email, const std::string& titleId, Done ok, Failed failed) {
  CallThenDone(backend::ApiRequest{.path = "/v1/recovery", .body = json{{"email", email}, {"titleId", titleId}}.dump()},
               std::move(ok), std::move(failed));
}

void BackendClient::LogOut() {
  if (session_.empty()) return;
  backend::ApiRequest request{.path = "/v1/logout", .body = "{}"};
  // The token must be copied into the request before session_ is cleared, or the logout would name
  // no session. Nothing here waits for the answer, so both callbacks are null.
  Authorise(request);
  session_.clear();
  playerId_.clear();
  Call(std::move(request), nullptr, nullptr);
}

void BackendClient::StoreRecords(const std::map<std::string, std::string>& records, Done ok, Failed failed) {
  backend::ApiRequest request{.path = "/v1/data/set", .body = json{{"records", records}}.dump()};
  Authorise(request);
  CallThenDone(std::move(request), std::move(ok), std::move(failed));
}

void BackendClient::ReadRecords(const std::string& playerId, const std::vector<std::string>& keys,
                                std::function<void(const std::map<std::string, std::string>&)> ok, Failed failed) {
  backend::ApiRequest request{.path = "/v1/data/get", .body = json{{"playerId", playerId}, {"keys", keys}}.dump()};
  Authorise(request);
  Call(
      std::move(request),
      [ok = std::move(ok)](const std::string& body) {
        std::map<std::string, std::string> records;
        const json answer = json::parse(body, nullptr, false);
        if (answer.is_object() && answer.contains("records") && answer["records"].is_object()) {
          for (const auto& [key, value] : answer["records"].items()) {
            // Values that aren't strings are left out, and a malformed answer gives an empty map.
            // ok runs either way, so callers must check for absent keys.
            if (value.is_string()) records[key] = value.get<std::string>();
          }
        }
        if (ok) ok(records);
      },
      std::move(failed));
}

void BackendClient::SubmitStatistic(const std::string& name, int value, Done ok, Failed failed) {
  // The nested braces make an array of one object: "laps" and 3 give
  // {"statistics":[{"name":"laps","value":3}]}.
  backend::ApiRequest request{.path = "/v1/statistics",
                              .body = json{{"statistics", json::array({{{"name", name}, {"value", value}}})}}.dump()};
  Authorise(request);
  CallThenDone(std::move(request), std::move(ok), std::move(failed));
}

void BackendClient::BoardFrom(const std::string& name, int start, int count,
                              std::function<void(const std::vector<BoardRow>&)> ok, Failed failed) {
  CallForRows(backend::ApiRequest{.path = "/v1/leaderboard",
                                  .body = json{{"name", name}, {"start", start}, {"count", count}}.dump()},
              std::move(ok), std::move(failed));
}

void BackendClient::BoardAroundMe(const std::string& name, int count,
                                  std::function<void(const std::vector<BoardRow>&)> ok, Failed failed) {
  // The body names no player, so the session added by CallForRows is all that says who is asking.
  CallForRows(
      backend::ApiRequest{.path = "/v1/leaderboard/around", .body = json{{"name", name}, {"count", count}}.dump()},
      std::move(ok), std::move(failed));
}

void BackendClient::CallForRows(backend::ApiRequest request, std::function<void(const std::vector<BoardRow>&)> ok,
                                Failed failed) {
  Authorise(request);
  Call(
      std::move(request),
      [ok = std::move(ok)](const std::string& body) {
        if (ok) ok(Rows(body));
      },
      std::move(failed));
}

void BackendClient::CallFunction(const std::string& url, const std::string& body,
                                 std::function<void(const std::string&)> ok, Failed failed) {
  backend::ApiRequest request{.body = body};
  // scheme://host[:port]/path?query, the query split into its parameters.
  std::string rest = url;
  // Without a scheme, origin keeps its default and the whole text is split as path and query. With
  // a scheme but no slash after the host, the path becomes "/".
  if (const std::size_t scheme = url.find("://"); scheme != std::string::npos) {
    const std::size_t slash = url.find('/', scheme + 3);
    request.origin = url.substr(0, slash);
    rest = slash == std::string::npos ? "/" : url.substr(slash);
  }
  const std::size_t question = rest.find('?');
  request.path = rest.substr(0, question);
  if (question != std::string::npos) {
    std::string query = rest.substr(question + 1);
    std::size_t from = 0;
    // The last pair ends at query.size(), which puts from one past it and stops the loop. For
    // example, "k=a%20b&&x" stores k as "a b", skips the empty pair and stores x as empty.
    while (from <= query.size()) {
      const std::size_t amp = std::min(query.find('&', from), query.size());
      const std::string pair = query.substr(from, amp - from);
      const std::size_t eq = pair.find('=');
      if (!pair.empty()) {
        // Decoding comes after splitting, so an escaped & or = inside a value doesn't cut it
        // short.
        request.query[Decode(pair.substr(0, eq))] = eq == std::string::npos ? "" : Decode(pair.substr(eq + 1));
      }
      from = amp + 1;
    }
  }
  Authorise(request);
  Call(std::move(request), std::move(ok), std::move(failed));
}

}  // namespace services
