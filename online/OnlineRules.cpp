/*
 * Stateless calculations: lap values are negated milliseconds, so a faster lap is the larger
 * number, and the around-list functions share one window opening up to 44 places above the player.
 */
#include "online/OnlineRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

int OnlineRules::StatisticValue(float seconds) {
  const float ms = seconds * 1000.0F;
  // nearbyint rounds halves to even in the default rounding mode.
  return -static_cast<int>(std::nearbyint(ms));
}

std::string OnlineRules::TimeText(int ms) {
  const int minutes = ms / 60000;
  const int secs = ms / 1000 - minutes * 60;
  const int thousandths = ms % 1000;
  return fmt::format("{}:{:02}.{:03}", minutes, secs, thousandths);
}

int OnlineRules::AroundStart(int p) { return std::max(0, p - kRowsAbove); }

// For p = 60 the start is 16 and 44 + 6 gives 50; for p = 10 the sum of 16 is raised to 50.
int OnlineRules::AroundCount(int p) { return std::max(kPageSize, p - AroundStart(p) + 6); }

float OnlineRules::AroundScroll(int p, int k, int n) {
  if (p <= 9) return 1.0F;
  if (p >= 50) return 0.0F;
  // With under five rows the divisor is negative, and the check below then keeps the bar at the
  // top.
  const float ratio = static_cast<float>(k) / (static_cast<float>(n) - 4.6F);
  if (ratio < 0) return 1.0F;
  return 1.0F - std::min(1.0F, ratio);
}

std::string OnlineRules::ErrorText(const services::BackendError& error) {
  if (!error.details) return error.message;
  std::string text;
  for (const auto& [field, messages] : *error.details) {
    for (const std::string& m : messages) text += m;
  }
  return text;
}

std::size_t OnlineRules::Characters(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string OnlineRules::Redacted(std::string text, std::initializer_list<std::string> secrets) {
  for (const std::string& secret : secrets) {
    if (secret.empty()) continue;
    // The search resumes past the three asterisks, so a secret of "*" does not match its own
    // replacement forever.
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3)) {
      text.replace(at, secret.size(), "***");
    }
  }
  return text;
}
