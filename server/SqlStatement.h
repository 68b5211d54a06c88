#pragma once
// The backend's few SQLite helpers: a prepared statement with its values
// bound by position, a statement run as it is, and a write transaction.

#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace backend {

inline sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db));
  }
  return stmt;
}

// Statements prepared once per connection and kept, for the queries of
// every request: preparing one costs more than running it.
class StatementCache {
 public:
  explicit StatementCache(sqlite3* db) : db_(db) {}
  ~StatementCache() {
    for (const auto& [sql, stmt] : kept_) sqlite3_finalize(stmt);
  }
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  [[nodiscard]] sqlite3* db() const { return db_; }
  sqlite3_stmt* Get(const char* sql) {
    const auto it = kept_.find(sql);
    if (it != kept_.end()) return it->second;
    return kept_.emplace(sql, Prepare(db_, sql)).first->second;
  }

 private:
  sqlite3* db_;
  std::unordered_map<std::string, sqlite3_stmt*> kept_;
};

// One prepared statement, its values bound by position from 1. Made from a
// cache it is borrowed: reset for its next use instead of finalised.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db), stmt_(Prepare(db, sql)) {}
  Statement(StatementCache& cache, const char* sql) : db_(cache.db()), stmt_(cache.Get(sql)), borrowed_(true) {}
  ~Statement() {
    if (borrowed_) {
      sqlite3_reset(stmt_);
      sqlite3_clear_bindings(stmt_);
    } else {
      sqlite3_finalize(stmt_);
    }
  }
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
  bool borrowed_ = false;
};

inline void Exec(sqlite3* db, const char* sql) {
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

}  // namespace backend
