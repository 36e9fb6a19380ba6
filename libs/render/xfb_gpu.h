#pragma once
// A copy to the XFB on the GPU: the same two steps as xfb_copy_cpu, encode
// into a YUYV texture and decode into the "xfb" texture, with identical
// results.
#include "gpu/gpu.h"
#include "gx/state.h"
#include "render/video_frame.h"
#include "render/xfb.h"

namespace korv::render {

// Made on the first GPU copy to the XFB and kept by the renderer; the
// uniform buffers are rewritten by every copy.
struct XfbGpu {
  gpu::ShaderModule module;
  gpu::BindGroupLayout encode_layout;
  gpu::BindGroupLayout decode_layout;
  gpu::RenderPipeline encode;
  gpu::RenderPipeline decode;
  gpu::Buffer encode_uniforms;
  gpu::Buffer decode_uniforms;
  gpu::Buffer green;  // (Y - 16) x 1.164 - (U - 128) x 0.392 at Y x 256 + U
};

XfbGpu new_xfb_gpu(const gpu::Device& device, const gpu::Queue& queue);

gpu::RenderPipeline xfb_pipeline(const gpu::Device& device, const gpu::BindGroupLayout& layout,
                                 const gpu::ShaderModule& module, const char* fragment_entry,
                                 gpu::TextureFormat target);

// The frame as the "xfb" texture, its width and output rows, no pixels; an
// empty rectangle or no output rows give a frame without a texture. Both
// passes are submitted together.
VideoFrame xfb_copy_gpu(const XfbGpu& objects, const gpu::Device& device, const gpu::Queue& queue,
                        const gpu::TextureView& efb, const gx::BpRegisters& bp, u32 copy_value, const CopyRect& rect);

}  // namespace korv::render
