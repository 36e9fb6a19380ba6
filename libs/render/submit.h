#pragma once
// The batch to the GPU: the flush renders every pending draw record into the
// EFB in one render pass; the EFB clear is itself a batch entry.
#include "gx/state.h"
#include "render/renderer.h"

namespace korv::render {

// Nothing without pending records. Empties the batch.
void flush(Renderer& renderer);

// Clears the rectangle (EFB pixels) to the clear colour and depth of BP
// 0x4F-0x51 under the colour, alpha and z masks, at the next flush after
// everything drawn before. A width or height of 0 appends nothing.
void clear_efb(Renderer& renderer, const gx::GxState& state, u32 x, u32 y, u32 width, u32 height);

// The smallest power of two of at least `bytes` (at least 1).
u64 batch_buffer_size(u64 bytes);

}  // namespace korv::render
