// The renderer's batch on the GPU: EFB clears under their masks, the flush
// and its buffers, and the pipeline of a key (cache, blend table, depth
// compare), read back from the EFB.
#include <gtest/gtest.h>

#include <cstring>

#include "gx/state.h"
#include "render/efb.h"
#include "render/read_back.h"
#include "render/submit.h"
#include "render/tests/renderer_fixture.h"
#include "base/payloads.h"

namespace korv::render {
namespace {

using testing::efb_pixel;
using testing::plain_key;
using testing::read_efb_depth;
using testing::RendererTest;
using Rgba = std::array<u8, 4>;

struct ClearRegisters {
  u32 format = kEfbRGB8;
  bool color = true;
  bool alpha = true;
  bool z = true;
  Rgba rgba{};
  u32 depth = 0;
};

// Packs the clear into the registers clear_efb reads: alpha and red share 0x4F, green and blue
// share 0x50. The colour {1, 2, 3, 4} becomes 0x0401 and 0x0203. The write masks are bits 3 and 4
// of 0x41 for colour and alpha, and bit 4 of 0x40 for depth.
gx::GxState clear_state(const ClearRegisters& c) {
  auto state = gx::new_gx_state();
  state.bp[0x43] = c.format;
  state.bp[0x41] = (c.color ? 1u << 3 : 0) | (c.alpha ? 1u << 4 : 0);
  state.bp[0x40] = c.z ? 1u << 4 : 0;
  state.bp[0x4F] = u32(c.rgba[3]) << 8 | c.rgba[0];
  state.bp[0x50] = u32(c.rgba[1]) << 8 | c.rgba[2];
  state.bp[0x51] = c.depth;
  return state;
}

TEST_F(RendererTest, ClearsHonourTheMasksAndTheRgba6Format) {
  // Background: everything written, RGBA6 (so that alpha is written too).
  const Rgba background{0x10, 0x20, 0x30, 0x3C};
  const f32 background_depth = 0.25f;
  const PixelRect rect{10, 20, 30, 40};
  struct Case {
    const char* name;
    ClearRegisters registers;
    Rgba inside;
    f32 depth_inside;
  };
  const u32 z = 0x123456;
  // Clear depth is a 24-bit fraction, divided by 2^24. The background's 0x400000 becomes 0.25 in
  // the same way.
  const f32 zf = f32(z) / 16777216.0f;
  const Case cases[] = {
      {"RGB8 writes no alpha", {kEfbRGB8, true, true, true, {0x41, 0x80, 0xFF, 0x80}, z}, {0x41, 0x80, 0xFF, 0x3C}, zf},
      {"RGBA6 quantises", {kEfbRGBA6, true, true, true, {0x41, 0xFF, 0x80, 0x80}, z}, {0x41, 0xFF, 0x82, 0x82}, zf},
      {"colour mask", {kEfbRGBA6, false, true, true, {0x41, 0xFF, 0x80, 0x80}, z}, {0x10, 0x20, 0x30, 0x82}, zf},
      {"alpha mask", {kEfbRGBA6, true, false, true, {0x41, 0xFF, 0x80, 0x80}, z}, {0x41, 0xFF, 0x82, 0x3C},
       zf},
      {"z mask", {kEfbRGB8, true, true, false, {0x41, 0xFF, 0x80, 0x80}, z}, {0x41, 0xFF, 0x80, 0x3C},
       background_depth},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Repaints the whole EFB so that no case sees the previous one's result. Both clears wait in
    // one batch and the flush runs them in order. The background's bytes already survive RGBA6
    // unchanged; 0x80 does not, as it keeps its upper six bits and repeats the top two below them,
    // giving 0x82.
    clear_efb(*renderer, clear_state({kEfbRGBA6, true, true, true, background, 0x400000}), 0, 0, kEfbWidth,
              kEfbHeight);
    clear_efb(*renderer, clear_state(c.registers), rect.x, rect.y, rect.width, rect.height);
    flush(*renderer);
    const auto efb = read_back_efb(*renderer);
    const auto depth = read_efb_depth(*renderer);
    // The rectangle covers x 10 to 39 and y 20 to 59: its first pixel, its last and one in the
    // middle.
    for (auto [x, y] : {std::pair{10u, 20u}, {39u, 59u}, {25u, 40u}}) {
      EXPECT_EQ(efb_pixel(efb, x, y), c.inside) << x << ", " << y;
      EXPECT_EQ(depth[y * kEfbWidth + x], c.depth_inside) << x << ", " << y;
    }
    // One pixel beyond each of the four edges, then the EFB's far corner, to catch a clear that is
    // off by one or ignores its scissor.
    for (auto [x, y] : {std::pair{9u, 20u}, {40u, 20u}, {10u, 19u}, {10u, 60u}, {639u, 527u}}) {
      EXPECT_EQ(efb_pixel(efb, x, y), background) << x << ", " << y;
      EXPECT_EQ(depth[y * kEfbWidth + x], background_depth) << x << ", " << y;
    }
  }
}

TEST_F(RendererTest, ClearGeometry) {
  const auto state = clear_state({kEfbRGB8, true, true, true, {1, 2, 3, 4}, 0x800000});
  // A clear without width or height must add nothing at all, not even a uniform block that no
  // record would use.
  clear_efb(*renderer, state, 5, 5, 0, 10);
  clear_efb(*renderer, state, 5, 5, 10, 0);
  EXPECT_TRUE(renderer->batch.vertices.empty());
  EXPECT_TRUE(renderer->batch.uniforms.empty());
  EXPECT_TRUE(renderer->batch.records.empty());

  clear_efb(*renderer, state, 0, 0, kEfbWidth, kEfbHeight);
  ASSERT_EQ(renderer->batch.vertices.size(), 6u);
  const std::array<std::array<f32, 2>, 6> corners = {{{-1, 1}, {1, 1}, {1, -1}, {-1, 1}, {1, -1}, {-1, -1}}};
  for (u32 i = 0; i < 6; ++i) {
    // The corners come as two triangles sharing the diagonal from top left to bottom right, at
    // depth 0x800000 / 2^24 = 0.5.
    const auto& p = renderer->batch.vertices[i].position;
    EXPECT_EQ(p, (std::array<f32, 4>{corners[i][0], corners[i][1], 0.5f, 1.0f})) << i;
  }
  ASSERT_EQ(renderer->batch.records.size(), 1u);
  const auto& record = renderer->batch.records[0];
  EXPECT_EQ(record.scissor, (PixelRect{0, 0, kEfbWidth, kEfbHeight}));
  EXPECT_EQ(record.first_vertex, 0u);
  EXPECT_EQ(record.vertex_count, 6u);
  EXPECT_EQ(record.uniform_offset, 0u);
  // The block's mode: clear, the colour packed red first, the depth.
  u32 mode[4];
  // The record's block starts at offset 0, so 1216 within the block is also the index into the
  // batch's uniforms.
  std::memcpy(mode, &renderer->batch.uniforms[1216], 16);
  EXPECT_EQ(mode[0], 1u);
  EXPECT_EQ(mode[1], 0x01020304u);
  EXPECT_EQ(mode[2], 0x800000u);
}

TEST_F(RendererTest, FlushGrowsItsBuffersInPowersOfTwo) {
  // An empty batch returns without creating buffers.
  flush(*renderer);
  EXPECT_FALSE(renderer->vertex_buffer);
  renderer->batch.vertices.resize(994);
  add_quad(plain_key(), {0, 0, 1, 1});  // 1,000 vertices
  flush(*renderer);
  ASSERT_TRUE(renderer->vertex_buffer);
  // 1,000 vertices of 144 bytes make 144,000 bytes, which is above 131,072 and so rounds up to
  // 262,144.
  EXPECT_EQ(renderer->vertex_buffer.size(), 262144u);
  EXPECT_EQ(renderer->uniform_buffer.size(), 2048u);
  EXPECT_TRUE(renderer->batch.empty());
  EXPECT_TRUE(renderer->batch.vertices.empty());
  EXPECT_TRUE(renderer->batch.uniforms.empty());

  // Kept to tell whether the second flush used the same buffer; its size alone would not show a
  // replacement.
  const auto vertex_buffer = renderer->vertex_buffer.impl;
  add_quad(plain_key(), {0, 0, 1, 1});
  flush(*renderer);
  EXPECT_EQ(renderer->vertex_buffer.impl, vertex_buffer) << "a smaller batch reuses the buffer";
  // Zero rounds up to one, so the result is a power of two even for no bytes.
  EXPECT_EQ(batch_buffer_size(0), 1u);
  EXPECT_EQ(batch_buffer_size(144000), 262144u);
}

TEST_F(RendererTest, RecordsWithoutTheirPipelineOrBindGroupStop) {
  add_quad(plain_key(), {0, 0, 1, 1});
  // add_quad has just made this pipeline, so dropping it leaves a record whose key finds nothing.
  renderer->pipelines.clear();
  try {
    flush(*renderer);
    FAIL() << "no fatal error";
  } catch (const FatalText& e) {
    EXPECT_EQ(e.text, "no entry found for key");
  }
  // Starts over from an empty batch; the next add_quad makes the pipeline again, which leaves the
  // bind group as the only thing absent.
  renderer->batch.clear();
  add_quad(plain_key(), {0, 0, 1, 1});
  // Changed after add_quad made the bind group for the old slots, so none exists for this
  // combination.
  renderer->batch.records.back().textures[2] = 7;
  EXPECT_THROW(flush(*renderer), FatalText);
}

TEST_F(RendererTest, EqualKeysShareOnePipeline) {
  PipelineKey off = plain_key();
  off.source_factor = 4;
  off.destination_factor = 5;
  PipelineKey off_other = off;
  off_other.source_factor = 1;
  off_other.destination_factor = 0;
  PipelineKey no_test = off;
  no_test.z_function = 3;  // ignored without the z test
  renderer->pipeline_for(off);
  renderer->pipeline_for(off_other);
  renderer->pipeline_for(no_test);
  // With blending off the factors do not count, and without the z test neither does the function,
  // so three different keys end up as one pipeline.
  EXPECT_EQ(renderer->pipelines.size(), 1u);
  PipelineKey add = off;
  add.blend = kBlendAdd;
  PipelineKey add_other = off_other;
  add_other.blend = kBlendAdd;
  renderer->pipeline_for(add);
  renderer->pipeline_for(add_other);
  // Once blending is on the factors matter: the two pairs add two pipelines to the one already
  // cached.
  EXPECT_EQ(renderer->pipelines.size(), 3u);
}

// GX blend factors as their definition states them, per channel (c: 0-2
// colour, 3 alpha), on bytes.
u32 gx_factor(u32 factor, bool as_source, u32 c, const Rgba& src, const Rgba& dst, u32 src1_alpha) {
  switch (factor) {
    case 0: return 0;
    case 1: return 255;
    // Factors 2 and 3 read the opposite side's colour: a source factor takes the target's channel,
    // a destination factor the source's.
    case 2: return as_source ? dst[c] : src[c];
    case 3: return 255 - (as_source ? dst[c] : src[c]);
    case 4: return src1_alpha;
    case 5: return 255 - src1_alpha;
    case 6: return dst[3];
    default: return 255 - dst[3];
  }
}

TEST_F(RendererTest, BlendingFollowsTheGxFactors) {
  use_probe_shader();
  // Source channels and both tested alphas are 0 or 255, so every product divides by 255 exactly
  // and the bytes can be compared without tolerance.
  const Rgba src{255, 0, 255, 255};
  const u8 dst_rgb[3] = {64, 128, 32};
  auto vertex_of = [](const Rgba& color, u32 src1_alpha) {
    GpuVertex v;
    for (u32 i = 0; i < 4; ++i) v.color0[i] = color[i];
    // The second colour's alpha carries the source-1 alpha that factors 4 and 5 read.
    v.color1[3] = f32(src1_alpha);
    return v;
  };
  struct Pixel {
    u32 x, y;
    Rgba want;
  };
  std::vector<Pixel> pixels;
  // Rows: destination alpha 0 or 255, source-1 alpha 0 or 255.
  for (u32 row = 0; row < 4; ++row) {
    // Bit 1 of the row picks the target's alpha and bit 0 the source-1 alpha: row 2 has 255 and 0,
    // row 1 has 0 and 255.
    const Rgba dst{dst_rgb[0], dst_rgb[1], dst_rgb[2], u8(row & 2 ? 255 : 0)};
    const u32 src1_alpha = row & 1 ? 255 : 0;
    // Lays the target colour under the whole row first. The blended pixels come later in the same
    // batch and rely on records being drawn in order.
    add_quad(plain_key(), {0, row, 80, 1}, vertex_of(dst, 0));
    // Each factor as source (with destination zero) and as destination
    // (with source zero), and one pair that sums.
    std::vector<std::pair<u32, u32>> pairs;
    for (u32 f = 0; f < 8; ++f) {
      pairs.push_back({f, 0});
      pairs.push_back({0, f});
    }
    // The 17th pair, so the pairs take x 0 to 16 and stay clear of the special cases at 64 to 67.
    // Red gives 64 + 64 = 128, while alpha over an opaque target reaches 510 and is held at 255.
    pairs.push_back({2, 2});
    for (u32 i = 0; i < pairs.size(); ++i) {
      const auto [s, d] = pairs[i];
      PipelineKey key = plain_key();
      key.blend = kBlendAdd;
      key.source_factor = s;
      key.destination_factor = d;
      add_quad(key, {i, row, 1, 1}, vertex_of(src, src1_alpha));
      Rgba want;
      for (u32 c = 0; c < 4; ++c)
        want[c] = u8(std::min(255u, (src[c] * gx_factor(s, true, c, src, dst, src1_alpha) +
                                     dst[c] * gx_factor(d, false, c, src, dst, src1_alpha)) / 255));
      pixels.push_back({i, row, want});
    }
    // Subtract: target minus source, both components.
    PipelineKey subtract = plain_key();
    subtract.blend = kBlendSubtract;
    // Red is 64 - 20 = 44, and blue, 32 - 40, stops at 0. Alpha is 255 - 10 = 245, or 0 where the
    // target has none.
    add_quad(subtract, {64, row, 1, 1}, vertex_of({20, 0, 40, 10}, src1_alpha));
    pixels.push_back({64, row, {44, 128, 0, u8(dst[3] ? 245 : 0)}});
    // Destination alpha: the alpha is the source's, unblended.
    PipelineKey destination_alpha = plain_key();
    destination_alpha.blend = kBlendAdd;
    destination_alpha.source_factor = 1;
    destination_alpha.destination_factor = 1;
    destination_alpha.destination_alpha = 1;
    // Colours add up, as in 64 + 20 = 84 for red, but alpha stays 10 even over a target alpha of
    // 255.
    add_quad(destination_alpha, {65, row, 1, 1}, vertex_of({20, 0, 40, 10}, src1_alpha));
    pixels.push_back({65, row, {84, 128, 72, 10}});
    // Write masks.
    add_quad(plain_key(false, true), {66, row, 1, 1}, vertex_of({1, 2, 3, 4}, 0));
    pixels.push_back({66, row, {64, 128, 32, 4}});
    add_quad(plain_key(true, false), {67, row, 1, 1}, vertex_of({1, 2, 3, 4}, 0));
    pixels.push_back({67, row, {1, 2, 3, dst[3]}});
  }
  flush(*renderer);
  const auto efb = read_back_efb(*renderer);
  for (const auto& p : pixels)
    EXPECT_EQ(efb_pixel(efb, p.x, p.y), p.want) << "pixel " << p.x << ", " << p.y;
}

TEST_F(RendererTest, DepthComparesAsTheGxFunctions) {
  use_probe_shader();
  GpuVertex white;
  white.color0 = {255, 255, 255, 255};
  GpuVertex background;
  background.position[2] = 0.5f;
  // Stores depth 0.5 under every pixel tested below. The function tests write no depth, so each
  // compares with this same value.
  add_quad(plain_key(true, true, true), {0, 0, 40, 8}, background);
  const f32 depths[3] = {0.25f, 0.5f, 0.75f};
  // Passing for below, equal, above the stored 0.5.
  const bool passes[8][3] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, false},
                             {false, false, true},  {true, false, true},  {false, true, true},  {true, true, true}};
  // The function number works as three bits: 1 passes below, 2 equal and 4 above. Function 5
  // therefore passes 0.25 and 0.75 but not 0.5. Each function gets three pixels and a gap,
  // starting at x = 4 * f.
  for (u32 f = 0; f < 8; ++f) {
    for (u32 i = 0; i < 3; ++i) {
      PipelineKey key = plain_key();
      key.z_test = 1;
      key.z_function = f;
      GpuVertex v = white;
      v.position[2] = depths[i];
      add_quad(key, {f * 4 + i, 0, 1, 1}, v);
    }
  }
  // Without the z test every function passes; a function above 7 is always.
  PipelineKey untested = plain_key();
  // Function 0 passes nothing when the test is on, so a drawn pixel shows that the test is really
  // off.
  untested.z_function = 0;
  GpuVertex far = white;
  far.position[2] = 0.75f;
  add_quad(untested, {0, 2, 1, 1}, far);
  PipelineKey beyond = plain_key();
  beyond.z_test = 1;
  beyond.z_function = 9;
  add_quad(beyond, {1, 2, 1, 1}, far);
  // Depth is written only with the key's z writes.
  PipelineKey writes = beyond;
  // Same key as before except for the writes, which makes the stored depth the only difference
  // between pixels 1 and 2.
  writes.z_writes = 1;
  add_quad(writes, {2, 2, 1, 1}, far);
  flush(*renderer);
  const auto efb = read_back_efb(*renderer);
  const auto depth = read_efb_depth(*renderer);
  for (u32 f = 0; f < 8; ++f)
    for (u32 i = 0; i < 3; ++i)
      EXPECT_EQ(efb_pixel(efb, f * 4 + i, 0)[0], passes[f][i] ? 255 : 0) << "function " << f << ", depth " << depths[i];
  for (u32 x = 0; x < 3; ++x) EXPECT_EQ(efb_pixel(efb, x, 2)[0], 255) << x;
  // This pixel passed the test and was coloured, yet keeps the background's depth because its key
  // writes none; its neighbour takes the new 0.75.
  EXPECT_EQ(depth[2 * kEfbWidth + 1], 0.5f);
  EXPECT_EQ(depth[2 * kEfbWidth + 2], 0.75f);
}

}  // namespace
}  // namespace korv::render
