/*
 * Translates a PipelineKey into a GPU pipeline description. blend_state, depth_state and
 * write_mask each turn their part of the key into GPU state, gx_pipeline_descriptor joins them
 * with the vertex layout and the shader entry points, and Renderer::pipeline_for creates the
 * pipeline the first time a key appears and keeps it in the renderer's map.
 */
#include "render/pipelines.h"

#include <algorithm>

#include "render/renderer.h"

namespace korv::render {

using gpu::BlendFactor;

namespace {
// Indexed by GX factor. The tables differ only at 2 and 3, where each side is scaled by the
// other's colour. Factors 4 and 5 read the shader's second output, so the alpha used for blending
// can differ from the alpha written.
constexpr BlendFactor kSource[8] = {BlendFactor::zero,       BlendFactor::one,
                                    BlendFactor::dst,        BlendFactor::one_minus_dst,
                                    BlendFactor::src1_alpha, BlendFactor::one_minus_src1_alpha,
                                    BlendFactor::dst_alpha,  BlendFactor::one_minus_dst_alpha};
constexpr BlendFactor kDestination[8] = {BlendFactor::zero,       BlendFactor::one,
                                         BlendFactor::src,        BlendFactor::one_minus_src,
                                         BlendFactor::src1_alpha, BlendFactor::one_minus_src1_alpha,
                                         BlendFactor::dst_alpha,  BlendFactor::one_minus_dst_alpha};
}  // namespace

BlendFactor source_factor(u32 gx_factor) { return kSource[gx_factor & 7]; }
BlendFactor destination_factor(u32 gx_factor) { return kDestination[gx_factor & 7]; }

std::optional<gpu::BlendState> blend_state(const PipelineKey& key) {
  if (key.blend == kBlendOff) return std::nullopt;
  // Subtract mode computes destination minus source for colour and alpha alike; the key's factors
  // and destination_alpha play no part.
  if (key.blend == kBlendSubtract) {
    const gpu::BlendComponent reverse{BlendFactor::one, BlendFactor::one, gpu::BlendOperation::reverse_subtract};
    return gpu::BlendState{reverse, reverse};
  }
  const gpu::BlendComponent color{source_factor(key.source_factor), destination_factor(key.destination_factor),
                                  gpu::BlendOperation::add};
  // With destination alpha on, the shader's alpha is stored as it is, while colour still blends
  // with the key's factors.
  const gpu::BlendComponent alpha =
      key.destination_alpha ? gpu::BlendComponent{BlendFactor::one, BlendFactor::zero, gpu::BlendOperation::add}
                            : color;
  return gpu::BlendState{color, alpha};
}

gpu::DepthStencilState depth_state(const PipelineKey& key) {
  // The cast relies on CompareFunction listing its values in GX order. The clamp keeps an
  // oversized key value at "always" rather than an invalid enumerator.
  const auto compare = key.z_test ? gpu::CompareFunction(std::min(key.z_function, kZAlways)) : gpu::CompareFunction::always;
  return {gpu::TextureFormat::depth32_float, key.z_writes != 0, compare};
}

u32 write_mask(const PipelineKey& key) {
  const u32 rgb = gpu::ColorWrite::red | gpu::ColorWrite::green | gpu::ColorWrite::blue;
  const u32 alpha = gpu::ColorWrite::alpha;
  return (key.color_writes ? rgb : 0u) | (key.alpha_writes ? alpha : 0u);
}

gpu::RenderPipelineDescriptor gx_pipeline_descriptor(const PipelineKey& key, const gpu::ShaderModule& module,
                                                     const gpu::PipelineLayout& layout) {
  gpu::VertexBufferLayout vertex{sizeof(GpuVertex),
                                 {{gpu::VertexFormat::float32x4, 0, 0},
                                  {gpu::VertexFormat::float32x4, 16, 1},
                                  {gpu::VertexFormat::float32x4, 32, 2}}};
  // Eight three-float attributes follow the three four-float ones, at locations 3 to 10. The last
  // starts at 48 + 84 = 132 and ends at 144, so a change to GpuVertex must be matched here.
  for (u32 i = 0; i < 8; ++i) vertex.attributes.push_back({gpu::VertexFormat::float32x3, 48 + 12 * i, 3 + i});
  return {"gx",
          layout,
          {module, "vs_main", {vertex}},
          depth_state(key),
          gpu::FragmentState{module, "fs_main", {{gpu::TextureFormat::rgba8_unorm, blend_state(key), write_mask(key)}}}};
}

void Renderer::pipeline_for(const PipelineKey& key) {
  // Returns early so that a known key does not pay for building another pipeline.
  if (pipelines.contains(key)) return;
  pipelines.emplace(key, device.create_render_pipeline(gx_pipeline_descriptor(key, gx_module, gx_layout)));
}

}  // namespace korv::render
