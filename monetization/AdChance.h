#pragma once
// The dice of the interstitial buttons: "1 in n" is a uniform whole number
// in 0 .. n-1 compared with a fixed value. One per engine, from a fixed seed,
// so a run (a test, a script) rolls the same numbers every time; a test may
// put its own dice in the engine instead.

#include <cstdint>
#include <random>

namespace engine {
class Engine;
}  // namespace engine

class AdChance {
 public:
  static constexpr std::uint32_t kSeed = 20240501;

  AdChance() : random_(kSeed) {}
  virtual ~AdChance() = default;

  [[nodiscard]] static AdChance& Of(engine::Engine& engine);
  [[nodiscard]] static AdChance& Current();

  // A whole number in 0 .. n-1; 0 for n below 2.
  [[nodiscard]] virtual int Roll(int n);
  void Seed(std::uint32_t seed) { random_.seed(seed); }

 private:
  std::mt19937 random_;
};
