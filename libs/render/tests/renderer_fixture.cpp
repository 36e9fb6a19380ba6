/*
 * Gives each test a fresh renderer on the test device and a way to fill its batch without decoding
 * GX draws. A quad given in EFB pixels becomes clip-space vertices, a uniform block and a record;
 * nothing reaches the GPU until the test flushes. The remaining helpers build a simple pipeline
 * key and pick colours or depths out of read-backs.
 */
#include "render/tests/renderer_fixture.h"

#include <cstring>

#include "render/draw_shader.h"
#include "render/efb.h"
#include "render/uniforms.h"

namespace korv::shaders {
std::span<const std::uint32_t> probe_frag();
}

namespace korv::render::testing {

void RendererTest::SetUp() {
  GpuTest::SetUp();
  // Needs the device that the base SetUp provides, hence the order; TearDown runs the other way,
  // so the renderer goes before the base cleans up.
  renderer.emplace(new_renderer(gpu.device, gpu.device.queue()));
}

void RendererTest::TearDown() {
  renderer.reset();
  GpuTest::TearDown();
}

void RendererTest::use_probe_shader() {
  renderer->gx_module = gpu.device.create_shader_module(
      {"probe",
       {{"vs_main", gpu::ShaderStage::vertex, shaders::gx_vert()},
        {"fs_main", gpu::ShaderStage::fragment, shaders::probe_frag()}}});
}

void RendererTest::add_quad(const PipelineKey& key, const PixelRect& rect, const GpuVertex& vertex,
                            const std::array<u32, 8>& slots) {
  auto& batch = renderer->batch;
  // Half the EFB's 640 x 528 maps pixels to -1..1: x = 80 gives -0.75. Rows run downwards and clip
  // space upwards, so y = 66 gives 0.75.
  const f32 left = f32(rect.x) / 320 - 1, right = f32(rect.x + rect.width) / 320 - 1;
  const f32 top = 1 - f32(rect.y) / 264, bottom = 1 - f32(rect.y + rect.height) / 264;
  const u32 first = u32(batch.vertices.size());
  for (auto [x, y] : {std::pair{left, top}, {right, top}, {right, bottom}, {left, top}, {right, bottom}, {left, bottom}}) {
    GpuVertex v = vertex;
    v.position = {x, y, vertex.position[2], 1};
    batch.vertices.push_back(v);
  }
  // A flush only looks up pipelines and bind groups and stops when one is absent, so both are made
  // here before the record exists.
  renderer->pipeline_for(key);
  renderer->texture_bind_group_for(slots);
  const u32 offset = place_uniforms(batch.uniforms, State{});
  batch.records.push_back({key, offset, slots, first, 6, rect});
}

PipelineKey plain_key(bool color, bool alpha, bool z) {
  PipelineKey key;
  key.blend = kBlendOff;
  key.color_writes = color;
  key.alpha_writes = alpha;
  key.z_writes = z;
  // Vulkan writes depth only while the depth test is enabled, so asking for z turns the test on
  // with a function that passes everywhere.
  key.z_test = z;
  key.z_function = kZAlways;
  return key;
}

std::array<u8, 4> efb_pixel(const std::vector<u8>& efb, u32 x, u32 y) {
  std::array<u8, 4> out;
  // Rows are packed without padding: pixel (3, 2) starts at byte (2 * 640 + 3) * 4 = 5132. Nothing
  // checks the range, so x must stay below 640 and y below 528.
  std::memcpy(out.data(), &efb[(y * kEfbWidth + x) * 4], 4);
  return out;
}

std::vector<f32> read_efb_depth(Renderer& renderer) {
  const auto bytes = gpu::testing::read_texture(renderer.device, renderer.efb_depth);
  std::vector<f32> depth(bytes.size() / 4);
  std::memcpy(depth.data(), bytes.data(), bytes.size());
  return depth;
}

}  // namespace korv::render::testing
