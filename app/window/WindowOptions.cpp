/*
 * Takes the window's own options out of a command line and leaves the remaining arguments, in
 * their order, for the next parser. One pass sorts the arguments into recognised options and a
 * list of others, and the number, size and file checks run as each value is met. The first bad
 * value stops the pass with a message, and the caller's arguments are replaced only after the
 * whole line has passed.
 */
#include "app/window/WindowOptions.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <string_view>

namespace {

constexpr int kMinimumSide = 64;
constexpr int kMaximumSide = 16384;

bool ParseDouble(std::string_view text, double& out) {
  const char* end = text.data() + text.size();
  // The whole text has to be a number: 2.5 passes, while 2.5s stops before the end and fails. Text
  // such as inf parses, so it is turned away by the finite test.
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc{} && ptr == end && std::isfinite(out);
}

bool ParseInt(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc{} && ptr == end;
}

bool ParseSize(std::string_view text, int& width, int& height) {
  // Splits at the first x: 1280x720 gives 1280 and 720, and 1280x fails because an empty side does
  // not parse.
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  return ParseInt(text.substr(0, x), width) && ParseInt(text.substr(x + 1), height) && width >= kMinimumSide &&
         height >= kMinimumSide && width <= kMaximumSide && height <= kMaximumSide;
}

bool IsScreenshotFile(const std::filesystem::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".png" || ext == ".PNG" || ext == ".bmp" || ext == ".BMP";
}

}  // namespace

std::optional<WindowOptions> WindowOptions::TakeFrom(std::vector<std::string>& args, std::ostream& err) {
  WindowOptions options;
  std::vector<std::string> rest;
  rest.reserve(args.size());
  bool sawAfter = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (i > 0 && arg == "--window") {
      options.scriptInWindow = true;
      continue;
    }
    const bool ours = i > 0 && (arg == "--screenshot" || arg == "--after" || arg == "--window-size");
    if (!ours) {
      rest.push_back(arg);
      continue;
    }
    if (i + 1 >= args.size()) {
      err << arg << " needs a value\n";
      return std::nullopt;
    }
    // Steps past the value so that it is neither kept in the rest nor read as an option itself:
    // --screenshot --after fails on the file's ending.
    const std::string& value = args[++i];
    if (arg == "--screenshot") {
      options.screenshotFile = value;
      if (!IsScreenshotFile(options.screenshotFile)) {
        err << "--screenshot: " << value << " must end in .png or .bmp\n";
        return std::nullopt;
      }
    } else if (arg == "--after") {
      sawAfter = true;
      if (!ParseDouble(value, options.screenshotAfter) || options.screenshotAfter < 0) {
        err << "--after: " << value << " is not a number of seconds\n";
        return std::nullopt;
      }
    } else if (!ParseSize(value, options.width, options.height)) {
      err << "--window-size: " << value << " is not WIDTHxHEIGHT (" << kMinimumSide << " to " << kMaximumSide
          << " pixels a side)\n";
      return std::nullopt;
    }
  }
  // Checked after the loop, so --after may stand before --screenshot.
  if (sawAfter && options.screenshotFile.empty()) {
    err << "--after says when to take the --screenshot; there is none\n";
    return std::nullopt;
  }
  args = std::move(rest);
  return options;
}

std::string WindowOptions::Help() {
  return "Window options:\n"
         "  --screenshot FILE           Save a picture of the window to FILE (.png or .bmp), then quit\n"
         "  --after SECONDS             ... this many seconds after the window opened (default 3)\n"
         "  --window-size WxH           Size of the window in pixels (default 1280x720)\n"
         "  --window                    With --script: play the script in the window, every frame drawn\n"
         "  F12 in the window saves a screenshot in the working directory.\n";
}
