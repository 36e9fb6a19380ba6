#pragma once
// The assembly of one visible GX draw into the renderer's batch: GPU
// vertices, the textures it binds, a uniform slot and one or two draw
// records. Nothing reaches the GPU here; the renderer submits at its flush.
#include <span>
#include <vector>

#include "render/draw_geometry.h"
#include "render/draw_state.h"

namespace korv::gx {
class MemorySource;
struct GxDraw;
}  // namespace korv::gx

namespace korv::render {

// A texture slot and its number of mip levels.
struct TextureUse {
  u32 slot = 0;
  u32 levels = 1;
};

// What a draw needs of the renderer's GPU resources.
class DrawResources {
 public:
  // The slot for texture map `map` (found in the texture tables, or decoded
  // and uploaded).
  virtual TextureUse use_texture(const gx::GxState& state, u32 map, const TextureParams& params,
                                 gx::MemorySource& memory) = 0;
  // Create on first use.
  virtual void pipeline_for(const PipelineKey& key) = 0;
  virtual void texture_bind_group_for(const std::array<u32, 8>& slots) = 0;

 protected:
  ~DrawResources() = default;
};

// Reused from draw to draw.
struct DrawScratch {
  std::vector<ScreenPoint> screen;
};

void emit_draw(DrawBatch& batch, DrawScratch& scratch, DrawResources& resources, const gx::GxState& state,
               const gx::GxDraw& draw, std::span<const gx::TransformedVertex> vertices,
               gx::MemorySource& memory);

}  // namespace korv::render
