#pragma once
// Read-only connections to the database file, lent to one call at a time,
// so the calls asked most (the session of a call, the boards) read beside
// each other and beside the writes instead of waiting for one connection.
// WAL lets any number of readers see the last committed state while a
// writer works.

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

struct sqlite3;

namespace backend {

class StatementCache;

class ReaderPool {
 public:
  explicit ReaderPool(std::filesystem::path file);
  ~ReaderPool();
  ReaderPool(const ReaderPool&) = delete;
  ReaderPool& operator=(const ReaderPool&) = delete;

  // One connection's statements, for as long as the lease lives.
  class Lease {
   public:
    // A lease of `cache` that belongs to someone else (nothing to return).
    explicit Lease(StatementCache& cache);
    Lease(ReaderPool& pool, std::unique_ptr<StatementCache> own);
    ~Lease();
    Lease(Lease&& other) noexcept;
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Lease& operator=(Lease&&) = delete;

    [[nodiscard]] StatementCache& cache() const { return *cache_; }

   private:
    ReaderPool* pool_ = nullptr;
    std::unique_ptr<StatementCache> own_;
    StatementCache* cache_ = nullptr;
  };

  // An idle connection, or a new one; throws when the file cannot be opened.
  [[nodiscard]] Lease Borrow();

 private:
  void Return(std::unique_ptr<StatementCache> reader);

  std::filesystem::path file_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<StatementCache>> idle_;
};

}  // namespace backend
