/*
 * Saves frames with save_frame_png and reads them back through libpng, so the files are judged by
 * an independent decoder. Random RGBA pixels go in and must come out as the same RGB values with
 * alpha dropped. Failures are expected as returned text that starts with the path, and success as
 * an empty optional. Each test works in a temporary folder that the fixture creates before it and
 * removes after it.
 */
#include "render/frame_png.h"
#include "testing/temp_path.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace korv::render {
namespace {

namespace fs = std::filesystem;

class FramePng : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = korv::testing::temp_path("korv_frame_png");
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

RgbaImage random_frame(u32 width, u32 height, u32 seed) {
  std::mt19937 rng(seed);
  RgbaImage frame;
  frame.width = width;
  frame.height = height;
  frame.pixels.resize(size_t(width) * height * 4);
  for (u8& b : frame.pixels) b = u8(rng());
  return frame;
}

// Reads a PNG back through libpng as 8-bit RGB.
std::vector<u8> read_png(const fs::path& path, u32& width, u32& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // Fills image with the size and format stored in the file. On failure the caller's width and
  // height keep their old values, which the tests set to 0.
  if (!png_image_begin_read_from_file(&image, path.string().c_str())) {
    ADD_FAILURE() << image.message;
    return {};
  }
  EXPECT_EQ(image.format & PNG_FORMAT_FLAG_ALPHA, 0u);  // written without alpha
  EXPECT_NE(image.format & PNG_FORMAT_FLAG_COLOR, 0u);
  // Must follow the checks of the stored format, which it overwrites, and precede PNG_IMAGE_SIZE,
  // which counts channels from it. The zero stride passed below means rows are packed without
  // gaps.
  image.format = PNG_FORMAT_RGB;
  std::vector<u8> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) ADD_FAILURE() << image.message;
  width = image.width;
  height = image.height;
  return rgb;
}

TEST_F(FramePng, ReadsBackAsTheSamePixelsWithoutAlpha) {
  for (const auto& [w, h] : {std::pair{640u, 528u}, std::pair{7u, 3u}, std::pair{1u, 1u}}) {
    const RgbaImage frame = random_frame(w, h, w + h);
    const fs::path path = dir_ / "frame.png";
    // The temporary stream closes at the end of this statement, so the old contents are on disk
    // before the save replaces them.
    std::ofstream(path) << "older, longer contents to be truncated away";
    ASSERT_EQ(save_frame_png(frame, path), std::nullopt);
    u32 width = 0, height = 0;
    const auto rgb = read_png(path, width, height);
    EXPECT_EQ(width, w);
    EXPECT_EQ(height, h);
    ASSERT_EQ(rgb.size(), size_t(w) * h * 3);
    for (size_t i = 0; i < size_t(w) * h; ++i)
      ASSERT_TRUE(rgb[3 * i] == frame.pixels[4 * i] && rgb[3 * i + 1] == frame.pixels[4 * i + 1] &&
                  rgb[3 * i + 2] == frame.pixels[4 * i + 2])
          << "pixel " << i << " of " << w << "x" << h;
  }
}

TEST_F(FramePng, ATrailingPieceOfAPixelIsIgnored) {
  RgbaImage frame = random_frame(2, 2, 9);
  // Four pixels need 16 bytes and the frame now has 18. The save must succeed and still give 4 * 3
  // = 12 bytes of RGB.
  frame.pixels.push_back(0x55);
  frame.pixels.push_back(0x66);
  const fs::path path = dir_ / "frame.png";
  ASSERT_EQ(save_frame_png(frame, path), std::nullopt);
  u32 width = 0, height = 0;
  EXPECT_EQ(read_png(path, width, height).size(), 12u);
}

TEST_F(FramePng, ErrorsGoBackToTheCaller) {
  const RgbaImage frame = random_frame(4, 4, 1);
  const fs::path missing = dir_ / "no such folder" / "frame.png";
  const auto error = save_frame_png(frame, missing);
  ASSERT_TRUE(error);
  EXPECT_EQ(*error, missing.string() + ": No such file or directory");

  RgbaImage short_frame = frame;
  short_frame.pixels.resize(4 * 4 * 4 - 4);
  const fs::path path = dir_ / "short.png";
  EXPECT_EQ(save_frame_png(short_frame, path),
            path.string() + ": a 4x4 frame needs 64 bytes of pixels, it has 60");
  EXPECT_FALSE(fs::exists(path));  // nothing is written for it

  RgbaImage empty;
  const auto encoder = save_frame_png(empty, dir_ / "empty.png");
  ASSERT_TRUE(encoder);
  // Searching backwards from position 0 can match only at the start, so this checks the path
  // prefix and leaves the encoder's own wording open.
  EXPECT_EQ(encoder->rfind((dir_ / "empty.png").string() + ": ", 0), 0u) << *encoder;
}

}  // namespace
}  // namespace korv::render
