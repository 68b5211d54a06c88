#pragma once
// What loading or building a circuit gives: the value, or a readable reason
// why there is none. Bad circuit data never throws and never crashes the
// game; the caller logs the reason and carries on without the circuit.

#include <optional>
#include <string>
#include <utility>

template <class T>
struct CircuitResult {
  std::optional<T> value;
  std::string error;  // empty when value is set

  [[nodiscard]] bool ok() const { return value.has_value(); }
  [[nodiscard]] static CircuitResult Fail(std::string reason) { return {std::nullopt, std::move(reason)}; }
};
