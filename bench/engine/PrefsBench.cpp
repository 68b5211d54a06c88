// Preference store: reads and writes against a plain hash map, and a save of a
// full store (5000 keys shaped like the game's, more than a garage with
// every car and part bought writes) against writing the same bytes once with
// one flush.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Prefs.h"

namespace {

namespace fs = std::filesystem;
constexpr int kKeys = 5000;

// Keys shaped like the game's: a car or track name and a suffix.
const std::vector<std::string>& keys() {
  static const std::vector<std::string> all = [] {
    const char* suffixes[] = {"_MaximumSpeed", "_FinalRatio", "_FrontCamber", "potencia", "_Peso", "NOS", "_SH2"};
    std::vector<std::string> out;
    for (int i = 0; i < kKeys; ++i) {
      out.push_back("Carro" + std::to_string(i / 7) + suffixes[i % 7]);
    }
    return out;
  }();
  return all;
}

// The keys in a random order, so each read lands on another part of the store.
// The copies are made in that order: the key a caller reads with is hot in its
// cache (a literal, or a string it just built), while the store's are not.
const std::vector<std::string>& shuffledKeys() {
  static const std::vector<std::string> all = [] {
    std::vector<std::size_t> order(keys().size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    std::vector<std::string> out;
    out.reserve(order.size());
    for (std::size_t i : order) out.push_back(keys()[i]);
    return out;
  }();
  return all;
}

void fill(engine::Prefs& prefs) {
  int i = 0;
  for (const std::string& key : keys()) {
    switch (i++ % 3) {
      case 0:
        prefs.SetInt(key, i);
        break;
      case 1:
        prefs.SetFloat(key, static_cast<float>(i) * 0.1f);
        break;
      default:
        prefs.SetString(key, "RGBA(0.250, 0.500, 0.750, 1.000)");
        break;
    }
  }
}

engine::Prefs& intStore() {
  static engine::Prefs prefs = [] {
    engine::Prefs p;
    for (std::size_t i = 0; i < keys().size(); ++i) p.SetInt(keys()[i], static_cast<int>(i));
    return p;
  }();
  return prefs;
}

void BM_PrefsGetIntHit(benchmark::State& state) {
  const engine::Prefs& prefs = intStore();
  const auto& order = shuffledKeys();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(prefs.GetInt(order[i]));
    if (++i == order.size()) i = 0;
  }
}
BENCHMARK(BM_PrefsGetIntHit);

// The best case: the same key again and again, all of it in the cache.
void BM_PrefsGetIntSameKey(benchmark::State& state) {
  const engine::Prefs& prefs = intStore();
  const std::string key = keys()[1234];
  for (auto _ : state) benchmark::DoNotOptimize(prefs.GetInt(key));
}
BENCHMARK(BM_PrefsGetIntSameKey);

void BM_BaselineHashMapFind(benchmark::State& state) {
  std::unordered_map<std::string, int> map;
  for (std::size_t i = 0; i < keys().size(); ++i) map[keys()[i]] = static_cast<int>(i);
  const auto& order = shuffledKeys();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(map.find(order[i])->second);
    if (++i == order.size()) i = 0;
  }
}
BENCHMARK(BM_BaselineHashMapFind);

void BM_PrefsSetInt(benchmark::State& state) {
  engine::Prefs& prefs = intStore();
  const auto& order = shuffledKeys();
  std::size_t i = 0;
  int value = 0;
  for (auto _ : state) {
    prefs.SetInt(order[i], ++value);
    if (++i == order.size()) i = 0;
  }
}
BENCHMARK(BM_PrefsSetInt);

void BM_BaselineHashMapAssign(benchmark::State& state) {
  std::unordered_map<std::string, int> map;
  for (std::size_t i = 0; i < keys().size(); ++i) map[keys()[i]] = static_cast<int>(i);
  const auto& order = shuffledKeys();
  std::size_t i = 0;
  int value = 0;
  for (auto _ : state) {
    map.find(order[i])->second = ++value;
    benchmark::ClobberMemory();
    if (++i == order.size()) i = 0;
  }
}
BENCHMARK(BM_BaselineHashMapAssign);

// A store of 5000 keys in a directory of its own, removed at exit.
struct SaveFixture {
  fs::path directory = fs::temp_directory_path() / ("autodromo-prefs-bench-" + std::to_string(::getpid()));
  engine::Prefs prefs{directory};
  SaveFixture() { fill(prefs); }
  ~SaveFixture() {
    std::error_code ignored;
    fs::remove_all(directory, ignored);
  }
};

SaveFixture& saveFixture() {
  static SaveFixture fixture;
  return fixture;
}

void BM_PrefsSave5000(benchmark::State& state) {
  engine::Prefs& prefs = saveFixture().prefs;
  int n = 0;
  for (auto _ : state) {
    prefs.SetInt(keys()[0], ++n);  // one change, so the save is not skipped
    if (!prefs.Save()) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(prefs.Serialize().size()));
}
BENCHMARK(BM_PrefsSave5000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The floor for any durable save: the same bytes written once over a file and
// flushed once, with no temporary file, rename or directory flush.
void BM_BaselineWriteOnceFsync(benchmark::State& state) {
  const std::string bytes = saveFixture().prefs.Serialize();
  const fs::path file = saveFixture().directory / "baseline.json";
  for (auto _ : state) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0) {
      state.SkipWithError("write failed");
    }
    ::close(fd);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_BaselineWriteOnceFsync)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Both in one run, interleaved so the disk's mood weighs on them alike:
// what a durable save of the full store (temporary file, flush, rename,
// directory flush) costs against one plain write and flush of the same
// bytes over a file (aim: 2 at most).
void BM_DurableSaveAgainstOneWriteFsync(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  engine::Prefs& prefs = saveFixture().prefs;
  const fs::path file = saveFixture().directory / "baseline.json";
  double save = 0;
  double plain = 0;
  int n = 0;
  for (auto _ : state) {
    prefs.SetInt(keys()[0], ++n);  // one change, so the save is not skipped
    const auto a = Clock::now();
    if (!prefs.Save()) state.SkipWithError("save failed");
    const auto b = Clock::now();
    const std::string bytes = prefs.Serialize();
    const auto c = Clock::now();
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0) {
      state.SkipWithError("write failed");
    }
    ::close(fd);
    const auto d = Clock::now();
    save += std::chrono::duration<double>(b - a).count();
    plain += std::chrono::duration<double>(d - c).count();
  }
  state.counters["save_us"] = save * 1e6 / static_cast<double>(state.iterations());
  state.counters["write_fsync_us"] = plain * 1e6 / static_cast<double>(state.iterations());
  state.counters["save_over_write_fsync"] = save / plain;
  state.counters["bytes"] = static_cast<double>(prefs.Serialize().size());
}
BENCHMARK(BM_DurableSaveAgainstOneWriteFsync)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PrefsSerialize5000(benchmark::State& state) {
  const engine::Prefs& prefs = saveFixture().prefs;
  for (auto _ : state) benchmark::DoNotOptimize(prefs.Serialize());
}
BENCHMARK(BM_PrefsSerialize5000)->Unit(benchmark::kMicrosecond);

void BM_PrefsSaveUnchanged(benchmark::State& state) {
  engine::Prefs& prefs = saveFixture().prefs;
  prefs.Save();
  for (auto _ : state) benchmark::DoNotOptimize(prefs.Save());
}
BENCHMARK(BM_PrefsSaveUnchanged);

void BM_PrefsLoad5000(benchmark::State& state) {
  engine::Prefs& prefs = saveFixture().prefs;
  prefs.Save();
  for (auto _ : state) benchmark::DoNotOptimize(prefs.Load());
}
BENCHMARK(BM_PrefsLoad5000)->Unit(benchmark::kMicrosecond);

}  // namespace
