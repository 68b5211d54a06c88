/*
 * Builds a PNG or BMP file in memory from an RGB picture, and saves it to disk under the extension
 * the caller chose. For a PNG, the rows are wrapped into a zlib stream and framed as checksummed
 * chunks with big-endian numbers; a BMP is a little-endian header followed by padded rows. Both
 * encoders return no bytes for a picture that is not valid, so a caller can test for an empty
 * result. Save picks the encoder and swaps the finished file into place.
 */
#include "app/window/ImageEncoder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <string_view>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The most a stored deflate block holds.
constexpr std::size_t kStoredBlockMax = 65535;

void PutBig32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Low byte first, and just the lowest `bytes` bytes of v: 54 in four bytes comes out as 36 00 00
// 00 in hex.
void PutLittle(Bytes& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The length counts the data alone, while the checksum covers type and data; that is why `start`
// is taken after the length is written.
void PutChunk(Bytes& out, std::string_view type, const Bytes& data) {
  PutBig32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  PutBig32(out, ImageEncoder::Crc32(out.data() + start, out.size() - start));
}

// The image's scanlines, each behind filter type 0, as a zlib stream of
// stored blocks.
Bytes ZlibStored(const RgbImage& image) {
  const std::size_t row = static_cast<std::size_t>(image.width) * 3;
  Bytes raw;
  raw.reserve((row + 1) * image.height);
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);
    const auto* begin = image.pixels.data() + row * y;
    raw.insert(raw.end(), begin, begin + row);
  }
  Bytes z{0x78, 0x01};
  // Splits the data at the block limit: 70000 bytes give a block of 65535, then one of 4465 marked
  // as the last. A valid picture has at least one row, so there is at least one block.
  for (std::size_t at = 0; at < raw.size() || at == 0; at += kStoredBlockMax) {
    const std::size_t n = std::min(kStoredBlockMax, raw.size() - at);
    const bool last = at + n >= raw.size();
    // Bit 0 marks the final block; the zero bits above it say "stored" and fill up the byte, so
    // the lengths start on a byte boundary.
    z.push_back(last ? 1 : 0);
    PutLittle(z, static_cast<std::uint32_t>(n), 2);
    // The length again with its bits inverted, which a decoder checks: 4465 is 0x1171, so this is
    // 0xEE8E.
    PutLittle(z, static_cast<std::uint32_t>(~n & 0xFFFFU), 2);
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    if (last) break;
  }
  // Taken over the unpacked rows, not the blocks, and big-endian unlike the block lengths.
  PutBig32(z, ImageEncoder::Adler32(raw.data(), raw.size()));
  return z;
}

}  // namespace

std::uint32_t ImageEncoder::Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
  static const std::array<std::uint32_t, 256> kTable = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  // Inverting on the way in and out lets a returned value be passed as `crc` to continue over the
  // next piece of data; with size 0 it comes back unchanged.
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = kTable[(crc ^ data[i]) & 0xFFU] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t ImageEncoder::Adler32(const std::uint8_t* data, std::size_t size) {
  constexpr std::uint32_t kMod = 65521;
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (std::size_t i = 0; i < size; ++i) {
    // Reducing at each step keeps both sums below 65521, so each fits its 16-bit half of the
    // result. The single byte 97 gives a = 98 and b = 98, hence 0x00620062.
    a = (a + data[i]) % kMod;
    b = (b + a) % kMod;
  }
  return (b << 16) | a;
}

std::vector<std::uint8_t> ImageEncoder::EncodePng(const RgbImage& image) {
  if (!image.valid()) return {};
  Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  PutBig32(header, static_cast<std::uint32_t>(image.width));
  PutBig32(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, truecolour, deflate, no filter set, no interlace
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", ZlibStored(image));
  PutChunk(out, "IEND", {});
  return out;
}

std::vector<std::uint8_t> ImageEncoder::EncodeBmp(const RgbImage& image) {
  if (!image.valid()) return {};
  constexpr std::uint32_t kHeaderSize = 14 + 40;
  // Rows are rounded up to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
  const std::uint32_t row = (static_cast<std::uint32_t>(image.width) * 3 + 3) & ~3U;
  const std::uint32_t dataSize = row * static_cast<std::uint32_t>(image.height);
  Bytes out{'B', 'M'};
  PutLittle(out, kHeaderSize + dataSize, 4);
  PutLittle(out, 0, 4);
  PutLittle(out, kHeaderSize, 4);
  PutLittle(out, 40, 4);
  PutLittle(out, static_cast<std::uint32_t>(image.width), 4);
  PutLittle(out, static_cast<std::uint32_t>(image.height), 4);  // positive: rows from the bottom
  PutLittle(out, 1, 2);
  PutLittle(out, 24, 2);
  PutLittle(out, 0, 4);  // no compression
  PutLittle(out, dataSize, 4);
  PutLittle(out, 2835, 4);  // 72 dpi
  PutLittle(out, 2835, 4);
  PutLittle(out, 0, 4);
  PutLittle(out, 0, 4);
  for (int y = image.height - 1; y >= 0; --y) {
    const auto* p = image.pixels.data() + static_cast<std::size_t>(y) * image.width * 3;
    // BMP stores blue, green, red, so the three bytes are written in reverse.
    for (int x = 0; x < image.width; ++x, p += 3) out.insert(out.end(), {p[2], p[1], p[0]});
    out.resize(out.size() + (row - static_cast<std::uint32_t>(image.width) * 3), 0);
  }
  return out;
}

bool ImageEncoder::Save(const std::filesystem::path& file, const RgbImage& image, std::string& error) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (!image.valid()) {
    error = "the picture is empty";
    return false;
  }
  Bytes bytes;
  if (ext == ".png") {
    bytes = EncodePng(image);
  } else if (ext == ".bmp") {
    bytes = EncodeBmp(image);
  } else {
    error = "unknown picture format " + ext + " (use .png or .bmp)";
    return false;
  }
  // Written beside the target and renamed over it, so a reader never sees half a picture.
  std::filesystem::path partial = file;
  partial += ".partial";
  {
    // The inner scope closes the stream before the rename. The flush comes before the check so
    // that a failure in buffered data is noticed too.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      error = "cannot write " + partial.string();
      std::error_code ignored;
      std::filesystem::remove(partial, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(partial, file, ec);
  if (ec) {
    error = "cannot write " + file.string() + ": " + ec.message();
    // The message is already built, so `ec` can be reused here.
    std::filesystem::remove(partial, ec);
    return false;
  }
  return true;
}
