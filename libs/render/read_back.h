#pragma once
// Reading GPU textures back into host bytes: rows copied at the GPU's
// 256-byte pitch and packed tightly on the way out. Both wait for all
// submitted work; a failed wait stops the thread with "GPU readback", a
// failed mapping with "mapped readback".
#include <vector>

#include "gpu/gpu.h"
#include "render/renderer.h"

namespace korv::render {

// The "efb" target: 640 x 528 RGBA pixels, top row first.
std::vector<u8> read_back_efb(Renderer& renderer);

// Level 0 of `texture` from the origin, width x height x 4 bytes; empty for
// a width or height of 0.
std::vector<u8> read_back_frame(Renderer& renderer, const gpu::Texture& texture, u32 width, u32 height);

// Row pitch of a readback of `width` four-byte texels.
u32 readback_pitch(u32 width);

}  // namespace korv::render
