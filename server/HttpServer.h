#pragma once
// The service over HTTP: a pool of workers with keep-alive, bodies capped,
// one log line per request (method, path, status, milliseconds; never a
// query, a body or a header, which carry secrets).

#include <functional>
#include <memory>
#include <string>

#include "server/BackendService.h"

namespace backend {

class HttpServer {
 public:
  // A kept-alive connection holds its worker while it lasts, so the pool is
  // sized for the players connected at once, not for the cores.
  static constexpr int kDefaultWorkers = 64;

  explicit HttpServer(BackendService& service, std::function<void(const std::string&)> log = {},
                      int workers = kDefaultWorkers);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds host:port (port 0 takes a free one); the port bound, or -1.
  int Bind(const std::string& host, int port);
  // Serves until Stop(); call after Bind.
  void Serve();
  // Ends Serve() from any thread (a signal's watcher, a test).
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace backend
