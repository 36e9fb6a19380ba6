#pragma once
// Transform and lighting of one vertex on the CPU: clip-space position, the
// two lit colour channels and the generated texture coordinates.
#include <array>

#include "gx/state.h"

namespace korv::gx {

struct LoadedVertex;

struct TransformedVertex {
  std::array<std::array<f32, 3>, 8> tex{};  // s, t in texel units, q
  std::array<f32, 4> clip{};
  std::array<u32, 2> color{};  // red in the lowest byte
  std::array<f32, 3> view{};
  std::array<f32, 3> normal{};  // unit length
  std::array<f32, 3> binormal{};
  std::array<f32, 3> tangent{};
  friend bool operator==(const TransformedVertex&, const TransformedVertex&) = default;
};

// XF registers read by the transform.
inline constexpr u32 kXfAmbient = 0x100A;
inline constexpr u32 kXfMaterial = 0x100C;
inline constexpr u32 kXfColorControl = 0x100E;
inline constexpr u32 kXfAlphaControl = 0x1010;
inline constexpr u32 kXfPostEnable = 0x1012;
inline constexpr u32 kXfProjection = 0x1020;
inline constexpr u32 kXfProjectionType = 0x1026;
inline constexpr u32 kXfTexGenCount = 0x103F;
inline constexpr u32 kXfTexGen = 0x1040;
inline constexpr u32 kXfPostControl = 0x1050;
inline constexpr u32 kXfNormalMatrices = 0x400;
inline constexpr u32 kXfPostMatrices = 0x500;
inline constexpr u32 kXfLights = 0x600;

void transform_vertex(const XfWords& xf, const BpRegisters& bp, const LoadedVertex& vertex, TransformedVertex& out);

// Truncation toward zero that saturates at the integer range; NaN gives 0.
i32 saturating_i32(f32 v);

}  // namespace korv::gx
