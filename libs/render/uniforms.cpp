/*
 * Turns the raw register state into the block one draw reads, and packs such blocks into a growing
 * byte run. Packed integer and float fields are unpacked on the way, while the BP registers go in
 * untouched. Blocks are compared and copied as raw bytes, which works because State has no
 * padding: its fields add up to 1,232 bytes.
 */
#include "render/uniforms.h"

#include <bit>
#include <cstring>
#include <limits>

namespace korv::render {
namespace {

f32 xf_float(const gx::GxState& state, u32 address) { return std::bit_cast<f32>(state.xf[address]); }

// An 11-bit field sign-extended.
i32 sext11(u32 v) { return i32(v << 21) >> 21; }

// Red and alpha from the first word, blue and green from the second.
std::array<i32, 4> color_register(const gx::GxState& state, u32 kind, u32 index) {
  const u32 ra = state.tev_colors[gx::tev_color_slot(kind, 0, index)];
  const u32 bg = state.tev_colors[gx::tev_color_slot(kind, 1, index)];
  return {sext11(ra), sext11(bg >> 12), sext11(bg), sext11(ra >> 12)};
}

u32 fog_sign(u32 v) { return (v >> 19) & 1; }
u32 fog_exponent(u32 v) { return (v >> 11) & 0xFF; }
// Widens a 20-bit float (sign, 8 exponent bits, 11 mantissa bits) by placing the mantissa at the
// top of the 23-bit one: 0x3F800 has exponent 0x7F and gives 1.0.
f32 fog_float(u32 v) { return std::bit_cast<f32>(fog_sign(v) << 31 | fog_exponent(v) << 23 | (v & 0x7FF) << 12); }

}  // namespace

Viewport read_viewport(const gx::GxState& state) {
  return {xf_float(state, 0x101A), xf_float(state, 0x101B), xf_float(state, 0x101C),
          xf_float(state, 0x101D), xf_float(state, 0x101E), xf_float(state, 0x101F)};
}

FogTerms fog_terms(u32 bp_a, u32 bp_c) {
  // Two all-ones exponents of one sign become A = 0 and an infinite C of the opposite sign,
  // whatever the mantissas hold.
  if (fog_exponent(bp_a) == 0xFF && fog_exponent(bp_c) == 0xFF && fog_sign(bp_a) == fog_sign(bp_c)) {
    const f32 inf = std::numeric_limits<f32>::infinity();
    return {0.0f, fog_sign(bp_a) ? inf : -inf};
  }
  return {fog_float(bp_a), fog_float(bp_c)};
}

State build_uniforms(const gx::GxState& state, const std::array<u32, 8>& levels, const std::array<u32, 4>& mode) {
  State block;
  block.bp = state.bp;
  for (u32 i = 0; i < 4; ++i) {
    block.colors[i] = color_register(state, 0, i);
    block.konsts[i] = color_register(state, 1, i);
  }
  const Viewport vp = read_viewport(state);
  block.depth = {vp.z_range, vp.far_z, 0.0f, 0.0f};
  const FogTerms fog = fog_terms(state.bp[0xEE], state.bp[0xF1]);
  block.fog = {fog.a, fog.c, vp.half_width, 0.0f};
  block.levels = levels;
  block.mode = mode;
  return block;
}

u32 place_uniforms(std::vector<u8>& uniform_bytes, const State& block) {
  const size_t size = uniform_bytes.size();
  // Looks back one slot and no further: blocks P, P, Q, P land at 0, 0, 1280 and 2560.
  if (size >= kUniformSlotBytes &&
      std::memcmp(uniform_bytes.data() + size - kUniformSlotBytes, &block, kStateBytes) == 0)
    return u32(size - kUniformSlotBytes);
  uniform_bytes.resize(size + kUniformSlotBytes, 0);
  std::memcpy(uniform_bytes.data() + size, &block, kStateBytes);
  return u32(size);
}

}  // namespace korv::render
