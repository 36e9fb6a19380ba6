#pragma once
// The GPU pass of an EFB copy kept on the GPU: turns the EFB into a texture
// of 8-bit unsigned RGBA texels that equal what the texture decoder would
// read from the bytes the CPU encoder writes for the same copy.
#include "gpu/gpu.h"
#include "base/ints.h"

namespace korv::render {

// The pass's uniform block, eight words in this order.
struct EfbCopyParams {
  u32 left = 0;
  u32 top = 0;
  u32 half = 0;    // 1: a 2 x 2 box per texel
  u32 format = 0;  // 0: I4, anything else RGB5A3
  u32 yuv = 0;     // 1: intensity taken as luma
  u32 six = 0;     // 1: the EFB is RGBA6
  u32 pad[2] = {0, 0};
};
static_assert(sizeof(EfbCopyParams) == 32);

struct EfbCopyPipeline {
  gpu::Device device;
  gpu::Queue queue;
  gpu::BindGroupLayout layout;  // EFB colour texture (0), parameters (1)
  gpu::RenderPipeline pipeline;
  gpu::Buffer uniforms;
};

EfbCopyPipeline new_efb_copy_pipeline(const gpu::Device& device);

// Renders the copy into `destination` (rgba8_uint, one texel per copied
// texel, render-attachment usage) and submits it on its own.
void run_efb_copy(const EfbCopyPipeline& pipeline, const gpu::TextureView& efb, const gpu::Texture& destination,
                  const EfbCopyParams& params);

}  // namespace korv::render
