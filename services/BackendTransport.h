#pragma once
// How the backend client's calls reach the service: over HTTP to
// autodromo-server, or in-process on a local database. Either way the answer
// comes back on the game's main thread, from Deliver(), which the game calls
// once a frame; never from inside Send().

#include <functional>

#include "server/ApiMessage.h"

namespace services {

class BackendTransport {
 public:
  using Done = std::function<void(const backend::ApiResponse&)>;

  virtual ~BackendTransport() = default;
  // Sends one call; `done` runs from a later Deliver(). Status 0 in the
  // answer means the service was not reached (its body is the reason).
  virtual void Send(backend::ApiRequest request, Done done) = 0;
  // Runs the callbacks of the answers that have arrived, in order.
  virtual void Deliver() = 0;
  // Calls sent and not delivered yet.
  [[nodiscard]] virtual int pending() const = 0;
  // What a player would read: "embedded (FILE)" or the server's address.
  [[nodiscard]] virtual std::string where() const = 0;
};

}  // namespace services
