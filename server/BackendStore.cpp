#include "server/BackendStore.h"

#include <sqlite3.h>

#include <array>
#include <stdexcept>
#include <utility>

namespace backend {

namespace {

// Each entry moves the schema one version forward; never edit a shipped one,
// add the next.
constexpr std::array kMigrations = {
    R"(CREATE TABLE accounts (
         id INTEGER PRIMARY KEY,
         player_id TEXT NOT NULL UNIQUE,
         email TEXT NOT NULL UNIQUE COLLATE NOCASE,
         display_name TEXT NOT NULL,
         password_hash TEXT NOT NULL,
         created INTEGER NOT NULL);
       CREATE TABLE sessions (
         token_hash TEXT PRIMARY KEY,
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         expires INTEGER NOT NULL);
       CREATE INDEX sessions_by_account ON sessions(account_id);
       CREATE TABLE records (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         key TEXT NOT NULL,
         value TEXT NOT NULL,
         PRIMARY KEY (account_id, key));
       CREATE TABLE scores (
         board TEXT NOT NULL,
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         value INTEGER NOT NULL,
         at INTEGER NOT NULL,
         PRIMARY KEY (board, account_id));
       CREATE INDEX scores_by_rank ON scores(board, value DESC, at, account_id);
       CREATE INDEX scores_by_account ON scores(account_id);
       CREATE TABLE recoveries (
         token_hash TEXT PRIMARY KEY,
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         expires INTEGER NOT NULL);
       CREATE TABLE failed_logins (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         at INTEGER NOT NULL);
       CREATE INDEX failed_logins_by_account ON failed_logins(account_id, at);
       CREATE TABLE deleted_sessions (
         token_hash TEXT PRIMARY KEY,
         player_id TEXT NOT NULL,
         expires INTEGER NOT NULL);)",
};

// One prepared statement, its values bound by position from 1.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db));
    }
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int i, std::int64_t v) {
    sqlite3_bind_int64(stmt_, i, v);
    return *this;
  }
  Statement& Bind(int i, const std::string& v) {
    sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // True while a row is there to read.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    if (rc == SQLITE_CONSTRAINT) throw Conflict();
    throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db_));
  }
  void Run() { (void)Step(); }
  void Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  [[nodiscard]] std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  [[nodiscard]] std::string Text(int column) const {
    const auto* text = sqlite3_column_text(stmt_, column);
    return text == nullptr ? std::string()
                           : std::string(reinterpret_cast<const char*>(text),
                                         static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
  }

  struct Conflict : std::runtime_error {
    Conflict() : std::runtime_error("database: constraint") {}
  };

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

void Exec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message != nullptr ? message : "unknown";
    sqlite3_free(message);
    throw std::runtime_error("database: " + text);
  }
}

// A write of several statements, on the disk as one or not at all.
class Transaction {
 public:
  explicit Transaction(sqlite3* db) : db_(db) { Exec(db_, "BEGIN IMMEDIATE"); }
  ~Transaction() {
    if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit() {
    Exec(db_, "COMMIT");
    done_ = true;
  }

 private:
  sqlite3* db_;
  bool done_ = false;
};

Account ReadAccount(const Statement& s) {
  return Account{
      .id = s.Int(0), .playerId = s.Text(1), .email = s.Text(2), .displayName = s.Text(3), .passwordHash = s.Text(4)};
}

constexpr const char* kAccountColumns = "SELECT id, player_id, email, display_name, password_hash FROM accounts ";

}  // namespace

std::unique_ptr<BackendStore> BackendStore::Open(const std::filesystem::path& file, std::string& error) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
      SQLITE_OK) {
    error = std::string("cannot open the database ") + file.string() + ": " + sqlite3_errmsg(db);
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<BackendStore> store(new BackendStore(db));
  try {
    sqlite3_busy_timeout(db, 5000);
    Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
    if (!store->Migrate(error)) return nullptr;
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
  return store;
}

BackendStore::~BackendStore() { sqlite3_close(db_); }

int BackendStore::SchemaVersion() { return static_cast<int>(kMigrations.size()); }

int BackendStore::fileVersion() const {
  Statement s(db_, "PRAGMA user_version");
  return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

bool BackendStore::Migrate(std::string& error) {
  const int from = fileVersion();
  if (from > SchemaVersion()) {
    error = "the database was written by a newer server (schema " + std::to_string(from) + ")";
    return false;
  }
  for (int v = from; v < SchemaVersion(); ++v) {
    Transaction t(db_);
    Exec(db_, kMigrations[static_cast<std::size_t>(v)]);
    // The version is a number of ours, never a caller's text.
    Exec(db_, ("PRAGMA user_version=" + std::to_string(v + 1)).c_str());
    t.Commit();
  }
  return true;
}

bool BackendStore::AddAccount(const Account& account, std::int64_t now) {
  Statement s(db_,
              "INSERT INTO accounts (player_id, email, display_name, password_hash, created) VALUES (?, ?, ?, ?, ?)");
  s.Bind(1, account.playerId).Bind(2, account.email).Bind(3, account.displayName).Bind(4, account.passwordHash);
  s.Bind(5, now);
  try {
    s.Run();
  } catch (const Statement::Conflict&) {
    return false;
  }
  return true;
}

std::optional<Account> BackendStore::AccountByEmail(const std::string& email) const {
  Statement s(db_, (std::string(kAccountColumns) + "WHERE email = ?").c_str());
  s.Bind(1, email);
  if (!s.Step()) return std::nullopt;
  return ReadAccount(s);
}

std::optional<Account> BackendStore::AccountById(std::int64_t id) const {
  Statement s(db_, (std::string(kAccountColumns) + "WHERE id = ?").c_str());
  s.Bind(1, id);
  if (!s.Step()) return std::nullopt;
  return ReadAccount(s);
}

void BackendStore::SetPasswordHash(std::int64_t id, const std::string& hash) {
  Statement s(db_, "UPDATE accounts SET password_hash = ? WHERE id = ?");
  s.Bind(1, hash).Bind(2, id).Run();
}

void BackendStore::RemoveAccount(std::int64_t id) {
  Transaction t(db_);
  // The account's sessions are remembered as spent, so the same deletion
  // asked again is answered as done.
  Statement spent(db_,
                  "INSERT OR REPLACE INTO deleted_sessions (token_hash, player_id, expires) "
                  "SELECT s.token_hash, a.player_id, s.expires FROM sessions s JOIN accounts a ON a.id = "
                  "s.account_id WHERE a.id = ?");
  spent.Bind(1, id).Run();
  // The cascades remove everything that hangs on the account.
  Statement s(db_, "DELETE FROM accounts WHERE id = ?");
  s.Bind(1, id).Run();
  t.Commit();
}

std::optional<std::string> BackendStore::DeletedSessionPlayer(const std::string& tokenHash, std::int64_t now) const {
  Statement s(db_, "SELECT player_id FROM deleted_sessions WHERE token_hash = ? AND expires > ?");
  s.Bind(1, tokenHash).Bind(2, now);
  if (!s.Step()) return std::nullopt;
  return s.Text(0);
}

void BackendStore::AddSession(const std::string& tokenHash, std::int64_t accountId, std::int64_t expires) {
  Statement s(db_, "INSERT INTO sessions (token_hash, account_id, expires) VALUES (?, ?, ?)");
  s.Bind(1, tokenHash).Bind(2, accountId).Bind(3, expires).Run();
}

std::optional<std::int64_t> BackendStore::SessionAccount(const std::string& tokenHash, std::int64_t now) const {
  Statement s(db_, "SELECT account_id FROM sessions WHERE token_hash = ? AND expires > ?");
  s.Bind(1, tokenHash).Bind(2, now);
  if (!s.Step()) return std::nullopt;
  return s.Int(0);
}

void BackendStore::RemoveSession(const std::string& tokenHash) {
  Statement s(db_, "DELETE FROM sessions WHERE token_hash = ?");
  s.Bind(1, tokenHash).Run();
}

void BackendStore::RemoveSessionsOf(std::int64_t accountId) {
  Statement s(db_, "DELETE FROM sessions WHERE account_id = ?");
  s.Bind(1, accountId).Run();
}

void BackendStore::SetRecords(std::int64_t accountId, const std::map<std::string, std::string>& records) {
  Transaction t(db_);
  Statement s(db_,
              "INSERT INTO records (account_id, key, value) VALUES (?, ?, ?) "
              "ON CONFLICT (account_id, key) DO UPDATE SET value = excluded.value");
  for (const auto& [key, value] : records) {
    s.Bind(1, accountId).Bind(2, key).Bind(3, value).Run();
    s.Reset();
  }
  t.Commit();
}

std::map<std::string, std::string> BackendStore::Records(std::int64_t accountId,
                                                         const std::vector<std::string>& keys) const {
  std::map<std::string, std::string> out;
  if (keys.empty()) {
    Statement s(db_, "SELECT key, value FROM records WHERE account_id = ?");
    s.Bind(1, accountId);
    while (s.Step()) out[s.Text(0)] = s.Text(1);
    return out;
  }
  Statement s(db_, "SELECT value FROM records WHERE account_id = ? AND key = ?");
  for (const std::string& key : keys) {
    s.Bind(1, accountId).Bind(2, key);
    if (s.Step()) out[key] = s.Text(0);
    s.Reset();
  }
  return out;
}

void BackendStore::SubmitScore(const std::string& board, std::int64_t accountId, std::int64_t value, std::int64_t now) {
  // A board keeps each player's best: a worse lap leaves the row as it is.
  Statement s(db_,
              "INSERT INTO scores (board, account_id, value, at) VALUES (?, ?, ?, ?) "
              "ON CONFLICT (board, account_id) DO UPDATE SET value = excluded.value, at = excluded.at "
              "WHERE excluded.value > scores.value");
  s.Bind(1, board).Bind(2, accountId).Bind(3, value).Bind(4, now).Run();
}

std::vector<BoardEntry> BackendStore::Board(const std::string& board, int start, int count) const {
  Statement s(db_,
              "SELECT a.display_name, s.value, a.player_id FROM scores s JOIN accounts a ON a.id = s.account_id "
              "WHERE s.board = ? ORDER BY s.value DESC, s.at, s.account_id LIMIT ? OFFSET ?");
  s.Bind(1, board).Bind(2, count).Bind(3, start);
  std::vector<BoardEntry> out;
  while (s.Step()) {
    out.push_back(BoardEntry{.position = start + static_cast<int>(out.size()),
                             .displayName = s.Text(0),
                             .value = s.Int(1),
                             .playerId = s.Text(2)});
  }
  return out;
}

std::optional<BoardEntry> BackendStore::Standing(const std::string& board, std::int64_t accountId) const {
  Statement own(db_,
                "SELECT s.value, s.at, a.display_name, a.player_id FROM scores s JOIN accounts a ON a.id = "
                "s.account_id WHERE s.board = ? AND s.account_id = ?");
  own.Bind(1, board).Bind(2, accountId);
  if (!own.Step()) return std::nullopt;
  const std::int64_t value = own.Int(0);
  const std::int64_t at = own.Int(1);
  Statement ahead(db_,
                  "SELECT COUNT(*) FROM scores WHERE board = ? AND (value > ? OR (value = ? AND (at < ? OR "
                  "(at = ? AND account_id < ?))))");
  ahead.Bind(1, board).Bind(2, value).Bind(3, value).Bind(4, at).Bind(5, at).Bind(6, accountId);
  (void)ahead.Step();
  return BoardEntry{
      .position = static_cast<int>(ahead.Int(0)), .displayName = own.Text(2), .value = value, .playerId = own.Text(3)};
}

void BackendStore::AddRecovery(const std::string& tokenHash, std::int64_t accountId, std::int64_t expires) {
  Statement s(db_, "INSERT INTO recoveries (token_hash, account_id, expires) VALUES (?, ?, ?)");
  s.Bind(1, tokenHash).Bind(2, accountId).Bind(3, expires).Run();
}

std::optional<std::int64_t> BackendStore::TakeRecovery(const std::string& tokenHash, std::int64_t now) {
  Transaction t(db_);
  Statement s(db_, "SELECT account_id, expires FROM recoveries WHERE token_hash = ?");
  s.Bind(1, tokenHash);
  if (!s.Step()) return std::nullopt;
  const std::int64_t account = s.Int(0);
  const std::int64_t expires = s.Int(1);
  Statement used(db_, "DELETE FROM recoveries WHERE token_hash = ?");
  used.Bind(1, tokenHash).Run();
  t.Commit();
  if (expires <= now) return std::nullopt;
  return account;
}

void BackendStore::AddFailedLogin(std::int64_t accountId, std::int64_t now) {
  Statement s(db_, "INSERT INTO failed_logins (account_id, at) VALUES (?, ?)");
  s.Bind(1, accountId).Bind(2, now).Run();
}

int BackendStore::FailedLoginsSince(std::int64_t accountId, std::int64_t since) const {
  Statement s(db_, "SELECT COUNT(*) FROM failed_logins WHERE account_id = ? AND at > ?");
  s.Bind(1, accountId).Bind(2, since);
  return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

}  // namespace backend
