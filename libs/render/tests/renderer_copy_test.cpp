// EFB copies through the renderer: kept on the GPU or encoded into guest
// bytes, copies to the XFB as frames, the clear after a copy, and the
// bookkeeping later draws read (copy table, pending writes, regions).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gx/texture_format.h"
#include "render/copy.h"
#include "render/efb.h"
#include "render/frame_sink.h"
#include "render/read_back.h"
#include "render/submit.h"
#include "render/tests/fake_memory.h"
#include "render/tests/renderer_fixture.h"
#include "base/payloads.h"
#include "testing/temp_path.h"

namespace korv::render {
namespace {

using testing::efb_pixel;
using testing::FakeMemory;
using testing::plain_key;

// A copy's registers and value.
struct Copy {
  u32 left = 0, top = 0, width = 64, height = 32;
  u32 destination = 0x00100000, stride = 0x400;
  u32 format = kCopyI4;
  bool half = false, luma = false, clear = false, xfb = false;
  u32 efb_format = kEfbRGB8;

  void apply(gx::GxState& state) const {
    state.bp[0x43] = efb_format;
    state.bp[0x49] = left | top << 10;
    state.bp[0x4A] = (width - 1) | (height - 1) << 10;
    state.bp[0x4B] = destination >> 5;
    state.bp[0x4D] = stride >> 5;
  }
  u32 value() const {
    return (format & 8) | (format & 7) << 4 | (half ? kCopyHalfScale : 0) | (luma ? kCopyLuma : 0) |
           (clear ? kCopyClear : 0) | (xfb ? kCopyToXfb : 0);
  }
};

// The real ubershader, which the EFB clear needs.
class CopyFixture : public testing::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    state.bp[0x53] = 21 << 12 | 22 << 18;  // the XFB filter passes the middle row through
    state.bp[0x54] = 21;
    state.bp[0x4E] = 256;
    state.bp[0x41] = 3 << 3;  // clears write colour and alpha
  }

  // A grid of 80 x 66 rectangles in distinct colours, so copies see edges.
  void paint() {
    for (u32 j = 0; j < 8; ++j)
      for (u32 i = 0; i < 8; ++i) {
        GpuVertex v;
        v.color0 = {f32(i * 32 + 7) / 255, f32(j * 32 + 3) / 255, f32((i + j) * 16) / 255, f32(i * j * 4) / 255};
        add_quad(plain_key(), {i * 80, j * 66, 80, 66}, v);
      }
  }

  void copy(const Copy& c) {
    c.apply(state);
    renderer->copy(state, c.value(), memory);
  }

  gx::GxState state = gx::new_gx_state();
  FakeMemory memory;
};

// The probe stage in place of the ubershader, for cheap flushes.
class RendererCopy : public CopyFixture {
 protected:
  void SetUp() override {
    CopyFixture::SetUp();
    use_probe_shader();
  }
};

std::vector<u8> joined(const std::vector<std::vector<u8>>& rows) {
  std::vector<u8> all;
  for (const auto& row : rows) all.insert(all.end(), row.begin(), row.end());
  return all;
}

TEST(CopyGeometry, RectangleRegionAndTexelSize) {
  gx::BpRegisters bp{};
  // 640 x 528 from (0, 0) at half scale in RGB5A3: 320 x 264 texels, rows of
  // 80 blocks.
  bp[0x4A] = 639 | 527 << 10;
  bp[0x4B] = 0x00123400 >> 5;
  bp[0x4D] = 0xFFFF;
  const u32 half5 = kCopyHalfScale | kCopyRGB5A3 << 4;
  const TexelSize size = copy_texel_size(bp, half5);
  EXPECT_EQ(size.width, 320u);
  EXPECT_EQ(size.height, 264u);
  const TextureRegion region = copy_region(bp, half5, kCopyRGB5A3);
  EXPECT_EQ(region, (TextureRegion{0x00123400, 0x7FE0, 2560, 66}));
  // A rectangle reaching past the EFB is cut to it; a corner outside leaves
  // the right edge left of the left.
  bp[0x49] = 600 | 500 << 10;
  const CopyRect cut = copy_source_rect(bp);
  EXPECT_EQ(cut.right, 640u);
  EXPECT_EQ(cut.bottom, 528u);
  bp[0x49] = 1000;
  bp[0x4A] = 3;
  EXPECT_EQ(copy_source_rect(bp).right, 640u);
  // Which copies stay on the GPU.
  EXPECT_TRUE(copy_fits_gpu(bp, kCopyI4 << 4));
  EXPECT_TRUE(copy_fits_gpu(bp, half5));
  EXPECT_FALSE(copy_fits_gpu(bp, kCopyRGBA8 << 4));
  bp[0x43] = 2;
  EXPECT_FALSE(copy_fits_gpu(bp, half5));
}

TEST_F(RendererCopy, CopiesKeptOnTheGpuHoldWhatTheEncoderWouldWrite) {
  paint();
  const Copy copies[] = {
      {3, 5, 64, 32, 0x00100000, 0x400, kCopyI4, false, true},
      {70, 60, 128, 64, 0x00200000, 0x200, kCopyRGB5A3, true},
      {70, 60, 128, 64, 0x00300000, 0x200, kCopyRGB5A3, false, false, false, false, kEfbRGBA6},
  };
  for (const Copy& c : copies) {
    copy(c);
    const GpuCopy* kept = renderer->textures.tables.find_gpu_copy(c.destination);
    ASSERT_NE(kept, nullptr) << c.destination;
    const auto efb = read_back_efb(*renderer);
    const auto encoded = encode_copy(state.bp, c.value(), efb);
    ASSERT_TRUE(encoded);
    EXPECT_EQ(kept->record.region, (TextureRegion{c.destination, c.stride, u32(encoded->rows[0].size()),
                                                  u32(encoded->rows.size())}));
    EXPECT_EQ(kept->width, ((c.width - 1) >> c.half) + 1);
    const auto writes = reencode_gpu_copy(kept->record, kept->width, kept->height,
                                          renderer->read_back_slot(kept->slot));
    ASSERT_EQ(writes.size(), encoded->rows.size());
    for (size_t i = 0; i < writes.size(); ++i) EXPECT_EQ(writes[i].bytes, encoded->rows[i]) << c.destination;
    EXPECT_TRUE(renderer->regions.contains(c.destination));
  }
  EXPECT_TRUE(renderer->take_writes().empty());
  EXPECT_TRUE(renderer->pending_writes.empty());
}

TEST_F(RendererCopy, SameSizeCopiesReuseTheirTextureAndOthersReplaceIt) {
  paint();
  Copy c;
  copy(c);
  const u32 first = renderer->textures.tables.find_gpu_copy(c.destination)->slot;
  c.left = 100;
  copy(c);
  EXPECT_EQ(renderer->textures.tables.find_gpu_copy(c.destination)->slot, first);
  c.width = 32;
  copy(c);
  const GpuCopy* replaced = renderer->textures.tables.find_gpu_copy(c.destination);
  EXPECT_NE(replaced->slot, first);
  EXPECT_EQ(replaced->width, 32u);
  EXPECT_EQ(renderer->textures.tables.gpu_copy_count(), 1u);
}

TEST_F(RendererCopy, OtherCopiesGoThroughGuestMemory) {
  paint();
  Copy c{3, 5, 10, 8, 0x01FFFC00, 0x400, kCopyRGBA8};  // rows wrap past 32 MiB
  copy(c);
  const auto encoded = encode_copy(state.bp, c.value(), read_back_efb(*renderer));
  ASSERT_TRUE(encoded);
  ASSERT_EQ(renderer->pending_writes.size(), encoded->rows.size());
  const auto writes = renderer->take_writes();
  ASSERT_EQ(writes.size(), encoded->rows.size());
  for (size_t i = 0; i < writes.size(); ++i) {
    EXPECT_EQ(writes[i].address, (0x01FFFC00 + i * 0x400) & 0x1FFFFFF);
    EXPECT_EQ(writes[i].bytes, encoded->rows[i]);
  }
  EXPECT_TRUE(renderer->take_writes().empty());
  EXPECT_TRUE(renderer->regions.contains(0x01FFFC00));

  // The same copy again replaces its pending rows instead of stacking them.
  copy(c);
  EXPECT_EQ(renderer->pending_writes.size(), encoded->rows.size());

  // RGB5A3 from an RGB565 EFB takes the memory way, where nothing is encoded.
  renderer->take_writes();
  Copy odd{0, 0, 8, 8, 0x00400000, 0x100, kCopyRGB5A3};
  odd.efb_format = 2;
  copy(odd);
  EXPECT_TRUE(renderer->take_writes().empty());
  EXPECT_EQ(renderer->textures.tables.find_gpu_copy(0x00400000), nullptr);
}

TEST_F(RendererCopy, ARenderedTextureIsSampledOrReencodedAndForgottenWhenRewritten) {
  paint();
  Copy c;
  copy(c);
  const u32 slot = renderer->textures.tables.find_gpu_copy(c.destination)->slot;
  TextureParams same{c.destination, 64, 32, gx::kTexI4, 1, 64 * 32 / 2};
  EXPECT_EQ(renderer->use_texture(state, 0, same, memory).slot, slot);

  // Sampled as I8: the copy is re-encoded into pending writes and its
  // address goes the memory way from now on.
  const auto efb = read_back_efb(*renderer);
  c.apply(state);
  const auto encoded = encode_copy(state.bp, c.value(), efb);
  TextureParams other = same;
  other.format = gx::kTexI8;
  other.size = 64 * 32;
  renderer->use_texture(state, 0, other, memory);
  EXPECT_EQ(renderer->textures.tables.find_gpu_copy(c.destination), nullptr);
  EXPECT_EQ(joined({renderer->pending_writes[0].bytes}), encoded->rows[0]);
  copy(c);
  EXPECT_EQ(renderer->textures.tables.find_gpu_copy(c.destination), nullptr);
  EXPECT_EQ(renderer->take_writes().size(), encoded->rows.size());

  // The game writing over the region: the next frame forgets the copy.
  Copy kept = c;
  kept.destination = 0x00600000;
  copy(kept);
  ASSERT_NE(renderer->textures.tables.find_gpu_copy(0x00600000), nullptr);
  memory.fill(0x00600000, 4, 0x5A);
  memory.fill(c.destination, 4, 0x5A);
  Copy frame{0, 0, 640, 528};
  frame.xfb = true;
  copy(frame);
  EXPECT_EQ(renderer->textures.tables.find_gpu_copy(0x00600000), nullptr);
  EXPECT_FALSE(renderer->regions.contains(0x00600000));
  EXPECT_FALSE(renderer->regions.contains(c.destination));
  EXPECT_TRUE(renderer->pending_writes.empty());
  EXPECT_FALSE(renderer->textures.tables.on_memory_path(c.destination));
}

TEST_F(RendererCopy, CopiesToTheXfbMakeFramesOnTheCpuOrTheGpuAlike) {
  paint();
  Copy c{10, 20, 301, 200};
  c.xfb = true;
  copy(c);  // no sink yet: held
  ASSERT_EQ(renderer->held_frames.size(), 1u);
  const VideoFrame cpu = renderer->held_frames[0];
  EXPECT_EQ(cpu.width, 301u);
  EXPECT_EQ(cpu.height, 200u);
  EXPECT_FALSE(cpu.texture);
  EXPECT_EQ(renderer->frame_counter(), 1u);

  std::vector<VideoFrame> sunk;
  renderer->set_frame_sink([&](VideoFrame f) { sunk.push_back(std::move(f)); });
  renderer->gpu_xfb = true;
  copy(c);
  renderer->frame_readback = true;
  copy(c);
  ASSERT_EQ(sunk.size(), 2u);
  EXPECT_TRUE(sunk[0].texture);
  EXPECT_TRUE(sunk[0].pixels.empty());
  EXPECT_EQ(sunk[1].pixels, cpu.pixels);
  EXPECT_EQ(renderer->held_frames.size(), 1u);
  EXPECT_EQ(renderer->frame_counter(), 3u);
  EXPECT_EQ(renderer->draws_in_frame, 0u);
}

// A copy to the XFB from beyond the EFB's right edge, or with a vertical
// scale that leaves no rows, makes a frame of no pixels: the dumper writes
// no file for it and the frames after it are written as before.
TEST_F(RendererCopy, EmptyCopiesToTheXfbLeaveTheDumperRunning) {
  const std::filesystem::path dir = korv::testing::temp_path("korv_empty_xfb_dump");
  std::filesystem::create_directories(dir);
  renderer->set_frame_sink(dump_frame_png(dir));
  paint();
  Copy beyond{700, 0, 64, 32};
  beyond.xfb = true;
  Copy whole{0, 0, 64, 32};
  whole.xfb = true;
  copy(beyond);  // on the CPU
  renderer->gpu_xfb = true;
  renderer->frame_readback = true;
  copy(beyond);
  state.bp[0x4E] = 0;
  copy(whole);
  state.bp[0x4E] = 256;
  copy(whole);
  EXPECT_EQ(renderer->frame_counter(), 4u);
  for (int n = 1; n <= 4; ++n)
    EXPECT_EQ(std::filesystem::exists(dir / ("frame_" + std::to_string(n) + ".png")), n == 4) << n;
  std::filesystem::remove_all(dir);
}

TEST_F(CopyFixture, TheClearFollowsTheCopyOverTheCutRectangle) {
  using Rgba = std::array<u8, 4>;
  // An RGB8 EFB keeps no alpha: compare colours alone.
  const auto rgb = [](const std::vector<u8>& efb, u32 x, u32 y) {
    Rgba p = efb_pixel(efb, x, y);
    p[3] = 0xFF;
    return p;
  };
  const auto set_clear_colour = [&](Rgba c) {
    state.bp[0x4F] = u32(c[3]) << 8 | c[0];
    state.bp[0x50] = u32(c[1]) << 8 | c[2];
  };
  const Rgba before{0x40, 0x80, 0xC0, 0xFF}, after{0x11, 0x22, 0x33, 0xFF};
  set_clear_colour(before);
  clear_efb(*renderer, state, 0, 0, kEfbWidth, kEfbHeight);
  set_clear_colour(after);
  Copy c{600, 500, 100, 100};  // reaches past both edges
  c.xfb = true;
  c.clear = true;
  renderer->gpu_xfb = true;
  renderer->frame_readback = true;
  copy(c);
  // The frame is the cut rectangle as it was before the clear.
  const VideoFrame& frame = renderer->held_frames.at(0);
  EXPECT_EQ(frame.width, 40u);
  EXPECT_EQ(frame.height, 28u);
  ASSERT_EQ(frame.pixels.size(), 40u * 28 * 4);
  EXPECT_NEAR(frame.pixels[0], before[0], 3);
  EXPECT_NEAR(frame.pixels[2], before[2], 3);
  const auto efb_then = read_back_efb(*renderer);
  EXPECT_EQ(rgb(efb_then, 639, 527), before);  // the clear waits for the next flush
  // The clear lands with the next flush, over the cut rectangle only.
  renderer->gpu_xfb = false;
  Copy next{0, 0, 8, 8};
  next.xfb = true;
  copy(next);
  const auto efb = read_back_efb(*renderer);
  EXPECT_EQ(rgb(efb, 600, 500), after);
  EXPECT_EQ(rgb(efb, 639, 527), after);
  EXPECT_EQ(rgb(efb, 599, 527), before);
  EXPECT_EQ(rgb(efb, 600, 499), before);
}

TEST_F(RendererCopy, IdleCopyTexturesGoAfterOneHundredAndTwentyFrames) {
  Copy c;
  copy(c);  // slot last used in frame 0
  Copy frame{0, 0, 2, 2};
  frame.xfb = true;
  renderer->gpu_xfb = true;  // cheap frames
  for (int i = 0; i < 120; ++i) copy(frame);
  EXPECT_NE(renderer->textures.tables.find_gpu_copy(c.destination), nullptr);
  copy(frame);  // frame counter 121
  EXPECT_EQ(renderer->textures.tables.find_gpu_copy(c.destination), nullptr);
}

}  // namespace
}  // namespace korv::render
