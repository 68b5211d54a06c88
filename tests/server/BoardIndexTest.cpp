// The in-memory board against a plainly sorted list: the same places and the
// same pages after every submission and removal, across many block splits.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "server/BoardIndex.h"

namespace {

using backend::BoardIndex;
using backend::RankedScore;

// What the board should hold: each player's best, sorted.
std::vector<RankedScore> Sorted(const std::map<std::int64_t, RankedScore>& best) {
  std::vector<RankedScore> all;
  for (const auto& [id, score] : best) all.push_back(score);
  // Uses the order RankedScore itself defines, ties included, so the test states no ranking rule
  // of its own.
  std::sort(all.begin(), all.end());
  return all;
}

}  // namespace

// Runs the same random steps on the board and on a plain map, then compares size, every place and
// several pages.
TEST(BoardIndexTest, MatchesASortedListThroughSubmissionsAndRemovals) {
  BoardIndex board;
  std::map<std::int64_t, RankedScore> best;
  // A fixed seed, so a failing step number can be reached again.
  std::mt19937 random(7);
  // Few distinct values, so ties by time and by account are common.
  std::uniform_int_distribution<std::int64_t> account(1, 3000);
  std::uniform_int_distribution<std::int64_t> value(-400, -100);
  std::uniform_int_distribution<int> action(0, 9);
  for (int step = 0; step < 20000; ++step) {
    const std::int64_t id = account(random);
    // About one step in ten removes an account, often one with no score; both sides must take that
    // as nothing to do.
    if (action(random) == 0) {
      board.Remove(id);
      best.erase(id);
      continue;
    }
    // Seven steps in a row share a time: steps 0 to 6 give 0, 7 to 13 give 1.
    const RankedScore score{.accountId = id, .value = value(random), .at = step / 7};
    const auto it = best.find(id);
    // Strictly greater: a second -250 after a -250 is refused, and the earlier time stays.
    const bool better = it == best.end() || score.value > it->second.value;
    EXPECT_EQ(board.Submit(score), better) << "step " << step;
    if (better) best[id] = score;
  }
  ASSERT_EQ(board.size(), best.size());
  const std::vector<RankedScore> expected = Sorted(best);
  for (std::size_t place = 0; place < expected.size(); ++place) {
    ASSERT_EQ(board.Place(expected[place].accountId), place);
  }
  for (const std::size_t start : {std::size_t{0}, std::size_t{1}, std::size_t{511}, std::size_t{512},
                                  expected.size() - 3, expected.size(), expected.size() + 10}) {
    const std::vector<RankedScore> page = board.Range(start, 50);
    // Clamped so the iterators never pass the end: a start of size + 10 becomes size, and the
    // wanted page is empty. From size - 3 it holds three rows.
    const std::size_t from = std::min(start, expected.size());
    const std::vector<RankedScore> want(
        expected.begin() + static_cast<std::ptrdiff_t>(from),
        expected.begin() + static_cast<std::ptrdiff_t>(std::min(from + 50, expected.size())));
    EXPECT_EQ(page, want) << "from " << start;
  }
}

TEST(BoardIndexTest, AnEmptiedBoardAnswersNothingAndTakesScoresAgain) {
  BoardIndex board;
  EXPECT_FALSE(board.Place(1));
  EXPECT_TRUE(board.Range(0, 50).empty());
  for (std::int64_t id = 1; id <= 1200; ++id) board.Submit({.accountId = id, .value = -id, .at = 0});
  // Removed one by one down to none, so the board must also cope with losing its last score.
  for (std::int64_t id = 1; id <= 1200; ++id) board.Remove(id);
  EXPECT_EQ(board.size(), 0U);
  EXPECT_TRUE(board.Range(0, 50).empty());
  EXPECT_TRUE(board.Submit({.accountId = 9, .value = -5, .at = 1}));
  // Place 0 is the top row and differs from the empty answer an absent account gets.
  EXPECT_EQ(board.Place(9), 0U);
}
