/*
 * Carries backend calls over HTTP on one worker thread. Send queues a call and wakes the worker,
 * Work performs the calls one at a time, and Deliver runs the callbacks on the thread that calls
 * it. The mutex guards both queues, the count and the stop flag; it is held neither during a
 * request nor during a callback.
 */
#include "services/HttpTransport.h"

#include <httplib.h>

namespace services {

namespace {

// Percent-encodes all but letters, digits and "-_.~", byte by byte: "a b" becomes "a%20b". The
// cast to unsigned matters, because isalnum is undefined for negative values and the shifts need
// 0..255.
std::string Encode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

std::string Target(const backend::ApiRequest& request) {
  std::string target = request.path;
  char separator = '?';
  for (const auto& [key, value] : request.query) {
    target += separator + Encode(key) + "=" + Encode(value);
    separator = '&';
  }
  return target;
}

}  // namespace

// The thread starts in this initializer and uses the mutex, the queues and the flags at once, so
// worker_ must stay the last member declared.
HttpTransport::HttpTransport(std::string baseUrl) : baseUrl_(std::move(baseUrl)), worker_([this] { Work(); }) {}

HttpTransport::~HttpTransport() {
  {
    const std::lock_guard lock(mutex_);
    // Set under the lock, or the worker could test the flag, miss the change and then sleep
    // through the wake-up.
    stopping_ = true;
  }
  wake_.notify_all();
  // Waits for a request under way to end. Calls still queued are dropped and their callbacks don't
  // run.
  worker_.join();
}

void HttpTransport::Send(backend::ApiRequest request, Done done) {
  {
    const std::lock_guard lock(mutex_);
    calls_.emplace_back(std::move(request), std::move(done));
    ++inFlight_;
  }
  wake_.notify_one();
}

void HttpTransport::Deliver() {
  std::deque<std::pair<Done, backend::ApiResponse>> due;
  {
    const std::lock_guard lock(mutex_);
    // Only the swap is locked. A callback may call Send or pending, which take the same mutex and
    // would deadlock if it were still held.
    due.swap(answers_);
  }
  for (auto& [done, answer] : due) {
    if (done) done(answer);
  }
}

int HttpTransport::pending() const {
  const std::lock_guard lock(mutex_);
  // inFlight_ counts calls from Send until their answer is queued, so each undelivered call is
  // counted once.
  return inFlight_ + static_cast<int>(answers_.size());
}

void HttpTransport::WaitForAnswers() {
  std::unique_lock lock(mutex_);
  answered_.wait(lock, [this] { return inFlight_ == 0; });
}

void HttpTransport::Work() {
  // Lives on the worker's stack, so only this thread touches the client and its connection, which
  // is reused from call to call.
  std::unique_ptr<httplib::Client> own;
  for (;;) {
    std::pair<backend::ApiRequest, Done> call;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !calls_.empty(); });
      // Stopping is tested before the queue, so shutdown doesn't work through the calls left.
      if (stopping_) return;
      call = std::move(calls_.front());
      calls_.pop_front();
    }
    const backend::ApiRequest& request = call.first;
    std::unique_ptr<httplib::Client> other;
    httplib::Client* client = nullptr;
    if (request.origin.empty() || request.origin == baseUrl_) {
      if (!own) {
        own = std::make_unique<httplib::Client>(baseUrl_);
        own->set_keep_alive(true);
        // A request's head and body leave in two writes; without this the
        // second waits for the server's delayed acknowledgement.
        own->set_tcp_nodelay(true);
        own->set_connection_timeout(5);
        own->set_read_timeout(15);
      }
      client = own.get();
    } else {
      // A call to another origin gets a client of its own, closed at the end of this round; the
      // kept connection stays with the base address.
      other = std::make_unique<httplib::Client>(request.origin);
      other->set_connection_timeout(5);
      other->set_read_timeout(15);
      client = other.get();
    }
    httplib::Headers headers;
    if (!request.bearer.empty()) headers.emplace("Authorization", "Bearer " + request.bearer);
    const std::string target = Target(request);
    httplib::Result result = request.method == "GET" ? client->Get(target, headers)
                                                     : client->Post(target, headers, request.body, "application/json");
    backend::ApiResponse answer;
    // True for any HTTP answer, a 404 or 500 included. Only a failure to get one gives status 0.
    if (result) {
      answer = backend::ApiResponse{
          .status = result->status, .body = result->body, .contentType = result->get_header_value("Content-Type")};
    } else {
      answer = backend::ApiResponse{.status = 0, .body = httplib::to_string(result.error())};
    }
    {
      const std::lock_guard lock(mutex_);
      // Queued and counted down under one lock, so pending() can't see the call twice or not at
      // all, and WaitForAnswers wakes with the answer in place.
      answers_.emplace_back(std::move(call.second), std::move(answer));
      --inFlight_;
    }
    answered_.notify_all();
  }
}

}  // namespace services
