#pragma once
// The geometry of an EFB copy as the renderer reads it from the registers:
// the source rectangle cut to the EFB, the guest memory a copy to a texture
// covers and the texel size of a copy kept on the GPU.
#include "gx/state.h"
#include "render/texture_region.h"
#include "render/xfb.h"

namespace korv::render {

class Renderer;

// Copy value bits the renderer reads besides the format.
inline constexpr u32 kCopyHalfScale = 1u << 9;
inline constexpr u32 kCopyClear = 1u << 11;
inline constexpr u32 kCopyToXfb = 1u << 14;
inline constexpr u32 kCopyLuma = 3u << 15;

// Right and bottom exclusive, never beyond 640 x 528; the right may lie
// left of the left when the corner itself is outside.
CopyRect copy_source_rect(const gx::BpRegisters& bp);

// The destination in the tiled layout of copy format `format` (0-12).
TextureRegion copy_region(const gx::BpRegisters& bp, u32 copy_value, u32 format);

struct TexelSize {
  u32 width = 0;
  u32 height = 0;
};
TexelSize copy_texel_size(const gx::BpRegisters& bp, u32 copy_value);

// Whether a copy to a texture stays on the GPU: format I4 or RGB5A3 from an
// RGB8 or RGBA6 EFB (the memory-path set is the renderer's to check).
bool copy_fits_gpu(const gx::BpRegisters& bp, u32 copy_value);

// The game rewrote guest memory [start, end): the renderer forgets the
// copies kept on the GPU and the memory-path addresses in it, the pending
// copy writes overlapping it and its content-hash memo.
void forget_texture_range(Renderer& renderer, u32 start, u32 end);

}  // namespace korv::render
