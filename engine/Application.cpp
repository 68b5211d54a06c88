/*
 * Static calls that look up the Application held by the current engine; a request is stored there
 * before the front end's hook, if one is set, is called.
 */
#include "engine/Application.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

Application& Application::current() { return Engine::current().Get<Application>(); }

int Application::targetFrameRate() { return current().targetFrameRate_; }

// The rate is stored unchecked and before the hook runs, so a hook that reads targetFrameRate()
// sees the new value.
void Application::setTargetFrameRate(int framesPerSecond) {
  Application& self = current();
  self.targetFrameRate_ = framesPerSecond;
  if (self.onTargetFrameRateChanged) self.onTargetFrameRateChanged(framesPerSecond);
}

void Application::OpenURL(std::string_view url) {
  if (url.empty()) {
    Log::Warning("Application: asked to open an empty address");
    return;
  }
  Application& self = current();
  const std::string address(url);
  // The hook gets the local copy, because a nested OpenURL from it could reallocate openedUrls_
  // and invalidate a reference into that list.
  self.openedUrls_.push_back(address);
  if (self.onOpenUrl) self.onOpenUrl(address);
}

const std::vector<std::string>& Application::openedUrls() { return current().openedUrls_; }

void Application::Quit() { Engine::current().RequestQuit(); }

std::string_view Application::platform() {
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

const std::string& Application::version() { return current().version_; }

void Application::setVersion(std::string version) { current().version_ = std::move(version); }

}  // namespace engine
