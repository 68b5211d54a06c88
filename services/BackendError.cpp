/*
 * Turns a service's answer, or the lack of one, into a BackendError and flattens it to text for
 * the log. FromAnswer starts from a general error and overwrites only the parts the JSON body
 * really supplies, so a broken body still gives a usable error. Report prints the details in the
 * order they were read.
 */
#include "services/BackendError.h"

#include <nlohmann/json.hpp>

namespace services {

BackendError BackendError::FromAnswer(int status, const std::string& body) {
  BackendError error{
      .status = status, .code = "ServiceError", .message = "The server answered " + std::to_string(status)};
  // The ordered kind keeps the details in the service's order.
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(body, nullptr, false);
  // The parse is told not to throw: text that isn't JSON gives a discarded value, which is no
  // object and ends here with the general error.
  if (!json.is_object()) return error;
  if (const auto it = json.find("error"); it != json.end() && it->is_string()) error.code = it->get<std::string>();
  if (const auto it = json.find("message"); it != json.end() && it->is_string()) {
    error.message = it->get<std::string>();
  }
  if (const auto it = json.find("details"); it != json.end() && it->is_object()) {
    Details details;
    for (const auto& [field, list] : it->items()) {
      std::vector<std::string> messages;
      if (list.is_array()) {
        for (const auto& m : list) {
          if (m.is_string()) messages.push_back(m.get<std::string>());
        }
      }
      // A field whose value is no array still gets an entry, with an empty message list, so its
      // name isn't lost.
      details.emplace_back(field, std::move(messages));
    }
    error.details = std::move(details);
  }
  return error;
}

BackendError BackendError::Unreachable(const std::string& why) {
  return BackendError{.status = 0, .code = "ConnectionError", .message = "Could not reach the server: " + why};
}

// With status 400, code "Bad", message "no" and a field "Email" holding "too short", this gives
// "backend error 400 Bad: no [Email: too short]".
std::string BackendError::Report() const {
  std::string report = "backend error " + std::to_string(status) + " " + code + ": " + message;
  if (details) {
    for (const auto& [field, messages] : *details) {
      report += " [" + field + ":";
      for (const std::string& m : messages) report += " " + m;
      report += "]";
    }
  }
  return report;
}

}  // namespace services
