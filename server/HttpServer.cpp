#include "server/HttpServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace backend {

struct HttpServer::Impl {
  BackendService& service;
  std::function<void(const std::string&)> log;
  httplib::Server http;
  std::atomic<bool> stopRequested{false};
  std::atomic<bool> serving{false};
  int listening = -1;  // the listening socket, once bound

  // The library listens with a queue of five connections: more players
  // connecting at once lose their first try and wait a second for the next.
  // Asking again on the same socket makes the queue longer.
  void LengthenQueue() const {
    if (listening >= 0) ::listen(listening, kListenQueue);
  }
  static constexpr int kListenQueue = 512;

  void Serve(const httplib::Request& req, httplib::Response& res) {
    const auto started = std::chrono::steady_clock::now();
    ApiRequest call{.method = req.method, .path = req.path, .body = req.body, .peer = req.remote_addr};
    for (const auto& [key, value] : req.params) call.query[key] = value;
    const std::string authorization = req.get_header_value("Authorization");
    if (authorization.rfind("Bearer ", 0) == 0) call.bearer = authorization.substr(7);
    const ApiResponse answer = service.Handle(call);
    res.status = answer.status;
    res.set_content(answer.body, answer.contentType.c_str());
    if (log) {
      const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
      char line[64];
      std::snprintf(line, sizeof line, " %d %.1f ms", answer.status, ms);
      log(req.method + " " + req.path + line);
    }
  }
};

HttpServer::HttpServer(BackendService& service, std::function<void(const std::string&)> log, int workers)
    : impl_(new Impl{.service = service, .log = std::move(log), .http = {}}) {
  auto handler = [this](const httplib::Request& req, httplib::Response& res) { impl_->Serve(req, res); };
  impl_->http.Get(R"(/.*)", handler);
  impl_->http.Post(R"(/.*)", handler);
  impl_->http.set_payload_max_length(service.maximumBodyBytes() + 1);
  // An answer's head and body leave in two writes; without this the body
  // waits for the client's delayed acknowledgement, tens of milliseconds.
  impl_->http.set_tcp_nodelay(true);
  impl_->http.set_socket_options([this](socket_t socket) {
    httplib::default_socket_options(socket);
    impl_->listening = socket;
  });
  impl_->http.set_keep_alive_max_count(1000);
  impl_->http.set_keep_alive_timeout(5);
  const auto pool = static_cast<std::size_t>(std::max(1, workers));
  impl_->http.new_task_queue = [pool] { return new httplib::ThreadPool(pool); };
  impl_->http.set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
    // The service's own answers carry their body and were logged already;
    // this is for what the HTTP layer refused before the service saw it.
    if (!res.body.empty()) return;
    if (res.status == 413) {
      res.set_content(R"({"error":"BodyTooLarge","message":"The request is too large"})", "application/json");
    }
    if (impl_->log) impl_->log(req.method + " " + req.path + " " + std::to_string(res.status));
  });
}

HttpServer::~HttpServer() = default;

int HttpServer::Bind(const std::string& host, int port) {
  const int bound = port == 0 ? impl_->http.bind_to_any_port(host) : (impl_->http.bind_to_port(host, port) ? port : -1);
  if (bound > 0) impl_->LengthenQueue();
  return bound;
}

void HttpServer::Serve() {
  impl_->serving = true;
  if (!impl_->stopRequested) impl_->http.listen_after_bind();
  impl_->serving = false;
}

void HttpServer::Stop() {
  impl_->stopRequested = true;
  // A stop asked before the loop runs would be lost: wait until it runs,
  // unless Serve() is not (or no longer) running at all.
  while (impl_->serving && !impl_->http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  impl_->http.stop();
}

}  // namespace backend
