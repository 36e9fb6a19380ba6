/*
 * Turns each draw and copy that reaches the executor into plain records and predictable bytes, so
 * tests can check order, textures and write-back without rendering. Copies split by target: one to
 * the XFB goes to the sink as a numbered frame, others queue row writes until they are taken.
 */
#include "render/tests/threads/recording_executor.h"

#include "gx/attributes.h"
#include "render/copy.h"
#include "render/draw_state.h"
#include "render/texture_hash.h"

namespace korv::render::testing {

void RecordingExecutor::record_draw(const gx::GxState& state, const gx::GxDraw& draw, bool transformed,
                                    gx::MemorySource& memory) {
  ExecutedDraw done;
  // Big-endian, first byte highest: 41 20 00 00 gives 0x41200000, the bits of 10.0f.
  for (size_t i = 0; i < 4 && i < draw.vertices.size(); ++i) done.tag = done.tag << 8 | draw.vertices[i];
  done.transformed = transformed;
  const BoundMaps maps = bound_maps(state.bp);
  for (u32 i = 0; i < maps.count; ++i) {
    const TextureParams p = texture_params(state.bp, maps.maps[i]);
    std::vector<u8> bytes(p.size);
    memory.read_memory(p.address, bytes);
    done.texture_hashes.push_back(hash_bytes(bytes));
  }
  executed_->draws.push_back(std::move(done));
}

void RecordingExecutor::draw_raw(gx::GxState& state, const gx::GxDraw& draw, gx::MemorySource& memory) {
  record_draw(state, draw, false, memory);
}

void RecordingExecutor::draw_transformed(const gx::GxState& state, const gx::GxDraw& draw,
                                         const std::optional<std::vector<gx::TransformedVertex>>& vertices,
                                         gx::MemorySource& memory) {
  record_draw(state, draw, vertices.has_value(), memory);
}

void RecordingExecutor::copy(gx::GxState& state, u32 value, gx::MemorySource&) {
  // Runs before anything is recorded, so a hook that throws leaves no trace of this copy.
  if (before_copy) before_copy(value);
  executed_->copies.push_back({value, state.bp[0x4B]});
  if (value & kCopyToXfb) {
    ++frames_;
    sink_(VideoFrame{{u8(frames_), u8(frames_ >> 8), u8(frames_ >> 16), u8(frames_ >> 24)}, std::nullopt, 1, 1});
    return;
  }
  const u32 format = copy_format_of(value);
  // Counted before the early return, so copies that write nothing still use up a pattern and k
  // stays the copy's index.
  const u8 pattern = copy_pattern(memory_copies_++);
  if ((state.bp[0x43] & 6) != 0 || format >= kCopyFormats) return;
  const TextureRegion region = copy_region(state.bp, value, format);
  for (u32 row = 0; row < region.rows; ++row)
    finished_.push_back({region.base + row * region.stride, std::vector<u8>(region.row_length, pattern)});
}

}  // namespace korv::render::testing
