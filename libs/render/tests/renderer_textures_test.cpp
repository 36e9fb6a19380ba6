// Texture uploads into slots, the bind groups of slot sets, and reading
// textures back at the GPU's row pitch.
#include <gtest/gtest.h>

#include "render/device.h"
#include "render/efb.h"
#include "render/read_back.h"
#include "render/submit.h"
#include "render/tests/renderer_fixture.h"
#include "base/payloads.h"

namespace korv::render {
namespace {

using testing::efb_pixel;
using testing::plain_key;
using testing::RendererTest;

// Texel (x, y) of level d; the decoded rows are wider than the GPU levels,
// and their extra texels must never show.
u32 texel_of(u32 x, u32 y, u32 d) { return x | y << 8 | (d + 1) << 16 | 0xFFu << 24; }

TEST_F(RendererTest, UploadsTakeEachLevelFromItsDecodedRows) {
  use_probe_shader();
  // 5 x 4 with 3 levels: GPU levels 5, 2, 1 wide from decoded rows of 5, 3, 2.
  const u32 row_texels[3] = {5, 3, 2};
  const u32 rows[3] = {4, 2, 1};
  std::vector<std::vector<u32>> levels(3);
  for (u32 d = 0; d < 3; ++d)
    for (u32 y = 0; y < rows[d]; ++y)
      for (u32 x = 0; x < row_texels[d]; ++x) levels[d].push_back(texel_of(x, y, d));
  const u32 slot = renderer->upload_texture(5, 4, levels);
  EXPECT_EQ(slot, 1u);
  EXPECT_EQ(renderer->slot_levels(slot), 3u);
  const auto& texture = renderer->textures.slots.find(slot)->texture.texture;
  EXPECT_EQ(texture.size().width, 5u);
  EXPECT_EQ(texture.mip_level_count(), 3u);

  // Every GPU texel through texture map 3, one EFB pixel each.
  std::array<u32, 8> slots{};
  slots[3] = slot;
  const u32 widths[3] = {5, 2, 1};
  u32 x_out = 0;
  for (u32 d = 0; d < 3; ++d) {
    for (u32 y = 0; y < rows[d]; ++y) {
      for (u32 x = 0; x < widths[d]; ++x) {
        GpuVertex v;
        v.tex[3] = {f32(x), f32(y), f32(d)};
        add_quad(plain_key(), {x_out++, 0, 1, 1}, v, slots);
      }
    }
  }
  const auto before = renderer->textures.bind_group_count();
  renderer->texture_bind_group_for(slots);
  EXPECT_EQ(renderer->textures.bind_group_count(), before) << "one bind group per slot set";
  flush(*renderer);
  const auto efb = read_back_efb(*renderer);
  x_out = 0;
  for (u32 d = 0; d < 3; ++d)
    for (u32 y = 0; y < rows[d]; ++y)
      for (u32 x = 0; x < widths[d]; ++x) {
        const u32 t = texel_of(x, y, d);
        EXPECT_EQ(efb_pixel(efb, x_out++, 0), (std::array<u8, 4>{u8(t), u8(t >> 8), u8(t >> 16), u8(t >> 24)}))
            << "level " << d << " texel " << x << ", " << y;
      }
}

TEST_F(RendererTest, EvictedSlotsLeaveNothingBehind) {
  // Hundreds of frames of uploads, each drawn with; idle slots go at frame
  // ends. The device's destruction then finds no leak (TearDown).
  use_probe_shader();
  for (u32 frame = 0; frame < 300; ++frame) {
    for (u32 i = 0; i < 10; ++i) {
      std::array<u32, 8> slots{};
      slots[i % 8] = renderer->upload_texture(1, 1, {{frame * 16 + i}});
      add_quad(plain_key(), {i, 0, 1, 1}, {}, slots);
    }
    flush(*renderer);
    renderer->textures.end_frame();
  }
  EXPECT_LE(renderer->textures.slots.size(), 1 + 10 * 122u);
  EXPECT_LE(renderer->textures.bind_group_count(), 10 * 122u);
  const auto efb = read_back_efb(*renderer);
  const u32 last = 299 * 16 + 9;
  EXPECT_EQ(efb_pixel(efb, 9, 0), (std::array<u8, 4>{u8(last), u8(last >> 8), 0, 0}));
}

TEST_F(RendererTest, AShortDecodedLevelIsFatal) {
  std::vector<std::vector<u32>> levels = {std::vector<u32>(20), std::vector<u32>(3)};
  try {
    renderer->upload_texture(5, 4, levels);
    FAIL() << "no fatal error";
  } catch (const FatalText& e) {
    EXPECT_EQ(e.text, "texture level 1 of a 5x4 texture holds 3 texels, fewer than its 2x2");
  }
}

TEST_F(RendererTest, FramesReadBackPackedFromPitchedRows) {
  EXPECT_EQ(readback_pitch(640), 2560u);
  EXPECT_EQ(readback_pitch(600), 2560u);
  EXPECT_EQ(readback_pitch(1), 256u);
  for (u32 width : {640u, 600u}) {
    auto texture = gpu.device.create_texture({"frame", {width, 3}, 1, gpu::TextureFormat::rgba8_unorm,
                                              gpu::TextureUsage::copy_dst | gpu::TextureUsage::copy_src});
    std::vector<u8> bytes(width * 3 * 4);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i * 7 + i / 2400);
    gpu.device.queue().write_texture({texture, 0, {}}, bytes, {0, width * 4, 3}, {width, 3});
    EXPECT_EQ(read_back_frame(*renderer, texture, width, 3), bytes) << width;
    EXPECT_TRUE(read_back_frame(*renderer, texture, 0, 3).empty());
  }
}

TEST_F(RendererTest, MisuseReachesTheErrorHandler) {
  // Decoded textures are not copy sources: reading one back is a GPU error.
  const std::string adapter = describe_adapter(gpu.adapter);
  catch_gpu_errors(gpu.device, adapter);
  try {
    renderer->read_back_slot(0);
    FAIL() << "no fatal error";
  } catch (const FatalText& e) {
    EXPECT_EQ(e.text, "Vulkan error on the GPU (" + adapter +
                          "): copy_texture_to_buffer: texture \"textures\" lacks the copy-source usage");
  }
}

}  // namespace
}  // namespace korv::render
