#pragma once
// What a draw's registers say beyond its geometry: the fixed-function GPU
// state, whether the alpha test can reject a pixel, and which texture maps
// the draw binds with how many mip levels.
#include <array>

#include "gx/state.h"
#include "render/draw_record.h"

namespace korv::render {

// The pipeline key of a draw made as one record.
PipelineKey pipeline_key(const gx::BpRegisters& bp);

// The alpha test of BP 0xF3 for one alpha value 0-255.
bool alpha_test_passes(u32 alpha_test, i32 alpha);
bool alpha_test_always_passes(u32 alpha_test);

// Depth is drawn in a pass of its own before the colour when the alpha test
// can reject pixels whose depth the GX still writes (early z with updates).
bool needs_depth_pass(const gx::BpRegisters& bp);

// Index of a per-map register: base + (m & 3), 0x20 further for maps 4-7.
inline constexpr u32 tex_reg(u32 base, u32 map) { return base + (map & 3) + (map >= 4 ? 0x20 : 0); }

// The maps the draw binds: those of the stages with textures enabled, then
// those of the indirect stages, each once, in that order.
struct BoundMaps {
  std::array<u8, 8> maps{};
  u32 count = 0;
};
BoundMaps bound_maps(const gx::BpRegisters& bp);

// A texture map's texture as its registers describe it.
struct TextureParams {
  u32 address = 0;
  u32 width = 0;
  u32 height = 0;
  u32 format = 0;
  u32 levels = 1;
  u32 size = 0;  // guest bytes
  u32 tlut = 0;  // the palette register
  u32 palette_format = 0;
  friend bool operator==(const TextureParams&, const TextureParams&) = default;
};
TextureParams texture_params(const gx::BpRegisters& bp, u32 map);

// Mip levels a draw samples from a texture: 1 without mipmapping, else the
// maximum LOD rounded up plus one, at most a full chain.
u32 texture_levels(u32 mode0, u32 mode1, u32 width, u32 height);

}  // namespace korv::render
