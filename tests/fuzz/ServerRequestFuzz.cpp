// The backend's request handling: any body, query and token on any of its
// paths is answered (never thrown, never crashed), with a status of the HTTP
// range and, for a JSON answer, a body that parses. One player is registered
// once, so the calls that need a live session reach their body parsers too.
// Register and log in are left out: each runs the slow password hash by
// design, and their bodies go through the same reader as the others.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzBytes.h"
#include "server/BackendService.h"

namespace {

constexpr const char* kPaths[] = {
    "/v1/recovery",    "/v1/recovery/page",      "/v1/recovery/reset", "/v1/data/set", "/v1/data/get", "/v1/statistics",
    "/v1/leaderboard", "/v1/leaderboard/around", "/api/DeleteAccount", "/v1/logout",   "/v1/unknown",  "/",
};

struct Backend {
  std::unique_ptr<backend::BackendService> service;
  std::string token;
  std::string playerId;

  Backend() {
    std::string error;
    auto store = backend::BackendStore::Open(":memory:", error);
    if (!store) std::abort();
    backend::ServiceSettings settings;
    settings.titleId = "TT1";
    settings.deletionCode = "code";
    settings.shortestLineMetres = {{"barueri", {{'A', 3000}}}};
    settings.classTopSpeedKmh = {{'D', 180}, {'S', 360}};
    settings.now = [] { return std::int64_t{1'800'000'000}; };
    service = std::make_unique<backend::BackendService>(std::move(store), std::move(settings));
    Register();
  }

  // A fresh player, after a fuzzed call deleted or logged out the last one.
  void Register() {
    static int n = 0;
    backend::ApiRequest request;
    request.path = "/v1/register";
    request.peer = "127.0.0.1";
    request.body = nlohmann::json{
        {"email", "p" + std::to_string(++n) + "@example.com"},
        {"password", "segredo1"},
        {"name",
         "Piloto"}}.dump();
    const backend::ApiResponse response = service->Handle(request);
    const auto body = nlohmann::json::parse(response.body, nullptr, false);
    if (response.status != 200 || !body.is_object()) std::abort();
    token = body.value("sessionToken", "");
    playerId = body.value("playerId", "");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Backend backendOnce;
  FuzzBytes in(data, size);
  backend::ApiRequest request;
  request.path = kPaths[in.byte() % std::size(kPaths)];
  const std::uint8_t flags = in.byte();
  request.method = (flags & 1U) != 0 ? "GET" : "POST";
  if ((flags & 2U) != 0)
    request.bearer = backendOnce.token;
  else if ((flags & 4U) != 0)
    request.bearer = in.text(48);
  if ((flags & 8U) != 0) request.query["code"] = (flags & 16U) != 0 ? "code" : in.text(16);
  if ((flags & 32U) != 0) request.query["token"] = in.text(48);
  request.peer = (flags & 64U) != 0 ? in.text(16) : "127.0.0.1";
  // The rest of the input is the body; the own player's id now and then, so
  // the calls that compare it get past that check.
  request.body = in.rest();
  if ((flags & 128U) != 0) {
    const std::size_t at = request.body.find('#');
    if (at != std::string::npos) request.body.replace(at, 1, backendOnce.playerId);
  }

  const backend::ApiResponse response = backendOnce.service->Handle(request);
  if (response.status < 100 || response.status > 599) std::abort();
  if (response.contentType == "application/json" && !nlohmann::json::accept(response.body)) std::abort();

  // A call that ended the session (log out, deletion) gets a new player.
  backend::ApiRequest probe;
  probe.path = "/v1/leaderboard/around";
  probe.bearer = backendOnce.token;
  probe.peer = "127.0.0.1";
  probe.body = R"({"name":"barueriAOriginal","count":1})";
  if (backendOnce.service->Handle(probe).status == 401) backendOnce.Register();
  return 0;
}
