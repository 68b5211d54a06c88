#pragma once
// The arithmetic of the accounts and boards, apart from their components so
// each rule is tested on its own: lap values, time texts, the window of the
// list around the player and where its scroll bar rests, and the text a
// backend error shows.

#include <string>

#include "services/BackendError.h"

class OnlineRules {
 public:
  // The fewest characters a user name and a password may have.
  static constexpr std::size_t kMinimumName = 3;
  static constexpr std::size_t kMinimumPassword = 6;
  // Entries of one board page; the player's row in the around list.
  static constexpr int kPageSize = 50;
  static constexpr int kRowsAbove = 44;

  // A lap in seconds as a board value: minus its milliseconds, t × 1000 in
  // single precision rounded to the nearest whole number, halves to even.
  [[nodiscard]] static int StatisticValue(float seconds);
  // Milliseconds as "M:SS.mmm" (83456 gives "1:23.456").
  [[nodiscard]] static std::string TimeText(int ms);
  // The first position the around list asks for, for the player at p.
  [[nodiscard]] static int AroundStart(int p);
  // How many rows it asks for from there (50 in every case).
  [[nodiscard]] static int AroundCount(int p);
  // The scroll bar of the around list: 1 is the top. p is the player's
  // position, k their row in the list (0 when absent), n the rows.
  [[nodiscard]] static float AroundScroll(int p, int k, int n);
  // The text a player reads for a backend error: every detail message in
  // order with nothing between them when the error has details (even none),
  // else its message.
  [[nodiscard]] static std::string ErrorText(const services::BackendError& error);
  // Code points of a UTF-8 text, for the length checks of names and
  // passwords as the player typed them.
  [[nodiscard]] static std::size_t Characters(const std::string& text);
  // `text` with every occurrence of each secret replaced by "***", for what
  // is shown or logged.
  [[nodiscard]] static std::string Redacted(std::string text, std::initializer_list<std::string> secrets);
};
