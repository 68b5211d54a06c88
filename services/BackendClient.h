#pragma once
// The game's client of its backend: accounts, per-player records, statistics
// and boards. One per engine (BackendClient::Of), holding at most one login,
// which lasts as long as the engine: a restart of the game starts logged out.
//
// Calls go through a transport: HTTP to autodromo-server when the game was
// given --backend, else the same service in-process on a database in the
// save folder. Every callback runs on the main thread, from Deliver(), which
// the online layer calls once a frame; never from inside the call itself.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "services/BackendError.h"
#include "services/BackendTransport.h"

namespace engine {
class Engine;
}  // namespace engine

namespace services {

struct LoginResult {
  std::string playerId;
  // The profile's display name; a login answer may carry no profile.
  std::optional<std::string> displayName;
};

struct BoardRow {
  int position = 0;  // 0-based
  std::string displayName;
  int value = 0;
  std::string playerId;
};

class BackendClient {
 public:
  using Failed = std::function<void(const BackendError&)>;
  using Done = std::function<void()>;

  // This engine's client; made on first use, on the embedded backend in the
  // engine's save folder until Connect() says otherwise.
  [[nodiscard]] static BackendClient& Of(engine::Engine& engine);
  [[nodiscard]] static BackendClient& Current();

  BackendClient() = default;
  ~BackendClient();
  BackendClient(const BackendClient&) = delete;
  BackendClient& operator=(const BackendClient&) = delete;

  // Sends every later call through `transport`, dropping the login.
  void Connect(std::unique_ptr<BackendTransport> transport);
  // The transport in use: the embedded one, opened now, when none was given.
  [[nodiscard]] BackendTransport& transport();
  // The embedded transport, when that is the one in use.
  [[nodiscard]] class EmbeddedTransport* embedded();

  // Runs the answers that have arrived; once per frame number, however many
  // components ask.
  void Deliver(long long frame);

  // ---- accounts
  void Register(const std::string& email, const std::string& password, const std::string& name,
                std::function<void(const LoginResult&)> ok, Failed failed);
  void LogIn(const std::string& email, const std::string& password, std::function<void(const LoginResult&)> ok,
             Failed failed);
  void SendRecovery(const std::string& email, const std::string& titleId, Done ok, Failed failed);
  [[nodiscard]] bool loggedIn() const { return !session_.empty(); }
  // The logged-in player's id; empty while logged out.
  [[nodiscard]] const std::string& playerId() const { return playerId_; }
  // Drops the login at once (the service forgets the session too).
  void LogOut();

  // ---- records of the logged-in player
  void StoreRecords(const std::map<std::string, std::string>& records, Done ok, Failed failed);
  void ReadRecords(const std::string& playerId, const std::vector<std::string>& keys,
                   std::function<void(const std::map<std::string, std::string>&)> ok, Failed failed);

  // ---- statistics and boards
  void SubmitStatistic(const std::string& name, int value, Done ok, Failed failed);
  void BoardFrom(const std::string& name, int start, int count, std::function<void(const std::vector<BoardRow>&)> ok,
                 Failed failed);
  // The rows around the logged-in player (the top of the board while the
  // player has no row on it).
  void BoardAroundMe(const std::string& name, int count, std::function<void(const std::vector<BoardRow>&)> ok,
                     Failed failed);

  // ---- a hosted function of the backend, reached by its full address
  // ("http://host:port/api/Name?code=..."), with the login's session. `ok`
  // gets the answer's body.
  void CallFunction(const std::string& url, const std::string& body, std::function<void(const std::string&)> ok,
                    Failed failed);

 private:
  // Sends one call; `ok` gets the answer's JSON text when its status is 2xx.
  void Call(backend::ApiRequest request, std::function<void(const std::string&)> ok, Failed failed);
  // The same for a call whose answer carries nothing the caller reads.
  void CallThenDone(backend::ApiRequest request, Done ok, Failed failed);
  // A board call of the login, its answer read as rows.
  void CallForRows(backend::ApiRequest request, std::function<void(const std::vector<BoardRow>&)> ok, Failed failed);
  // Holds the login of a register or login answer; false for a malformed one.
  bool TakeSession(const nlohmann::json& answer);
  void Authorise(backend::ApiRequest& request) const { request.bearer = session_; }

  std::unique_ptr<BackendTransport> transport_;
  std::filesystem::path saveFolder_;
  bool saveFolderKnown_ = false;
  std::string session_;
  std::string playerId_;
  long long deliveredFrame_ = -1;
};

}  // namespace services
