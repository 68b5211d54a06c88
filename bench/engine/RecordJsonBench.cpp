// Record JSON: writing and reading a record of 30 cars, against nlohmann-json
// writing and parsing the same document into its own tree.

#include <benchmark/benchmark.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/RecordJson.h"

namespace {

// The innermost record. With three of these in each car, reading and writing must go through
// records in a vector inside records in another vector, 90 parts in all.
struct BenchPart {
  int nivel = 0;
  bool comprada = false;
  AUTODROMO_RECORD(BenchPart, nivel, comprada);
};

// Mixes the kinds of field a record may hold: numbers, flags, strings, vectors, a fixed-size array
// and nested records.
struct BenchCar {
  int carIdentifierPF = 0;
  std::string nomeCarPF;
  int potenciaPF = 0;
  float torquePF = 0;
  bool isUnlockedPF = false;
  std::vector<float> marchasPF;
  std::array<float, 4> camberPF{};
  std::vector<int> pecasPF;
  std::string corPF;
  std::vector<BenchPart> modificacoesPF;
  AUTODROMO_RECORD(BenchCar, carIdentifierPF, nomeCarPF, potenciaPF, torquePF, isUnlockedPF, marchasPF, camberPF,
                   pecasPF, corPF, modificacoesPF);
};

struct BenchGarage {
  int versaoPF = 1;
  std::vector<BenchCar> carrosPF;
  AUTODROMO_RECORD(BenchGarage, versaoPF, carrosPF);
};

// Built on the first call and shared afterwards, so all the benchmarks here work on the same data.
const BenchGarage& garage() {
  static const BenchGarage value = [] {
    BenchGarage g;
    for (int i = 0; i < 30; ++i) {
      BenchCar car;
      car.carIdentifierPF = i;
      car.nomeCarPF = "Carro " + std::to_string(i);
      // Values vary with the index so the cars are not copies of each other: this one runs from 90
      // to 293, and the flag below is set for 10 of the 30 cars.
      car.potenciaPF = 90 + 7 * i;
      car.torquePF = 120.5f + 0.37f * static_cast<float>(i);
      car.isUnlockedPF = i % 3 == 0;
      car.marchasPF = {3.6f, 2.1f, 1.4f, 1.0f, 0.82f, 0.7f};
      car.camberPF = {-1.5f, -1.5f, -0.75f, -0.75f};
      car.pecasPF = {i % 4, (i + 1) % 4, (i + 2) % 4, 0, 1};
      car.corPF = "RGBA(0.250, 0.500, 0.750, 1.000)";
      car.modificacoesPF = {{1, true}, {2, false}, {0, false}};
      g.carrosPF.push_back(std::move(car));
    }
    return g;
  }();
  return value;
}

void BM_RecordToJson30Cars(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = engine::ToJson(garage());
    // Kept outside the loop because the byte rate is reported after the last text is gone.
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_RecordToJson30Cars)->Unit(benchmark::kMicrosecond);

void BM_RecordFromJson30Cars(benchmark::State& state) {
  const std::string text = engine::ToJson(garage());
  for (auto _ : state) {
    std::optional<BenchGarage> read = engine::FromJson<BenchGarage>(text);
    // The car count is checked too, so an incomplete read cannot pass for a fast one.
    if (!read || read->carrosPF.size() != 30) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(read);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_RecordFromJson30Cars)->Unit(benchmark::kMicrosecond);

void BM_BaselineNlohmannDump30Cars(benchmark::State& state) {
  // Parsed before the loop, so dump alone is timed, on the same content the record writer
  // produces.
  const nlohmann::json tree = nlohmann::json::parse(engine::ToJson(garage()));
  for (auto _ : state) benchmark::DoNotOptimize(tree.dump());
}
BENCHMARK(BM_BaselineNlohmannDump30Cars)->Unit(benchmark::kMicrosecond);

// Parses the same text as the record reader, but into a generic tree instead of typed fields.
void BM_BaselineNlohmannParse30Cars(benchmark::State& state) {
  const std::string text = engine::ToJson(garage());
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BM_BaselineNlohmannParse30Cars)->Unit(benchmark::kMicrosecond);

}  // namespace
