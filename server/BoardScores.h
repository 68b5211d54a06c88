#pragma once
// The boards' scores: every board ranked in memory (rebuilt from the
// database when the file opens) for the top and around-player queries, and
// the writes that keep the database and the boards in step.
//
// A write is acknowledged only once it is on the disk. Writes that arrive
// while one is being made wait and then go to the disk together, in one
// transaction and one sync: many players posting at once cost one sync, not
// one each. On a database file the writes run on a connection of their own,
// so callers may submit from several threads at once; an in-memory database
// has one connection only, and its caller keeps the calls apart.
//
// A board changes in memory only after its write is durable, so a query
// never shows a score that a crash could take back.

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

#include "server/BoardIndex.h"

struct sqlite3;

namespace backend {

class StatementCache;

struct ScoreWrite {
  std::string board;
  std::int64_t value = 0;
};

class BoardScores {
 public:
  // Reads every board from `db` (the store's connection, whose schema is up
  // to date). `file` is the database's file; ":memory:" shares `db`.
  // nullptr with `error` filled when the file cannot be read.
  static std::unique_ptr<BoardScores> Open(sqlite3* db, const std::filesystem::path& file, std::string& error);
  ~BoardScores();
  BoardScores(const BoardScores&) = delete;
  BoardScores& operator=(const BoardScores&) = delete;

  // True when Submit may run beside the store's other calls, from any thread.
  [[nodiscard]] bool writesApart() const { return writer_ != db_; }

  // Stores one player's scores, each board keeping the player's best, and
  // returns once they are durable. False when the account no longer exists
  // (nothing stored). Throws when the database fails.
  bool Submit(std::int64_t accountId, const std::vector<ScoreWrite>& writes, std::int64_t now);

  // Up to `count` entries of a board from place `start` on.
  [[nodiscard]] std::vector<RankedScore> Range(const std::string& board, std::size_t start, std::size_t count) const;
  // A player's place on a board and score, when the player has one there.
  [[nodiscard]] std::optional<std::pair<std::size_t, RankedScore>> Standing(const std::string& board,
                                                                            std::int64_t accountId) const;
  [[nodiscard]] std::size_t entries(const std::string& board) const;

  // Runs `removal`, the store's deletion of the account, then takes the
  // account off every board; no grouped write runs in between, so a score
  // cannot come back for a deleted player.
  void RemoveAccount(std::int64_t accountId, const std::function<void()>& removal);

 private:
  struct Pending {
    std::int64_t accountId = 0;
    const std::vector<ScoreWrite>* writes = nullptr;
    std::int64_t now = 0;
    bool done = false;
    bool stored = false;
    std::exception_ptr failure;
  };

  BoardScores(sqlite3* db, sqlite3* writer);
  void Load();
  // Writes one group in one transaction, then applies it to the boards.
  void WriteGroup(const std::vector<Pending*>& group);

  sqlite3* db_;
  sqlite3* writer_;
  std::unique_ptr<StatementCache> writes_;  // the writer's upsert, prepared once

  // Keeps deletions and grouped writes from interleaving.
  std::mutex writeOrder_;

  std::mutex queueMutex_;
  std::condition_variable written_;
  std::vector<Pending*> queue_;
  bool writing_ = false;  // one caller writes a group at a time; the others wait for it

  mutable std::shared_mutex boardsMutex_;
  std::map<std::string, BoardIndex, std::less<>> boards_;
};

}  // namespace backend
