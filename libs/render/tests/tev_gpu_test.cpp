// The ubershader on the CPU Vulkan driver, validation on: register states
// drawn into scissored 8 x 8 cells of the EFB and read back, against the
// test-side reference of the pixel steps, exactly.
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

#include "gpu/testing/gpu_testing.h"
#include "gx/texture_decode.h"
#include "gx/texture_format.h"
#include "render/efb.h"
#include "render/tests/draw_gpu_fixture.h"
#include "render/tests/fake_memory.h"
#include "render/tests/tev_reference.h"

namespace korv::render {
namespace {

using gx::TransformedVertex;
using testing::DrawGpu;
using testing::PixelInputs;
using testing::reference_pixel;
using testing::Rgba;

constexpr u32 kCell = 8;
constexpr u32 kCellsPerRow = kEfbWidth / kCell;
constexpr std::array<u8, 4> kClear = {1, 2, 3, 4};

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

class TevGpu : public gpu::testing::GpuTest {
 protected:
  void SetUp() override {
    GpuTest::SetUp();
    draw = std::make_unique<DrawGpu>(gpu.device);
  }
  void TearDown() override {
    draw.reset();
    GpuTest::TearDown();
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

  std::unique_ptr<DrawGpu> draw;
  testing::FakeMemory memory;
};

// One 1 x 1 RGBA8 texture per map, at 0x10000 + 64 m.
void put_textures(gx::GxState& s, testing::FakeMemory& memory, std::mt19937& rng, PixelInputs& in) {
  for (u32 m = 0; m < 8; ++m) {
    const u32 address = 0x10000 + 64 * m;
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
  for (u32 cell = 0; cell < kStates; ++cell) {
    gx::GxState s = cell_state(cell);
    PixelInputs in;
    put_textures(s, memory, rng, in);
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
    draw->draw(s, 0x80, full_quad(in.ras0, in.ras1), memory);
    states.emplace_back(std::move(s), in);
  }
  draw->flush(kClear, 1.0f);
  const auto efb = draw->read_color();
  for (u32 cell = 0; cell < kStates; ++cell)
    expect_cell(efb, cell, states[cell].first, states[cell].second, "state " + std::to_string(cell));
}

}  // namespace
}  // namespace korv::render
