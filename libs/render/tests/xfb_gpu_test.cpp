#include "render/xfb_gpu.h"

#include <gtest/gtest.h>

#include "gpu/testing/gpu_testing.h"
#include "render/efb.h"
#include "random_efb.h"

namespace korv::render {
namespace {

// The GPU form against the CPU form over the copy parameters: the same
// bytes, bit for bit.
class XfbCopyGpu : public gpu::testing::GpuTest {
 protected:
  void SetUp() override {
    GpuTest::SetUp();
    RandomEfb random = upload_random_efb(gpu.device, 99);
    pixels = std::move(random.pixels);
    efb = std::move(random.texture);
    objects.emplace(new_xfb_gpu(gpu.device, gpu.device.queue()));
  }
  void TearDown() override {
    objects.reset();
    efb = {};
    GpuTest::TearDown();
  }

  std::vector<u8> pixels;
  gpu::Texture efb;
  std::optional<XfbGpu> objects;
};

void set_filter(gx::BpRegisters& bp, std::array<u32, 7> c) {
  bp[0x53] = c[0] | c[1] << 6 | c[2] << 12 | c[3] << 18;
  bp[0x54] = c[4] | c[5] << 6 | c[6] << 12;
}

TEST_F(XfbCopyGpu, EqualsTheCpuFormBitForBit) {
  struct Case {
    CopyRect rect;
    u32 value;  // clamp bits 0-1, gamma 7-8, scale inversion 10
    u32 scale;  // BP 0x4E
    std::array<u32, 7> filter;
  };
  const std::array<u32, 7> smooth = {3, 8, 12, 18, 12, 8, 3};
  const std::array<u32, 7> loud = {63, 63, 63, 63, 63, 63, 63};  // sums far beyond 255 after >> 6
  const Case cases[] = {
      {{0, 0, 640, 528}, 3, 256, smooth},                  // whole EFB, both clamps
      {{7, 9, 120, 61}, 0, 256, smooth},                    // unaligned, filter reads outside
      {{5, 3, 38, 40}, 1 | 1u << 7, 256, smooth},           // odd width: a lone last pixel; gamma 1.7
      {{100, 200, 101, 205}, 2 | 2u << 7, 256, loud},       // one pixel wide; gamma 2.2
      {{0, 300, 333, 528}, 3u << 7, 128, smooth},           // half the rows
      {{20, 10, 300, 90}, 1u << 10, 128, smooth},           // inverted: twice the rows
      {{20, 10, 300, 90}, 3, 300, {0, 0, 21, 22, 21, 0, 0}},  // a scale that skips rows unevenly
  };
  for (const Case& c : cases) {
    gx::BpRegisters bp{};
    set_filter(bp, c.filter);
    bp[0x4E] = c.scale;
    const RgbaImage cpu = xfb_copy_cpu(bp, c.value, pixels, c.rect);
    const VideoFrame frame =
        xfb_copy_gpu(*objects, gpu.device, gpu.device.queue(), efb.create_view(), bp, c.value, c.rect);
    const auto where = ::testing::Message() << "rect " << c.rect.left << "," << c.rect.top << " value " << c.value
                                            << " scale " << c.scale;
    ASSERT_TRUE(frame.texture) << where;
    ASSERT_EQ(frame.width, cpu.width) << where;
    ASSERT_EQ(frame.height, cpu.height) << where;
    EXPECT_TRUE(frame.pixels.empty());
    const auto gpu_pixels = gpu::testing::read_texture(gpu.device, *frame.texture);
    ASSERT_EQ(gpu_pixels.size(), cpu.pixels.size()) << where;
    int wrong = 0;
    for (size_t i = 0; i < cpu.pixels.size() && wrong < 3; ++i)
      if (gpu_pixels[i] != cpu.pixels[i]) {
        ++wrong;
        ADD_FAILURE() << where << " byte " << i << " (pixel " << i / 4 % cpu.width << ", " << i / 4 / cpu.width
                      << "): " << int(gpu_pixels[i]) << " != " << int(cpu.pixels[i]);
      }
  }
}

TEST_F(XfbCopyGpu, EmptyCopiesMakeNoTexture) {
  gx::BpRegisters bp{};
  bp[0x4E] = 256;
  const auto view = efb.create_view();
  // A corner outside the EFB, and a scale that leaves no rows.
  const auto outside = xfb_copy_gpu(*objects, gpu.device, gpu.device.queue(), view, bp, 0, {700, 0, 640, 10});
  EXPECT_FALSE(outside.texture);
  EXPECT_EQ(outside.width, 0u);
  bp[0x4E] = 0;
  const auto no_rows = xfb_copy_gpu(*objects, gpu.device, gpu.device.queue(), view, bp, 0, {0, 0, 64, 64});
  EXPECT_FALSE(no_rows.texture);
  EXPECT_EQ(no_rows.height, 0u);
}

}  // namespace
}  // namespace korv::render
