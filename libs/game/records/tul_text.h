#pragma once
// The engine's text library: TUL_Text, a text drawn from a command stream
// (160 bytes of the library's arena), the growable stream of a dynamic text
// and the canvas its texts belong to.
#include "base/ints.h"

namespace korv::game::tul_text {

constexpr u32 pos_x = 0x00;  // f32 position of the box
constexpr u32 pos_y = 0x04;
constexpr u32 pos_z = 0x08;
constexpr u32 box_width = 0x0C;  // f32 box in text units
constexpr u32 box_height = 0x10;
constexpr u32 clip_top = 0x14;  // f32 insets of the clip box
constexpr u32 clip_bottom = 0x18;
constexpr u32 clip_left = 0x1C;
constexpr u32 clip_right = 0x20;
constexpr u32 scale_x = 0x24;  // f32 text units to screen units
constexpr u32 scale_y = 0x28;
constexpr u32 bg_color = 0x2C;    // GXColor; no background quad while its alpha is 0
constexpr u32 base_color = 0x30;  // GXColor
constexpr u32 base_char_scale_x = 0x34;
constexpr u32 base_char_scale_y = 0x38;
constexpr u32 base_kerning_x = 0x3C;
constexpr u32 base_kerning_y = 0x40;
constexpr u32 base_char_delay = 0x44;  // u16
constexpr u32 base_line_delay = 0x46;  // u16
constexpr u32 base_fit = 0x48;         // u8
constexpr u32 base_proportional = 0x49;
constexpr u32 base_align = 0x4A;
constexpr u32 reveal_stop = 0x4B;
constexpr u32 depth_test = 0x4C;
constexpr u32 hidden = 0x4D;
constexpr u32 clip = 0x4E;
constexpr u32 sis_id = 0x4F;  // canvas id, also the data slot
constexpr u32 next = 0x50;    // next text of the global list
constexpr u32 gobj = 0x54;
constexpr u32 draw_callback = 0x58;
constexpr u32 text_data = 0x5C;  // the command stream drawn
constexpr u32 reveal_pos = 0x60;
constexpr u32 str_buf = 0x64;     // TUL_TextStrBuf of a dynamic text, or 0
constexpr u32 stack = 0x68;       // state stack bytes
constexpr u32 stack_used = 0x6C;  // u16
constexpr u32 stack_size = 0x6E;  // u16
constexpr u32 cursor_x = 0x70;
constexpr u32 cursor_y = 0x74;
constexpr u32 kerning_x = 0x78;
constexpr u32 kerning_y = 0x7C;
constexpr u32 char_scale_x = 0x80;
constexpr u32 char_scale_y = 0x84;
constexpr u32 fit_scale = 0x88;
constexpr u32 color = 0x8C;       // GXColor
constexpr u32 char_delay = 0x90;  // u16
constexpr u32 line_delay = 0x92;  // u16
constexpr u32 reveal_wait = 0x94;
constexpr u32 reveal_count = 0x98;
constexpr u32 fit = 0x9C;  // u8
constexpr u32 proportional = 0x9D;
constexpr u32 align = 0x9E;
constexpr u32 kSize = 0xA0;

}  // namespace korv::game::tul_text

// TUL_TextStrBuf, the stream of a dynamic text (16 bytes of the arena).
namespace korv::game::tul_text_str_buf {

constexpr u32 cur = 0x0;    // the stream's terminating 0, where the next entry goes
constexpr u32 start = 0x4;  // the stream block; the text's text_data too
constexpr u32 size = 0x8;   // the block's capacity, a multiple of 128
constexpr u32 count = 0xC;  // entries appended since the stream was last emptied
constexpr u32 kSize = 0x10;

constexpr u32 kGrowth = 128;

}  // namespace korv::game::tul_text_str_buf

// TUL_TextCanvas (16 bytes of the arena).
namespace korv::game::tul_text_canvas {

constexpr u32 next = 0x0;
constexpr u32 gobj = 0x4;        // its camera GObj, or 0
constexpr u32 gobj_class = 0x8;  // u16; its low byte is the user-data kind of its texts
constexpr u32 canvas_id = 0xA;   // u16
constexpr u32 p_link = 0xC;      // u8
constexpr u32 gobj_priority = 0xD;
constexpr u32 gx_link = 0xE;
constexpr u32 gx_priority = 0xF;
constexpr u32 kSize = 0x10;

}  // namespace korv::game::tul_text_canvas
