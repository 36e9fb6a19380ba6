/*
 * Names 32-bit guest addresses and byte offsets as compile-time constants, so that a test can
 * reach the library's code and data without literals of its own. Function addresses are handed to
 * the machine to be called or stubbed, while globals and tables are read and written there
 * directly. A field offset means nothing alone and is added to the guest address of its structure,
 * as in T + stack. Nothing in the types ties an offset to its structure or to its width, so the
 * caller has to pair them correctly.
 */
#pragma once
// The text library as its tests see it: the guest addresses of its
// functions, globals and tables, the fields of a text, of a dynamic text's
// stream buffer and of a canvas, and an arena set up through the library's
// own initialisation.
#include "sub12_engine.h"

namespace korv::game::sub12::text {

// Functions.
inline constexpr u32 Alloc = 0x803A5798, Free = 0x803A594C, Destroy = 0x803A5A2C, Create = 0x803A5ACC;
inline constexpr u32 Remove = 0x803A5CC4, RemoveAll = 0x803A5D30, RemoveCanvas = 0x803A5DA0;
inline constexpr u32 Clear = 0x803A5E70, ReleaseSlot = 0x803A5F50, Shutdown = 0x803A5FBC, InitArena = 0x803A6048;
inline constexpr u32 ForgetCamera = 0x803A60EC, CreateCanvas = 0x803A611C, LoadSlot = 0x803A62A0;
inline constexpr u32 Reset = 0x803A6368, Copy = 0x803A6478, CopyEntry = 0x803A6530, AppendEntry = 0x803A660C;
inline constexpr u32 CreateDynamic = 0x803A6754, Convert = 0x803A67EC, AddEntry = 0x803A6B98, FindEntry = 0x803A6FEC;
inline constexpr u32 Replace = 0x803A70A0, Move = 0x803A746C, Recolour = 0x803A74F0, Rescale = 0x803A7548;
inline constexpr u32 EmptyEntry = 0x803A75E0, EmptyAll = 0x803A7664, Push = 0x803A7684, Pop = 0x803A7F0C;
inline constexpr u32 Measure = 0x803A8134, Render = 0x803A84BC, LoadFile = 0x803A945C, ReleaseFile = 0x803A947C;

// Globals and tables.
inline constexpr u32 arena_size = 0x804D7968, arena_base = 0x804D796C, free_head = 0x804D7970;
inline constexpr u32 used_head = 0x804D7974, texts = 0x804D7978, canvases = 0x804D797C;
// slot_data is indexed by slot number, four bytes an entry, so slot 2 is at slot_data + 8. The
// 0x14 bytes from slot_files up to it are room for five such words.
inline constexpr u32 slot_files = 0x804D1110, slot_data = 0x804D1124;
inline constexpr u32 kCameraDesc = 0x8040C4B8, kCodes = 0x8040C680, kSourceCodes = 0x8040C8C0;
// The 0x240 bytes from kWidths to kAtlas are 288 halfwords. The 0x6C bytes from kMeasureTable to
// kRenderTable are 27 words, one handler address for each code from 0x00 to 0x1A.
inline constexpr u32 kWidths = 0x8040CB00, kAtlas = 0x8040CD40, kMeasureTable = 0x8040C5A8;
inline constexpr u32 kRenderTable = 0x8040C614;
inline constexpr u32 kMessage = 0x8040C490, kFile = 0x8040C504;
// fixed_unit is a four-byte single, but the two biases are doubles, eight bytes apart, and need
// 64-bit writes.
inline constexpr u32 fixed_unit = 0x804DEACC, bias_signed = 0x804DEAD0, bias_unsigned = 0x804DEAD8;
inline constexpr u32 origin = 0x804DEAE0, cell_size = 0x804DEAE4, space_width = 0x804DEAE8;

// TUL_Text.
inline constexpr u32 pos_x = 0x00, pos_y = 0x04, pos_z = 0x08, box_width = 0x0C, box_height = 0x10;
inline constexpr u32 clip_top = 0x14, clip_bottom = 0x18, clip_left = 0x1C, clip_right = 0x20;
inline constexpr u32 scale_x = 0x24, scale_y = 0x28, bg_color = 0x2C, base_color = 0x30;
inline constexpr u32 base_char_scale_x = 0x34, base_char_scale_y = 0x38, base_kerning_x = 0x3C;
inline constexpr u32 base_kerning_y = 0x40, base_char_delay = 0x44, base_line_delay = 0x46, base_fit = 0x48;
inline constexpr u32 base_proportional = 0x49, base_align = 0x4A, reveal_stop = 0x4B, depth_test = 0x4C;
inline constexpr u32 hidden = 0x4D, clip = 0x4E, sis_id = 0x4F, next = 0x50, gobj = 0x54, draw_callback = 0x58;
// stack_used and stack_size are neighbouring halfwords, so a 32-bit write to the first would
// overwrite the second.
inline constexpr u32 text_data = 0x5C, reveal_pos = 0x60, str_buf = 0x64, stack = 0x68, stack_used = 0x6C;
inline constexpr u32 stack_size = 0x6E, cursor_x = 0x70, cursor_y = 0x74, kerning_x = 0x78, kerning_y = 0x7C;
inline constexpr u32 char_scale_x = 0x80, char_scale_y = 0x84, fit_scale = 0x88, color = 0x8C;
inline constexpr u32 char_delay = 0x90, line_delay = 0x92, reveal_wait = 0x94, reveal_count = 0x98, fit = 0x9C;
inline constexpr u32 proportional = 0x9D, align = 0x9E;

// TUL_TextStrBuf, TUL_TextCanvas, TUL_SisLibBlock.
inline constexpr u32 buf_cur = 0x0, buf_start = 0x4, buf_size = 0x8, buf_count = 0xC;
inline constexpr u32 canvas_next = 0x0, canvas_gobj = 0x4, canvas_class = 0x8, canvas_id = 0xA;
inline constexpr u32 canvas_p_link = 0xC, canvas_priority = 0xD, canvas_gx_link = 0xE, canvas_gx_priority = 0xF;
inline constexpr u32 block_next = 0x0, block_data = 0x4, block_size = 0x8;

// The arena the sub8 machine's heap gives the library's initialisation.
inline constexpr u32 kArena = sub8::kHeapBase;

}  // namespace korv::game::sub12::text
