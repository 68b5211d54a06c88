/*
 * Serves backend calls in the same process and queues each answer, so callers see the same
 * deferred callbacks as over a network. Send first asks whether an armed failure is due and
 * otherwise hands the request to the service; Deliver then runs the callbacks in the order of the
 * calls. There is no lock, so all calls must come from one thread.
 */
#include "services/EmbeddedTransport.h"

#include <nlohmann/json.hpp>

#include "services/DataDir.h"

namespace services {

std::unique_ptr<EmbeddedTransport> EmbeddedTransport::Open(const std::filesystem::path& database, std::string& error) {
  backend::ServiceSettings settings;
  if (!backend::ServiceSettings::ReadFile(DataDir() / "backend.json", settings, error)) return nullptr;
  // A database in memory has no parent folder, so the outbox setting stays as the settings file
  // gave it.
  if (database != ":memory:") {
    std::error_code ec;
    std::filesystem::create_directories(database.parent_path(), ec);
    settings.outbox = database.parent_path() / "outbox";
  }
  std::unique_ptr<backend::BackendStore> store = backend::BackendStore::Open(database, error);
  if (!store) return nullptr;
  return std::make_unique<EmbeddedTransport>(
      std::make_unique<backend::BackendService>(std::move(store), std::move(settings)),
      "embedded (" + database.string() + ")");
}

EmbeddedTransport::EmbeddedTransport(std::unique_ptr<backend::BackendService> service, std::string where)
    : service_(std::move(service)), where_(std::move(where)) {}

std::optional<backend::ApiResponse> EmbeddedTransport::InjectedFailure(const backend::ApiRequest& request) {
  const bool upload = request.path == "/v1/data/set";
  const bool download = request.path == "/v1/data/get";
  if (!upload && !download) return std::nullopt;
  // Uploads and downloads are armed apart: a failure set for getting a record doesn't touch
  // setting it.
  std::map<std::string, int>& due = upload ? failUploads_ : failDownloads_;
  if (due.empty()) return std::nullopt;
  const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
  std::vector<std::string> keys;
  if (upload && body.contains("records") && body["records"].is_object()) {
    for (const auto& [key, value] : body["records"].items()) keys.push_back(key);
  }
  if (download && body.contains("keys") && body["keys"].is_array()) {
    for (const auto& key : body["keys"]) {
      if (key.is_string()) keys.push_back(key.get<std::string>());
    }
  }
  for (const std::string& key : keys) {
    const auto armed = due.find(key);
    if (armed == due.end()) continue;
    // Counts down the calls still let through. Armed with 2, the record passes at 2 and at 1, and
    // the third call finds 0 and fails.
    if (armed->second > 0) {
      --armed->second;
      continue;
    }
    // Disarmed before answering, so the failure happens once and a retry goes through.
    due.erase(armed);
    return backend::ApiResponse{
        .status = 503,
        .body = nlohmann::json{{"error", "ServiceUnavailable"}, {"message", "The record " + key + " is unavailable"}}
                    .dump()};
  }
  return std::nullopt;
}

void EmbeddedTransport::Send(backend::ApiRequest request, Done done) {
  request.peer = "embedded";
  std::optional<backend::ApiResponse> answer = InjectedFailure(request);
  // An injected failure keeps the call from the service, so a failed upload changes nothing in the
  // database.
  if (!answer) answer = service_->Handle(request);
  answers_.emplace_back(std::move(done), std::move(*answer));
}

void EmbeddedTransport::Deliver() {
  // Answers to calls made by these callbacks wait for the next frame.
  std::deque<std::pair<Done, backend::ApiResponse>> due;
  // The swap also leaves answers_ free to grow while the callbacks run; adding to a deque during a
  // loop over it would invalidate the iterators.
  due.swap(answers_);
  for (auto& [done, answer] : due) {
    if (done) done(answer);
  }
}

}  // namespace services
