#pragma once
// The backend over HTTP: calls go out one after another on a worker thread
// (one kept-alive connection), and their answers wait in a queue for the
// main thread's Deliver().

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "services/BackendTransport.h"

namespace services {

class HttpTransport : public BackendTransport {
 public:
  // `baseUrl`: "http://host:port".
  explicit HttpTransport(std::string baseUrl);
  ~HttpTransport() override;
  HttpTransport(const HttpTransport&) = delete;
  HttpTransport& operator=(const HttpTransport&) = delete;

  void Send(backend::ApiRequest request, Done done) override;
  void Deliver() override;
  [[nodiscard]] int pending() const override;
  [[nodiscard]] std::string where() const override { return baseUrl_; }

  // Blocks until every call sent so far has its answer queued (tools and
  // tests that have no frame loop to wait in).
  void WaitForAnswers();

 private:
  void Work();

  std::string baseUrl_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable answered_;
  std::deque<std::pair<backend::ApiRequest, Done>> calls_;
  std::deque<std::pair<Done, backend::ApiResponse>> answers_;
  int inFlight_ = 0;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace services
