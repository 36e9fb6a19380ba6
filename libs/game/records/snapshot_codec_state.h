#pragma once
// The snapshot image codec's static state record: the encoder and the
// decoder each keep one of this layout (the encoder's at 0x804D2648, the
// decoder's at 0x804D2E70).
#include "base/ints.h"

namespace korv::game::snapshot_codec_state {

constexpr u32 jump_buffer = 0;       // the entry's setjmp buffer, 280 bytes reserved
constexpr u32 blocks = 280;          // six blocks of 64 s32 in natural order: Y0-Y3, Cb, Cr
constexpr u32 cb_block = 1304;
constexpr u32 cr_block = 1560;
constexpr u32 quantised = 1816;      // one block of 64 s32 quantised coefficients
constexpr u32 dc_predictors = 2072;  // s32 per component: Y, Cb, Cr
constexpr u32 kBlockBytes = 256;

}  // namespace korv::game::snapshot_codec_state
