#pragma once
// The uniform block the ubershader reads for one draw: the raw BP registers,
// the TEV colour registers, the viewport's depth terms, fog, the mip level
// counts of the bound textures and the draw mode. Uniform bytes are a run of
// 1,280-byte slots, each one block followed by zeros, so that every slot
// starts at a multiple of 256.
#include <array>
#include <span>
#include <vector>

#include "gx/state.h"

namespace korv::render {

// Laid out byte for byte as the shader's uniform (little-endian host).
struct State {
  std::array<u32, 256> bp{};
  std::array<std::array<i32, 4>, 4> colors{};  // prev, c0, c1, c2 as (R, G, B, A)
  std::array<std::array<i32, 4>, 4> konsts{};  // k0-k3
  std::array<f32, 4> depth{};                  // z_range, far_z, 0, 0
  std::array<f32, 4> fog{};                    // fog A, fog C, half_width, 0
  std::array<u32, 8> levels{};
  std::array<u32, 4> mode{};  // draw mode, clear colour, clear depth, 0
};
static_assert(sizeof(State) == 1232);

inline constexpr u32 kStateBytes = sizeof(State);
inline constexpr u32 kUniformSlotBytes = 1280;

// Draw modes of the shader.
inline constexpr u32 kModeDraw = 0;
inline constexpr u32 kModeClear = 1;
inline constexpr u32 kModeDepthOnly = 2;

// The viewport of XF 0x101A-0x101F.
struct Viewport {
  f32 half_width = 0;
  f32 half_height = 0;
  f32 z_range = 0;
  f32 center_x = 0;
  f32 center_y = 0;
  f32 far_z = 0;
};
Viewport read_viewport(const gx::GxState& state);

// Fog A (BP 0xEE) and C (BP 0xF1) as IEEE singles.
struct FogTerms {
  f32 a = 0;
  f32 c = 0;
};
FogTerms fog_terms(u32 bp_a, u32 bp_c);

State build_uniforms(const gx::GxState& state, const std::array<u32, 8>& levels, const std::array<u32, 4>& mode);

// The byte offset of the slot holding `block`: the last slot when it holds
// the same block, else a new slot appended.
u32 place_uniforms(std::vector<u8>& uniform_bytes, const State& block);

}  // namespace korv::render
