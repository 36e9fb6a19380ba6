/*
 * Copies a texture's level 0 into a mappable buffer, waits for the GPU, and strips the row
 * padding; the three entry points choose the texture and size, and all end in `read_rows`.
 */
#include "render/read_back.h"

#include <cstring>

#include "render/efb.h"
#include "base/payloads.h"

namespace korv::render {

namespace {

std::vector<u8> read_rows(Renderer& r, const char* label, const gpu::Texture& texture, u32 width, u32 height) {
  if (width == 0 || height == 0) return {};
  const u32 pitch = readback_pitch(width);
  auto buffer = r.device.create_buffer(
      {label, u64(pitch) * height, gpu::BufferUsage::copy_dst | gpu::BufferUsage::map_read});
  auto encoder = r.device.create_command_encoder(label);
  encoder.copy_texture_to_buffer({texture, 0, {}}, buffer, {0, pitch, height}, {width, height});
  r.queue.submit(encoder.finish());
  bool mapped = false;
  // The callback writes the local `mapped` by reference, so the wait below has to come before both
  // the test of `mapped` and the return.
  buffer.map_read_async([&](bool ok) { mapped = ok; });
  if (!r.device.poll_wait()) vozaz("GPU readback");
  if (!mapped) vozaz("mapped readback");
  const auto bytes = buffer.mapped_range();
  const u64 row = u64(width) * 4;
  std::vector<u8> out(row * height);
  // Each source row starts `pitch` bytes after the last, but only `row` of them are texels.
  for (u32 y = 0; y < height; ++y) std::memcpy(out.data() + y * row, bytes.data() + u64(y) * pitch, row);
  buffer.unmap();
  return out;
}

}  // namespace

// Rounds up to a multiple of 256: width 65 needs 260 bytes and gets 512, while 640 needs exactly
// 2560.
u32 readback_pitch(u32 width) { return (width * 4 + 255) / 256 * 256; }

std::vector<u8> read_back_efb(Renderer& r) { return read_rows(r, "efb readback", r.efb, kEfbWidth, kEfbHeight); }

std::vector<u8> read_back_frame(Renderer& r, const gpu::Texture& texture, u32 width, u32 height) {
  return read_rows(r, "frame readback", texture, width, height);
}

std::vector<u8> Renderer::read_back_slot(u32 slot) {
  const auto* found = textures.slots.find(slot);
  if (found == nullptr) detail::vacant_bound_slot();
  const auto size = found->texture.texture.size();
  return read_back_frame(*this, found->texture.texture, size.width, size.height);
}

}  // namespace korv::render
