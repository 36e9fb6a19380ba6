/*
 * Carries out copies out of the embedded framebuffer. Renderer::copy flushes queued draws, then
 * sends the copy down one of three paths: a finished video frame, a texture filled on the GPU, or
 * encoded rows queued as memory writes. The texture paths keep the texture tables, the pending
 * writes and the tracked regions in step, so that a newer copy displaces what it covers. A
 * requested clear has to come last, because the copy reads the pixels that it wipes.
 */
#include "render/copy.h"

#include <algorithm>
#include <chrono>

#include "render/copy_pass.h"
#include "render/efb.h"
#include "render/encode.h"
#include "render/read_back.h"
#include "render/renderer.h"
#include "render/submit.h"
#include "base/payloads.h"

namespace korv::render {

namespace {

using Clock = std::chrono::steady_clock;

double seconds_between(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Set when the copy is halved in both directions. The result is used directly as a shift count.
u32 copy_half(u32 copy_value) { return (copy_value >> 9) & 1; }

// Drops the pending writes that lie wholly within [start, end]; true when
// any went.
bool drop_pending_within(std::vector<CopyWrite>& pending, u64 start, u64 end) {
  const auto before = pending.size();
  // end is exclusive: for 0x1000 to 0x1020, a 16-byte write at 0x1010 goes and a 17-byte one
  // stays.
  std::erase_if(pending, [&](const CopyWrite& w) { return w.address >= start && w.address + w.bytes.size() <= end; });
  return pending.size() != before;
}

void drop_pending_overlapping(std::vector<CopyWrite>& pending, u64 start, u64 end) {
  // Here a partial overlap is enough to drop the whole write, but one that merely touches the
  // range stays.
  std::erase_if(pending, [&](const CopyWrite& w) { return w.address < end && w.address + w.bytes.size() > start; });
}

}  // namespace

CopyRect copy_source_rect(const gx::BpRegisters& bp) {
  // The size fields hold width - 1 and height - 1, while right and bottom are exclusive: left 16
  // with field 15 gives right 32. Clamping to the framebuffer can leave right below left when the
  // copy starts outside it.
  const u32 x0 = bp[0x49] & 0x3FF, y0 = (bp[0x49] >> 10) & 0x3FF;
  return {x0, y0, std::min(x0 + (bp[0x4A] & 0x3FF), kEfbWidth - 1) + 1,
          std::min(y0 + ((bp[0x4A] >> 10) & 0x3FF), kEfbHeight - 1) + 1};
}

// Describes the destination in memory: base and stride in bytes, row length in bytes and rows
// counted in blocks. With halving and blocks 4 texels wide, a width field of 63 becomes 31, then
// 7, so 8 blocks.
TextureRegion copy_region(const gx::BpRegisters& bp, u32 copy_value, u32 format) {
  // Dereferenced without a check, so the format must have a block layout. copy_on_gpu gets here
  // just with the formats that copy_fits_gpu accepts.
  const CopyBlock block = *copy_block(format);
  const u32 s = copy_half(copy_value);
  return {(bp[0x4B] << 5) & 0x1FFFFFE0, (bp[0x4D] << 5) & 0x7FE0,
          ((((bp[0x4A] & 0x3FF) >> s) >> block.wshift) + 1) * block.bytes,
          ((((bp[0x4A] >> 10) & 0x3FF) >> s) >> block.hshift) + 1};
}

TexelSize copy_texel_size(const gx::BpRegisters& bp, u32 copy_value) {
  // Halves the stored size - 1 and then adds one, without the rounding up to whole blocks that
  // copy_region does.
  const u32 s = copy_half(copy_value);
  return {((bp[0x4A] & 0x3FF) >> s) + 1, (((bp[0x4A] >> 10) & 0x3FF) >> s) + 1};
}

bool copy_fits_gpu(const gx::BpRegisters& bp, u32 copy_value) {
  const u32 format = copy_format_of(copy_value);
  return (format == kCopyI4 || format == kCopyRGB5A3) && (bp[0x43] & 6) == 0;
}

// The tables get the addresses as given; the pending writes are searched with masked ones,
// matching how copy_through_memory records them.
void forget_texture_range(Renderer& r, u32 start, u32 end) {
  r.textures.tables.forget_range(start, end);
  drop_pending_overlapping(r.pending_writes, start & 0x1FFFFFF, end & 0x1FFFFFF);
}

namespace {

void copy_to_xfb(Renderer& r, const gx::GxState& state, u32 value, const CopyRect& rect, gx::MemorySource& memory,
                 Clock::time_point t0, Clock::time_point t1) {
  // Once per frame the tracked regions are hashed again, and textures from memory that changed
  // since are forgotten.
  if (r.tracks_textures) {
    std::vector<ChangedRange> changed;
    rehash_all_regions(r.regions, memory, changed);
    for (const ChangedRange& range : changed) forget_texture_range(r, range.start, range.end);
  }
  VideoFrame frame;
  Clock::time_point t2;
  if (r.gpu_xfb) {
    if (!r.xfb_objects) r.xfb_objects = new_xfb_gpu(r.device, r.queue);
    frame = xfb_copy_gpu(*r.xfb_objects, r.device, r.queue, r.efb_view, state.bp, value, rect);
    t2 = Clock::now();
    // Reading pixels back waits for the GPU, so it is done just when asked for.
    if (r.frame_readback && frame.texture)
      frame.pixels = read_back_frame(r, *frame.texture, frame.width, frame.height);
  } else {
    const auto efb_bytes = read_back_efb(r);
    t2 = Clock::now();
    RgbaImage image = xfb_copy_cpu(state.bp, value, efb_bytes, rect);
    // No texture on this path: the frame consists of pixels alone.
    frame = {std::move(image.pixels), std::nullopt, image.width, image.height};
  }
  if (r.profile) {
    r.profile->flush += seconds_between(t0, t1);
    r.profile->readback += seconds_between(t1, t2);
    r.profile->xfb += seconds_between(t2, Clock::now());
    count_profile_frame(*r.profile);
  }
  if (r.frame_sink) {
    // The frame is moved away in either branch and must not be used below.
    r.frame_sink(std::move(frame));
  } else {
    r.held_frames.push_back(std::move(frame));
  }
  r.draws_in_frame = 0;
  r.textures.end_frame();
}

void copy_through_memory(Renderer& r, const gx::GxState& state, u32 value, gx::MemorySource& memory) {
  const auto efb_bytes = read_back_efb(r);
  const auto encoded = encode_copy(state.bp, value, efb_bytes);
  // A copy that can't be encoded leaves tables and queues as they were.
  if (!encoded) return;
  const u32 base = encoded->destination, stride = encoded->stride;
  const u32 rows = u32(encoded->rows.size());
  const u32 row_length = u32(encoded->rows[0].size());
  // These bytes now come from memory, so GPU copies in the range are out of date. The end is
  // computed in 64 bits and capped, since a 32-bit sum could wrap to below the base.
  r.textures.tables.remove_gpu_copies_in(base, u32(std::min<u64>(u64(base) + u64(stride) * rows, 0xFFFFFFFF)));
  for (u32 i = 0; i < rows; ++i) {
    const u32 a = (base + i * stride) & 0x1FFFFFF;
    // An older pending row that this one covers completely would be overwritten anyway, so it goes
    // before the new one is queued.
    drop_pending_within(r.pending_writes, a, u64(a) + row_length);
    r.finished_writes.push_back({a, encoded->rows[i]});
    r.pending_writes.push_back({a, encoded->rows[i]});
  }
  r.textures.tables.clear_content_hashes();
  if (r.tracks_textures) {
    const TextureRegion region{base, stride, row_length, rows};
    // The hash is the baseline that the rehash in copy_to_xfb compares against.
    register_region(r.regions, base, region, hash_texture_rows(memory, region));
  }
}

void copy_on_gpu(Renderer& r, const gx::GxState& state, u32 value, const CopyRect& rect, gx::MemorySource& memory) {
  const u32 format = copy_format_of(value);
  const TextureRegion region = copy_region(state.bp, value, format);
  const TexelSize size = copy_texel_size(state.bp, value);
  const EfbCopyParams params{rect.left,
                             rect.top,
                             copy_half(value),
                             format,
                             (value & kCopyLuma) == kCopyLuma ? 1u : 0u,
                             (state.bp[0x43] & 7) == kEfbRGBA6 ? 1u : 0u};
  auto& tables = r.textures.tables;
  u32 slot = 0;
  // The texture is reused when base, format and size match and its slot is still occupied;
  // otherwise a new one is made.
  const GpuCopy* found = tables.find_gpu_copy(region.base);
  if (found && found->record.format == format && found->width == size.width && found->height == size.height &&
      !r.textures.slots.vacant(found->slot)) {
    slot = found->slot;
    // Works on a copy because inserting may change the entry that found points to. The region is
    // refreshed since the stride may differ though the size matches.
    GpuCopy updated = *found;
    updated.record.region = region;
    tables.insert_gpu_copy(region.base, updated);
  } else {
    auto texture = r.device.create_texture({"efb copy",
                                          {size.width, size.height},
                                          1,
                                          gpu::TextureFormat::rgba8_uint,
                                          gpu::TextureUsage::copy_src | gpu::TextureUsage::texture_binding |
                                              gpu::TextureUsage::render_attachment});
    slot = r.add_texture_slot(std::move(texture), 1);
    tables.insert_gpu_copy(region.base, {{region, format}, size.width, size.height, slot});
  }
  // The slot was just found occupied or just added, so marking it as used in this frame is
  // expected to succeed.
  if (!r.textures.slots.mark_used(slot, r.textures.frame)) vozaz("copy texture");
  if (!r.efb_copy) r.efb_copy = new_efb_copy_pipeline(r.device);
  run_efb_copy(*r.efb_copy, r.efb_view, r.textures.slots.find(slot)->texture.texture, params);
  bool dropped = false;
  for (u32 i = 0; i < region.rows; ++i) {
    const u32 a = (region.base + i * region.stride) & 0x1FFFFFE0;
    // Pending rows under the new texture are older than it and would otherwise still count as that
    // memory's latest content.
    dropped |= drop_pending_within(r.pending_writes, a, u64(a) + region.row_length);
  }
  // Hashes are cleared just when a pending row went; otherwise the content they describe is
  // unchanged.
  if (dropped) tables.clear_content_hashes();
  if (r.tracks_textures) register_region(r.regions, region.base, region, hash_texture_rows(memory, region));
}

}  // namespace

void Renderer::copy(gx::GxState& state, u32 value, gx::MemorySource& memory) {
  const auto t0 = Clock::now();
  const CopyRect rect = copy_source_rect(state.bp);
  // Queued draws have to reach the framebuffer before anything reads it.
  render::flush(*this);
  const auto t1 = Clock::now();
  if (value & kCopyToXfb) {
    copy_to_xfb(*this, state, value, rect, memory, t0, t1);
  } else if (copy_fits_gpu(state.bp, value) && !textures.tables.on_memory_path((state.bp[0x4B] << 5) & 0x1FFFFFE0)) {
    // Taken when the format suits the GPU and the destination isn't marked for the memory path;
    // other texture copies are encoded on the CPU.
    copy_on_gpu(*this, state, value, rect, memory);
  } else {
    copy_through_memory(*this, state, value, memory);
  }
  // The sizes are unsigned, so a rectangle clamped to right < left is passed as 0 instead of
  // wrapping to a huge width.
  if (value & kCopyClear)
    clear_efb(*this, state, rect.left, rect.top, rect.right > rect.left ? rect.right - rect.left : 0,
              rect.bottom > rect.top ? rect.bottom - rect.top : 0);
}

}  // namespace korv::render
