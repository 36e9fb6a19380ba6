/*
 * A small stand-alone set of draw resources for tests, with its own EFB, pipelines and texture
 * slots. `draw` takes vertices that are already transformed and appends them to the batch; `flush`
 * renders the batch in one pass, and the read functions then fetch colour or depth. Pipelines and
 * bind groups are cached by key and must be made before the flush that uses them. Slots are
 * numbered in upload order, starting with the one the constructor makes.
 */
#include "render/tests/draw_gpu_fixture.h"

#include <cstring>

#include "gpu/testing/gpu_testing.h"
#include "gx/attributes.h"
#include "render/draw_shader.h"
#include "render/efb.h"

namespace korv::render::testing {
namespace {

using gpu::BlendFactor;

// GX blend factors 0-7 as source and as destination factors.
BlendFactor source_factor(u32 f) {
  // Factors 4 and 5 use the alpha of the shader's second output, so the alpha that blends can
  // differ from the alpha that is stored.
  constexpr BlendFactor table[8] = {BlendFactor::zero,       BlendFactor::one,
                                    BlendFactor::dst,        BlendFactor::one_minus_dst,
                                    BlendFactor::src1_alpha, BlendFactor::one_minus_src1_alpha,
                                    BlendFactor::dst_alpha,  BlendFactor::one_minus_dst_alpha};
  return table[f & 7];
}
// Differs from the source table only at 2 and 3, which name the source colour here and the
// destination colour there.
BlendFactor destination_factor(u32 f) {
  constexpr BlendFactor table[8] = {BlendFactor::zero,       BlendFactor::one,
                                    BlendFactor::src,        BlendFactor::one_minus_src,
                                    BlendFactor::src1_alpha, BlendFactor::one_minus_src1_alpha,
                                    BlendFactor::dst_alpha,  BlendFactor::one_minus_dst_alpha};
  return table[f & 7];
}

std::optional<gpu::BlendState> blend_state(const PipelineKey& key) {
  using gpu::BlendOperation;
  if (key.blend == kBlendOff) return std::nullopt;
  if (key.blend == kBlendSubtract) {
    // Destination minus source, with both factors one: 200 less 50 leaves 150, and the unorm
    // target clamps negative results to 0. The key's factors play no part, and alpha is subtracted
    // too.
    const gpu::BlendComponent c{BlendFactor::one, BlendFactor::one, BlendOperation::reverse_subtract};
    return gpu::BlendState{c, c};
  }
  const gpu::BlendComponent color{source_factor(key.source_factor), destination_factor(key.destination_factor),
                                  BlendOperation::add};
  // With `destination_alpha` set, the shader's first-output alpha is stored as it is, while the
  // colour still blends by the key's factors.
  const gpu::BlendComponent alpha =
      key.destination_alpha ? gpu::BlendComponent{BlendFactor::one, BlendFactor::zero, BlendOperation::add} : color;
  return gpu::BlendState{color, alpha};
}

// A view, not a copy: the vector must stay alive and unchanged while the span is in use.
template <class T>
std::span<const u8> bytes_of(const std::vector<T>& v) {
  return {reinterpret_cast<const u8*>(v.data()), v.size() * sizeof(T)};
}

}  // namespace

// The layouts must agree with the bindings of the `gx` shaders: group 0 is the uniform block with
// a dynamic offset, group 1 the eight integer textures. The upload comes last because it needs
// `device_` and fills the first slot.
DrawGpu::DrawGpu(const gpu::Device& device) : device_(device) {
  using namespace gpu;
  efb_ = device.create_texture({"efb", {kEfbWidth, kEfbHeight}, 1, TextureFormat::rgba8_unorm,
                                TextureUsage::render_attachment | TextureUsage::copy_src});
  efb_depth_ = device.create_texture({"efb depth", {kEfbWidth, kEfbHeight}, 1, TextureFormat::depth32_float,
                                      TextureUsage::render_attachment | TextureUsage::copy_src});
  module_ = device.create_shader_module({"gx",
                                         {{"vs_main", ShaderStage::vertex, shaders::gx_vert()},
                                          {"fs_main", ShaderStage::fragment, shaders::gx_frag()}}});
  state_layout_ = device.create_bind_group_layout(
      {"state",
       {{0, ShaderStage::fragment, BufferBindingLayout{BufferBindingLayout::Type::uniform, true, kStateBytes}}}});
  std::vector<BindGroupLayoutEntry> texture_entries;
  for (u32 i = 0; i < 8; ++i)
    texture_entries.push_back({i, ShaderStage::fragment, TextureBindingLayout{TextureBindingLayout::SampleType::uint}});
  textures_layout_ = device.create_bind_group_layout({"textures", texture_entries});
  layout_ = device.create_pipeline_layout({"gx", {state_layout_, textures_layout_}});
  upload_texture(1, 1, {{0u}});  // slot 0
}

TextureUse DrawGpu::use_texture(const gx::GxState& state, u32, const TextureParams& params,
                                gx::MemorySource& memory) {
  // The null region table means uploads are not tracked by guest memory region here.
  TextureBooks books{tables_, nullptr, pending_};
  return render::use_texture(books, *this, state, params, memory);
}

void DrawGpu::pipeline_for(const PipelineKey& key) {
  using namespace gpu;
  // Returns before the counter, so `pipelines_made` counts distinct keys and not requests, which
  // lets a test see whether a pipeline was reused.
  if (pipelines_.contains(key)) return;
  // The stride is three four-float attributes and eight three-float ones: 3 * 16 + 8 * 12 = 144.
  // It has to match `GpuVertex`, whose array is uploaded byte for byte.
  VertexBufferLayout vertex{144, {{VertexFormat::float32x4, 0, 0},
                                  {VertexFormat::float32x4, 16, 1},
                                  {VertexFormat::float32x4, 32, 2}}};
  // The last of these, i = 7, sits at offset 132 and location 10 and ends exactly at 144.
  for (u32 i = 0; i < 8; ++i) vertex.attributes.push_back({VertexFormat::float32x3, 48 + 12 * i, 3 + i});
  // With the test off every fragment passes, but `z_writes` still decides by itself whether depth
  // is stored. The `min` keeps the cast inside the eight compare functions.
  const CompareFunction compare =
      key.z_test ? CompareFunction(std::min<u32>(key.z_function, 7)) : CompareFunction::always;
  u32 mask = 0;
  if (key.color_writes) mask |= ColorWrite::red | ColorWrite::green | ColorWrite::blue;
  if (key.alpha_writes) mask |= ColorWrite::alpha;
  pipelines_.emplace(
      key, device_.create_render_pipeline(
               {"gx",
                layout_,
                {module_, "vs_main", {vertex}},
                DepthStencilState{TextureFormat::depth32_float, key.z_writes != 0, compare},
                FragmentState{module_, "fs_main", {{TextureFormat::rgba8_unorm, blend_state(key), mask}}}}));
  ++pipelines_made;
}

void DrawGpu::texture_bind_group_for(const std::array<u32, 8>& slots) {
  // The slot array is the key, order included. A cached group stays valid because uploads append
  // slots and do not replace them.
  if (bind_groups_.contains(slots)) return;
  std::vector<gpu::BindGroupEntry> entries;
  // `at` throws for a slot number that was never uploaded.
  for (u32 i = 0; i < 8; ++i) entries.push_back({i, slots_.at(slots[i]).view});
  bind_groups_.emplace(slots, device_.create_bind_group({"textures", textures_layout_, entries}));
}

u32 DrawGpu::upload_texture(u32 width, u32 height, const std::vector<std::vector<u32>>& levels) {
  using namespace gpu;
  Texture texture = device_.create_texture({"texture", {width, height}, u32(levels.size()), TextureFormat::rgba8_uint,
                                            TextureUsage::copy_dst | TextureUsage::texture_binding |
                                                TextureUsage::copy_src});
  for (u32 d = 0; d < levels.size(); ++d) {
    // GPU levels round down and decoded rows round up. For width 5 at level 1 the GPU level is 2
    // texels wide and the decoded row 3, so row 1 starts at index 3 and the third texel of each
    // row is dropped.
    const u32 w = std::max(width >> d, 1u);
    const u32 h = std::max(height >> d, 1u);
    const u32 row = gx::level_extent(width, d);  // decoded rows hold ceil(width / 2^d) texels
    std::vector<u32> packed;
    for (u32 y = 0; y < h; ++y)
      for (u32 x = 0; x < w; ++x) packed.push_back(levels[d].at(size_t(y) * row + x));
    device_.queue().write_texture({texture, d, {}}, bytes_of(packed), {0, w * 4, h}, {w, h});
  }
  slots_.push_back({texture, texture.create_view(), u32(levels.size())});
  return u32(slots_.size() - 1);
}

std::vector<u8> DrawGpu::read_back_slot(u32 slot) {
  return gpu::testing::read_texture(device_, slots_.at(slot).texture);
}

// Skips loading, transforming and the visibility test that the renderer's own `draw` runs first.
// The count is 16 bits wide, so one call can carry at most 65535 vertices.
void DrawGpu::draw(const gx::GxState& state, u8 primitive, const std::vector<gx::TransformedVertex>& vertices,
                   gx::MemorySource& memory) {
  gx::GxDraw d;
  d.primitive = primitive;
  d.count = u16(vertices.size());
  emit_draw(batch, scratch_, *this, state, d, vertices, memory);
}

// An absent clear value keeps what the target already holds, so several flushes can build on each
// other. The pass runs even for an empty batch, which makes a flush with only clear values a plain
// clear.
void DrawGpu::flush(std::optional<std::array<u8, 4>> clear_color, std::optional<f32> clear_depth) {
  using namespace gpu;
  // The minimum sizes keep both buffers non-empty for an empty batch, so they can still be created
  // and bound.
  Buffer vertices = device_.create_buffer(
      {"vertices", std::max<u64>(batch.vertices.size() * sizeof(GpuVertex), 16), BufferUsage::vertex | BufferUsage::copy_dst});
  Buffer uniforms = device_.create_buffer(
      {"uniforms", std::max<u64>(batch.uniforms.size(), kUniformSlotBytes), BufferUsage::uniform | BufferUsage::copy_dst});
  if (!batch.vertices.empty()) device_.queue().write_buffer(vertices, 0, bytes_of(batch.vertices));
  if (!batch.uniforms.empty()) device_.queue().write_buffer(uniforms, 0, batch.uniforms);
  BindGroup state_group =
      device_.create_bind_group({"state", state_layout_, {{0, BufferBinding{uniforms, 0, kStateBytes}}}});

  std::optional<Color> color;
  // Bytes map to 0-1 by 255, so 255 gives exactly 1 and the 8-bit target stores the byte that was
  // asked for.
  if (clear_color)
    color = Color{(*clear_color)[0] / 255.0, (*clear_color)[1] / 255.0, (*clear_color)[2] / 255.0,
                  (*clear_color)[3] / 255.0};
  auto encoder = device_.create_command_encoder("efb");
  auto pass = encoder.begin_render_pass(
      {"efb", {{efb_.create_view(), color}}, DepthAttachment{efb_depth_.create_view(), clear_depth}});
  pass.set_vertex_buffer(0, vertices);
  for (const DrawRecord& r : batch.records) {
    // `at` throws if `pipeline_for` was not called for this key, and the same holds for the bind
    // group below.
    pass.set_pipeline(pipelines_.at(r.key));
    const u32 offsets[] = {r.uniform_offset};
    pass.set_bind_group(0, state_group, offsets);
    pass.set_bind_group(1, bind_groups_.at(r.textures));
    pass.set_scissor_rect(r.scissor.x, r.scissor.y, r.scissor.width, r.scissor.height);
    pass.draw(r.vertex_count, 1, r.first_vertex);
  }
  pass.end();
  device_.queue().submit(encoder.finish());
  // Offsets and first vertices in the records count from the start of this batch's arrays, so
  // records and arrays are emptied together.
  batch.clear();
}

std::vector<u8> DrawGpu::read_color() { return gpu::testing::read_texture(device_, efb_); }

std::vector<f32> DrawGpu::read_depth() {
  const std::vector<u8> bytes = gpu::testing::read_texture(device_, efb_depth_);
  std::vector<f32> out(bytes.size() / 4);
  // Each depth texel is one 32-bit float; copying the bytes avoids reading a byte array through a
  // float pointer.
  std::memcpy(out.data(), bytes.data(), out.size() * 4);
  return out;
}

}  // namespace korv::render::testing
