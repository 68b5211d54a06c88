#pragma once
// A backend served over real HTTP on a free loopback port, for as long as the
// test lives, with a clock the test moves.

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "server/BackendService.h"
#include "server/HttpServer.h"

struct Reply {
  int status = 0;
  nlohmann::json body;
};

class ServerFixture : public ::testing::Test {
 protected:
  static constexpr const char* kTitle = "TT1";
  static constexpr const char* kCode = "the-code";

  void SetUp() override { Start(); }
  void TearDown() override { Stop(); }

  // Settings before Start() changes them.
  backend::ServiceSettings Settings() {
    backend::ServiceSettings settings;
    settings.titleId = kTitle;
    settings.deletionCode = kCode;
    // At 360 km/h (100 m/s) the overall boards' fastest laps are 30 s on
    // barueri A and C, 20 s on B, 40 s on curitiba A; class D's, at 180 km/h,
    // twice those.
    settings.shortestLineMetres = {{"barueri", {{'A', 3000}, {'B', 2000}, {'C', 3000}}},
                                   {"curitiba", {{'A', 4000}, {'B', 4500}}}};
    settings.classTopSpeedKmh = {{'D', 180}, {'C', 200}, {'B', 250}, {'A', 300}, {'S', 360}};
    settings.now = [this] { return now_; };
    return settings;
  }

  void Start(backend::ServiceSettings settings = {}) {
    if (settings.titleId.empty()) settings = Settings();
    std::string error;
    auto store = backend::BackendStore::Open(":memory:", error);
    ASSERT_TRUE(store) << error;
    service_ = std::make_unique<backend::BackendService>(std::move(store), std::move(settings));
    server_ = std::make_unique<backend::HttpServer>(*service_);
    port_ = server_->Bind("127.0.0.1", 0);
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_->Serve(); });
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
    client_->set_keep_alive(true);
  }

  void Stop() {
    if (!server_) return;
    // The client's kept-alive connection goes first, so no worker waits on it.
    client_.reset();
    server_->Stop();
    thread_.join();
    server_.reset();
    service_.reset();
  }

  Reply Post(const std::string& path, const nlohmann::json& body, const std::string& token = "") {
    return PostText(path, body.dump(), token);
  }
  Reply PostText(const std::string& path, const std::string& body, const std::string& token = "") {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    auto result = client_->Post(path, headers, body, "application/json");
    if (!result) return Reply{};
    return Reply{result->status, nlohmann::json::parse(result->body, nullptr, false)};
  }

  // Registers and returns {playerId, token}.
  std::pair<std::string, std::string> Register(const std::string& email, const std::string& name = "Piloto",
                                               const std::string& password = "segredo1") {
    const Reply r = Post("/v1/register", {{"email", email}, {"password", password}, {"name", name}});
    EXPECT_EQ(r.status, 200) << r.body.dump();
    return {r.body.value("playerId", ""), r.body.value("sessionToken", "")};
  }

  std::int64_t now_ = 1'700'000'000;
  std::unique_ptr<backend::BackendService> service_;
  std::unique_ptr<backend::HttpServer> server_;
  std::unique_ptr<httplib::Client> client_;
  std::thread thread_;
  int port_ = 0;
};
