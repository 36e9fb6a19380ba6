#pragma once
// Decoded textures onto the GPU: one RGBA8 integer texture per texture, one
// level per decoded level.
#include <vector>

#include "gpu/gpu.h"
#include "base/ints.h"

namespace korv::render {

// A "textures" texture of width x height with the levels written. Level d is
// max(width >> d, 1) x max(height >> d, 1) texels, taken from decoded rows of
// ceil(width / 2^d) texels (red in the lowest byte); a level too short for
// that is fatal.
gpu::Texture make_slot_texture(const gpu::Device& device, const gpu::Queue& queue, u32 width, u32 height,
                               const std::vector<std::vector<u32>>& levels);

}  // namespace korv::render
