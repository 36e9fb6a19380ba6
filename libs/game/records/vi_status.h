#pragma once
// TUL_VIStatus, the video settings of one frame (84 bytes): the console's
// 60-byte VIRenderMode, whose fields the engine reads by these offsets,
// followed by the engine's own copy settings.
#include "base/ints.h"

namespace korv::game::tul_vi_status {

constexpr u32 fb_width = 0x04;         // u16
constexpr u32 efb_height = 0x06;       // u16
constexpr u32 xfb_height = 0x08;       // u16
constexpr u32 display_height = 0x10;   // u16
constexpr u32 field_rendering = 0x18;  // u8
constexpr u32 anti_alias = 0x19;       // u8
constexpr u32 sample_pattern = 0x1A;   // 12 two-byte points
constexpr u32 vertical_filter = 0x32;  // 7 bytes
constexpr u32 kRenderModeSize = 60;
constexpr u32 black = 0x3C;
constexpr u32 copy_filter = 0x40;  // u8
constexpr u32 gamma = 0x44;
constexpr u32 clear_colour = 0x48;  // r, g, b, a
constexpr u32 clear_depth = 0x4C;
constexpr u32 colour_update = 0x50;  // u8
constexpr u32 alpha_update = 0x51;   // u8
constexpr u32 depth_test = 0x52;     // u8
constexpr u32 kSize = 84;

}  // namespace korv::game::tul_vi_status
