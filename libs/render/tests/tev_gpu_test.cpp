// The ubershader on the CPU Vulkan driver, validation on: register states
// drawn into scissored 8 x 8 cells of the EFB and read back, against the
// test-side reference of the pixel steps, exactly.
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>

#include "gpu/testing/gpu_testing.h"
#include "gx/attributes.h"
#include "gx/texture_decode.h"
#include "gx/texture_format.h"
#include "render/efb.h"
#include "render/read_back.h"
#include "render/submit.h"
#include "render/tests/renderer_fixture.h"
#include "render/tests/fake_memory.h"
#include "render/tests/tev_reference.h"

namespace korv::render {
namespace {

using gx::TransformedVertex;
using testing::PixelInputs;
using testing::reference_pixel;
using testing::Rgba;

constexpr u32 kCell = 8;
constexpr u32 kCellsPerRow = kEfbWidth / kCell;
// Survives the six-bit quantisation of the clear.
constexpr std::array<u8, 4> kClear = {0x41, 0x82, 0xC3, 0x04};

u32 fbits(f32 v) { return std::bit_cast<u32>(v); }
i32 sext_11(u32 v) { return i32(v << 21) >> 21; }

// The usual full-EFB viewport (y down), z_range and far_z 2^24 - 1, the
// scissor on one cell, identity swap tables, alpha test passing, colour and
// alpha updates on.
gx::GxState cell_state(u32 cell) {
  gx::GxState s = gx::new_gx_state();
  const f32 vp[6] = {320.0f, -264.0f, 16777215.0f, 320.0f, 264.0f, 16777215.0f};
  for (u32 i = 0; i < 6; ++i) s.xf[0x101A + i] = fbits(vp[i]);
  const u32 x = (cell % kCellsPerRow) * kCell;
  const u32 y = (cell / kCellsPerRow) * kCell;
  s.bp[0x20] = x << 12 | y;
  s.bp[0x21] = (x + kCell - 1) << 12 | (y + kCell - 1);
  for (u32 t = 0; t < 4; ++t) {
    s.bp[0xF6 + 2 * t] = 0 | 1u << 2;
    s.bp[0xF7 + 2 * t] = 2 | 3u << 2;
  }
  s.bp[0xF3] = 7u << 16 | 7u << 19;
  s.bp[0x41] = 0x18;
  return s;
}

void set_color(gx::GxState& s, u32 kind, u32 index, const Rgba& c) {
  s.tev_colors[gx::tev_color_slot(kind, 0, index)] = (u32(c[0]) & 0x7FF) | (u32(c[3]) & 0x7FF) << 12;
  s.tev_colors[gx::tev_color_slot(kind, 1, index)] = (u32(c[2]) & 0x7FF) | (u32(c[1]) & 0x7FF) << 12;
}

u32 pack(const Rgba& c) { return u32(c[0]) | u32(c[1]) << 8 | u32(c[2]) << 16 | u32(c[3]) << 24; }

// A quad over the whole EFB at clip z / w = `z`, constant colours.
std::vector<TransformedVertex> full_quad(const Rgba& color0 = {}, const Rgba& color1 = {}, f32 z = -0.5f) {
  std::vector<TransformedVertex> v(4);
  const f32 xy[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
  for (u32 i = 0; i < 4; ++i) {
    v[i].clip = {xy[i][0], xy[i][1], z, 1.0f};
    v[i].color = {pack(color0), pack(color1)};
  }
  return v;
}

std::array<u8, 4> pixel(const std::vector<u8>& efb, u32 x, u32 y) {
  const u8* p = &efb[(size_t(y) * kEfbWidth + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

std::string show(const std::array<u8, 4>& c) {
  return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]) + "," + std::to_string(c[3]);
}

class TevGpu : public testing::RendererTest {
 protected:
  // The whole EFB to kClear and the GX depth z, first in the batch.
  void clear(u32 z = 0xFFFFFF) {
    gx::GxState s = gx::new_gx_state();
    s.bp[0x4F] = u32(kClear[3]) << 8 | kClear[0];
    s.bp[0x50] = u32(kClear[1]) << 8 | kClear[2];
    s.bp[0x51] = z;
    s.bp[0x41] = 0x18;
    s.bp[0x40] = 0x10;
    s.bp[0x43] = 1;
    clear_efb(*renderer, s, 0, 0, kEfbWidth, kEfbHeight);
  }

  void emit(const gx::GxState& s, u8 primitive, const std::vector<TransformedVertex>& vertices) {
    gx::GxDraw d;
    d.primitive = primitive;
    d.count = u16(vertices.size());
    emit_draw(renderer->batch, renderer->scratch, *renderer, s, d, vertices, memory);
  }

  std::vector<u8> flush_and_read() {
    flush(*renderer);
    return read_back_efb(*renderer);
  }

  // The pixels of a cell after the flush against the reference.
  void expect_cell(const std::vector<u8>& efb, u32 cell, const gx::GxState& s, const PixelInputs& base,
                   const std::string& what) {
    const State block = build_uniforms(s, {1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0});
    const bool alpha_writes = (s.bp[0x43] & 7) == 1 && ((s.bp[0x41] >> 4) & 1);
    const u32 x0 = (cell % kCellsPerRow) * kCell;
    const u32 y0 = (cell / kCellsPerRow) * kCell;
    for (u32 y = y0; y < y0 + kCell; ++y) {
      for (u32 x = x0; x < x0 + kCell; ++x) {
        PixelInputs in = base;
        in.x = i32(x);
        in.y = i32(y);
        const auto out = reference_pixel(block, in);
        std::array<u8, 4> want = kClear;
        if (out) {
          want = {out->color[0], out->color[1], out->color[2], alpha_writes ? out->color[3] : kClear[3]};
        }
        const auto got = pixel(efb, x, y);
        if (got != want) {
          ADD_FAILURE() << what << " pixel (" << x << ", " << y << "): got " << show(got) << ", want "
                        << show(want);
          return;
        }
      }
    }
  }

  testing::FakeMemory memory;
};

// One 1 x 1 RGBA8 texture per map, at 0x10000 + 512 cell + 64 m (texture
// bytes are hashed once per address and frame, so every cell has its own).
void put_textures(gx::GxState& s, u32 cell, testing::FakeMemory& memory, std::mt19937& rng, PixelInputs& in) {
  for (u32 m = 0; m < 8; ++m) {
    const u32 address = 0x10000 + 512 * cell + 64 * m;
    std::vector<u8> block(64, 0);
    for (u8& b : block) b = u8(rng());
    memory.write(address, block);
    s.bp[tex_reg(0x88, m)] = gx::kTexRGBA8 << 20;
    s.bp[tex_reg(0x94, m)] = address / 32;
    const auto levels = gx::decode_texture(block, 1, 1, 1, gx::kTexRGBA8, {}, 0);
    const u32 t = levels[0][0];
    in.texels[m] = {i32(t & 0xFF), i32((t >> 8) & 0xFF), i32((t >> 16) & 0xFF), i32(t >> 24)};
  }
}

TEST_F(TevGpu, SeededRegisterStatesMatchTheReference) {
  constexpr u32 kStates = 160;
  std::mt19937 rng(17);
  const auto bits = [&](u32 n) { return u32(rng()) & ((1u << n) - 1); };
  std::vector<std::pair<gx::GxState, PixelInputs>> states;
  clear();
  for (u32 cell = 0; cell < kStates; ++cell) {
    gx::GxState s = cell_state(cell);
    PixelInputs in;
    put_textures(s, cell, memory, rng, in);
    const u32 stages = cell < 16 ? cell + 1 : bits(4) + 1;
    s.bp[0x00] = (bits(1) ? 1u : 0u) | (stages - 1) << 10;
    for (u32 n = 0; n < 16; ++n) {
      s.bp[0xC0 + 2 * n] = bits(24);
      s.bp[0xC1 + 2 * n] = bits(24);
      s.bp[0x10 + n] = bits(21);
    }
    static constexpr u32 kChannels[] = {0, 1, 5, 6, 7};
    for (u32 i = 0; i < 8; ++i) {
      u32 word = 0;
      for (u32 half = 0; half < 2; ++half)
        word |= (bits(3) | bits(1) << 6 | kChannels[bits(8) % 5] << 7) << (12 * half);
      s.bp[0x28 + i] = word;
      s.bp[0xF6 + i] = bits(24);  // swap tables and konstant selections
    }
    for (u32 i = 0; i < 4; ++i) {
      set_color(s, 0, i, {sext_11(bits(11)), sext_11(bits(11)), sext_11(bits(11)), sext_11(bits(11))});
      set_color(s, 1, i, {sext_11(bits(11)), sext_11(bits(11)), sext_11(bits(11)), sext_11(bits(11))});
    }
    if (bits(2) == 0) s.bp[0xF3] = bits(24);  // sometimes a real alpha test
    s.bp[0x43] = bits(1);                     // RGB8 or RGBA6
    s.bp[0x41] = 0x18 | bits(1) << 2;         // with or without dither
    if (bits(2) == 0) s.bp[0x42] = 0x100 | bits(8);
    in.ras0 = {i32(bits(8)), i32(bits(8)), i32(bits(8)), i32(bits(8))};
    in.ras1 = {i32(bits(8)), i32(bits(8)), i32(bits(8)), i32(bits(8))};
    in.raster_z = 8388607;
    emit(s, 0x80, full_quad(in.ras0, in.ras1));
    states.emplace_back(std::move(s), in);
  }
  const auto efb = flush_and_read();
  for (u32 cell = 0; cell < kStates; ++cell)
    expect_cell(efb, cell, states[cell].first, states[cell].second, "state " + std::to_string(cell));
}

}  // namespace
}  // namespace korv::render

namespace korv::render {
namespace {

constexpr u32 color_stage(u32 a, u32 b, u32 c, u32 d, u32 bias = 0, u32 sub = 0, u32 clamp = 1, u32 scale = 0,
                          u32 dest = 0) {
  return d | c << 4 | b << 8 | a << 12 | bias << 16 | sub << 18 | clamp << 19 | scale << 20 | dest << 22;
}
constexpr u32 alpha_stage(u32 a, u32 b, u32 c, u32 d, u32 bias = 0, u32 sub = 0, u32 clamp = 1, u32 scale = 0,
                          u32 dest = 0) {
  return d << 4 | c << 7 | b << 10 | a << 13 | bias << 16 | sub << 18 | clamp << 19 | scale << 20 | dest << 22;
}

// The documented cases, each in a cell, with the value the GX gives.
TEST_F(TevGpu, DocumentedCasesGiveTheirValues) {
  struct Case {
    std::string what;
    std::function<void(gx::GxState&)> set;
    std::optional<std::array<u8, 4>> want;  // nothing: discarded
  };
  const auto regs = [](gx::GxState& s, u32 c, u32 a) {
    s.bp[0xC0] = c;
    s.bp[0xC1] = a;
  };
  const std::vector<Case> cases = {
      {"prev through a: (prev * 256 + 128) >> 8",
       [&](gx::GxState& s) {
         regs(s, color_stage(0, 8, 15, 15), alpha_stage(0, 7, 7, 7));
         set_color(s, 0, 0, {0, 77, 255, 200});
       },
       std::array<u8, 4>{0, 77, 255, kClear[3]}},
      {"c = 255 gives b exactly; c = 128 halves 255 to 128",
       [&](gx::GxState& s) {
         regs(s, color_stage(15, 2, 4, 15), alpha_stage(7, 7, 7, 7));
         set_color(s, 0, 1, {200, 255, 255, 0});
         set_color(s, 0, 2, {255, 128, 0, 0});
       },
       std::array<u8, 4>{200, 128, 0, kClear[3]}},
      {"scale 3 halves d", [&](gx::GxState& s) { regs(s, color_stage(15, 15, 15, 12, 0, 0, 1, 3), 0); },
       std::array<u8, 4>{127, 127, 127, kClear[3]}},
      {"subtract with zero inputs keeps d",
       [&](gx::GxState& s) {
         regs(s, color_stage(15, 15, 15, 2, 0, 1), alpha_stage(7, 7, 7, 1, 0, 1));
         set_color(s, 0, 1, {10, 10, 10, 10});
         s.bp[0x43] = 0;
         s.bp[0x42] = 0;
       },
       std::array<u8, 4>{10, 10, 10, kClear[3]}},
      {"-5 unclamped masks to 251",
       [&](gx::GxState& s) {
         regs(s, color_stage(15, 14, 12, 15, 0, 1, 0), alpha_stage(7, 7, 7, 7));
         s.bp[0xF6] |= 0x0C << 4;
         set_color(s, 1, 0, {5, 5, 5, 0});
       },
       std::array<u8, 4>{251, 251, 251, kClear[3]}},
      {"konst 0", [&](gx::GxState& s) { regs(s, color_stage(15, 15, 15, 14), 0); },
       std::array<u8, 4>{255, 255, 255, kClear[3]}},
      {"konst 4",
       [&](gx::GxState& s) {
         regs(s, color_stage(15, 15, 15, 14), 0);
         s.bp[0xF6] |= 4u << 4;
       },
       std::array<u8, 4>{128, 128, 128, kClear[3]}},
      {"konst 12: k0's colour",
       [&](gx::GxState& s) {
         regs(s, color_stage(15, 15, 15, 14), 0);
         s.bp[0xF6] |= 12u << 4;
         set_color(s, 1, 0, {10, 20, 30, 40});
       },
       std::array<u8, 4>{10, 20, 30, kClear[3]}},
      {"konst 31: k3's alpha everywhere",
       [&](gx::GxState& s) {
         regs(s, color_stage(15, 15, 15, 14), 0);
         s.bp[0xF6] |= 31u << 4;
         set_color(s, 1, 3, {1, 2, 3, 99});
       },
       std::array<u8, 4>{99, 99, 99, kClear[3]}},
      {"konst 12 as alpha selection gives alpha 0",
       [&](gx::GxState& s) {
         regs(s, color_stage(15, 15, 15, 12), alpha_stage(7, 7, 7, 6));
         s.bp[0xF6] |= 12u << 9;
         set_color(s, 1, 0, {10, 20, 30, 40});
         s.bp[0x43] = 1;
       },
       std::array<u8, 4>{255, 255, 255, 0}},
      {"compare green-red greater passes",
       [&](gx::GxState& s) {
         regs(s, color_stage(2, 4, 12, 15, 3, 1, 1, 1), alpha_stage(7, 7, 7, 7));
         set_color(s, 0, 1, {1, 2, 0, 0});
         set_color(s, 0, 2, {255, 1, 0, 0});
       },
       std::array<u8, 4>{255, 255, 255, kClear[3]}},
      {"alpha test greater 0 and always discards alpha 0",
       [&](gx::GxState& s) {
         regs(s, color_stage(15, 15, 15, 12), alpha_stage(7, 7, 7, 7));
         s.bp[0xF3] = 4u << 16 | 7u << 19;
       },
       std::nullopt},
      {"alpha test greater 0 and always passes alpha 1",
       [&](gx::GxState& s) {
         regs(s, color_stage(15, 15, 15, 12), alpha_stage(7, 7, 7, 1));
         set_color(s, 0, 1, {0, 0, 0, 1});
         s.bp[0xF3] = 4u << 16 | 7u << 19;
       },
       std::array<u8, 4>{255, 255, 255, kClear[3]}},
      {"RGBA6: 255 stays, 0x83 becomes 0x82, 1 becomes 0",
       [&](gx::GxState& s) {
         regs(s, color_stage(15, 15, 15, 2), alpha_stage(7, 7, 7, 1));
         set_color(s, 0, 1, {255, 0x83, 1, 0x83});
         s.bp[0x43] = 1;
       },
       std::array<u8, 4>{255, 0x82, 0, 0x82}},
      {"destination alpha replaces the written alpha, quantised",
       [&](gx::GxState& s) {
         regs(s, color_stage(15, 15, 15, 2), alpha_stage(7, 7, 7, 1));
         set_color(s, 0, 1, {9, 9, 9, 200});
         s.bp[0x43] = 1;
         s.bp[0x42] = 0x100 | 0x83;
       },
       std::array<u8, 4>{8, 8, 8, 0x82}},
      {"linear fog with ze - C = 0.5 mixes half and half",
       [&](gx::GxState& s) {
         regs(s, color_stage(15, 15, 15, 2), alpha_stage(7, 7, 7, 7));
         set_color(s, 0, 1, {100, 0, 200, 0});
         s.bp[0xEE] = 0;                                  // A = 0
         s.bp[0xF1] = 2u << 21 | 1u << 20 | 1u << 19 | 126u << 11;  // linear, ortho, C = -0.5
         s.bp[0xF2] = 0xFF00FF;
       },
       std::array<u8, 4>{(100 * 128 + 128 * 255) >> 8, 0, (200 * 128 + 128 * 255) >> 8, kClear[3]}},
  };
  clear();
  for (u32 i = 0; i < cases.size(); ++i) {
    gx::GxState s = cell_state(i);
    s.bp[0xC1] = alpha_stage(7, 7, 7, 7);
    s.bp[0xF3] = 7u << 16 | 7u << 19;
    s.bp[0x42] = 0;
    cases[i].set(s);
    emit(s, 0x80, full_quad());
  }
  const auto efb = flush_and_read();
  for (u32 i = 0; i < cases.size(); ++i) {
    const u32 x = (i % kCellsPerRow) * kCell + 3, y = (i / kCellsPerRow) * kCell + 5;
    EXPECT_EQ(show(pixel(efb, x, y)), show(cases[i].want.value_or(kClear))) << cases[i].what;
  }
}

// Depth: z textures add to the rasterised z unless z is compared before
// texturing; the depth-only pass of an alpha-tested early-z draw writes the
// depth of the pixels the colour pass then discards.
TEST_F(TevGpu, ZTexturesEarlyZAndTheDepthPass) {
  PixelInputs unused;
  std::mt19937 rng(3);
  struct Case {
    u32 pixel_control;  // BP 0x43
    u32 alpha_test;
    u32 z_mode;
    i32 depth;  // GX z written; -1: the cleared depth stays
    bool colored;
  };
  const i32 raster = 8388607;  // clip z / w = -0.5
  const Case cases[] = {
      {0, 7u << 16 | 7u << 19, 0x17, raster + 0x40, true},      // z texture adds the texel's alpha
      {1u << 6, 7u << 16 | 7u << 19, 0x17, raster, true},       // early z: the rasterised z
      {1u << 6, 4u << 16 | 7u << 19, 0x17, raster, false},      // alpha 0 fails: depth pass only
      {0, 4u << 16 | 7u << 19, 0x17, -1, false},                // late z: nothing written at all
  };
  clear(0xBFFFFF);
  for (u32 i = 0; i < std::size(cases); ++i) {
    gx::GxState s = cell_state(i);
    put_textures(s, i, memory, rng, unused);
    // A 1 x 1 I8 texture of 0x40 on map 0.
    const std::vector<u8> i8(32, 0x40);
    memory.write(0x20000, i8);
    s.bp[0x88] = gx::kTexI8 << 20;
    s.bp[0x94] = 0x20000 / 32;
    s.bp[0x00] = 1;
    s.bp[0x28] = 0x40;
    s.bp[0xC0] = color_stage(15, 15, 15, 12);
    s.bp[0xC1] = alpha_stage(7, 7, 7, 7);  // alpha 0
    s.bp[0xF5] = 1u << 2;                  // add, the texel's alpha
    s.bp[0x43] = cases[i].pixel_control;
    s.bp[0xF3] = cases[i].alpha_test;
    s.bp[0x40] = cases[i].z_mode;          // less-or-equal, updates
    emit(s, 0x80, full_quad());
  }
  const auto efb = flush_and_read();
  const auto depth = testing::read_efb_depth(*renderer);
  for (u32 i = 0; i < std::size(cases); ++i) {
    const u32 x = i * kCell + 2, y = 3;
    const f32 clear_depth = f32(0xBFFFFF) / 16777216.0f;
    const f32 want = cases[i].depth < 0 ? clear_depth : f32(cases[i].depth) / 16777216.0f;
    EXPECT_EQ(depth[y * kEfbWidth + x], want) << i;
    EXPECT_EQ(show(pixel(efb, x, y)), show(cases[i].colored ? std::array<u8, 4>{255, 255, 255, kClear[3]} : kClear))
        << i;
  }
}

}  // namespace
}  // namespace korv::render

namespace korv::render {
namespace {

// Sampling as the GX does it, for the expectations below: wrap, nearest or
// bilinear on one level, levels blended by the LOD fraction.
struct TestTexture {
  u32 width, height;
  std::vector<std::vector<u32>> levels;  // decoded
};

Rgba texel_of(const TestTexture& t, u32 mode0, i32 x, i32 y, u32 level) {
  const auto wrap = [](i32 c, i32 size, u32 mode) {
    if (mode == 1) return c & (size - 1);
    if (mode == 2) return ((c & size) ? ~c : c) & (size - 1);
    return std::clamp(c, 0, size - 1);
  };
  const i32 w = i32((t.width - 1) >> level) + 1;
  const i32 h = i32((t.height - 1) >> level) + 1;
  x = wrap(x, w, mode0 & 3);
  y = wrap(y, h, (mode0 >> 2) & 3);
  level = std::min<u32>(level, u32(t.levels.size()) - 1);
  const u32 row = gx::level_extent(t.width, level);
  const u32 v = t.levels[level][size_t(y) * row + x];
  return {i32(v & 0xFF), i32((v >> 8) & 0xFF), i32((v >> 16) & 0xFF), i32(v >> 24)};
}

Rgba sample_level(const TestTexture& t, u32 mode0, i32 s, i32 u, u32 level, bool linear) {
  s >>= level;
  u >>= level;
  if (!linear) return texel_of(t, mode0, s >> 7, u >> 7, level);
  s -= 64;
  u -= 64;
  const i32 x = s >> 7, y = u >> 7, fs = s & 127, ft = u & 127;
  Rgba out{};
  for (u32 c = 0; c < 4; ++c)
    out[c] = (texel_of(t, mode0, x, y, level)[c] * (128 - fs) * (128 - ft) +
              texel_of(t, mode0, x + 1, y, level)[c] * fs * (128 - ft) +
              texel_of(t, mode0, x, y + 1, level)[c] * (128 - fs) * ft +
              texel_of(t, mode0, x + 1, y + 1, level)[c] * fs * ft) >> 14;
  return out;
}

// The texture's level of detail and sample for a known density (texels per
// pixel along both axes, a power of two so that the derivatives are exact).
Rgba sample_at(const TestTexture& t, u32 mode0, u32 mode1, i32 s, i32 u, i32 density_log2) {
  i32 lod = density_log2 * 16 + ((i32(mode0 << 15) >> 24) >> 1);
  const bool linear = (lod > 0 && ((mode0 >> 7) & 1)) || (lod <= 0 && ((mode0 >> 4) & 1));
  const i32 lo = i32(mode1 & 0xFF), hi = i32((mode1 >> 8) & 0xFF);
  lod = lod > hi ? hi : (lod < lo ? lo : lod);
  const u32 mip = (mode0 >> 5) & 3;
  const i32 frac = lod & 15;
  u32 base = 0;
  bool blend = false;
  if (lod > 0 && mip != 0) {
    base = u32(lod >> 4);
    blend = frac != 0 && mip == 2;
    if (mip == 1 && frac >= 8) ++base;
  }
  const Rgba a = sample_level(t, mode0, s, u, base, linear);
  if (!blend) return a;
  const Rgba b = sample_level(t, mode0, s, u, base + 1, linear);
  Rgba out{};
  for (u32 c = 0; c < 4; ++c) out[c] = (a[c] * (16 - frac) + b[c] * frac) >> 4;
  return out;
}

// A quad over one cell whose texture coordinate 0 is (s0, t0) at the cell's
// corner and advances `density` texels per pixel; with `skew`, s advances
// along y as well.
std::vector<TransformedVertex> cell_quad(u32 cell, f32 s0, f32 t0, f32 density, f32 skew) {
  const f32 x0 = f32((cell % kCellsPerRow) * kCell), y0 = f32((cell / kCellsPerRow) * kCell);
  std::vector<TransformedVertex> v(4);
  const f32 corner[4][2] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
  for (u32 i = 0; i < 4; ++i) {
    const f32 sx = x0 + corner[i][0], sy = y0 + corner[i][1];
    v[i].clip = {(sx - 320.0f) / 320.0f, (sy - 264.0f) / -264.0f, -0.5f, 1.0f};
    // The GPU vertex lands one sixteenth of a pixel up and left of the corner.
    const f32 cx = corner[i][0] - 0.0625f, cy = corner[i][1] - 0.0625f;
    v[i].tex[0] = {s0 + density * cx + skew * density * cy, t0 + density * cy, 1.0f};
  }
  return v;
}

// Texels per pixel: 1, or a little over 2, clear of the power of two the
// level of detail steps at (GPU derivatives are not exact).
f32 density_of(i32 log2) { return log2 == 0 ? 1.0f : 2.0625f; }

// How far before the pixel centre the GX takes its attributes.
constexpr double kEvaluated = 0.5 - (0.5625 - 0.495);

TEST_F(TevGpu, TextureWrapFilterAndLevelOfDetail) {
  // An 8 x 8 RGBA8 texture with three levels, of random bytes.
  std::mt19937 rng(5);
  const u32 size = gx::texture_byte_size(8, 8, gx::kTexRGBA8, 3);
  std::vector<u8> bytes(size);
  for (u8& b : bytes) b = u8(rng());
  memory.write(0x40000, bytes);
  const TestTexture tex{8, 8, gx::decode_texture(bytes, 8, 8, 3, gx::kTexRGBA8, {}, 0)};

  struct Case {
    std::string what;
    u32 mode0;
    u32 mode1;
    f32 s0, t0;
    i32 density_log2;
    f32 skew = 0;
  };
  const u32 repeat = 1 | 1u << 2, mirror = 2 | 2u << 2, clamp = 0;
  const u32 linear = 1u << 4 | 1u << 7;
  const u32 max_lod_2 = 0x20u << 8;
  const auto bias = [](i32 lod_steps) { return (u32(lod_steps * 2) & 0xFF) << 9; };
  const f32 centre = f32(0.5 - kEvaluated) + 0.003f;  // s = 64 + a little: texel centres
  const std::vector<Case> cases = {
      {"repeat from -4", repeat, max_lod_2, -4.0f, 0.0f, 0},
      {"mirror from -4", mirror, max_lod_2, -4.0f, 0.0f, 0},
      {"mirror from 4 (9 becomes 6)", mirror, max_lod_2, 4.0f, 0.0f, 0},
      {"clamp from -4", clamp, max_lod_2, -4.0f, 3.0f, 0},
      {"clamp from 4", clamp, max_lod_2, 4.0f, 3.0f, 0},
      {"linear at texel centres reads one texel", repeat | linear, max_lod_2, centre, centre, 0},
      {"linear half way blends two", repeat | linear, max_lod_2, centre + 0.5f, centre, 0},
      {"linear anywhere", repeat | linear, max_lod_2, 0.3f, 1.7f, 0},
      {"two texels per pixel, no mipmaps", repeat, max_lod_2, 0.125f, 0.125f, 1},
      {"mip mode 1 at lod 16 reads level 1", repeat | 1u << 5, max_lod_2, 0.125f, 0.125f, 1},
      {"mip mode 1 at lod 24 reads level 2", repeat | 1u << 5 | bias(8), max_lod_2, 0.125f, 0.125f, 1},
      {"mip mode 1 at lod 23 reads level 1", repeat | 1u << 5 | bias(7), max_lod_2, 0.125f, 0.125f, 1},
      {"mip mode 2 at lod 24 blends levels 1 and 2", repeat | 2u << 5 | bias(8), max_lod_2, 0.125f, 0.125f, 1},
      {"mip mode 2 linear at lod 20", repeat | 2u << 5 | linear | bias(4), max_lod_2, 0.25f, 0.75f, 1},
      {"maximum lod clamps", repeat | 1u << 5 | bias(32), 0x10u << 8, 0.125f, 0.125f, 1},
      {"minimum lod raises", repeat | 1u << 5, max_lod_2 | 0x20, 0.125f, 0.125f, 0},
      {"skewed: the larger axis", repeat | 1u << 5, max_lod_2, 0.125f, 0.125f, 0, 1.0f},
      {"skewed, diagonal: the sum", repeat | 1u << 5 | 1u << 8, max_lod_2, 0.125f, 0.125f, 0, 1.0f},
  };
  clear();
  for (u32 i = 0; i < cases.size(); ++i) {
    gx::GxState s = cell_state(i);
    s.bp[0x00] = 1;
    s.bp[0x28] = 0x40;
    s.bp[0xC0] = color_stage(15, 15, 15, 8);  // the texture's colour
    s.bp[0xC1] = alpha_stage(7, 7, 7, 4);     // and alpha
    s.bp[0x43] = 1;                           // RGBA6, to see alpha
    s.bp[0x80] = cases[i].mode0;
    s.bp[0x84] = cases[i].mode1;
    s.bp[0x88] = 7 | 7u << 10 | gx::kTexRGBA8 << 20;
    s.bp[0x94] = 0x40000 / 32;
    const f32 density = density_of(cases[i].density_log2);
    emit(s, 0x80, cell_quad(i, cases[i].s0, cases[i].t0, density, cases[i].skew));
  }
  const auto efb = flush_and_read();
  const auto six = [](i32 c) { return u8((c & 0xFC) | ((c & 0xFC) >> 6)); };
  for (u32 i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const bool diagonal = (c.mode0 >> 8) & 1;
    const i32 lod_log2 = c.density_log2 + (diagonal && c.skew != 0 ? 1 : 0);
    const double d = density_of(c.density_log2);
    const u32 levels = texture_levels(c.mode0, c.mode1, 8, 8);
    const TestTexture drawn{8, 8, {tex.levels.begin(), tex.levels.begin() + levels}};
    const u32 x0 = (i % kCellsPerRow) * kCell, y0 = (i / kCellsPerRow) * kCell;
    const auto check = [&] {
      for (u32 y = 0; y < kCell; ++y) {
        for (u32 x = 0; x < kCell; ++x) {
          const double sx = c.s0 + d * (x + kEvaluated) + c.skew * d * (y + kEvaluated);
          const double ty = c.t0 + d * (y + kEvaluated);
          const i32 s = i32(std::trunc(128.0 * sx));
          const i32 t = i32(std::trunc(128.0 * ty));
          const Rgba want = sample_at(drawn, c.mode0, c.mode1, s, t, lod_log2);
          const std::array<u8, 4> want6 = {six(want[0]), six(want[1]), six(want[2]), six(want[3])};
          const auto got = pixel(efb, x0 + x, y0 + y);
          if (got != want6) {
            ADD_FAILURE() << c.what << " at (" << x << ", " << y << "): got " << show(got) << ", want "
                          << show(want6) << " (s " << s << ", t " << t << ")";
            return;
          }
        }
      }
    };
    check();
  }
}

}  // namespace
}  // namespace korv::render

namespace korv::render {
namespace {

// A GX fog float: mantissa bits 0-10, exponent 11-18, sign 19.
constexpr u32 gx_fog_float(f32 v) {
  const u32 b = std::bit_cast<u32>(v);
  return (b >> 31) << 19 | ((b >> 23) & 0xFF) << 11 | ((b >> 12) & 0x7FF);
}

// Fog functions against the reference: the linear ones exactly, the
// exponential ones within one step (they go through exp2 on both sides).
TEST_F(TevGpu, FogModes) {
  struct Case {
    u32 function;
    bool perspective;
    f32 a, c;
  };
  std::vector<Case> cases;
  for (u32 fn : {1u, 2u, 3u, 4u, 5u, 6u, 7u})
    for (f32 c : {-0.25f, -0.5f, -0.75f, 0.25f}) cases.push_back({fn, false, 0.0f, c});
  for (u32 fn : {2u, 4u, 7u})
    for (f32 a : {0.25f, 0.5f}) cases.push_back({fn, true, a, 0.125f});
  const auto fog_state = [&](u32 i) {
    gx::GxState s = cell_state(i);
    s.bp[0xC0] = color_stage(15, 15, 15, 2);
    s.bp[0xC1] = alpha_stage(7, 7, 7, 7);
    set_color(s, 0, 1, {40, 120, 250, 0});
    s.bp[0xEE] = gx_fog_float(cases[i].a);
    s.bp[0xF1] = cases[i].function << 21 | (cases[i].perspective ? 0u : 1u << 20) | gx_fog_float(cases[i].c);
    s.bp[0xEF] = 0xA00000;  // the projection term, against z >> 5
    s.bp[0xF0] = 5;
    s.bp[0xF2] = 0x10E020;
    return s;
  };
  clear();
  for (u32 i = 0; i < cases.size(); ++i) emit(fog_state(i), 0x80, full_quad());
  const auto efb = flush_and_read();
  for (u32 i = 0; i < cases.size(); ++i) {
    const gx::GxState s = fog_state(i);
    PixelInputs in;
    in.raster_z = 8388607;
    const auto want = reference_pixel(build_uniforms(s, {1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0}), in);
    ASSERT_TRUE(want);
    const u32 x = (i % kCellsPerRow) * kCell + 1, y = (i / kCellsPerRow) * kCell + 1;
    const auto got = pixel(efb, x, y);
    const int tolerance = cases[i].function >= 4 ? 1 : 0;
    for (u32 k = 0; k < 3; ++k)
      EXPECT_LE(std::abs(int(got[k]) - int(want->color[k])), tolerance)
          << "function " << cases[i].function << " perspective " << cases[i].perspective << " a " << cases[i].a
          << " c " << cases[i].c << " component " << k << ": got " << show(got);
  }
}

}  // namespace
}  // namespace korv::render

namespace korv::render {
namespace {

// An indirect stage reads a texel of (3, 3, 3, 3); a matrix of 256 (scaled
// by 2^2 over the 2^-3 of the product) turns its alpha into three texels of
// offset along s for the stage's lookup.
TEST_F(TevGpu, IndirectOffsetMovesTheLookup) {
  std::mt19937 rng(9);
  std::vector<u8> bytes(gx::texture_byte_size(8, 8, gx::kTexRGBA8, 1));
  for (u8& b : bytes) b = u8(rng());
  memory.write(0x40000, bytes);
  memory.write(0x50000, std::vector<u8>(64, 3));
  const TestTexture tex{8, 8, gx::decode_texture(bytes, 8, 8, 1, gx::kTexRGBA8, {}, 0)};

  gx::GxState s = cell_state(0);
  s.bp[0x00] = 1 | 1u << 16;  // one coordinate, one indirect stage
  s.bp[0x27] = 1;             // indirect stage 0: map 1, coordinate 0
  s.bp[0x28] = 0x40;          // stage 0: map 0, coordinate 0
  s.bp[0x10] = 1u << 9;       // matrix 1, static; 8-bit offsets, no bias, no wrap
  s.bp[0x06] = 0x100 | 3u << 22;
  s.bp[0x07] = 0;
  s.bp[0x08] = 1u << 22;      // scale 19: shift 17 - 19, so left by 2
  s.bp[0xC0] = color_stage(15, 15, 15, 8);
  s.bp[0xC1] = alpha_stage(7, 7, 7, 4);
  s.bp[0x43] = 1;
  s.bp[0x80] = 1 | 1u << 2;  // repeat, nearest
  s.bp[0x88] = 7 | 7u << 10 | gx::kTexRGBA8 << 20;
  s.bp[0x94] = 0x40000 / 32;
  s.bp[0x81] = 0;
  s.bp[0x89] = gx::kTexRGBA8 << 20;  // map 1: 1 x 1
  s.bp[0x95] = 0x50000 / 32;
  clear();
  emit(s, 0x80, cell_quad(0, 0.0f, 0.0f, 1.0f, 0.0f));
  const auto efb = flush_and_read();
  const auto six = [](i32 c) { return u8((c & 0xFC) | ((c & 0xFC) >> 6)); };
  for (u32 y = 0; y < kCell; ++y) {
    for (u32 x = 0; x < kCell; ++x) {
      const Rgba t = texel_of(tex, 1 | 1u << 2, i32(x) + 3, i32(y), 0);
      const std::array<u8, 4> want = {six(t[0]), six(t[1]), six(t[2]), six(t[3])};
      ASSERT_EQ(show(pixel(efb, x, y)), show(want)) << x << ", " << y;
    }
  }
}

}  // namespace
}  // namespace korv::render
