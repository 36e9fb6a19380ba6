#pragma once
// NameEntryData (108 bytes): the record of the name-entry keyboard's screen,
// the user data of its screen GObj.
#include "base/ints.h"

namespace korv::game::name_entry {

constexpr u32 cursor_key = 0x01;         // u8, the key shown highlighted
constexpr u32 joints = 0x04;             // 19 x u32, joints 0..18 of the screen model
constexpr u32 char_set = 0x50;           // u8, 0..2
constexpr u32 last_grid_key = 0x51;      // u8, the last grid key the cursor stood on
constexpr u32 variant_popup = 0x54;      // u32, the glyph-variant pop-up GObj or 0
constexpr u32 text_cursor = 0x58;        // u8, the slot the next character goes to
constexpr u32 name_slot = 0x59;          // u8, the saved name record the name goes to
constexpr u32 recent_auto_names = 0x5A;  // 5 x u8, newest first
constexpr u32 key_text = 0x60;           // u32, the key labels' text
constexpr u32 name_text = 0x64;          // u32, the typed name's text
constexpr u32 cursor_key_text = 0x68;    // u32, the cursor key's message text
constexpr u32 kSize = 108;

constexpr u32 kRecentAutoNames = 5;

}  // namespace korv::game::name_entry
