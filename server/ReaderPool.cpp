/*
 * Lends read-only connections, each with its own statement cache, and takes them back when the
 * lease ends. Borrowing reuses an idle connection or opens another, so the pool grows to the
 * largest number of leases held at once. A lease keeps a plain pointer to its pool, which must
 * therefore outlive it.
 */
#include "server/ReaderPool.h"

#include <sqlite3.h>

#include <stdexcept>

#include "server/SqlStatement.h"

namespace backend {

ReaderPool::ReaderPool(std::filesystem::path file) : file_(std::move(file)) {}

ReaderPool::~ReaderPool() {
  for (std::unique_ptr<StatementCache>& reader : idle_) {
    // The handle is read before the cache that knows it is destroyed, and the statements must go
    // before the connection can close.
    sqlite3* db = reader->db();
    reader.reset();
    sqlite3_close(db);
  }
}

ReaderPool::Lease::Lease(StatementCache& cache) : cache_(&cache) {}

ReaderPool::Lease::Lease(ReaderPool& pool, std::unique_ptr<StatementCache> own)
    : pool_(&pool), own_(std::move(own)), cache_(own_.get()) {}

ReaderPool::Lease::Lease(Lease&& other) noexcept
    : pool_(other.pool_), own_(std::move(other.own_)), cache_(other.cache_) {
  other.pool_ = nullptr;
  other.cache_ = nullptr;
}

ReaderPool::Lease::~Lease() {
  if (pool_ != nullptr && own_) pool_->Return(std::move(own_));
}

ReaderPool::Lease ReaderPool::Borrow() {
  {
    const std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      std::unique_ptr<StatementCache> reader = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(reader));
    }
  }
  sqlite3* db = nullptr;
  // Opened outside the lock, so a slow open holds up no other borrower. The connection needs no
  // mutex of its own, as one lease has it at a time.
  if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    const std::string message = sqlite3_errmsg(db);
    sqlite3_close(db);
    throw std::runtime_error("database: cannot open a reader: " + message);
  }
  sqlite3_busy_timeout(db, 5000);
  return Lease(*this, std::make_unique<StatementCache>(db));
}

void ReaderPool::Return(std::unique_ptr<StatementCache> reader) {
  const std::lock_guard lock(mutex_);
  idle_.push_back(std::move(reader));
}

}  // namespace backend
