#pragma once
// CardFileStatus: the card library's status record of one file, filled from
// its directory entry and written back to it (names, size, time, the banner
// and icon formats and the places of the images in the file).
#include "base/ints.h"

namespace korv::game::card_file_status {

constexpr u32 file_name = 0x00;
constexpr u32 file_bytes = 0x20;
constexpr u32 mod_time = 0x24;
constexpr u32 game_code = 0x28;
constexpr u32 maker_code = 0x2C;
constexpr u32 banner_flags = 0x2E;  // u8; the banner format in its low two bits
constexpr u32 image_offset = 0x30;
constexpr u32 icon_formats = 0x34;  // u16, two bits per icon
constexpr u32 icon_speeds = 0x36;   // u16, two bits per icon
constexpr u32 comment_offset = 0x38;
constexpr u32 banner_offset = 0x3C;
constexpr u32 banner_palette_offset = 0x40;
constexpr u32 icon_offset = 0x44;  // 8 words
constexpr u32 icon_palette_offset = 0x64;
constexpr u32 data_offset = 0x68;
constexpr u32 kBytes = 0x6C;

}  // namespace korv::game::card_file_status
