#pragma once
// The render pipeline of a pipeline key: the ubershader with the key's
// depth compare, blending and write mask, drawing GpuVertex triangle lists
// into the EFB.
#include <optional>

#include "gpu/gpu.h"
#include "render/draw_record.h"

namespace korv::render {

// GX blend factors 0-7 as source and as destination factors.
gpu::BlendFactor source_factor(u32 gx_factor);
gpu::BlendFactor destination_factor(u32 gx_factor);

// None with blending off.
std::optional<gpu::BlendState> blend_state(const PipelineKey& key);
gpu::DepthStencilState depth_state(const PipelineKey& key);
u32 write_mask(const PipelineKey& key);

gpu::RenderPipelineDescriptor gx_pipeline_descriptor(const PipelineKey& key, const gpu::ShaderModule& module,
                                                     const gpu::PipelineLayout& layout);

}  // namespace korv::render
