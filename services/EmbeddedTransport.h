#pragma once
// The backend in-process: the server's own service on a SQLite file in the
// save folder (or in memory for a save kept in memory). Each call is served
// at once and its answer held until the next Deliver(), so a headless run
// sees every answer on the frame after the call, the same frame every run.
//
// It can also be told to fail the next upload or download of one record, to
// check the game's failure paths.

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "server/BackendService.h"
#include "services/BackendTransport.h"

namespace services {

class EmbeddedTransport : public BackendTransport {
 public:
  static constexpr std::string_view kDatabaseName = "backend.db";

  // The service on `database` (":memory:" for none on disk), with the
  // settings of the game's backend.json; nullptr with `error` filled when
  // the database cannot be opened.
  static std::unique_ptr<EmbeddedTransport> Open(const std::filesystem::path& database, std::string& error);
  EmbeddedTransport(std::unique_ptr<backend::BackendService> service, std::string where);

  void Send(backend::ApiRequest request, Done done) override;
  void Deliver() override;
  [[nodiscard]] int pending() const override { return static_cast<int>(answers_.size()); }
  [[nodiscard]] std::string where() const override { return where_; }

  // The next upload (set) or download (get) of record `key` is answered with
  // an error, once; with `passing`, that many of them go through first.
  void FailNextUpload(const std::string& key, int passing = 0) { failUploads_[key] = passing; }
  void FailNextDownload(const std::string& key, int passing = 0) { failDownloads_[key] = passing; }

 private:
  // An injected failure for this call, when one is due.
  std::optional<backend::ApiResponse> InjectedFailure(const backend::ApiRequest& request);

  std::unique_ptr<backend::BackendService> service_;
  std::string where_;
  std::deque<std::pair<Done, backend::ApiResponse>> answers_;
  // Armed failures: record key -> calls still let through.
  std::map<std::string, int> failUploads_;
  std::map<std::string, int> failDownloads_;
};

}  // namespace services
