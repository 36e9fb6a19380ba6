#include "render/frame_sink.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/payloads.h"
#include "testing/temp_path.h"

namespace korv::render {
namespace {

namespace fs = std::filesystem;

VideoFrame frame_of(u8 value) { return {std::vector<u8>(3 * 2 * 4, value), std::nullopt, 3, 2}; }

TEST(FrameSinks, TheDumperNumbersItsFilesFromOne) {
  const fs::path dir = korv::testing::temp_path("korv_frame_sink");
  fs::create_directories(dir);
  auto sink = dump_frame_png(dir);
  sink(frame_of(0x10));
  sink(frame_of(0x80));
  for (int n : {1, 2}) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, (dir / ("frame_" + std::to_string(n) + ".png")).string().c_str())) << n;
    image.format = PNG_FORMAT_RGB;
    std::vector<u8> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(rgb, std::vector<u8>(3 * 2 * 3, n == 1 ? 0x10 : 0x80));
  }
  EXPECT_FALSE(fs::exists(dir / "frame_3.png"));
  fs::remove_all(dir);

  // A folder that is gone stops the run with the writer's error.
  try {
    sink(frame_of(0));
    FAIL() << "no error";
  } catch (const FatalText& e) {
    EXPECT_NE(e.text.find("frame_3.png"), std::string::npos) << e.text;
  }
}

// Frames of copies of empty rectangles: on the CPU none of either size, on
// the GPU the width of the rectangle and no rows.
TEST(FrameSinks, TheDumperCountsFramesWithoutPixelsAndWritesNoFileForThem) {
  const fs::path dir = korv::testing::temp_path("korv_frame_sink_empty");
  fs::create_directories(dir);
  auto sink = dump_frame_png(dir);
  sink(frame_of(0x10));
  sink(VideoFrame{{}, std::nullopt, 0, 0});
  sink(VideoFrame{{}, std::nullopt, 640, 0});
  sink(VideoFrame{{}, std::nullopt, 0, 480});
  sink(frame_of(0x80));
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(fs::exists(dir / ("frame_" + std::to_string(n) + ".png")), n == 1 || n == 5) << n;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace korv::render
