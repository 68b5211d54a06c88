#pragma once
// The backend's rules, whatever carries the calls: accounts (register, log
// in, recovery, log out, deletion), per-player records, statistics and
// boards. Every call but register, log in and recovery needs a live session
// and acts on that session's player only.
//
// API, version 1 (JSON bodies; errors are {"error", "message", "details"?}):
//   POST /v1/register        {email, password, name}      -> {playerId, sessionToken, displayName}
//   POST /v1/login           {email, password}            -> {playerId, sessionToken, profile: {displayName}}
//   POST /v1/recovery        {email, titleId}             -> {} for any well-formed address
//   GET  /v1/recovery/page?token=T                        -> the page that sets a new password
//   POST /v1/recovery/reset  form: token, password        -> the page's answer
//   POST /v1/logout                                       -> {}
//   POST /v1/data/set        {records: {key: text}}       -> {}
//   POST /v1/data/get        {playerId, keys: [key]}      -> {records: {key: text}}
//   POST /v1/statistics      {statistics: [{name, value}]}-> {}
//   POST /v1/leaderboard     {name, start, count}         -> {entries: [{position, displayName, value, playerId}]}
//   POST /v1/leaderboard/around {name, count}             -> the same, around the session's player
//   POST /api/DeleteAccount?code=C  {"titleId", "nuvemId"} -> {deleted: true}
//
// Safe to call from several threads: calls are served one at a time, but
// for the wait of a statistics write for the disk and, on a database file,
// the board queries, which read apart.

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "server/ApiMessage.h"
#include "server/BackendStore.h"
#include "server/ServiceSettings.h"

namespace backend {

class BackendService {
 public:
  static constexpr int kBoardPage = 50;  // the most entries one board call returns

  BackendService(std::unique_ptr<BackendStore> store, ServiceSettings settings);

  [[nodiscard]] ApiResponse Handle(const ApiRequest& request);
  [[nodiscard]] std::size_t maximumBodyBytes() const { return settings_.maximumBodyBytes; }

  // The statistic names the game builds: a known track key, one of its
  // layout letters, "Original" or "Invertido", and optionally "Classe" and a
  // class letter. The fastest lap possible on that board when the name is
  // one of them.
  [[nodiscard]] std::optional<double> BoardMinimumLap(const std::string& name) const;

 private:
  struct Session {
    Account account;
    std::string tokenHash;
  };

  ApiResponse Route(const ApiRequest& request);
  ApiResponse Register(const ApiRequest& request);
  ApiResponse Login(const ApiRequest& request);
  ApiResponse Recovery(const ApiRequest& request);
  ApiResponse RecoveryPage(const ApiRequest& request);
  ApiResponse RecoveryReset(const ApiRequest& request);
  ApiResponse Logout(const Session& session);
  ApiResponse SetData(const Session& session, const ApiRequest& request);
  ApiResponse GetData(const Session& session, const ApiRequest& request);
  // Leaves `lock` open while the write waits for the disk, where the store
  // lets it.
  ApiResponse Statistics(const Session& session, const ApiRequest& request, std::unique_lock<std::mutex>& lock);
  ApiResponse Leaderboard(const ApiRequest& request);
  ApiResponse LeaderboardAround(const Session& session, const ApiRequest& request);
  ApiResponse DeleteAccount(const ApiRequest& request);

  [[nodiscard]] std::optional<Session> SessionOf(const ApiRequest& request) const;
  [[nodiscard]] std::string NewSession(const Account& account);
  [[nodiscard]] std::int64_t Now() const;
  // True (and counted) while the address may try another login.
  bool AddressMayTry(const std::string& peer);
  void AddressFailed(const std::string& peer);

  std::mutex mutex_;
  std::unique_ptr<BackendStore> store_;
  ServiceSettings settings_;
  // Failed logins per address in the last hour; kept in memory, as a restart
  // is no help to someone trying many accounts from one place.
  std::map<std::string, std::deque<std::int64_t>> addressFailures_;
};

}  // namespace backend
