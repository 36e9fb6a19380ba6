#pragma once
// What a draw leaves in the renderer's batch for the GPU: its vertices in the
// layout the ubershader reads, and one record per GPU draw naming the
// fixed-function state, the uniform slot, the textures and the scissor.
#include <array>
#include <cstddef>
#include <vector>

#include "base/ints.h"

namespace korv::render {

// Stride 144: position (location 0), colour 0 and 1 as floats 0-255
// (locations 1, 2), texture coordinates 0-7 (locations 3-10).
struct GpuVertex {
  std::array<f32, 4> position{};
  std::array<f32, 4> color0{};
  std::array<f32, 4> color1{};
  std::array<std::array<f32, 3>, 8> tex{};
  friend bool operator==(const GpuVertex&, const GpuVertex&) = default;
};
static_assert(sizeof(GpuVertex) == 144);
static_assert(offsetof(GpuVertex, tex) == 48);

// Blend kinds.
inline constexpr u8 kBlendAdd = 0;
inline constexpr u8 kBlendSubtract = 1;
inline constexpr u8 kBlendOff = 2;

// GX z compare functions 0-7.
inline constexpr u32 kZAlways = 7;
inline constexpr u32 kZEqual = 2;

// Equal keys share one GPU pipeline: the factors count only with blending on
// and the z function only with the z test on.
struct PipelineKey {
  u32 z_test = 0;
  u32 z_function = 0;
  u32 source_factor = 0;
  u32 destination_factor = 0;
  u8 blend = kBlendOff;
  u8 destination_alpha = 0;
  u8 color_writes = 0;
  u8 alpha_writes = 0;
  u8 z_writes = 0;

  friend bool operator==(const PipelineKey& a, const PipelineKey& b) {
    const bool blending = a.blend != kBlendOff;
    return a.blend == b.blend && (!blending || (a.source_factor == b.source_factor &&
                                                a.destination_factor == b.destination_factor)) &&
           a.z_test == b.z_test && (!a.z_test || a.z_function == b.z_function) &&
           a.destination_alpha == b.destination_alpha && a.color_writes == b.color_writes &&
           a.alpha_writes == b.alpha_writes && a.z_writes == b.z_writes;
  }
};

struct PipelineKeyHash {
  std::size_t operator()(const PipelineKey& k) const {
    const bool blending = k.blend != kBlendOff;
    u64 h = k.blend;
    h = h * 31 + (blending ? k.source_factor : 0);
    h = h * 31 + (blending ? k.destination_factor : 0);
    h = h * 31 + k.z_test;
    h = h * 31 + (k.z_test ? k.z_function : 0);
    h = h * 31 + k.destination_alpha;
    h = h * 31 + k.color_writes;
    h = h * 31 + k.alpha_writes;
    h = h * 31 + k.z_writes;
    return std::size_t(h);
  }
};

// A rectangle of EFB pixels.
struct PixelRect {
  u32 x = 0;
  u32 y = 0;
  u32 width = 0;
  u32 height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct DrawRecord {
  PipelineKey key;
  u32 uniform_offset = 0;             // byte offset of the draw's slot
  std::array<u32, 8> textures{};      // slot bound to texture maps 0-7
  u32 first_vertex = 0;
  u32 vertex_count = 0;
  PixelRect scissor;
};

// What the draws since the last flush left for the GPU.
struct DrawBatch {
  std::vector<GpuVertex> vertices;
  std::vector<u8> uniforms;  // 1,280-byte slots
  std::vector<DrawRecord> records;

  bool empty() const { return records.empty(); }
  void clear() {
    vertices.clear();
    uniforms.clear();
    records.clear();
  }
};

}  // namespace korv::render
