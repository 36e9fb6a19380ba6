// The presenter on the CPU Vulkan driver: frames drawn into an offscreen
// target of a window's size and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "gpu/testing/gpu_testing.h"
#include "window/presenter.h"

namespace korv::window {
namespace {

using Rgba = std::array<u8, 4>;

// Shows frames through a Presenter, draws them into an offscreen texture and checks single pixels
// read back from it. Frames come in two kinds: CPU pixels, which are copied into an image that
// lasts from one frame to the next, and a GPU texture, which is shown in its place. Each test
// calls show and then draw, and looks pixels up with at and near. The presenter keeps its state
// between calls, so the order of the show calls is part of what is tested.
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kTopLeft{200, 40, 40, 255}, kTopRight{40, 200, 40, 255};
constexpr Rgba kBottomLeft{40, 40, 200, 255}, kBottomRight{220, 200, 40, 255};

// Every pixel tells its place.
Rgba gradient_at(u32 x, u32 y) { return {u8(x), u8(y), u8((x >> 8) | (y >> 8) << 4), 255}; }

// Builds tightly packed RGBA rows, top row first: pixel (x, y) starts at byte (y * width + x) * 4.
// The empty optional is what marks it as a frame of CPU pixels.
render::VideoFrame pixel_frame(u32 width, u32 height, Rgba (*colour)(u32, u32)) {
  render::VideoFrame frame{std::vector<u8>(size_t(width) * height * 4), std::nullopt, width, height};
  for (u32 y = 0; y < height; ++y)
    for (u32 x = 0; x < width; ++x) {
      const Rgba c = colour(x, y);
      std::copy(c.begin(), c.end(), frame.pixels.begin() + (size_t(y) * width + x) * 4);
    }
  return frame;
}

class PresenterTest : public gpu::testing::GpuTest {
 protected:
  // A frame made on the GPU: 2 x 2 texels, one colour per quarter.
  render::VideoFrame quarters_frame() {
    gpu::Texture texture = gpu.device.create_texture(
        {"frame", {2, 2}, 1, gpu::TextureFormat::rgba8_unorm,
         gpu::TextureUsage::copy_dst | gpu::TextureUsage::texture_binding});
    std::vector<u8> texels;
    // Row by row from the top, the order in which write_texture reads them.
    for (const Rgba& c : {kTopLeft, kTopRight, kBottomLeft, kBottomRight})
      for (const u8 channel : c) texels.push_back(channel);
    // 8 bytes per row are two texels of four bytes, in 2 rows.
    gpu.device.queue().write_texture({texture, 0, {}}, texels, {0, 8, 2}, {2, 2});
    return {{}, texture, 2, 2};
  }

  // Presents into a new target of width x height and reads it back.
  std::vector<u8> draw(const Presenter& presenter, u32 width, u32 height) {
    // The format must equal the one the presenter was created with, as a render pipeline is tied
    // to the format of its target. copy_src is there for the read-back.
    gpu::Texture target = gpu.device.create_texture(
        {"window", {width, height}, 1, gpu::TextureFormat::rgba8_unorm,
         gpu::TextureUsage::render_attachment | gpu::TextureUsage::copy_src});
    gpu::CommandEncoder encoder = gpu.device.create_command_encoder("present");
    presenter.record(encoder, target.create_view(), width, height);
    // record only encodes the commands; without this submit the target would be read back undrawn.
    gpu.device.queue().submit(encoder.finish());
    // Gives at its row length, so at is valid only for pixels of the latest draw.
    width_ = width;
    return gpu::testing::read_texture(gpu.device, target);
  }

  Rgba at(const std::vector<u8>& pixels, u32 x, u32 y) const {
    const size_t i = (size_t(y) * width_ + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }

  // Allows each channel to be off by one, for rounding on the way through the GPU: 40 matches 41
  // but not 42.
  static bool near(const Rgba& a, const Rgba& b) {
    for (int i = 0; i < 4; ++i)
      if (std::abs(int(a[i]) - int(b[i])) > 1) return false;
    return true;
  }

  u32 width_ = 0;
};

TEST_F(PresenterTest, PixelFramesAreCutToTheXfbAndSmallerOnesLeaveTheRest) {
  Presenter presenter(gpu.device, gpu::TextureFormat::rgba8_unorm);
  // Larger than the xfb both ways, with rows of 700 pixels. A copy that took the xfb's width as
  // the row length would shift every row after the first, and the gradient would show it.
  presenter.show(pixel_frame(700, 500, gradient_at));
  // A window of the xfb's own size shows it texel for texel.
  std::vector<u8> shown = draw(presenter, kXfbWidth, kXfbHeight);
  for (u32 y = 0; y < kXfbHeight; y += 7)
    for (u32 x = 0; x < kXfbWidth; x += 5) {
      ASSERT_TRUE(near(at(shown, x, y), gradient_at(x, y))) << x << ", " << y;
    }

  // Covers x 0..99 and y 0..49, so the checks below sit on both sides of its right and bottom
  // edges.
  presenter.show(pixel_frame(100, 50, [](u32, u32) { return kTopRight; }));
  shown = draw(presenter, kXfbWidth, kXfbHeight);
  EXPECT_TRUE(near(at(shown, 0, 0), kTopRight));
  EXPECT_TRUE(near(at(shown, 99, 49), kTopRight));
  EXPECT_TRUE(near(at(shown, 100, 49), gradient_at(100, 49)));  // the earlier frame stays around it
  EXPECT_TRUE(near(at(shown, 99, 50), gradient_at(99, 50)));
  EXPECT_TRUE(near(at(shown, 639, 479), gradient_at(639, 479)));
}

TEST_F(PresenterTest, AGpuFrameFillsTheBoxTopRowAtTheTopAndTheRestIsBlack) {
  Presenter presenter(gpu.device, gpu::TextureFormat::rgba8_unorm);
  presenter.show(quarters_frame());
  const struct {
    // 720 * 4 / 3 = 960 leaves (1280 - 960) / 2 = 160 on each side; 800 * 3 / 4 = 600 leaves (1000
    // - 600) / 2 = 200 above and below.
    u32 width, height;
    u32 x, y, box_width, box_height;  // the box
  } windows[] = {{1280, 720, 160, 0, 960, 720}, {800, 1000, 0, 200, 800, 600}};
  for (const auto& w : windows) {
    SCOPED_TRACE(testing::Message() << w.width << " x " << w.height);
    const std::vector<u8> shown = draw(presenter, w.width, w.height);
    // The middle of each quarter is the centre of a texel, where filtering mixes in no neighbour.
    // In the first window that is x 400 and 880, y 180 and 540.
    const u32 left = w.x + w.box_width / 4, right = w.x + w.box_width * 3 / 4;
    const u32 top = w.y + w.box_height / 4, bottom = w.y + w.box_height * 3 / 4;
    EXPECT_TRUE(near(at(shown, left, top), kTopLeft));
    EXPECT_TRUE(near(at(shown, right, top), kTopRight));
    EXPECT_TRUE(near(at(shown, left, bottom), kBottomLeft));
    EXPECT_TRUE(near(at(shown, right, bottom), kBottomRight));
    // Black outside the box, the box reaching its edges.
    EXPECT_TRUE(near(at(shown, w.x, top), kTopLeft));
    EXPECT_TRUE(near(at(shown, w.x + w.box_width - 1, bottom), kBottomRight));
    // Only a box with side bars has pixels to its left; at 0 the unsigned w.x - 1 would wrap
    // around and index far outside the image.
    if (w.x > 0) {
      EXPECT_TRUE(near(at(shown, 0, top), kBlack));
      EXPECT_TRUE(near(at(shown, w.x - 1, top), kBlack));
      EXPECT_TRUE(near(at(shown, w.x + w.box_width, bottom), kBlack));
      EXPECT_TRUE(near(at(shown, w.width - 1, bottom), kBlack));
    }
    if (w.y > 0) {
      EXPECT_TRUE(near(at(shown, left, 0), kBlack));
      EXPECT_TRUE(near(at(shown, left, w.y - 1), kBlack));
      EXPECT_TRUE(near(at(shown, right, w.y + w.box_height), kBlack));
      EXPECT_TRUE(near(at(shown, right, w.height - 1), kBlack));
    }
  }
}

// The first frame fills the xfb with one colour, so that the end of the test can tell whether the
// GPU frame wrote over it.
TEST_F(PresenterTest, WithoutANewFrameTheShownOneStaysAndAPixelFrameReplacesAGpuFrame) {
  Presenter presenter(gpu.device, gpu::TextureFormat::rgba8_unorm);
  presenter.show(pixel_frame(640, 480, [](u32, u32) { return kBottomLeft; }));
  presenter.show(quarters_frame());
  EXPECT_TRUE(near(at(draw(presenter, 640, 480), 10, 10), kTopLeft));
  EXPECT_TRUE(near(at(draw(presenter, 640, 480), 10, 10), kTopLeft));  // drawn again as it was

  // A single pixel is enough to switch the whole picture back to the xfb, although it changes only
  // the corner at (0, 0).
  presenter.show(pixel_frame(1, 1, [](u32, u32) { return kTopRight; }));
  const std::vector<u8> shown = draw(presenter, 640, 480);
  EXPECT_TRUE(near(at(shown, 0, 0), kTopRight));
  EXPECT_TRUE(near(at(shown, 630, 470), kBottomLeft));  // the xfb as the first frame left it
}

}  // namespace
}  // namespace korv::window
