#include "monetization/AdChance.h"

#include "engine/Engine.h"

AdChance& AdChance::Of(engine::Engine& engine) { return engine.Get<AdChance>(); }

AdChance& AdChance::Current() { return Of(engine::Engine::current()); }

int AdChance::Roll(int n) {
  if (n < 2) return 0;
  // Rejection keeps every face equally likely (a plain modulo would not).
  const auto faces = static_cast<std::uint32_t>(n);
  const std::uint32_t limit = std::mt19937::max() - (std::mt19937::max() % faces + 1) % faces;
  std::uint32_t draw = random_();
  while (draw > limit) draw = random_();
  return static_cast<int>(draw % faces);
}
