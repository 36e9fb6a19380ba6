/*
 * Builds the GPU objects once, then show picks the source and record draws it. frame_group_ is the
 * switch between them: when set, the frame's own texture is drawn, otherwise the xfb texture. Both
 * groups share one layout and sampler, so a single pipeline serves either source.
 */
#include "window/presenter.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "window/present_box.h"

namespace korv::shaders {
std::span<const std::uint32_t> blit_vert();
std::span<const std::uint32_t> blit_frag();
}  // namespace korv::shaders

namespace korv::window {

Presenter::Presenter(gpu::Device device, gpu::TextureFormat target_format) : device_(std::move(device)) {
  using gpu::ShaderStage;
  xfb_ = device_.create_texture({"xfb",
                                 {kXfbWidth, kXfbHeight},
                                 1,
                                 gpu::TextureFormat::rgba8_unorm,
                                 gpu::TextureUsage::copy_dst | gpu::TextureUsage::texture_binding});
  const gpu::ShaderModule module = device_.create_shader_module(
      {"blit",
       {{"vs", ShaderStage::vertex, shaders::blit_vert()}, {"fs", ShaderStage::fragment, shaders::blit_frag()}}});
  gpu::SamplerDescriptor sampler{"blit"};
  // Smooths the picture when the box and the frame differ in size.
  sampler.mag_filter = gpu::FilterMode::linear;
  sampler.min_filter = gpu::FilterMode::linear;
  sampler_ = device_.create_sampler(sampler);
  layout_ = device_.create_bind_group_layout(
      {"blit",
       {{0, ShaderStage::fragment, gpu::TextureBindingLayout{gpu::TextureBindingLayout::SampleType::float_filterable}},
        {1, ShaderStage::fragment, gpu::SamplerBindingLayout{gpu::SamplerBindingLayout::Type::filtering}}}});
  // Made once, because xfb_ is never replaced; show only writes new pixels into it.
  xfb_group_ = device_.create_bind_group({"xfb", layout_, {{0, xfb_.create_view()}, {1, sampler_}}});
  pipeline_ = device_.create_render_pipeline({"blit",
                                              device_.create_pipeline_layout({"blit", {layout_}}),
                                              {module, "vs", {}},
                                              std::nullopt,
                                              gpu::FragmentState{module, "fs", {{target_format, std::nullopt}}}});
}

void Presenter::show(const render::VideoFrame& frame) {
  if (frame.texture) {
    frame_group_ = device_.create_bind_group({"frame", layout_, {{0, frame.texture->create_view()}, {1, sampler_}}});
    return;
  }
  // Without this, record would go on drawing the last GPU frame.
  frame_group_ = {};
  // Only the copied area is cut; the row length below stays that of the source. A 720 x 500 frame
  // copies 640 x 480 with rows of 2880 bytes.
  const gpu::Extent size{std::min(frame.width, kXfbWidth), std::min(frame.height, kXfbHeight)};
  device_.queue().write_texture({xfb_, 0, {}}, frame.pixels, {0, frame.width * 4, frame.height}, size);
}

void Presenter::record(gpu::CommandEncoder& encoder, const gpu::TextureView& target, u32 width, u32 height) const {
  // The clear covers the whole target, which is what makes the bars black.
  gpu::RenderPass pass = encoder.begin_render_pass({"present", {{target, gpu::Color{0, 0, 0, 1}}}, std::nullopt});
  const PresentBox box = present_box(float(width), float(height));
  // For a 1920 x 1080 target the box is 1440 x 1080 at x = 240, y = 0.
  pass.set_viewport(box.x, box.y, box.width, box.height, 0, 1);
  pass.set_pipeline(pipeline_);
  pass.set_bind_group(0, frame_group_ ? frame_group_ : xfb_group_);
  pass.draw(3);
  pass.end();
}

}  // namespace korv::window
