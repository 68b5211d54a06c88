#pragma once
// The cloud record of the achievements ("ConquistaData"): the stored integer
// of every task and claim key, in the achievement list's order.

#include <string>
#include <vector>

#include "engine/RecordJson.h"

struct ConquistaEntry {
  std::string key;
  int value = 0;
  AUTODROMO_RECORD(ConquistaEntry, key, value);
};

struct ConquistaDataContainer {
  std::vector<ConquistaEntry> entries;
  AUTODROMO_RECORD(ConquistaDataContainer, entries);
};
