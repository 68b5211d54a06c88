#pragma once
// The eight circuits as the tests expect them, and their geometry loaded once
// per test run (building all of them takes a moment).

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "content/CircuitCatalogue.h"
#include "sim/TrackGeometry.h"

struct ExpectedCircuit {
  std::string key;
  std::vector<std::string> layouts;
  // The grids that start each layout: {original, inverted}, in layout order.
  std::vector<std::pair<int, int>> starts;
};

inline const std::vector<ExpectedCircuit>& ExpectedCircuits() {
  static const std::vector<ExpectedCircuit> kCircuits = {
      {"barueri", {"A", "B", "C"}, {{1, 2}, {1, 2}, {1, 2}}},
      {"curitiba", {"A"}, {{1, 2}}},
      {"joaopessoa", {"A", "B", "C"}, {{1, 2}, {1, 2}, {1, 2}}},
      {"londrina", {"A"}, {{1, 2}}},
      {"minasGerais", {"A"}, {{1, 2}}},
      // Layout C of mogiGuacu has its own start in the original direction.
      {"mogiGuacu", {"A", "B", "C"}, {{1, 2}, {1, 2}, {3, 2}}},
      {"registro", {"A", "B", "C"}, {{1, 2}, {1, 2}, {1, 2}}},
      {"saopaulo", {"A"}, {{1, 2}}},
  };
  return kCircuits;
}

inline const TrackGeometry& LoadedCircuit(const std::string& key) {
  static std::map<std::string, TrackGeometry> cache;
  auto it = cache.find(key);
  if (it == cache.end()) {
    auto result = CircuitCatalogue::LoadGeometry(key);
    if (!result.ok()) {
      ADD_FAILURE() << result.error();
      static const TrackGeometry kEmpty;
      return kEmpty;
    }
    it = cache.emplace(key, std::move(*result.value)).first;
  }
  return it->second;
}

// Every (circuit, layout) pair, for tables over layouts.
struct LayoutCase {
  std::string key;
  std::size_t layout = 0;
  std::string id;
  int originalStart = 1;
  int invertedStart = 2;
};

inline std::vector<LayoutCase> AllLayouts() {
  std::vector<LayoutCase> cases;
  for (const auto& c : ExpectedCircuits()) {
    for (std::size_t i = 0; i < c.layouts.size(); ++i) {
      cases.push_back({c.key, i, c.layouts[i], c.starts[i].first, c.starts[i].second});
    }
  }
  return cases;
}

inline void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.key << " layout " << c.id; }

inline std::string LayoutCaseName(const testing::TestParamInfo<LayoutCase>& info) {
  return info.param.key + info.param.id;
}
