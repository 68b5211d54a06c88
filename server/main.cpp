// autodromo-server: the game's backend over HTTP.
//
//   autodromo-server [--db FILE] [--listen 127.0.0.1:8620] [--outbox DIR] [--settings FILE] [--workers N]
//
// Ends cleanly on SIGTERM or SIGINT: the request in flight is answered, the
// database closed.

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

#include "server/BackendService.h"
#include "server/HttpServer.h"

#ifndef AUTODROMO_SERVER_VERSION
#define AUTODROMO_SERVER_VERSION "0.1.0"
#endif

int main(int argc, char** argv) {
  CLI::App app{"autodromo-server: accounts, cloud records and leaderboards of the game"};
  std::string db = "autodromo.db";
  std::string listen = "127.0.0.1:8620";
  std::string outbox = "outbox";
  std::string settingsFile;
  int workers = backend::HttpServer::kDefaultWorkers;
  app.add_option("--db", db, "the SQLite database file")->capture_default_str();
  app.add_option("--listen", listen, "HOST:PORT to serve on (port 0 takes a free one)")->capture_default_str();
  app.add_option("--outbox", outbox, "folder the recovery e-mails are written to")->capture_default_str();
  app.add_option("--settings", settingsFile,
                 "JSON settings: titleId, deletionCode, publicUrl, tracks (defaults to the game's backend.json)");
  app.add_option("--workers", workers, "connections served at once (each kept-alive connection holds one)")
      ->check(CLI::Range(1, 1024))
      ->capture_default_str();
  app.set_version_flag("--version", std::string("autodromo-server ") + AUTODROMO_SERVER_VERSION);
  CLI11_PARSE(app, argc, argv);

  const std::size_t colon = listen.rfind(':');
  int port = -1;
  if (colon != std::string::npos) port = std::atoi(listen.c_str() + colon + 1);
  if (colon == std::string::npos || port < 0 || port > 65535) {
    std::cerr << "autodromo-server: --listen wants HOST:PORT, not " << listen << "\n";
    return 2;
  }
  const std::string host = listen.substr(0, colon);

  backend::ServiceSettings settings;
#ifdef AUTODROMO_DATA_DIR_DEFAULT
  if (settingsFile.empty()) settingsFile = std::string(AUTODROMO_DATA_DIR_DEFAULT) + "/backend.json";
#endif
  std::string error;
  if (!settingsFile.empty() && !backend::ServiceSettings::ReadFile(settingsFile, settings, error)) {
    std::cerr << "autodromo-server: " << error << "\n";
    return 2;
  }
  // The access code may also come from the environment, so a deployment
  // keeps it out of a file others read.
  if (const char* code = std::getenv("AUTODROMO_DELETION_CODE"); code != nullptr && *code != '\0') {
    settings.deletionCode = code;
  }
  settings.outbox = outbox;
  settings.publicUrl = "http://" + listen;
  std::unique_ptr<backend::BackendStore> store = backend::BackendStore::Open(db, error);
  if (!store) {
    std::cerr << "autodromo-server: " << error << "\n";
    return 1;
  }
  backend::BackendService service(std::move(store), std::move(settings));
  backend::HttpServer server(
      service,
      [](const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
      },
      workers);

  // The signals are taken by one thread that waits for them; every other
  // thread, the workers included, has them blocked.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  const int bound = server.Bind(host, port);
  if (bound < 0) {
    std::cerr << "autodromo-server: cannot listen on " << listen << "\n";
    return 1;
  }
  std::fprintf(stderr, "autodromo-server: listening on %s:%d\n", host.c_str(), bound);
  std::fflush(stderr);
  std::thread watcher([&server, &stopSignals] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
  });
  server.Serve();
  // Serve() may also end on its own (a failed socket); wake the watcher then.
  kill(getpid(), SIGTERM);
  watcher.join();
  std::fprintf(stderr, "autodromo-server: stopped\n");
  return 0;
}
