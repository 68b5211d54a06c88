#pragma once
// The backend's database: accounts, sessions, per-player records, board
// scores, recovery links and failed logins, in one SQLite file.
//
// The file runs in WAL mode with synchronous FULL, so a write that returned
// is on the disk: the service answers a call only after its write returned.
// Every statement is prepared with its values bound; no text from a caller
// ever becomes SQL. The schema moves forward by numbered migrations, each
// run once, recorded in the file's user_version.
//
// Not thread-safe: the service serialises its calls.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/BoardScores.h"
#include "server/ReaderPool.h"

struct sqlite3;

namespace backend {

class StatementCache;

struct Account {
  std::int64_t id = 0;   // the database's own row id
  std::string playerId;  // the public id, shown on boards
  std::string email;
  std::string displayName;
  std::string passwordHash;
};

struct BoardEntry {
  int position = 0;  // 0-based rank
  std::string displayName;
  std::int64_t value = 0;
  std::string playerId;
};

class BackendStore {
 public:
  // Opens (or makes) the file and brings its schema up to date; nullptr with
  // `error` filled when it cannot. ":memory:" keeps everything in memory.
  static std::unique_ptr<BackendStore> Open(const std::filesystem::path& file, std::string& error);
  ~BackendStore();
  BackendStore(const BackendStore&) = delete;
  BackendStore& operator=(const BackendStore&) = delete;

  // The schema version the code writes; the migrations run up to it.
  [[nodiscard]] static int SchemaVersion();
  [[nodiscard]] int fileVersion() const;

  // ---- accounts
  // False when the e-mail address is taken.
  bool AddAccount(const Account& account, std::int64_t now);
  [[nodiscard]] std::optional<Account> AccountByEmail(const std::string& email) const;
  [[nodiscard]] std::optional<Account> AccountById(std::int64_t id) const;
  void SetPasswordHash(std::int64_t id, const std::string& hash);
  // Removes the account with its sessions, records, scores and links.
  void RemoveAccount(std::int64_t id);
  // The public id of a deleted account whose session this was.
  [[nodiscard]] std::optional<std::string> DeletedSessionPlayer(const std::string& tokenHash, std::int64_t now) const;

  // ---- sessions, by the hash of their token
  void AddSession(const std::string& tokenHash, std::int64_t accountId, std::int64_t expires);
  [[nodiscard]] std::optional<std::int64_t> SessionAccount(const std::string& tokenHash, std::int64_t now) const;
  void RemoveSession(const std::string& tokenHash);
  void RemoveSessionsOf(std::int64_t accountId);

  // ---- records
  void SetRecords(std::int64_t accountId, const std::map<std::string, std::string>& records);
  [[nodiscard]] std::map<std::string, std::string> Records(std::int64_t accountId,
                                                           const std::vector<std::string>& keys) const;

  // ---- boards: each keeps the best (highest) value of a player, ranked in
  // memory; a submission returns once it is durable (see BoardScores).
  // False when the account is gone.
  bool SubmitScores(std::int64_t accountId, const std::vector<ScoreWrite>& writes, std::int64_t now);
  // True when the session and board reads (SessionAccount, AccountById,
  // Board, Standing) may run beside the store's other calls, from any thread.
  [[nodiscard]] bool readsApart() const { return readers_ != nullptr; }
  // True when SubmitScores may run beside the store's other calls.
  [[nodiscard]] bool scoresWriteApart() const { return scores_->writesApart(); }
  [[nodiscard]] std::size_t BoardSize(const std::string& board) const { return scores_->entries(board); }
  [[nodiscard]] std::vector<BoardEntry> Board(const std::string& board, int start, int count) const;
  // The account's 0-based rank on the board, when it has a score there.
  [[nodiscard]] std::optional<BoardEntry> Standing(const std::string& board, std::int64_t accountId) const;

  // ---- recovery links, single-use
  void AddRecovery(const std::string& tokenHash, std::int64_t accountId, std::int64_t expires);
  // The account of a live link, which is used up by asking.
  [[nodiscard]] std::optional<std::int64_t> TakeRecovery(const std::string& tokenHash, std::int64_t now);

  // ---- failed logins
  void AddFailedLogin(std::int64_t accountId, std::int64_t now);
  [[nodiscard]] int FailedLoginsSince(std::int64_t accountId, std::int64_t since) const;

 private:
  explicit BackendStore(sqlite3* db);
  bool Migrate(std::string& error);

  [[nodiscard]] static BoardEntry Entry(StatementCache& reads, std::size_t position, const RankedScore& score);
  // The connection of the reads that may run apart: a pooled one of its
  // own on a file, the store's in memory.
  [[nodiscard]] ReaderPool::Lease Reads() const;

  sqlite3* db_ = nullptr;
  // The queries of every call: its session, its account, board entries.
  std::unique_ptr<StatementCache> cache_;
  std::unique_ptr<ReaderPool> readers_;  // null in memory
  std::unique_ptr<BoardScores> scores_;
};

}  // namespace backend
