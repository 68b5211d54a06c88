// The window's parts that need no display: its command-line options, the
// picture files, the frame-rate cap, the canvas placement, the top-down
// framing and the sounds it makes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/window/CameraMatrices.h"
#include "app/window/CanvasView.h"
#include "app/window/CarAppearance.h"
#include "app/window/EngineOscillator.h"
#include "app/window/FrameLimiter.h"
#include "app/window/ImageEncoder.h"
#include "app/window/LapDelta.h"
#include "app/window/RoadDressing.h"
#include "app/window/DriverHud.h"
#include "app/window/ToneSynth.h"
#include "app/window/WindowOptions.h"
#include "tests/TestFolder.h"

namespace {

// ---- options

TEST(WindowOptionsTest, TakesItsOwnOptionsAndLeavesTheGamesOnes) {
  std::vector<std::string> args{"autodromo", "--save-dir",    "/tmp/s",  "--screenshot", "menu.png", "--after",
                                "2.5",       "--window-size", "800x600", "--window",     "race"};
  std::ostringstream err;
  const auto options = WindowOptions::TakeFrom(args, err);
  ASSERT_TRUE(options) << err.str();
  EXPECT_EQ(options->screenshotFile, "menu.png");
  EXPECT_DOUBLE_EQ(options->screenshotAfter, 2.5);
  EXPECT_EQ(options->width, 800);
  EXPECT_EQ(options->height, 600);
  EXPECT_TRUE(options->scriptInWindow);
  EXPECT_EQ(args, (std::vector<std::string>{"autodromo", "--save-dir", "/tmp/s", "race"}));
}

TEST(WindowOptionsTest, RefusesMalformedValuesAndKeepsTheArguments) {
  // The cases cover a missing value, an extension that is not supported, text in place of a
  // number, a negative delay, nan, a size without a height, a size too small, and a third number
  // after a valid size.
  const std::vector<std::vector<std::string>> bad{
      {"autodromo", "--screenshot"},         {"autodromo", "--screenshot", "shot.jpg"},
      {"autodromo", "--after", "soon"},      {"autodromo", "--after", "-1"},
      {"autodromo", "--after", "nan"},       {"autodromo", "--window-size", "800"},
      {"autodromo", "--window-size", "1x1"}, {"autodromo", "--window-size", "800x600x2"},
  };
  // Each case is copied because TakeFrom edits the list it is given.
  for (std::vector<std::string> args : bad) {
    const std::vector<std::string> before = args;
    std::ostringstream err;
    EXPECT_FALSE(WindowOptions::TakeFrom(args, err)) << before.back();
    EXPECT_FALSE(err.str().empty());
    // A refusal is all or nothing: an option must not be half removed, such as its name without
    // its value.
    EXPECT_EQ(args, before);
  }
}

// ---- picture files

// Reads back a PNG made of stored deflate blocks: the chunks, their CRCs, the
// zlib stream's checksum and the rows.
RgbImage ReadStoredPng(const std::vector<std::uint8_t>& png) {
  // Reads four bytes, highest first, as PNG stores its numbers. The caller makes sure that they
  // exist. The casts keep a high first byte from being shifted into the sign bit of an int.
  auto big32 = [&png](std::size_t at) {
    return (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) | (std::uint32_t{png[at + 2]} << 8) |
           png[at + 3];
  };
  RgbImage image;
  std::vector<std::uint8_t> z;
  EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
  // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so at least 12 bytes
  // must remain for another one.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = big32(at);
    const std::string type(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                           png.begin() + static_cast<std::ptrdiff_t>(at + 8));
    // The CRC covers the type and the data but not the length field, hence the start at byte 4 and
    // the count of length + 4.
    EXPECT_EQ(ImageEncoder::Crc32(png.data() + at + 4, length + 4), big32(at + 8 + length)) << type;
    if (type == "IHDR") {
      // The header's data starts 8 bytes into the chunk: width, then height, then one byte each
      // for depth and colour type.
      image.width = static_cast<int>(big32(at + 8));
      image.height = static_cast<int>(big32(at + 12));
      EXPECT_EQ(png[at + 16], 8);  // bits per channel
      EXPECT_EQ(png[at + 17], 2);  // truecolour
    } else if (type == "IDAT") {
      // The compressed stream may be split over several IDAT chunks, so the parts are joined
      // before any block is read.
      z.insert(z.end(), png.begin() + static_cast<std::ptrdiff_t>(at + 8),
               png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
    }
    at += 12 + length;
  }
  std::vector<std::uint8_t> raw;
  // The first two bytes are the zlib header; the blocks follow it.
  std::size_t at = 2;
  for (bool last = false; !last;) {
    // The lowest bit marks the last block. at() throws if the stream ends without one, so the loop
    // cannot run off the data.
    last = (z.at(at) & 1) != 0;
    // Bits 1 and 2 hold the block type, and 0 means stored without compression.
    EXPECT_EQ(z[at] & 6, 0) << "not a stored block";
    // Block lengths are stored low byte first, unlike the chunk lengths, and are followed by their
    // complement as a check. A length of 24615 is 0x6027, so its complement must be 0x9FD8.
    const std::size_t n = z[at + 1] | (z[at + 2] << 8);
    EXPECT_EQ(n ^ 0xFFFF, static_cast<std::size_t>(z[at + 3] | (z[at + 4] << 8)));
    // The block header takes 5 bytes: one of flags, two of length and two of complement.
    raw.insert(raw.end(), z.begin() + static_cast<std::ptrdiff_t>(at + 5),
               z.begin() + static_cast<std::ptrdiff_t>(at + 5 + n));
    at += 5 + n;
  }
  // The checksum after the last block is stored high byte first again, and covers the joined data
  // with the filter bytes included.
  const std::uint32_t adler =
      (std::uint32_t{z[at]} << 24) | (std::uint32_t{z[at + 1]} << 16) | (std::uint32_t{z[at + 2]} << 8) | z[at + 3];
  EXPECT_EQ(ImageEncoder::Adler32(raw.data(), raw.size()), adler);
  const std::size_t row = static_cast<std::size_t>(image.width) * 3;
  for (int y = 0; y < image.height; ++y) {
    // Each row is preceded by a filter byte, so row y starts at y * (row + 1). At a width of 200 a
    // row takes 601 bytes, and row 2 begins at 1202. A filter of 0 means that the pixels are
    // stored as they are.
    EXPECT_EQ(raw.at(y * (row + 1)), 0) << "filter of row " << y;
    image.pixels.insert(image.pixels.end(), raw.begin() + static_cast<std::ptrdiff_t>(y * (row + 1) + 1),
                        raw.begin() + static_cast<std::ptrdiff_t>((y + 1) * (row + 1)));
  }
  return image;
}

// Red holds the column, green the row and blue their exclusive or, so pixel (5, 3) is 5, 3, 6. A
// shifted row or swapped channels therefore change the data. Sizes up to 256 keep each pixel's
// colour unique.
RgbImage Gradient(int width, int height) {
  RgbImage image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.pixels.insert(image.pixels.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                               static_cast<std::uint8_t>(x ^ y)});
    }
  }
  return image;
}

// ReadStoredPng checks files with the encoder's own checksum functions, so a mistake in those
// would cancel out there. The fixed values here tie them to the standards.
TEST(ImageEncoderTest, ChecksumsMatchTheirPublishedCheckValues) {
  const std::string digits = "123456789";
  EXPECT_EQ(ImageEncoder::Crc32(reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size()), 0xCBF43926U);
  const std::string word = "Wikipedia";
  EXPECT_EQ(ImageEncoder::Adler32(reinterpret_cast<const std::uint8_t*>(word.data()), word.size()), 0x11E60398U);
}

TEST(ImageEncoderTest, PngKeepsEveryPixelAcrossManyDeflateBlocks) {
  // 200 × 150 × 3 bytes and a filter byte a row: over 90 000 bytes, two blocks.
  for (const RgbImage& image : {Gradient(1, 1), Gradient(200, 150), Gradient(7, 3)}) {
    // A stored block holds at most 65535 bytes. The large picture has 150 rows of 601 bytes, 90150
    // in all, so it needs one full block and one of 24615. The other two pictures fit in a single
    // block.
    const RgbImage back = ReadStoredPng(ImageEncoder::EncodePng(image));
    EXPECT_EQ(back.width, image.width);
    EXPECT_EQ(back.height, image.height);
    EXPECT_EQ(back.pixels, image.pixels);
  }
  // The last chunk has no data, and its CRC covers just its type, so its bytes do not depend on
  // the picture.
  const std::vector<std::uint8_t> png = ImageEncoder::EncodePng(Gradient(2, 2));
  // The closing chunk is always the same twelve bytes.
  EXPECT_EQ(std::vector<std::uint8_t>(png.end() - 12, png.end()),
            (std::vector<std::uint8_t>{0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82}));
}

TEST(ImageEncoderTest, BmpRowsRunFromTheBottomPaddedToFourBytes) {
  const RgbImage image = Gradient(3, 2);  // 9 bytes a row, padded to 12
  const std::vector<std::uint8_t> bmp = ImageEncoder::EncodeBmp(image);
  // 54 bytes of headers, then two rows of 12.
  ASSERT_EQ(bmp.size(), 54U + 2 * 12);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  // The first row stored is the bottom one (y = 1), in blue-green-red order.
  EXPECT_EQ(bmp[54], 0 ^ 1);           // blue of (0, 1)
  // Pixel (0, 1) of the gradient is red 0, green 1, blue 1.
  EXPECT_EQ(bmp[55], 1);               // green
  EXPECT_EQ(bmp[56], 0);               // red
  // The offset skips the headers, the 12 bytes of the bottom row and the 3 bytes of pixel (0, 0),
  // then takes the third byte of the next pixel, which is its red.
  EXPECT_EQ(bmp[54 + 12 + 3 + 2], 1);  // red of (1, 0), second row stored
}

TEST(ImageEncoderTest, SaveWritesTheFormatOfTheExtensionAndRefusesOthers) {
  const std::filesystem::path dir = TestFolder("autodromo-window-save");
  std::filesystem::create_directories(dir);
  std::string error;
  ASSERT_TRUE(ImageEncoder::Save(dir / "a.png", Gradient(4, 4), error)) << error;
  ASSERT_TRUE(ImageEncoder::Save(dir / "a.BMP", Gradient(4, 4), error)) << error;
  std::ifstream png(dir / "a.png", std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
  EXPECT_EQ(ReadStoredPng(bytes).pixels, Gradient(4, 4).pixels);
  EXPECT_FALSE(std::filesystem::exists(dir / "a.png.partial"));
  EXPECT_FALSE(ImageEncoder::Save(dir / "a.gif", Gradient(4, 4), error));
  EXPECT_FALSE(ImageEncoder::Save(dir / "empty.png", RgbImage{}, error));
  EXPECT_FALSE(ImageEncoder::Save(dir / "no-such-folder" / "a.png", Gradient(4, 4), error));
  EXPECT_FALSE(error.empty());
}

// ---- frame-rate cap

TEST(FrameLimiterTest, KeepsASteadyBeatAtTheTargetRate) {
  FrameLimiter limiter;
  double now = 0;
  double waited = 0;
  for (int frame = 0; frame < 30; ++frame) {
    now += 0.004;  // each frame takes 4 ms of work
    // The limiter is given the time and returns how long to wait, so the test moves its own clock
    // and nothing sleeps.
    const double wait = limiter.WaitAfterFrame(now, 30);
    waited += wait;
    now += wait;
  }
  // The first wait is a whole thirtieth of a second counted from 0.004. Each later one is
  // shortened by the 4 ms of work, so the work does not add up: 30 beats end exactly one second
  // after that point.
  EXPECT_NEAR(now, 0.004 + 1.0, 1e-9);  // after the first frame's work, 30 frames at 30 a second
  // Of the 1.004 seconds, 30 * 0.004 = 0.12 is work, which leaves 0.884 of waiting.
  EXPECT_GT(waited, 0.8);
}

TEST(FrameLimiterTest, ALateFrameRestartsTheBeatInsteadOfRushing) {
  FrameLimiter limiter;
  // The first call has no beat to follow yet, so it waits one whole frame.
  EXPECT_NEAR(limiter.WaitAfterFrame(0.0, 60), 1.0 / 60, 1e-12);
  // A stall of half a second: no burst of frames without waiting after it.
  EXPECT_EQ(limiter.WaitAfterFrame(0.5, 60), 0.0);
  // The next beat is counted from the late frame at 0.5. Kept to the old beat, the limiter would
  // have about 30 missed frames to catch up on, each without a wait.
  EXPECT_NEAR(limiter.WaitAfterFrame(0.5, 60), 1.0 / 60, 1e-12);
}

TEST(FrameLimiterTest, RatesForEveryTarget) {
  // Zero and negative targets mean that no rate was chosen, so they give the default.
  EXPECT_EQ(FrameLimiter::RateFor(-1), FrameLimiter::kDefaultRate);
  EXPECT_EQ(FrameLimiter::RateFor(0), FrameLimiter::kDefaultRate);
  EXPECT_EQ(FrameLimiter::RateFor(30), 30);
  // A target above the maximum is held to it, so a wait is still worked out from a sensible rate.
  EXPECT_EQ(FrameLimiter::RateFor(1'000'000), FrameLimiter::kMaximumRate);
}

// ---- canvas placement

TEST(CanvasViewTest, FitsTheCanvasByOneScaleAndCentresIt) {
  struct Case {
    float width, height, scale, offsetX, offsetY;
  };
  // The scale is the smaller of width / 1920 and height / 1080, and the space left over is split
  // evenly. A 1000 by 1000 window scales by 1000 / 1920, the canvas becomes 562.5 high, and (1000
  // - 562.5) / 2 = 218.75 remains above and below. At 2160 by 1080 the scale is 1, with 120 on
  // either side.
  for (const Case& c : {Case{1920, 1080, 1, 0, 0}, Case{1280, 720, 2.0F / 3, 0, 0},
                        Case{1000, 1000, 1000.0F / 1920, 0, 218.75F}, Case{2160, 1080, 1, 120, 0}}) {
    const CanvasView view(c.width, c.height);
    EXPECT_FLOAT_EQ(view.scale(), c.scale) << c.width << "x" << c.height;
    EXPECT_NEAR(view.offset().x, c.offsetX, 1e-3);
    EXPECT_NEAR(view.offset().y, c.offsetY, 1e-3);
    const engine::Vector2 corner = view.ToWindow(engine::Vector2{1920, 1080});
    // The right edge must lie as far from the window's border as the left one does.
    EXPECT_NEAR(corner.x, c.width - c.offsetX, 1e-2);
    const engine::Vector2 back = view.ToCanvas(view.ToWindow(engine::Vector2{300, 700}));
    EXPECT_NEAR(back.x, 300, 1e-3);
    EXPECT_NEAR(back.y, 700, 1e-3);
  }
  // A window without a size has a scale that cannot be divided by; the answer is the canvas origin
  // and not infinity.
  EXPECT_EQ(CanvasView(0, 0).ToCanvas({5, 5}), (engine::Vector2{}));
}

// ---- the 3D view's parts

TEST(CameraMatricesTest, WhatIsAheadIsInTheMiddleAndRightIsRight) {
  // At the origin looking along +z (forward), up +y, 90 degrees high, a square window.
  const CameraMatrices m = CameraMatrices::Looking({0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 90, 0.1F, 100, {800, 800});
  const auto ahead = m.ToWindow({0, 0, 10});
  ASSERT_TRUE(ahead.has_value());
  EXPECT_NEAR(ahead->x, 400, 1e-2);
  EXPECT_NEAR(ahead->y, 400, 1e-2);
  const auto right = m.ToWindow({10, 0, 10});  // +x is the world's right: the window's right edge
  ASSERT_TRUE(right.has_value());
  EXPECT_NEAR(right->x, 800, 1e-1);
  const auto above = m.ToWindow({0, 10, 10});  // up is the window's top
  ASSERT_TRUE(above.has_value());
  EXPECT_NEAR(above->y, 0, 1e-1);
  EXPECT_FALSE(m.ToWindow({0, 0, -5}).has_value()) << "behind the camera";
  EXPECT_NEAR(m.horizon(), 0, 1e-4) << "a level camera has the horizon across the middle";
  const CameraMatrices down = CameraMatrices::Looking({0, 5, 0}, {0, -1, 3}, {0, 1, 0}, 60, 0.1F, 100, {800, 600});
  EXPECT_GT(down.horizon(), 0.2F) << "looking down puts the horizon high";
}

TEST(CarAppearanceTest, APartSaysWhatItIsByItsMaterialMeshOrName) {
  const struct {
    const char* object;
    const char* mesh;
    const char* material;
    DrawnPart part;
  } cases[] = {
      {"body", "", "", DrawnPart::Body},
      {"x", "", "CarroCelta", DrawnPart::Body},
      {"windows", "", "Insulfilm_3", DrawnPart::Tint},
      {"wheel", "wheel_custom_00", "RodaPersonalizada00_3", DrawnPart::Wheels},
      {"x", "", "PincaFreio_2", DrawnPart::Calipers},
      {"spoiler", "spoiler", "Spoiler", DrawnPart::Other},
      // The material wins over the object's name: a wheel object painted with a tint is tint.
      {"wheel", "", "Tint", DrawnPart::Tint},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CarAppearance::PartNamed(c.object, c.mesh, c.material), c.part) << c.object << " " << c.material;
  }
}

TEST(CarAppearanceTest, TheBodyStyleFollowsTheCarsFigures) {
  EXPECT_EQ(CarAppearance::StyleFor({1.64F, 1.45F, 3.85F}), BodyStyle::Hatchback);
  EXPECT_EQ(CarAppearance::StyleFor({1.8F, 1.46F, 4.25F}), BodyStyle::Sedan);
  EXPECT_EQ(CarAppearance::StyleFor({1.85F, 1.4F, 4.55F}), BodyStyle::Coupe);
  EXPECT_EQ(CarAppearance::StyleFor({1.95F, 1.22F, 4.55F}), BodyStyle::Sports);
}

// ---- sounds

TEST(ToneSynthTest, AClipsNameSaysWhichSoundItIs) {
  // The telling word may stand anywhere in the name, in upper or lower case, and after a folder
  // path. Names that fit no other kind are given a plain tone, so each clip has some sound.
  const std::pair<const char*, SoundKind> cases[] = {
      {"EngineLoop", SoundKind::Engine},
      {"motor_idle", SoundKind::Engine},
      {"zebra", SoundKind::Curb},
      {"CurbRumble", SoundKind::Curb},
      {"turbo", SoundKind::BlowOff},
      {"BlowOffValve", SoundKind::BlowOff},
      {"NOS", SoundKind::Nitrous},
      {"Audio/Ground/grass", SoundKind::Ground},
      {"gravel", SoundKind::Ground},
      {"TyreSkid", SoundKind::Skid},
      {"wallHit", SoundKind::Impact},
      {"click", SoundKind::Tone},
      {"", SoundKind::Tone},
  };
  for (const auto& [name, kind] : cases) EXPECT_EQ(ToneSynth::KindOf(name), kind) << name;
}

TEST(ToneSynthTest, EverySoundHasItsClipsLengthAndIsHeard) {
  for (SoundKind kind : {SoundKind::Engine, SoundKind::Curb, SoundKind::BlowOff, SoundKind::Nitrous, SoundKind::Ground,
                         SoundKind::Skid, SoundKind::Impact, SoundKind::Tone}) {
    const std::vector<std::int16_t> s = ToneSynth::Render(kind, 0.4F, 10000);
    // 0.4 seconds at 10000 frames a second is 4000 frames, with a left and a right sample in each.
    EXPECT_EQ(s.size(), 2U * 4000);
    int loudest = 0;
    // Widened to int before abs, since the lowest 16-bit value has no positive counterpart in 16
    // bits.
    for (std::int16_t v : s) loudest = std::max(loudest, std::abs(static_cast<int>(v)));
    EXPECT_GT(loudest, 1000) << static_cast<int>(kind);
    EXPECT_EQ(s.front(), 0) << "starts without a click";
  }
  // 500 frames at 1000 a second make the default length half a second.
  EXPECT_EQ(ToneSynth::Render(SoundKind::Tone, 0, 1000).size(), 2U * 500);     // no length: the default
  // 1000 frames at 100 a second put the longest sound at 10 seconds, so a huge clip length does
  // not ask for a huge buffer.
  EXPECT_EQ(ToneSynth::Render(SoundKind::Tone, 1e9F, 100).size(), 2U * 1000);  // cut to the longest
}

// Cycles of the note in the left channel: each ends with the firing
// pulse's sharp fall.
int Cycles(const std::vector<std::int16_t>& stereo) {
  int n = 0;
  // Samples alternate left and right, so a step of 2 stays in the left channel and each sample is
  // compared with the one before it. Starting at 2 gives the first comparison a predecessor. A
  // fall of more than 4000 in one step counts as the end of a cycle.
  for (std::size_t i = 2; i < stereo.size(); i += 2) n += stereo[i] - stereo[i - 2] < -4000 ? 1 : 0;
  return n;
}

TEST(EngineOscillatorTest, TheNoteFollowsThePitchWithoutBreakingBetweenBlocks) {
  constexpr int kRate = 8000;
  // Room for one second of stereo, so the number of cycles counted is the frequency in hertz.
  std::vector<std::int16_t> idle(2 * kRate);
  std::vector<std::int16_t> revving(2 * kRate);
  EngineOscillator a;
  EngineOscillator b;
  a.Render(idle.data(), kRate, kRate, 1.0, 1.0);
  b.Render(revving.data(), kRate, kRate, 2.5, 1.0);
  // A cycle may be cut off at either end of the second, hence the small tolerance.
  EXPECT_NEAR(Cycles(idle), EngineOscillator::kIdleFrequency, 2);
  EXPECT_NEAR(Cycles(revving), EngineOscillator::kIdleFrequency * 2.5, 3);

  // The same second in blocks of 100 frames is the same sound.
  EngineOscillator c;
  std::vector<std::int16_t> blocks(2 * kRate);
  // 80 calls on one oscillator, which must carry its place in the wave from call to call. One that
  // started afresh would break the note every 100 frames, and the exact comparison with the single
  // call would fail. The offset is doubled because each frame is two samples.
  for (int at = 0; at < kRate; at += 100) c.Render(blocks.data() + 2 * at, 100, kRate, 1.0, 1.0);
  EXPECT_EQ(blocks, idle);
  // A silly pitch stays a note.
  EXPECT_EQ(EngineOscillator::FrequencyFor(std::nan("")), EngineOscillator::kIdleFrequency);
  // A pitch of 100 is held to the highest one, just as one that is not a number falls back to the
  // idle note.
  EXPECT_EQ(EngineOscillator::FrequencyFor(100), EngineOscillator::kIdleFrequency * EngineOscillator::kMaxPitch);
}

// ---- the live gap to the race's best lap

// Drives laps along a straight line at a steady speed per lap, 60 frames a
// second; each lap ends at `length` metres, where the clock starts again.
struct LapDriver {
  LapDelta delta;
  float raceBest = 0;
  float length = 500;
  float driven = 0;  // the car only goes on: lap after lap further along z
  // One lap at `speed` m/s; `better` says whether it becomes the race best.
  // The gaps seen at every frame of it.
  std::vector<float> Lap(float speed, bool better, bool running = true) {
    std::vector<float> gaps;
    const float dt = 1.0F / 60;
    float t = 0;
    for (float x = 0; x < length; x += speed * dt, t += dt) {
      delta.Update(t, running, {0, 0, driven + x}, raceBest);
      if (delta.gap()) gaps.push_back(*delta.gap());
    }
    driven += length;
    if (better) raceBest = t;
    return gaps;
  }
};

TEST(LapDeltaTest, NothingUntilALapIsTheRaceBestThenTheGapAtEachPoint) {
  LapDriver d;
  EXPECT_TRUE(d.Lap(25, true).empty()) << "no best lap yet";
  // Slower: behind, more so the further round; faster: ahead.
  const std::vector<float> slower = d.Lap(20, false);
  ASSERT_FALSE(slower.empty());
  EXPECT_GT(slower.back(), 4.0F);  // 25 s against 20 s
  EXPECT_LT(slower.back(), 6.0F);
  EXPECT_GT(slower.back(), slower[slower.size() / 2]);
  const std::vector<float> faster = d.Lap(50, true);
  ASSERT_FALSE(faster.empty());
  EXPECT_LT(faster.back(), -9.0F);  // 10 s against 20 s
  // That lap is now the one to beat: the same pace again is level with it.
  const std::vector<float> level = d.Lap(50, false);
  ASSERT_FALSE(level.empty());
  EXPECT_NEAR(level.back(), 0.0F, 0.1F);
}

TEST(LapDeltaTest, ALapThatSetsNoBestIsNotTheOneToBeat) {
  LapDriver d;
  d.Lap(25, true);
  d.Lap(100, false);  // invalid, say: the race best stays
  const std::vector<float> again = d.Lap(25, false);
  EXPECT_NEAR(again.back(), 0.0F, 0.1F) << "still measured against the first lap";
}

TEST(LapDeltaTest, AJumpOfTheCarIsNotDistanceDriven) {
  LapDelta delta;
  // A best lap of 500 m in 20 s.
  for (int i = 0; i <= 1200; ++i) delta.Update(i / 60.0F, true, {0, 0, 25.0F * i / 60.0F}, 0);
  delta.Update(0, true, {0, 0, 500.5F}, 20);
  // The next lap: 100 m in 4 s, then the car is put back 60 m along the road.
  for (int i = 1; i <= 240; ++i) delta.Update(i / 60.0F, true, {0, 0, 500.5F + 25.0F * i / 60.0F}, 20);
  delta.Update(241 / 60.0F, true, {0, 0, 660.5F}, 20);
  ASSERT_TRUE(delta.gap().has_value());
  EXPECT_NEAR(*delta.gap(), 0.0F, 0.1F) << "measured at 100 m driven, not 160";
}

TEST(LapDeltaTest, AStoppedTimerShowsNoGap) {
  LapDriver d;
  d.Lap(25, true);
  EXPECT_TRUE(d.Lap(20, false, false).empty());
  EXPECT_EQ(DriverHud::GapText(0.25F), "+0.250");
  EXPECT_EQ(DriverHud::GapText(-1.5F), "-1.500");
}

// ---- what the road's outline gives: edge lines and distance boards

// A road as the circuit builder lays it: a 300 m straight north, a right-hand
// bend of radius 40 m, a 300 m straight east; 12 m wide, pieces of up to 40
// samples on the straights and one sample in the bend.
std::vector<std::vector<engine::Vector2>> StraightBendStraight() {
  std::vector<engine::Vector2> centre;
  std::vector<engine::Vector2> heading;
  const float step = 1.5F;
  for (float z = 0; z < 300; z += step) {
    centre.push_back({0, z});
    heading.push_back({0, 1});
  }
  const int bendSamples = static_cast<int>(40 * 1.5708F / step);
  for (int k = 0; k <= bendSamples; ++k) {
    const float a = static_cast<float>(k) / static_cast<float>(bendSamples) * 1.5708F;
    centre.push_back({40 - 40 * std::cos(a), 300 + 40 * std::sin(a)});
    heading.push_back({std::sin(a), std::cos(a)});
  }
  for (float x = 40 + step; x < 340; x += step) {
    centre.push_back({x, 340});
    heading.push_back({1, 0});
  }
  std::vector<std::vector<engine::Vector2>> pieces;
  auto edge = [&](std::size_t i, float side) {
    const engine::Vector2 left{-heading[i].y, heading[i].x};
    return engine::Vector2{centre[i].x + left.x * 6 * side, centre[i].y + left.y * 6 * side};
  };
  std::size_t i = 0;
  const std::size_t bendStart = static_cast<std::size_t>(300 / step);
  const std::size_t bendEnd = bendStart + static_cast<std::size_t>(bendSamples);
  while (i + 1 < centre.size()) {
    const bool inBend = i >= bendStart && i < bendEnd;
    std::size_t j = inBend ? i + 1 : std::min({i + 40, centre.size() - 1, i < bendStart ? bendStart : centre.size() - 1});
    if (j == i) j = i + 1;
    pieces.push_back({edge(i, 1), edge(j, 1), edge(j, -1), edge(i, -1)});
    i = j;
  }
  return pieces;
}

TEST(RoadDressingTest, EdgeLinesRunAlongTheRoadsSidesOnly) {
  const RoadDressing dressing(StraightBendStraight());
  ASSERT_FALSE(dressing.edgeLines().empty());
  const std::vector<engine::Vector2>& line = dressing.centreLine();
  auto fromMiddle = [&line](engine::Vector2 p) {
    float nearest = 1e9F;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      const engine::Vector2 a = line[i];
      const engine::Vector2 d{line[i + 1].x - a.x, line[i + 1].y - a.y};
      const float t = std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / (d.x * d.x + d.y * d.y), 0.0F, 1.0F);
      nearest = std::min(nearest, std::hypot(p.x - a.x - d.x * t, p.y - a.y - d.y * t));
    }
    return nearest;
  };
  std::size_t checked = 0;
  for (const RoadDressing::Strip& strip : dressing.edgeLines()) {
    // This road is open: the pieces at its ends share one side only, so the
    // centre line starts past them (and their far ends are edges too).
    const bool nearAnEnd = std::any_of(strip.corners.begin(), strip.corners.end(),
                                       [](engine::Vector2 p) { return p.y < 61 || p.x > 279; });
    if (nearAnEnd) continue;
    ++checked;
    // Every other line lies along a side of the road, 6 m from its middle, never across it.
    for (const engine::Vector2 p : strip.corners) {
      EXPECT_NEAR(fromMiddle(p), 6 - RoadDressing::kLineInset - RoadDressing::kLineWidth / 2, 0.15F);
    }
  }
  EXPECT_GT(checked, 80U) << "both sides of the bend and the straights";
}

TEST(RoadDressingTest, BoardsStandBeforeTheBendOnItsOutsideInEachDirection) {
  const RoadDressing dressing(StraightBendStraight());
  std::vector<RoadDressing::Board> north;  // driven north, into a right-hand bend
  std::vector<RoadDressing::Board> west;   // driven west, into a left-hand bend
  for (const RoadDressing::Board& b : dressing.boards()) (b.facing.y < -0.5F ? north : west).push_back(b);
  ASSERT_EQ(north.size(), 3U);
  ASSERT_EQ(west.size(), 3U);
  for (const RoadDressing::Board& b : north) {
    SCOPED_TRACE(b.stripes);
    EXPECT_NEAR(b.at.y, 300 - 50.0F * static_cast<float>(b.stripes), 3) << "150, 100, 50 m before the bend";
    EXPECT_NEAR(b.at.x, -(6 + RoadDressing::kBoardSetBack), 0.5F) << "left: the outside of a right-hand bend";
  }
  for (const RoadDressing::Board& b : west) {
    SCOPED_TRACE(b.stripes);
    EXPECT_NEAR(b.at.x, 40 + 50.0F * static_cast<float>(b.stripes), 3);
    EXPECT_NEAR(b.at.y, 340 + 6 + RoadDressing::kBoardSetBack, 0.5F) << "north of the road: the outside";
  }
  MeshBuilder fewer;
  MeshBuilder all;
  dressing.BuildBoards(fewer, 0);
  dressing.BuildBoards(all, 1);
  EXPECT_GT(fewer.triangleCount(), 0U);
  EXPECT_EQ(all.triangleCount(), 3 * fewer.triangleCount()) << "only the 100 m boards at the lowest quality";
}

}  // namespace
