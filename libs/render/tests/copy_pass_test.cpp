/*
 * Checks the GPU copy pass against the CPU encoder on the same EFB image. The fixture uploads a
 * random image and keeps its bytes, so one test can run both paths over many formats and
 * rectangles. Texels are compared with the decoded CPU bytes and then encoded again, which must
 * give the CPU bytes back. A second test covers an all-white source against a fixed result.
 */
#include "render/copy_pass.h"

#include <gtest/gtest.h>

#include "gpu/testing/gpu_testing.h"
#include "gx/texture_decode.h"
#include "render/efb.h"
#include "render/encode.h"
#include "random_efb.h"

namespace korv::render {
namespace {

// The pass against the CPU encoder: the GPU texels equal the decoded bytes
// of the encoding, and re-encoding them gives those bytes again.
class EfbCopyPass : public gpu::testing::GpuTest {
 protected:
  // The base class goes first because the device is used right after it. The fixed seed makes a
  // failure repeatable.
  void SetUp() override {
    GpuTest::SetUp();
    RandomEfb random = upload_random_efb(gpu.device, 1234);
    pixels = std::move(random.pixels);
    efb = std::move(random.texture);
    pipeline.emplace(new_efb_copy_pipeline(gpu.device));
  }
  // The GPU objects are released before the base class tears down, the reverse of the order in
  // `SetUp`.
  void TearDown() override {
    pipeline.reset();
    efb = {};
    GpuTest::TearDown();
  }

  // The copy's texels through the pass, width x height, four bytes each.
  std::vector<u8> run(const EfbCopyParams& params, u32 width, u32 height) {
    // The pass renders into this texture and `read_texture` copies out of it, so it needs both
    // usages.
    const auto destination = gpu.device.create_texture(
        {"copy", {width, height}, 1, gpu::TextureFormat::rgba8_uint,
         gpu::TextureUsage::render_attachment | gpu::TextureUsage::copy_src | gpu::TextureUsage::texture_binding});
    run_efb_copy(*pipeline, efb.create_view(), destination, params);
    return gpu::testing::read_texture(gpu.device, destination);
  }

  // The same image as `efb`, in host memory; the CPU encoder reads this one.
  std::vector<u8> pixels;
  gpu::Texture efb;
  std::optional<EfbCopyPipeline> pipeline;
};

// The encoder returns a separate byte vector per row of blocks, while the decoder takes one
// contiguous run.
std::vector<u8> joined(const EncodedCopy& e) {
  std::vector<u8> all;
  for (const auto& row : e.rows) all.insert(all.end(), row.begin(), row.end());
  return all;
}

TEST_F(EfbCopyPass, EqualsDecodingTheCpuEncodingAndReencodesToIt) {
  struct Rect {
    u32 left, top, width, height;
  };
  // Unaligned inside the EFB; columns running on past the right edge; boxes
  // and blocks reaching past the last pixel.
  const Rect rects[] = {{3, 5, 37, 21}, {630, 100, 20, 8}, {600, 500, 40, 28}};
  for (u32 format : {kCopyI4, kCopyRGB5A3})
    for (u32 efb_format : {kEfbRGB8, kEfbRGBA6})
      for (u32 half : {0u, 1u})
        for (u32 yuv : {0u, 1u})
          for (const Rect& r : rects) {
            if (format == kCopyRGB5A3 && yuv) continue;  // luma only changes intensities
            gx::BpRegisters bp{};
            bp[0x43] = efb_format;
            // The origin has x in the low bits and y from bit 10; the size is packed alike but
            // less one, so 37 x 21 is stored as 36 and 20.
            bp[0x49] = r.left | r.top << 10;
            bp[0x4A] = (r.width - 1) | (r.height - 1) << 10;
            // The address and the stride are stored in units of 32 bytes, hence the shifts by 5.
            bp[0x4B] = 0x00200000 >> 5;
            bp[0x4D] = 0x400 >> 5;
            // The low three format bits go to bits 4-6, the half-scale flag to bit 9 and the luma
            // switch to bits 15 and 16.
            const u32 value = (format & 7) << 4 | half << 9 | (yuv ? 3u << 15 : 0);
            const auto e = encode_copy(bp, value, pixels);
            ASSERT_TRUE(e);
            const CopyBlock block = *copy_block(format);
            // The size comes from the encoding, which is made of whole blocks: five blocks across
            // with a `wshift` of 3 make 40 texels, even for a 37-pixel rectangle.
            const u32 w = u32(e->rows[0].size() / block.bytes) << block.wshift;
            const u32 h = u32(e->rows.size()) << block.hshift;
            const auto decoded = gx::decode_texture(joined(*e), w, h, 1, format, {}, 0)[0];

            const auto texels = run({r.left, r.top, half, format, yuv, efb_format == kEfbRGBA6}, w, h);
            ASSERT_EQ(texels.size(), size_t(w) * h * 4);
            const auto where = ::testing::Message() << "format " << format << " efb " << efb_format << " half "
                                                    << half << " yuv " << yuv << " rect " << r.left << "," << r.top;
            int wrong = 0;
            // Stops after three wrong texels, so a broken case does not flood the log.
            for (u32 i = 0; i < w * h && wrong < 3; ++i) {
              // Red goes in the lowest byte, the packing `decode_texture` returns.
              const u32 gpu_texel = u32(texels[4 * i]) | u32(texels[4 * i + 1]) << 8 |
                                    u32(texels[4 * i + 2]) << 16 | u32(texels[4 * i + 3]) << 24;
              if (gpu_texel != decoded[i]) {
                ++wrong;
                ADD_FAILURE() << where << " texel (" << i % w << ", " << i / w << "): " << std::hex << gpu_texel
                              << " != " << decoded[i];
              }
            }

            const CopyRecord record{{e->destination, e->stride, u32(e->rows[0].size()), u32(e->rows.size())},
                                    format};
            const auto writes = reencode_gpu_copy(record, w, h, texels);
            // Must hold before the loop, which indexes `e->rows` by the position in `writes`.
            ASSERT_EQ(writes.size(), e->rows.size()) << where;
            for (size_t i = 0; i < writes.size(); ++i) EXPECT_EQ(writes[i].bytes, e->rows[i]) << where << " row " << i;
          }
}

TEST_F(EfbCopyPass, HalfScaleRgbaSixWhiteStaysWhite) {
  // Widening the brightest six-bit averages passes 255; it must not wrap.
  const std::vector<u8> white(kEfbBytes, 0xFF);
  // Overwrites the random image from `SetUp`. `pixels` still holds the old one, so the result is
  // compared with a constant and not with the CPU encoder.
  gpu.device.queue().write_texture({efb, 0, {}}, white, {0, kEfbWidth * 4, kEfbHeight}, {kEfbWidth, kEfbHeight});
  const auto texels = run({0, 0, 1, kCopyRGB5A3, 0, 1}, 4, 4);
  EXPECT_EQ(texels, std::vector<u8>(4 * 4 * 4, 0xFF));
}

}  // namespace
}  // namespace korv::render
