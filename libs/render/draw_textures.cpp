#include "render/draw_textures.h"

#include <algorithm>
#include <cstring>

#include "gx/host.h"
#include "gx/texture_decode.h"
#include "gx/texture_format.h"
#include "render/texture_hash.h"

namespace korv::render {
namespace {

// Guest memory under a registered region changed: what was kept for it goes.
void forget_changed(TextureBooks& books, const ChangedRange& range) {
  books.tables.forget_range(range.start, range.end);
  std::erase_if(books.pending_writes,
                [&](const CopyWrite& w) { return w.address >= range.start && w.address < range.end; });
}

// A copy kept on the GPU that the draw reads differently: from now on the
// copy's bytes live in guest memory, as the CPU encoder would have written
// them.
void move_copy_to_memory(TextureBooks& books, TextureGpu& gpu, u32 address, const GpuCopy& copy) {
  books.tables.remove_gpu_copy(address);
  books.tables.add_memory_path(address);
  const std::vector<u8> texels = gpu.read_back_slot(copy.slot);
  for (CopyWrite& w : reencode_gpu_copy(copy.record, copy.width, copy.height, texels))
    books.pending_writes.push_back(std::move(w));
}

}  // namespace

std::vector<u8> read_memory_overlaid(std::span<const CopyWrite> pending, gx::MemorySource& memory, u32 address,
                                     u32 size) {
  std::vector<u8> bytes(size, 0);
  memory.read_memory(address, bytes);
  const u64 a = address;
  for (const CopyWrite& w : pending) {
    const u64 lo = std::max<u64>(a, w.address);
    const u64 hi = std::min<u64>(u64(w.address) + w.bytes.size(), a + size);
    if (lo < hi) std::memcpy(bytes.data() + (lo - a), w.bytes.data() + (lo - w.address), hi - lo);
  }
  return bytes;
}

TextureUse use_texture(TextureBooks& books, TextureGpu& gpu, const gx::GxState& state, const TextureParams& p,
                       gx::MemorySource& memory) {
  if (books.regions)
    if (auto changed = texture_changed(*books.regions, p.address, memory)) forget_changed(books, *changed);

  if (const GpuCopy* copy = books.tables.find_gpu_copy(p.address)) {
    if (copy->record.format == p.format && copy->width == p.width && copy->height == p.height && p.levels == 1) {
      gpu.mark_slot_used(copy->slot);
      return {copy->slot, 1};
    }
    move_copy_to_memory(books, gpu, p.address, GpuCopy(*copy));
  }

  const std::span<const u8> palette = gx::tlut_bytes(state.tmem, p.tlut, p.format);
  // The memo holds the hash of the guest bytes alone: the palette may be
  // reloaded between draws of the same texture within a frame.
  std::vector<u8> bytes;
  u64 bytes_hash;
  if (auto memo = books.tables.find_content_hash(p.address, p.size)) {
    bytes_hash = *memo;
  } else {
    bytes = read_memory_overlaid(books.pending_writes, memory, p.address, p.size);
    bytes_hash = hash_bytes(bytes);
    books.tables.insert_content_hash(p.address, p.size, bytes_hash);
  }
  const u64 hash = with_palette_hash(bytes_hash, p.format, palette);

  const DecodedKey key{hash, p.address, p.width, p.height, p.format, p.levels, p.palette_format};
  if (auto slot = books.tables.find_decoded(key)) {
    gpu.mark_slot_used(*slot);
    return {*slot, gpu.slot_levels(*slot)};
  }
  if (bytes.size() != p.size) bytes = read_memory_overlaid(books.pending_writes, memory, p.address, p.size);
  const auto levels = gx::decode_texture(bytes, p.width, p.height, p.levels, p.format, palette, p.palette_format);
  const u32 slot = gpu.upload_texture(p.width, p.height, levels);
  books.tables.insert_decoded(key, slot);
  gpu.mark_slot_used(slot);
  return {slot, gpu.slot_levels(slot)};
}

}  // namespace korv::render
