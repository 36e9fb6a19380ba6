#pragma once
// TUL_PEDesc, a pixel-engine description (12 bytes of u8 fields): update and
// depth flags, alpha-compare references, blend and compare settings.
#include "base/ints.h"

namespace korv::game::tul_pe_desc {

constexpr u32 flags = 0;
constexpr u32 ref0 = 1;
constexpr u32 ref1 = 2;
constexpr u32 dst_alpha = 3;
constexpr u32 blend_type = 4;
constexpr u32 src_factor = 5;
constexpr u32 dst_factor = 6;
constexpr u32 logic_op = 7;
constexpr u32 z_func = 8;
constexpr u32 alpha_comp0 = 9;
constexpr u32 alpha_op = 10;
constexpr u32 alpha_comp1 = 11;
constexpr u32 kSize = 12;

// flags bits.
constexpr u32 kColorUpdate = 0x01;
constexpr u32 kAlphaUpdate = 0x02;
constexpr u32 kDstAlpha = 0x04;
constexpr u32 kZCompBeforeTex = 0x08;
constexpr u32 kZCompare = 0x10;
constexpr u32 kZUpdate = 0x20;
constexpr u32 kDither = 0x40;

}  // namespace korv::game::tul_pe_desc
