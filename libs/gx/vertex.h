#pragma once
// Vertex loading: the gathered vertex bytes of a draw (every attribute direct)
// become fixed-layout records with float components and defaults for what a
// vertex does not carry.
#include <array>
#include <span>
#include <vector>

#include "gx/state.h"

namespace korv::gx {

struct LoadedVertex {
  std::array<std::array<f32, 2>, 8> tex{};  // s, t
  std::array<u8, 8> tex_matrix{};
  std::array<u32, 2> color{};  // red in the lowest byte
  std::array<f32, 3> position{};
  std::array<f32, 3> normal{};
  std::array<f32, 3> binormal{};
  std::array<f32, 3> tangent{};
  u8 position_matrix = 0;
  friend bool operator==(const LoadedVertex&, const LoadedVertex&) = default;
};

// The last normal, binormal and tangent loaded, kept from vertex to vertex
// and from draw to draw by the caller.
struct NormalCarry {
  std::array<f32, 3> normal{};
  std::array<f32, 3> binormal{};
  std::array<f32, 3> tangent{};
};

// The default matrix indices of XF 0x1018 (low word) and 0x1019 (high word).
inline u64 default_matrix_indices(const XfWords& xf) { return u64(xf[0x1018]) | u64(xf[0x1019]) << 32; }

// Appends `count` vertices of vertex format `format` read from `bytes`.
void load_vertices(const CpRegisters& cp, u64 default_matrices, u32 format, std::span<const u8> bytes, u32 count,
                   NormalCarry& carry, std::vector<LoadedVertex>& out);

// One component of format 0 u8, 1 s8, 2 u16, 3 s16 (times `scale`) or 4-7
// f32 (unscaled), read at `position`, which advances.
f32 read_component(std::span<const u8> bytes, std::size_t& position, u32 format, f32 scale);

// One colour of format 0 RGB565 .. 5-7 RGBA8, read at `position`, which
// advances.
u32 read_color(std::span<const u8> bytes, std::size_t& position, u32 format);

// 2^-f for five fraction bits f.
f32 fraction_scale(u32 frac);

}  // namespace korv::gx
