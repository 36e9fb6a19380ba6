#pragma once
// How a draw finds the texture of a texture map: a copy kept on the GPU when
// one matches, else the decoded texture of the same guest bytes, else the
// texture decoded and uploaded now. Guest memory is read with the pending
// copy writes laid over it, so that draws see what earlier copies wrote.
#include <span>
#include <vector>

#include "render/draw.h"
#include "render/encode.h"
#include "render/texture_cache.h"
#include "render/texture_region.h"

namespace korv::render {

// `size` bytes from `address`, pending copy writes laid over the memory in
// list order (later ones win).
std::vector<u8> read_memory_overlaid(std::span<const CopyWrite> pending, gx::MemorySource& memory, u32 address,
                                     u32 size);

// The GPU side of texture use, as the renderer provides it.
class TextureGpu {
 public:
  // A new slot holding the decoded levels.
  virtual u32 upload_texture(u32 width, u32 height, const std::vector<std::vector<u32>>& levels) = 0;
  // The texels of a slot's first level, four bytes each, red first.
  virtual std::vector<u8> read_back_slot(u32 slot) = 0;
  virtual u32 slot_levels(u32 slot) = 0;
  virtual void mark_slot_used(u32 slot) = 0;

 protected:
  ~TextureGpu() = default;
};

// The renderer's texture bookkeeping that texture use reads and changes.
struct TextureBooks {
  TextureTables& tables;
  RegionTable* regions;  // only while the renderer tracks regions itself
  std::vector<CopyWrite>& pending_writes;
};

TextureUse use_texture(TextureBooks& books, TextureGpu& gpu, const gx::GxState& state, const TextureParams& params,
                       gx::MemorySource& memory);

}  // namespace korv::render
