/*
 * Turns one draw into entries of the batch. The geometry is appended first, then the textures are
 * resolved, because their mip levels go into the uniforms, and finally one or two records tie
 * vertices, uniforms, textures and scissor together. Pipelines and the bind group are requested
 * here through the resources interface.
 */
#include "render/draw.h"

#include "gx/attributes.h"
#include "gx/xform.h"

namespace korv::render {
namespace {

void append_record(DrawBatch& batch, const State& block, const PipelineKey& key, const std::array<u32, 8>& slots,
                   u32 first, u32 count, const PixelRect& scissor) {
  const u32 offset = place_uniforms(batch.uniforms, block);
  batch.records.push_back({key, offset, slots, first, count, scissor});
}

}  // namespace

void emit_draw(DrawBatch& batch, DrawScratch& scratch, DrawResources& resources, const gx::GxState& state,
               const gx::GxDraw& draw, std::span<const gx::TransformedVertex> vertices,
               gx::MemorySource& memory) {
  const gx::BpRegisters& bp = state.bp;
  const Viewport viewport = read_viewport(state);
  const PixelRect scissor = draw_rectangle(draw_bounds(bp, viewport));

  screen_positions(vertices, viewport, scratch.screen);
  // The batch holds the vertices of earlier draws, so this draw's range starts at the current end
  // and its count is the growth.
  const u32 first = u32(batch.vertices.size());
  const DrawContext ctx = draw_context(bp, viewport, vertices, scratch.screen, batch.vertices);
  emit_primitive(ctx, primitive_kind(draw.primitive), std::min<u32>(draw.count, u32(vertices.size())));
  const u32 count = u32(batch.vertices.size()) - first;
  // Culling or too few vertices can leave nothing; returning here avoids touching textures,
  // pipelines or uniforms.
  if (count == 0) return;

  std::array<u32, 8> slots{};
  std::array<u32, 8> levels;
  // Maps the draw doesn't use keep slot 0 and one level.
  levels.fill(1);
  const BoundMaps maps = bound_maps(bp);
  for (u32 i = 0; i < maps.count; ++i) {
    const u32 m = maps.maps[i];
    const TextureUse use = resources.use_texture(state, m, texture_params(bp, m), memory);
    slots[m] = use.slot;
    levels[m] = use.levels;
  }
  resources.texture_bind_group_for(slots);

  const PipelineKey key = pipeline_key(bp);
  // Two records over the same vertices, in this order: the first writes only depth, the second
  // writes colour where the depth equals the stored one and leaves depth alone. Their uniforms
  // differ in the mode word, so each gets its own block.
  if (needs_depth_pass(bp)) {
    PipelineKey depth_key;
    depth_key.z_test = 1;
    depth_key.z_function = key.z_function;
    depth_key.blend = kBlendOff;
    depth_key.destination_alpha = key.destination_alpha;
    depth_key.z_writes = 1;
    PipelineKey color_key = key;
    color_key.z_function = kZEqual;
    color_key.z_writes = 0;
    resources.pipeline_for(depth_key);
    resources.pipeline_for(color_key);
    append_record(batch, build_uniforms(state, levels, {kModeDepthOnly, 0, 0, 0}), depth_key, slots, first, count,
                  scissor);
    append_record(batch, build_uniforms(state, levels, {kModeDraw, 0, 0, 0}), color_key, slots, first, count,
                  scissor);
    return;
  }
  resources.pipeline_for(key);
  append_record(batch, build_uniforms(state, levels, {kModeDraw, 0, 0, 0}), key, slots, first, count, scissor);
}

}  // namespace korv::render
