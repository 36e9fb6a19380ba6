// A renderer made on one thread, flushed on another, its EFB sampled on a
// third, with validation (and its threading checks) on.
#include <gtest/gtest.h>

#include <thread>

#include "render/efb.h"
#include "render/read_back.h"
#include "render/submit.h"
#include "render/tests/renderer_fixture.h"
#include "base/payloads.h"

namespace korv::shaders {
// Defined outside this test; the draw below hands them to the "vs" and "fs" entry points of a
// single shader module.
std::span<const std::uint32_t> show_vert();
std::span<const std::uint32_t> show_frag();
}

namespace korv::render {
namespace {

using testing::efb_pixel;

// Derives from GpuTest, not RendererTest, so the test body itself chooses which thread constructs
// the renderer.
class RendererThreads : public gpu::testing::GpuTest {};

// Fails the test with the fatal text instead of ending the process.
template <class F>
std::thread guarded_thread(F body) {
  // The thread holds its own copy of the callable, but the lambdas passed in capture test locals
  // by reference, so callers must join before those go out of scope. An exception leaving a
  // std::thread body calls std::terminate, hence the catch inside it.
  return std::thread([body] {
    try {
      body();
    } catch (const FatalText& e) {
      // Non-fatal, and it doesn't stop the test thread: after the join, callers must check that
      // the body produced its result.
      ADD_FAILURE() << e.text;
    }
  });
}

TEST_F(RendererThreads, ARendererMovesBetweenThreads) {
  std::optional<Renderer> renderer;
  // Joining at once means the threads run one after another; the renderer changes threads but is
  // never used by two together.
  guarded_thread([&] { renderer.emplace(new_renderer(gpu.device, gpu.device.queue())); }).join();
  ASSERT_TRUE(renderer);

  std::vector<u8> efb;
  guarded_thread([&] {
    auto state = gx::new_gx_state();
    state.bp[0x43] = kEfbRGBA6;
    // Sets bits 3 and 4, the colour and alpha updates; the alpha expected below depends on the
    // second.
    state.bp[0x41] = 3 << 3;
    state.bp[0x4F] = 0x80 << 8 | 0x40;  // alpha, red
    state.bp[0x50] = 0xC0 << 8 | 0xFF;  // green, blue
    clear_efb(*renderer, state, 0, 0, kEfbWidth, kEfbHeight);
    flush(*renderer);
    efb = read_back_efb(*renderer);
  }).join();
  // Stays empty if the second thread failed, so this guards the indexing in efb_pixel.
  ASSERT_EQ(efb.size(), kEfbBytes);
  // RGBA6 keeps the top six bits and repeats the highest two below them: 0x40 gives 0x41, 0xC0
  // gives 0xC3, 0x80 gives 0x82.
  EXPECT_EQ(efb_pixel(efb, 320, 264), (std::array<u8, 4>{0x41, 0xC3, 0xFF, 0x82}));

  // The EFB texture sampled on a third thread, the way the window shows a
  // frame texture: a filtering sampler over the whole target.
  std::vector<u8> shown;
  gpu::Texture frame = renderer->efb;
  guarded_thread([&] {
    const auto& device = gpu.device;
    auto layout = device.create_bind_group_layout(
        {"show",
         {{0, gpu::ShaderStage::fragment, gpu::TextureBindingLayout{}},
          {1, gpu::ShaderStage::fragment, gpu::SamplerBindingLayout{}}}});
    // Linear filtering can't alter the expected value, because the clear left the whole EFB one
    // colour.
    auto sampler = device.create_sampler({"show", gpu::AddressMode::clamp_to_edge, gpu::AddressMode::clamp_to_edge,
                                          gpu::AddressMode::clamp_to_edge, gpu::FilterMode::linear,
                                          gpu::FilterMode::linear, gpu::FilterMode::nearest, 0, 32});
    auto group = device.create_bind_group({"show", layout, {{0, frame.create_view()}, {1, sampler}}});
    auto target = device.create_texture({"shown", {64, 48}, 1, gpu::TextureFormat::rgba8_unorm,
                                         gpu::TextureUsage::render_attachment | gpu::TextureUsage::copy_src});
    auto module = device.create_shader_module({"show",
                                               {{"vs", gpu::ShaderStage::vertex, shaders::show_vert()},
                                                {"fs", gpu::ShaderStage::fragment, shaders::show_frag()}}});
    auto pipeline = device.create_render_pipeline(
        {"show", device.create_pipeline_layout({"show", {layout}}), {module, "vs", {}}, std::nullopt,
         gpu::FragmentState{module, "fs", {{gpu::TextureFormat::rgba8_unorm, std::nullopt, gpu::ColorWrite::all}}}});
    auto encoder = device.create_command_encoder("show");
    // Opaque black differs from the expected pixel in every channel, so a draw that misses it
    // can't pass.
    auto pass = encoder.begin_render_pass({"show", {{target.create_view(), gpu::Color{0, 0, 0, 1}}}, std::nullopt});
    pass.set_pipeline(pipeline);
    pass.set_bind_group(0, group);
    // No vertex buffer is bound, so the vertex shader must derive the three positions itself.
    pass.draw(3);
    pass.end();
    device.queue().submit(encoder.finish());
    shown = gpu::testing::read_texture(device, target);
  }).join();
  ASSERT_EQ(shown.size(), 64u * 48 * 4);
  EXPECT_EQ((std::array<u8, 4>{shown[0], shown[1], shown[2], shown[3]}), (std::array<u8, 4>{0x41, 0xC3, 0xFF, 0x82}));
  renderer.reset();
}

}  // namespace
}  // namespace korv::render
