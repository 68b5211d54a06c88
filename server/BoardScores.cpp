/*
 * Moves scores from callers to the database and then to the ranked boards in memory, which answer
 * the queries. Submitting callers queue their writes, and one of them writes the whole queue in a
 * single transaction while the others wait for its result. Three locks divide the work: one for
 * the queue, one that keeps grouped writes and deletions apart, and a shared one that lets queries
 * run side by side. Where both are needed, the write order is locked before the boards.
 */
#include "server/BoardScores.h"

#include <sqlite3.h>

#include "server/SqlStatement.h"

namespace backend {

std::unique_ptr<BoardScores> BoardScores::Open(sqlite3* db, const std::filesystem::path& file, std::string& error) {
  sqlite3* writer = db;
  // An in-memory database belongs to the connection that opened it, so a second connection would
  // not see its tables.
  if (file != ":memory:") {
    if (sqlite3_open_v2(file.c_str(), &writer, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
      error = std::string("cannot open the database ") + file.string() + " for the boards: " + sqlite3_errmsg(writer);
      // SQLite hands out a connection even when opening fails: its message is read first, then it
      // is closed.
      sqlite3_close(writer);
      return nullptr;
    }
  }
  // From here the object owns the writer, so the error returns below close it through the
  // destructor.
  std::unique_ptr<BoardScores> scores(new BoardScores(db, writer));
  try {
    if (scores->writesApart()) {
      sqlite3_busy_timeout(writer, 5000);
      // The connection's own settings: the same durability as the store's.
      Exec(writer, "PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
    }
    scores->Load();
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
  return scores;
}

BoardScores::BoardScores(sqlite3* db, sqlite3* writer)
    : db_(db), writer_(writer), writes_(std::make_unique<StatementCache>(writer)) {}

BoardScores::~BoardScores() {
  // The prepared statements go first, because sqlite3_close refuses a connection that still has
  // some. The store's own connection is left open.
  writes_.reset();
  if (writesApart()) sqlite3_close(writer_);
}

void BoardScores::Load() {
  // In rank order, so every entry lands at the end of its board.
  Statement s(db_, "SELECT board, account_id, value, at FROM scores ORDER BY board, value DESC, at, account_id");
  const std::unique_lock lock(boardsMutex_);
  boards_.clear();
  std::string board;
  BoardIndex* index = nullptr;
  while (s.Step()) {
    // Rows come grouped by board, so the map is searched only when the name changes. Pointers to a
    // std::map's values stay valid as other boards are added.
    if (index == nullptr || s.Text(0) != board) {
      board = s.Text(0);
      index = &boards_[board];
    }
    index->Submit(RankedScore{.accountId = s.Int(1), .value = s.Int(2), .at = s.Int(3)});
  }
}

bool BoardScores::Submit(std::int64_t accountId, const std::vector<ScoreWrite>& writes, std::int64_t now) {
  Pending mine{.accountId = accountId, .writes = &writes, .now = now};
  std::unique_lock lock(queueMutex_);
  // The queue points at this caller's stack, so the function must not return before the entry is
  // marked done.
  queue_.push_back(&mine);
  while (!mine.done) {
    if (writing_) {
      // The wake-up may be for a group taken before this entry was queued; the loop then waits
      // again or becomes the next writer.
      written_.wait(lock);
      continue;
    }
    // Nobody is writing: this caller writes everything queued so far, its
    // own writes among them.
    writing_ = true;
    std::vector<Pending*> group;
    group.swap(queue_);
    // Unlocked during the disk write, so that new callers can queue up for the next group.
    lock.unlock();
    std::exception_ptr failure;
    try {
      WriteGroup(group);
    } catch (...) {
      // Held back until writing_ is cleared and the others are woken; leaving here at once would
      // keep them waiting forever.
      failure = std::current_exception();
    }
    lock.lock();
    writing_ = false;
    for (Pending* p : group) {
      p->done = true;
      // The group shares one transaction, so its failure is thrown to each caller in it.
      if (failure) p->failure = failure;
    }
    written_.notify_all();
  }
  if (mine.failure) std::rethrow_exception(mine.failure);
  return mine.stored;
}

void BoardScores::WriteGroup(const std::vector<Pending*>& group) {
  // Held until the boards are updated too, so a deletion cannot fall between the commit and the
  // memory update.
  const std::lock_guard order(writeOrder_);
  {
    Transaction t(writer_);
    // A worse lap leaves the row as it is: a board keeps each player's best.
    Statement upsert(*writes_,
                     "INSERT INTO scores (board, account_id, value, at) VALUES (?, ?, ?, ?) "
                     "ON CONFLICT (board, account_id) DO UPDATE SET value = excluded.value, at = excluded.at "
                     "WHERE excluded.value > scores.value");
    for (Pending* p : group) {
      p->stored = true;
      for (const ScoreWrite& w : *p->writes) {
        try {
          upsert.Bind(1, w.board).Bind(2, p->accountId).Bind(3, w.value).Bind(4, p->now).Run();
          upsert.Reset();
        } catch (const Statement::Conflict&) {
          // The account was deleted after its call was checked: its
          // statement alone is undone, the group goes on.
          upsert.Reset();
          p->stored = false;
          break;
        }
      }
    }
    t.Commit();
  }
  // Taken after the commit, so queries go on reading during the disk write.
  const std::unique_lock lock(boardsMutex_);
  for (const Pending* p : group) {
    if (!p->stored) continue;
    for (const ScoreWrite& w : *p->writes) {
      // The index applies the same rule as the upsert: a value equal to the stored one changes
      // neither the row nor the board, and the earlier time stays.
      boards_[w.board].Submit(RankedScore{.accountId = p->accountId, .value = w.value, .at = p->now});
    }
  }
}

std::vector<RankedScore> BoardScores::Range(const std::string& board, std::size_t start, std::size_t count) const {
  const std::shared_lock lock(boardsMutex_);
  const auto it = boards_.find(board);
  if (it == boards_.end()) return {};
  return it->second.Range(start, count);
}

std::optional<std::pair<std::size_t, RankedScore>> BoardScores::Standing(const std::string& board,
                                                                         std::int64_t accountId) const {
  const std::shared_lock lock(boardsMutex_);
  const auto it = boards_.find(board);
  if (it == boards_.end()) return std::nullopt;
  const std::optional<std::size_t> place = it->second.Place(accountId);
  if (!place) return std::nullopt;
  // The range has its one entry, because the place was found under the same lock.
  return std::pair{*place, it->second.Range(*place, 1).front()};
}

std::size_t BoardScores::entries(const std::string& board) const {
  const std::shared_lock lock(boardsMutex_);
  const auto it = boards_.find(board);
  return it == boards_.end() ? 0 : it->second.size();
}

void BoardScores::RemoveAccount(std::int64_t accountId, const std::function<void()>& removal) {
  const std::lock_guard order(writeOrder_);
  // If the removal throws, the boards stay as they were. It must not call Submit, which would need
  // the write order already held here.
  removal();
  const std::unique_lock lock(boardsMutex_);
  for (auto& [name, index] : boards_) index.Remove(accountId);
}

}  // namespace backend
