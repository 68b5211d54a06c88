#include "server/BackendStore.h"

#include <sqlite3.h>

#include <array>
#include <stdexcept>
#include <utility>

#include "server/SqlStatement.h"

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

// Reads columns by position, so a query whose row comes here must select id, player_id, email,
// display_name and password_hash in that order, and Step must have returned true first.
Account ReadAccount(const Statement& s) {
  return Account{
      .id = s.Int(0), .playerId = s.Text(1), .email = s.Text(2), .displayName = s.Text(3), .passwordHash = s.Text(4)};
}

// The trailing space matters, as callers append their WHERE clause directly. AccountById spells
// out the same column list, so a change here belongs there and in ReadAccount too.
constexpr const char* kAccountColumns = "SELECT id, player_id, email, display_name, password_hash FROM accounts ";

}  // namespace

std::unique_ptr<BackendStore> BackendStore::Open(const std::filesystem::path& file, std::string& error) {
  sqlite3* db = nullptr;
  // FULLMUTEX puts the connection in SQLite's serialized mode, where its calls take a lock of
  // their own.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
      SQLITE_OK) {
    // A failed open usually still yields a handle. It holds the error message, so it is read
    // before the close, and it has to be closed all the same.
    error = std::string("cannot open the database ") + file.string() + ": " + sqlite3_errmsg(db);
    sqlite3_close(db);
    return nullptr;
  }
  // From here the store owns the connection, so each early return below closes it through the
  // destructor.
  std::unique_ptr<BackendStore> store(new BackendStore(db));
  try {
    // Set first, so that the statements after it wait up to 5000 ms for another connection's lock
    // instead of failing at once.
    sqlite3_busy_timeout(db, 5000);
    // SQLite applies foreign_keys per connection. Without it the ON DELETE CASCADE clauses do
    // nothing, and RemoveAccount would leave sessions, records and links behind.
    Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
    if (!store->Migrate(error)) return nullptr;
    // A second connection to ":memory:" would open a separate, empty database, so no pool is made
    // there and readers_ stays null, which readsApart reports.
    if (file != ":memory:") store->readers_ = std::make_unique<ReaderPool>(file);
    store->scores_ = BoardScores::Open(db, file, error);
    if (!store->scores_) return nullptr;
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
  return store;
}

BackendStore::BackendStore(sqlite3* db) : db_(db), cache_(std::make_unique<StatementCache>(db)) {}

// Without a pool the lease wraps the store's own cache, so callers use the same code for a file
// and for memory.
ReaderPool::Lease BackendStore::Reads() const { return readers_ ? readers_->Borrow() : ReaderPool::Lease(*cache_); }

// The members that work on connections go before db_ is closed. Left to the implicit member
// destruction they would outlive it, and sqlite3_close refuses a connection that still has
// unfinalized statements.
BackendStore::~BackendStore() {
  scores_.reset();
  readers_.reset();
  cache_.reset();
  sqlite3_close(db_);
}

// The version is the number of migrations, so appending an entry raises it by one.
int BackendStore::SchemaVersion() { return static_cast<int>(kMigrations.size()); }

// A newly made file reports 0, which makes Migrate start from the first entry.
int BackendStore::fileVersion() const {
  Statement s(db_, "PRAGMA user_version");
  return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

// Entry v takes the schema from version v to v + 1: a new file at 0 runs kMigrations[0] and is
// marked 1, and a file already at SchemaVersion() skips the loop. A higher version is refused
// before anything is changed.
bool BackendStore::Migrate(std::string& error) {
  const int from = fileVersion();
  if (from > SchemaVersion()) {
    error = "the database was written by a newer server (schema " + std::to_string(from) + ")";
    return false;
  }
  for (int v = from; v < SchemaVersion(); ++v) {
    // The schema change and its version number commit together, so an interrupted start can't
    // leave a migration applied but unrecorded, to be run a second time.
    Transaction t(db_);
    Exec(db_, kMigrations[static_cast<std::size_t>(v)]);
    // The version is a number of ours, never a caller's text.
    Exec(db_, ("PRAGMA user_version=" + std::to_string(v + 1)).c_str());
    t.Commit();
  }
  return true;
}

// The table's UNIQUE constraints decide, with no lookup beforehand. account.id is ignored, since
// the database assigns the row id.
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

// The email column is declared NOCASE, so the match ignores the case of ASCII letters, as does the
// uniqueness check on insert.
std::optional<Account> BackendStore::AccountByEmail(const std::string& email) const {
  Statement s(db_, (std::string(kAccountColumns) + "WHERE email = ?").c_str());
  s.Bind(1, email);
  if (!s.Step()) return std::nullopt;
  return ReadAccount(s);
}

std::optional<Account> BackendStore::AccountById(std::int64_t id) const {
  // Declared before the statement so that it is destroyed after it: the statement uses the leased
  // cache.
  const ReaderPool::Lease reads = Reads();
  Statement s(reads.cache(), "SELECT id, player_id, email, display_name, password_hash FROM accounts WHERE id = ?");
  s.Bind(1, id);
  if (!s.Step()) return std::nullopt;
  return ReadAccount(s);
}

void BackendStore::SetPasswordHash(std::int64_t id, const std::string& hash) {
  Statement s(db_, "UPDATE accounts SET password_hash = ? WHERE id = ?");
  s.Bind(1, hash).Bind(2, id).Run();
}

// The database work is handed to BoardScores as a callback, so that the ranking kept there and the
// tables change under its control.
void BackendStore::RemoveAccount(std::int64_t id) {
  scores_->RemoveAccount(id, [&] {
    Transaction t(db_);
    // The account's sessions are remembered as spent, so the same deletion
    // asked again is answered as done.
    Statement spent(db_,
                    "INSERT OR REPLACE INTO deleted_sessions (token_hash, player_id, expires) "
                    "SELECT s.token_hash, a.player_id, s.expires FROM sessions s JOIN accounts a ON a.id = "
                    "s.account_id WHERE a.id = ?");
    // Has to run before the DELETE, whose cascade removes the session rows this copies from.
    spent.Bind(1, id).Run();
    // The cascades remove everything that hangs on the account.
    Statement s(db_, "DELETE FROM accounts WHERE id = ?");
    s.Bind(1, id).Run();
    t.Commit();
  });
}

// deleted_sessions has no foreign key to accounts, which is why its rows outlast the account. An
// entry counts only while expires is later than now.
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

// The comparison is strict: a session with expires 100 is found at 99 and no longer at 100.
std::optional<std::int64_t> BackendStore::SessionAccount(const std::string& tokenHash, std::int64_t now) const {
  const ReaderPool::Lease reads = Reads();
  Statement s(reads.cache(), "SELECT account_id FROM sessions WHERE token_hash = ? AND expires > ?");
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

// All the records are stored or none. A key already present gets the new value, and stored keys
// that the map lacks stay as they are.
void BackendStore::SetRecords(std::int64_t accountId, const std::map<std::string, std::string>& records) {
  Transaction t(db_);
  Statement s(db_,
              "INSERT INTO records (account_id, key, value) VALUES (?, ?, ?) "
              "ON CONFLICT (account_id, key) DO UPDATE SET value = excluded.value");
  for (const auto& [key, value] : records) {
    s.Bind(1, accountId).Bind(2, key).Bind(3, value).Run();
    // SQLite rejects new bindings on a statement that has been stepped and not reset.
    s.Reset();
  }
  t.Commit();
}

// An empty key list means every record of the account. Otherwise a key without a record is simply
// absent from the result, and a repeated key yields one entry.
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

bool BackendStore::SubmitScores(std::int64_t accountId, const std::vector<ScoreWrite>& writes, std::int64_t now) {
  return scores_->Submit(accountId, writes, now);
}

BoardEntry BackendStore::Entry(StatementCache& reads, std::size_t position, const RankedScore& score) {
  Statement s(reads, "SELECT display_name, player_id FROM accounts WHERE id = ?");
  s.Bind(1, score.accountId);
  BoardEntry entry{.position = static_cast<int>(position), .value = score.value};
  // Ranking and account are read separately, so the row may be missing. The entry then keeps its
  // position and value with empty names.
  if (s.Step()) {
    entry.displayName = s.Text(0);
    entry.playerId = s.Text(1);
  }
  return entry;
}

std::vector<BoardEntry> BackendStore::Board(const std::string& board, int start, int count) const {
  std::vector<BoardEntry> out;
  // Checked before the casts below, which would turn a negative number into a huge unsigned one.
  if (start < 0 || count <= 0) return out;
  const std::vector<RankedScore> scores =
      scores_->Range(board, static_cast<std::size_t>(start), static_cast<std::size_t>(count));
  out.reserve(scores.size());
  const ReaderPool::Lease reads = Reads();
  for (const RankedScore& score : scores) {
    // out.size() is read before the entry is added, so it is the offset within the page: with
    // start 50, the third entry gets position 52.
    out.push_back(Entry(reads.cache(), static_cast<std::size_t>(start) + out.size(), score));
  }
  return out;
}

// The pair from BoardScores holds the rank first and the score second.
std::optional<BoardEntry> BackendStore::Standing(const std::string& board, std::int64_t accountId) const {
  const auto standing = scores_->Standing(board, accountId);
  if (!standing) return std::nullopt;
  const ReaderPool::Lease reads = Reads();
  return Entry(reads.cache(), standing->first, standing->second);
}

void BackendStore::AddRecovery(const std::string& tokenHash, std::int64_t accountId, std::int64_t expires) {
  Statement s(db_, "INSERT INTO recoveries (token_hash, account_id, expires) VALUES (?, ?, ?)");
  s.Bind(1, tokenHash).Bind(2, accountId).Bind(3, expires).Run();
}

// The link is deleted before its expiry is judged, so an expired one is used up as well: with
// expires 100 and now 100 the row goes and the answer is empty. An unknown token returns early
// with nothing deleted.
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

// Failures strictly later than since are counted: with since 1000, one at 1000 is left out and one
// at 1001 is included.
int BackendStore::FailedLoginsSince(std::int64_t accountId, std::int64_t since) const {
  Statement s(db_, "SELECT COUNT(*) FROM failed_logins WHERE account_id = ? AND at > ?");
  s.Bind(1, accountId).Bind(2, since);
  return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

}  // namespace backend
