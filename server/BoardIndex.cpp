/*
 * Keeps one board as two views of the same scores: a map from account to its best score, and
 * sorted blocks holding those keys in rank order. A submission asks the map first, takes the
 * account's old key out of the blocks and puts the new one in, so an account has one key there.
 * Queries by account get the exact key from the map and then search the blocks, while queries by
 * place count through block sizes.
 */
#include "server/BoardIndex.h"

#include <algorithm>
#include <cassert>

namespace backend {

// Needs at least one block, since size() - 1 would wrap around with none. Insert handles the empty
// board itself; Erase and Place come with a key taken from the map, which is in some block.
std::size_t BoardIndex::BlockOf(const RankedScore& key) const {
  const auto it = std::partition_point(blocks_.begin(), blocks_.end(),
                                       [&](const std::vector<RankedScore>& block) { return block.back() < key; });
  if (it == blocks_.end()) return blocks_.size() - 1;
  return static_cast<std::size_t>(it - blocks_.begin());
}

void BoardIndex::Insert(const RankedScore& key) {
  if (blocks_.empty()) {
    // One slot above kBlockMax, because a block holds 513 keys for a moment before it splits.
    blocks_.emplace_back().reserve(kBlockMax + 1);
    blocks_.back().push_back(key);
    return;
  }
  const std::size_t b = BlockOf(key);
  std::vector<RankedScore>& block = blocks_[b];
  block.insert(std::lower_bound(block.begin(), block.end(), key), key);
  if (block.size() <= kBlockMax) return;
  // A full block splits in two halves, each with room to grow again.
  std::vector<RankedScore> upper(block.begin() + static_cast<std::ptrdiff_t>(block.size() / 2), block.end());
  // Of 513 keys the lower block keeps 256 and the upper one has already copied the other 257.
  block.resize(block.size() / 2);
  upper.reserve(kBlockMax + 1);
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b + 1), std::move(upper));
}

void BoardIndex::Erase(const RankedScore& key) {
  const std::size_t b = BlockOf(key);
  std::vector<RankedScore>& block = blocks_[b];
  const auto it = std::lower_bound(block.begin(), block.end(), key);
  assert(it != block.end() && *it == key && "BoardIndex: a player's score is missing from its block");
  block.erase(it);
  // An empty block would have no last key to search by.
  if (block.empty()) blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
}

bool BoardIndex::Submit(const RankedScore& score) {
  const auto it = byAccount_.find(score.accountId);
  if (it != byAccount_.end()) {
    if (score.value <= it->second.value) return false;
    // The blocks are searched by the whole old key, so it must leave them before the map entry is
    // overwritten.
    Erase(it->second);
    it->second = score;
  } else {
    byAccount_.emplace(score.accountId, score);
  }
  Insert(score);
  return true;
}

void BoardIndex::Remove(std::int64_t accountId) {
  const auto it = byAccount_.find(accountId);
  if (it == byAccount_.end()) return;
  // The key passed here lives in the map entry, so that entry goes last.
  Erase(it->second);
  byAccount_.erase(it);
}

std::optional<std::size_t> BoardIndex::Place(std::int64_t accountId) const {
  const auto it = byAccount_.find(accountId);
  if (it == byAccount_.end()) return std::nullopt;
  const std::size_t b = BlockOf(it->second);
  std::size_t place = 0;
  for (std::size_t i = 0; i < b; ++i) place += blocks_[i].size();
  const std::vector<RankedScore>& block = blocks_[b];
  // With blocks of 256 and 257 keys, a key at offset 3 of the second has place 259.
  return place + static_cast<std::size_t>(std::lower_bound(block.begin(), block.end(), it->second) - block.begin());
}

std::vector<RankedScore> BoardIndex::Range(std::size_t start, std::size_t count) const {
  std::vector<RankedScore> out;
  std::size_t b = 0;
  // Skips whole blocks: start 300 over blocks of 256 and 257 becomes offset 44 in the second. A
  // start past the end runs out of blocks and gives an empty result.
  while (b < blocks_.size() && start >= blocks_[b].size()) {
    start -= blocks_[b].size();
    ++b;
  }
  for (; b < blocks_.size() && out.size() < count; ++b, start = 0) {
    const std::vector<RankedScore>& block = blocks_[b];
    const std::size_t take = std::min(count - out.size(), block.size() - start);
    out.insert(out.end(), block.begin() + static_cast<std::ptrdiff_t>(start),
               block.begin() + static_cast<std::ptrdiff_t>(start + take));
  }
  return out;
}

}  // namespace backend
