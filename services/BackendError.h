#pragma once
// A failed backend call as the game sees it: the service's message and, for
// bad input, its per-field details in the order the service gave them.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace services {

struct BackendError {
  using Details = std::vector<std::pair<std::string, std::vector<std::string>>>;

  int status = 0;       // the HTTP status; 0 when the server was not reached
  std::string code;     // "InvalidEmailOrPassword", "ConnectionError", ...
  std::string message;  // the service's text
  std::optional<Details> details;

  // An error from a service's answer; a body that is no error object gives
  // a general one with the status.
  [[nodiscard]] static BackendError FromAnswer(int status, const std::string& body);
  [[nodiscard]] static BackendError Unreachable(const std::string& why);

  // The whole error on one line, for the log: status, code, message and
  // details. It holds only what the service answered, never what was sent.
  [[nodiscard]] std::string Report() const;
};

}  // namespace services
