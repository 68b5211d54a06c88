#pragma once
// One call of the backend's API and its answer, whatever carries them: the
// HTTP program turns requests into these, the game's in-process backend
// makes them directly. Either way the same service answers.

#include <map>
#include <string>

namespace backend {

struct ApiRequest {
  std::string method = "POST";
  std::string path;                          // "/v1/login"
  std::map<std::string, std::string> query;  // decoded query parameters
  std::string bearer;                        // the session token of "Authorization: Bearer ...", if any
  std::string body;                          // JSON, or a form for the password page
  std::string peer;                          // the caller's address, for the per-address limits
  // Client side only: another server to send this one call to
  // ("http://host:port"); empty for the backend's own.
  std::string origin;
};

struct ApiResponse {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
};

}  // namespace backend
