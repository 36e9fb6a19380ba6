#pragma once
// TUL_Chan, a colour-channel description (48 bytes): the channel, its ambient
// and material colours and the channel control values.
#include "base/ints.h"

namespace korv::game::tul_chan {

constexpr u32 next = 0x00;
constexpr u32 chan = 0x04;       // channel id, 255 none
constexpr u32 amb_color = 0x0C;  // R, G, B, A
constexpr u32 mat_color = 0x10;  // R, G, B, A
constexpr u32 enable = 0x14;     // u8
constexpr u32 amb_src = 0x18;
constexpr u32 mat_src = 0x1C;
constexpr u32 light_mask = 0x20;
constexpr u32 diff_fn = 0x24;
constexpr u32 attn_fn = 0x28;
constexpr u32 kSize = 48;

constexpr u32 kColourAlpha = 3;  // offset of a colour's alpha byte
constexpr u32 kNone = 255;

}  // namespace korv::game::tul_chan
