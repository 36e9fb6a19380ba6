#pragma once
// DevText (52 bytes), one developer text window: a grid of 2-byte cells
// (character, palette slot in bits 7-6 of the second byte) drawn over the
// picture, taken from a fixed pool and linked on the free or draw list.
#include "base/ints.h"

namespace korv::game::dev_text {

constexpr u32 x = 0;  // s16
constexpr u32 y = 2;  // s16
constexpr u32 columns = 4;
constexpr u32 rows = 5;
constexpr u32 cursor_x = 6;
constexpr u32 cursor_y = 7;
constexpr u32 scale_x = 8;    // single
constexpr u32 scale_y = 12;   // single
constexpr u32 bg_color = 16;  // R, G, B, A
constexpr u32 colors = 20;    // four palette slots of R, G, B, A
constexpr u32 id = 36;
constexpr u32 line_width = 37;
constexpr u32 flags = 38;
constexpr u32 cursor_timer_color_slot = 39;  // bits 7-2 timer, bits 1-0 slot
constexpr u32 buffer = 40;
constexpr u32 prev = 44;
constexpr u32 next = 48;
constexpr u32 kSize = 52;

constexpr u8 kCursorShown = 0x10;
constexpr u8 kNoWrap = 0x20;
constexpr u8 kBackgroundHidden = 0x40;
constexpr u8 kTextHidden = 0x80;
constexpr u8 kColorSlotMask = 0x03;

}  // namespace korv::game::dev_text
