/*
 * Builds the pipeline that converts EFB colour into unsigned byte texels, and runs it once per
 * copy. The pipeline, its layout and one uniform buffer are made once and reused. Each run
 * rewrites that buffer, binds it with the EFB view, draws into the destination and submits its own
 * command buffer.
 */
#include "render/copy_pass.h"

#include <cstring>

namespace korv::shaders {
std::span<const std::uint32_t> efb_copy_vert();
std::span<const std::uint32_t> efb_copy_frag();
}  // namespace korv::shaders

namespace korv::render {

EfbCopyPipeline new_efb_copy_pipeline(const gpu::Device& device) {
  const auto module = device.create_shader_module({"efb copy",
                                                   {{"vs", gpu::ShaderStage::vertex, shaders::efb_copy_vert()},
                                                    {"fs", gpu::ShaderStage::fragment, shaders::efb_copy_frag()}}});
  // The bindings hold no sampler, so the shader must load EFB texels by coordinate, and an
  // unfilterable float type is enough.
  auto layout = device.create_bind_group_layout(
      {"efb copy",
       {{0, gpu::ShaderStage::fragment,
         gpu::TextureBindingLayout{gpu::TextureBindingLayout::SampleType::float_unfilterable}},
        {1, gpu::ShaderStage::fragment,
         gpu::BufferBindingLayout{gpu::BufferBindingLayout::Type::uniform, false, sizeof(EfbCopyParams)}}}});
  auto pipeline = device.create_render_pipeline(
      {"efb copy",
       device.create_pipeline_layout({"efb copy", {layout}}),
       {module, "vs", {}},
       std::nullopt,
       gpu::FragmentState{module, "fs", {{gpu::TextureFormat::rgba8_uint, std::nullopt, gpu::ColorWrite::all}}}});
  auto uniforms = device.create_buffer(
      {"efb copy", sizeof(EfbCopyParams), gpu::BufferUsage::uniform | gpu::BufferUsage::copy_dst});
  return {device, device.queue(), std::move(layout), std::move(pipeline), std::move(uniforms)};
}

void run_efb_copy(const EfbCopyPipeline& p, const gpu::TextureView& efb, const gpu::Texture& destination,
                  const EfbCopyParams& params) {
  u8 bytes[sizeof(EfbCopyParams)];
  std::memcpy(bytes, &params, sizeof bytes);
  // All copies share this one buffer, so the parameters must be written before this copy's submit,
  // and each copy must be submitted before the next one overwrites them.
  p.queue.write_buffer(p.uniforms, 0, bytes);
  const auto group =
      p.device.create_bind_group({"efb copy", p.layout, {{0, efb}, {1, gpu::BufferBinding{p.uniforms, 0, 0}}}});
  auto encoder = p.device.create_command_encoder("efb copy");
  auto pass = encoder.begin_render_pass({"efb copy", {{destination.create_view(), std::nullopt, true}}, std::nullopt});
  pass.set_pipeline(p.pipeline);
  pass.set_bind_group(0, group);
  // The pipeline declares no vertex buffers; the vertex shader has to derive the three corners
  // from the vertex index.
  pass.draw(3);
  pass.end();
  p.queue.submit(encoder.finish());
}

}  // namespace korv::render
