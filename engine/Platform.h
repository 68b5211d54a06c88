#pragma once
// The program as the platform sees it: frame-rate target, web pages opened in
// the browser, quitting, platform name and version. Headless the requests are
// recorded; the front end sets the hooks to act on them (cap its frame rate,
// hand the address to the desktop's opener).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Platform {
 public:
  // This run's application state (one per engine).
  [[nodiscard]] static Platform& current();

  // -1: the platform's default rate.
  [[nodiscard]] static int targetFrameRate();
  static void setTargetFrameRate(int framesPerSecond);

  // Records the address and passes it to `onOpenUrl`. An empty address is
  // refused with a warning.
  static void OpenAddress(std::string_view url);
  [[nodiscard]] static const std::vector<std::string>& openedUrls();

  // Asks the engine to stop after this frame.
  static void Quit();

  [[nodiscard]] static std::string_view platform();
  [[nodiscard]] static bool isMobile() { return false; }
  [[nodiscard]] static const std::string& version();
  static void setVersion(std::string version);

  std::function<void(const std::string&)> onOpenUrl;
  std::function<void(int)> onTargetFrameRateChanged;

 private:
  int targetFrameRate_ = -1;
  std::vector<std::string> openedUrls_;
  std::string version_ = "0.1.0";
};

}  // namespace engine
