/*
 * Static calls resolve the current engine on use, so settings and recorded addresses live in that
 * engine's Platform, and hooks run synchronously after the state is stored.
 */
#include "engine/Platform.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

Platform& Platform::current() { return Engine::current().Get<Platform>(); }

int Platform::targetFrameRate() { return current().targetFrameRate_; }

void Platform::setTargetFrameRate(int framesPerSecond) {
  Platform& self = current();
  self.targetFrameRate_ = framesPerSecond;
  // Runs even when the rate is unchanged; a hook reading targetFrameRate() already sees the new
  // value.
  if (self.onTargetFrameRateChanged) self.onTargetFrameRateChanged(framesPerSecond);
}

void Platform::OpenAddress(std::string_view url) {
  if (url.empty()) {
    Log::Warning("Platform: asked to open an empty address");
    return;
  }
  Platform& self = current();
  // The hook gets this local copy, not the vector's element, which a nested OpenAddress could move
  // by growing the list.
  const std::string address(url);
  self.openedUrls_.push_back(address);
  if (self.onOpenUrl) self.onOpenUrl(address);
}

const std::vector<std::string>& Platform::openedUrls() { return current().openedUrls_; }

void Platform::Quit() { Engine::current().RequestQuit(); }

// Chosen at compile time, so the view refers to a literal and never dangles.
std::string_view Platform::platform() {
#if defined(__linux__)
  return "Linux";
#elif defined(_WIN32)
  return "Windows";
#elif defined(__APPLE__)
  return "macOS";
#else
  return "Unknown";
#endif
}

const std::string& Platform::version() { return current().version_; }

void Platform::setVersion(std::string version) { current().version_ = std::move(version); }

}  // namespace engine
