#pragma once
// TUL_TevDesc, one TEV stage's description as the stage set-up programs it
// (116 bytes), and TUL_TExpTevDesc, a compiled stage: the description
// followed by the stage's texture.
#include "base/ints.h"

namespace korv::game::tul_tev_desc {

constexpr u32 next = 0x00;
constexpr u32 flags = 0x04;  // 0: the preset form in tev_mode; else the full form
constexpr u32 stage = 0x08;
constexpr u32 coord = 0x0C;  // 255 none
constexpr u32 map = 0x10;    // 255 none
constexpr u32 chan = 0x14;
constexpr u32 tev_mode = 0x18;  // the preset form
constexpr u32 color_op = 0x18;  // the full form from here on
constexpr u32 color_a = 0x1C;   // a, b, c, d in four words
constexpr u32 color_scale = 0x2C;
constexpr u32 color_bias = 0x30;
constexpr u32 color_clamp = 0x34;  // u8
constexpr u32 color_out = 0x38;
constexpr u32 alpha_op = 0x3C;
constexpr u32 alpha_a = 0x40;
constexpr u32 alpha_scale = 0x50;
constexpr u32 alpha_bias = 0x54;
constexpr u32 alpha_clamp = 0x58;  // u8
constexpr u32 alpha_out = 0x5C;
constexpr u32 spare = 0x60;
constexpr u32 ras_swap = 0x64;
constexpr u32 tex_swap = 0x68;
constexpr u32 kcolor_sel = 0x6C;
constexpr u32 kalpha_sel = 0x70;
constexpr u32 kSize = 116;

constexpr u32 kNone = 255;  // coord, map

}  // namespace korv::game::tul_tev_desc

namespace korv::game::tul_texp_tev_desc {

constexpr u32 tobj = 0x74;
constexpr u32 kSize = 120;

}  // namespace korv::game::tul_texp_tev_desc
