#pragma once
// Pictures of the window as files: PNG (uncompressed deflate blocks, so no
// compression library is needed; any viewer reads it) or 24-bit BMP.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Rows from the top, three bytes (red, green, blue) a pixel, no padding.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  [[nodiscard]] bool valid() const {
    return width > 0 && height > 0 && pixels.size() == static_cast<std::size_t>(width) * height * 3;
  }
};

class ImageEncoder {
 public:
  [[nodiscard]] static std::vector<std::uint8_t> EncodePng(const RgbImage& image);
  [[nodiscard]] static std::vector<std::uint8_t> EncodeBmp(const RgbImage& image);
  // Writes the picture in the format its extension names (.png or .bmp);
  // false, with the reason in `error`, when it could not.
  static bool Save(const std::filesystem::path& file, const RgbImage& image, std::string& error);

  // The checksums of the PNG format, exposed for tests.
  [[nodiscard]] static std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
  [[nodiscard]] static std::uint32_t Adler32(const std::uint8_t* data, std::size_t size);
};
