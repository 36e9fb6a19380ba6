/*
 * Turns decoded texel levels into GPU textures and hands them to the renderer's slots. Each level
 * is checked for length, repacked without row padding and written on its own. Draws then reach the
 * slots through bind groups, cached by their eight slot numbers.
 */
#include "render/texture_upload.h"

#include <fmt/format.h>

#include <algorithm>

#include "render/renderer.h"
#include "base/payloads.h"

namespace korv::render {

gpu::Texture make_slot_texture(const gpu::Device& device, const gpu::Queue& queue, u32 width, u32 height,
                               const std::vector<std::vector<u32>>& levels) {
  if (levels.empty()) vozaz(fmt::format("a {}x{} texture without levels", width, height));
  auto texture = device.create_texture({"textures",
                                        {width, height},
                                        u32(levels.size()),
                                        gpu::TextureFormat::rgba8_uint,
                                        gpu::TextureUsage::copy_dst | gpu::TextureUsage::texture_binding});
  std::vector<u8> packed;
  for (u32 d = 0; d < levels.size(); ++d) {
    // Small levels stop at one texel: width 4 at level 3 shifts to 0 and becomes 1.
    const u32 w = std::max(width >> d, 1u);
    const u32 h = std::max(height >> d, 1u);
    // Rounds up where w rounds down: at width 5, level 1 has decoded rows of 3 texels, of which 2
    // are uploaded.
    const u64 row = ((u64(width) + (1ull << d) - 1) >> d);  // decoded texels per row
    const auto& level = levels[d];
    // The last row needs only its w texels: for 5x4, level 1 needs 3 * 1 + 2 = 5.
    if (level.size() < row * (h - 1) + w)
      vozaz(fmt::format("texture level {} of a {}x{} texture holds {} texels, fewer than its {}x{}", d, width,
                            height, level.size(), w, h));
    packed.resize(u64(w) * h * 4);
    for (u32 y = 0; y < h; ++y) {
      for (u32 x = 0; x < w; ++x) {
        const u32 texel = level[y * row + x];
        u8* out = &packed[(u64(y) * w + x) * 4];
        out[0] = u8(texel);
        out[1] = u8(texel >> 8);
        out[2] = u8(texel >> 16);
        out[3] = u8(texel >> 24);
      }
    }
    queue.write_texture({texture, d, {}}, packed, {0, w * 4, h}, {w, h});
  }
  return texture;
}

u32 Renderer::upload_texture(u32 width, u32 height, const std::vector<std::vector<u32>>& levels) {
  return add_texture_slot(make_slot_texture(device, queue, width, height, levels), u32(levels.size()));
}

u32 Renderer::add_texture_slot(gpu::Texture texture, u32 levels) {
  // The view has to be made before the texture is moved into the slot.
  auto view = texture.create_view();
  return textures.slots.add(SlotTexture{std::move(texture), std::move(view)}, levels, textures.frame);
}

void Renderer::texture_bind_group_for(const std::array<u32, 8>& slots) {
  // A known combination of slots keeps its bind group, so nothing is created for it.
  if (textures.find_bind_group(slots) != nullptr) return;
  const auto bound = bound_texture_views(slots, textures.slots);
  gpu::BindGroupDescriptor descriptor{"textures", textures_layout, {}};
  for (u32 i = 0; i < 8; ++i) descriptor.entries.push_back({i, bound[i]->view});
  textures.insert_bind_group(slots, device.create_bind_group(descriptor));
}

}  // namespace korv::render
