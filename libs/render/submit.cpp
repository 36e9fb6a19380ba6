/*
 * Turns the batch into one render pass, and turns EFB clears into batch entries. Draws and clears
 * append vertices, uniforms and a record that refers to them by offset; `flush` uploads both
 * arrays and replays the records in order. Pipelines and bind groups must exist before a record is
 * flushed, since the flush only looks them up.
 */
#include "render/submit.h"

#include <bit>
#include <cstring>

#include "render/efb.h"
#include "render/uniforms.h"
#include "base/payloads.h"

namespace korv::render {

namespace {

// Replaces the buffer with a larger one when it is absent or too small.
bool ensure_buffer(const gpu::Device& device, gpu::Buffer& buffer, const char* label, u32 usage, u64 bytes) {
  // A true result tells the caller that anything bound to the old buffer must be rebuilt. Old
  // contents are not carried over, as the flush rewrites the buffer from offset 0.
  if (buffer && buffer.size() >= bytes) return false;
  buffer = device.create_buffer({label, batch_buffer_size(bytes), usage | gpu::BufferUsage::copy_dst});
  return true;
}

// Keeps the top six bits and repeats the top two below them: 0x81 becomes 0x82, and 0xFF stays
// 0xFF.
u32 quantize_rgba6(u32 c) { return (c & 0xFC) | (c >> 6); }

}  // namespace

// 1000 bytes give 1024 and 0 gives 1, so a slowly growing batch does not need a new buffer at each
// flush.
u64 batch_buffer_size(u64 bytes) { return std::bit_ceil(std::max<u64>(bytes, 1)); }

void flush(Renderer& r) {
  auto& batch = r.batch;
  if (batch.records.empty()) return;
  const std::span<const u8> vertex_bytes(reinterpret_cast<const u8*>(batch.vertices.data()),
                                         batch.vertices.size() * sizeof(GpuVertex));
  ensure_buffer(r.device, r.vertex_buffer, "vertices", gpu::BufferUsage::vertex, vertex_bytes.size());
  if (ensure_buffer(r.device, r.uniform_buffer, "uniforms", gpu::BufferUsage::uniform, batch.uniforms.size()))
    r.uniform_group = r.device.create_bind_group(
        {"uniforms", r.state_layout, {{0, gpu::BufferBinding{r.uniform_buffer, 0, kStateBytes}}}});
  r.queue.write_buffer(r.vertex_buffer, 0, vertex_bytes);
  r.queue.write_buffer(r.uniform_buffer, 0, batch.uniforms);

  auto encoder = r.device.create_command_encoder("efb");
  // No clear values are given, so the pass starts from the colour and depth that earlier flushes
  // left.
  auto pass = encoder.begin_render_pass(
      {"efb", {{r.efb_view, std::nullopt, true}}, gpu::DepthAttachment{r.efb_depth_view, std::nullopt, true}});
  pass.set_vertex_buffer(0, r.vertex_buffer);
  const PipelineKey* previous = nullptr;
  for (const auto& record : batch.records) {
    // `previous` points into `batch.records`, which must not change during the loop. Runs of equal
    // keys skip the lookup and the pipeline switch.
    if (previous == nullptr || !(record.key == *previous)) {
      auto pipeline = r.pipelines.find(record.key);
      if (pipeline == r.pipelines.end()) vozaz("no entry found for key");
      pass.set_pipeline(pipeline->second);
      previous = &record.key;
    }
    // One bind group serves the whole batch; this offset selects the record's own uniform block.
    const u32 offsets[] = {record.uniform_offset};
    pass.set_bind_group(0, r.uniform_group, offsets);
    const auto* textures = r.textures.find_bind_group(record.textures);
    if (textures == nullptr) vozaz("no entry found for key");
    pass.set_bind_group(1, *textures);
    pass.set_scissor_rect(record.scissor.x, record.scissor.y, record.scissor.width, record.scissor.height);
    pass.draw(record.vertex_count, 1, record.first_vertex, 0);
  }
  pass.end();
  r.queue.submit(encoder.finish());
  batch.clear();
}

void clear_efb(Renderer& r, const gx::GxState& state, u32 x, u32 y, u32 width, u32 height) {
  if (width == 0 || height == 0) return;
  const auto& bp = state.bp;
  const bool rgba6 = (bp[0x43] & 7) == kEfbRGBA6;
  u32 red = bp[0x4F] & 0xFF, alpha = (bp[0x4F] >> 8) & 0xFF;
  u32 green = (bp[0x50] >> 8) & 0xFF, blue = bp[0x50] & 0xFF;
  if (rgba6) {
    red = quantize_rgba6(red);
    green = quantize_rgba6(green);
    blue = quantize_rgba6(blue);
    alpha = quantize_rgba6(alpha);
  }
  const u32 color = red << 24 | green << 16 | blue << 8 | alpha;
  const u32 z = bp[0x51] & 0xFFFFFF;
  // A 24-bit integer fits an f32 exactly, so 0x800000 gives 0.5 and the largest value stays just
  // below 1.
  const f32 zf = f32(z) * 0x1p-24f;

  // Pixels to clip space, by half the 640 x 528 target: x 0 and 640 give -1 and 1, and y 0 and 528
  // give 1 and -1, as clip y points up.
  const f32 left = f32(x) / 320.0f - 1.0f;
  const f32 right = f32(x + width) / 320.0f - 1.0f;
  const f32 top = 1.0f - f32(y) / 264.0f;
  const f32 bottom = 1.0f - f32(y + height) / 264.0f;
  const u32 first = u32(r.batch.vertices.size());
  for (auto [vx, vy] : {std::pair{left, top}, {right, top}, {right, bottom}, {left, top}, {right, bottom}, {left, bottom}}) {
    GpuVertex vertex;
    vertex.position = {vx, vy, zf, 1.0f};
    r.batch.vertices.push_back(vertex);
  }

  std::array<u32, 8> levels;
  levels.fill(1);
  const u32 offset = place_uniforms(r.batch.uniforms, build_uniforms(state, levels, {kModeClear, color, z, 0}));

  PipelineKey key;
  key.z_test = 1;
  key.z_function = kZAlways;
  key.blend = kBlendOff;
  key.color_writes = (bp[0x41] >> 3) & 1;
  // Alpha is written only in the RGBA6 format; in others the mask bit is ignored and the stored
  // alpha stays.
  key.alpha_writes = rgba6 ? (bp[0x41] >> 4) & 1 : 0;
  key.z_writes = (bp[0x40] >> 4) & 1;
  // Slot 0 for all eight maps: the clear still needs a complete texture bind group.
  const std::array<u32, 8> slots{};
  r.pipeline_for(key);
  r.texture_bind_group_for(slots);
  r.batch.records.push_back({key, offset, slots, first, 6, {x, y, width, height}});
}

}  // namespace korv::render
