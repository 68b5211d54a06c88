#pragma once
// One board in memory, ranked: each player's best score, in the board's
// order (higher value first; an equal value goes to the one set earlier,
// then to the older account), able to say a player's place and the entries
// from any place on in logarithmic time and a few cache lines.
//
// The entries sit in sorted blocks of at most kBlockMax keys, the blocks in
// order; a place is found by walking the blocks' sizes, a key by a binary
// search over the blocks' last keys. A million entries make about four
// thousand blocks, so both stay within microseconds.
//
// Not thread-safe: BoardIndexes guards it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace backend {

struct RankedScore {
  std::int64_t accountId = 0;
  std::int64_t value = 0;
  std::int64_t at = 0;  // when the value was set, seconds

  // The board's order: true when `a` stands before `b`.
  friend bool operator<(const RankedScore& a, const RankedScore& b) {
    if (a.value != b.value) return a.value > b.value;
    if (a.at != b.at) return a.at < b.at;
    return a.accountId < b.accountId;
  }
  friend bool operator==(const RankedScore& a, const RankedScore& b) = default;
};

class BoardIndex {
 public:
  static constexpr std::size_t kBlockMax = 512;

  // Keeps the player's best: true when the score went in, false when the
  // player already had this value or a higher one.
  bool Submit(const RankedScore& score);
  // Forgets the player's score, if any.
  void Remove(std::int64_t accountId);
  // The player's 0-based place, when the player has a score here.
  [[nodiscard]] std::optional<std::size_t> Place(std::int64_t accountId) const;
  // Up to `count` entries from place `start` on, in order.
  [[nodiscard]] std::vector<RankedScore> Range(std::size_t start, std::size_t count) const;
  [[nodiscard]] std::size_t size() const { return byAccount_.size(); }

 private:
  // The block that holds `key`, or would hold it: the first whose last key
  // does not stand before it (the last block when all do).
  [[nodiscard]] std::size_t BlockOf(const RankedScore& key) const;
  void Insert(const RankedScore& key);
  void Erase(const RankedScore& key);

  std::vector<std::vector<RankedScore>> blocks_;
  std::unordered_map<std::int64_t, RankedScore> byAccount_;
};

}  // namespace backend
