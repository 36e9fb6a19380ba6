#pragma once
// The memory card's file system: 8 KiB blocks, the five system blocks (the
// header, two directory copies, two allocation-table copies) as they lie on
// the card and in the channel's system area, the directory entries and the
// caller's open-file record.
#include "base/ints.h"

namespace korv::game {

namespace card_system_area {
constexpr u32 kBlockBytes = 0x2000;
constexpr u32 header = 0x0000;
constexpr u32 dir0 = 0x2000;
constexpr u32 dir1 = 0x4000;
constexpr u32 fat0 = 0x6000;
constexpr u32 fat1 = 0x8000;
constexpr u32 kBytes = 0xA000;
constexpr u32 kFirstDataBlock = 5;
}  // namespace card_system_area

namespace card_header {
constexpr u32 serial = 0x000;       // 12 bytes
constexpr u32 format_time = 0x00C;  // u64
constexpr u32 sram_word_0c = 0x014;
constexpr u32 sram_byte_12 = 0x018;
constexpr u32 video_reg = 0x01C;
constexpr u32 device_id = 0x020;   // u16
constexpr u32 size_mbits = 0x022;  // u16
constexpr u32 encoding = 0x024;    // u16
constexpr u32 checksum = 0x1FC;
constexpr u32 checksum_inv = 0x1FE;
constexpr u32 kChecked = 0x1FC;  // bytes summed, from the start
}  // namespace card_header

namespace card_dir {
constexpr u32 kEntries = 127;
constexpr u32 kEntryBytes = 64;
constexpr u32 check = 0x1FC0;
constexpr u32 update_counter = 0x1FFA;  // s16
constexpr u32 checksum = 0x1FFC;
constexpr u32 checksum_inv = 0x1FFE;
constexpr u32 kChecked = 0x1FFC;  // bytes summed, from the start
}  // namespace card_dir

namespace card_fat {
constexpr u32 checksum = 0x000;
constexpr u32 checksum_inv = 0x002;
constexpr u32 update_counter = 0x004;  // s16
constexpr u32 free_blocks = 0x006;
constexpr u32 last_alloc = 0x008;
constexpr u32 kChecked = 0x1FFC;  // bytes summed, from update_counter
constexpr u32 kLastBlock = 0xFFFF;
}  // namespace card_fat

namespace card_dir_entry {
constexpr u32 game_code = 0x00;   // 4 bytes; first byte 0xFF: an unused entry
constexpr u32 maker_code = 0x04;  // 2 bytes
constexpr u32 banner_flags = 0x07;
constexpr u32 file_name = 0x08;  // 32 bytes
constexpr u32 kNameBytes = 32;
constexpr u32 mod_time = 0x28;
constexpr u32 image_offset = 0x2C;
constexpr u32 icon_formats = 0x30;  // u16
constexpr u32 icon_speeds = 0x32;   // u16
constexpr u32 attributes = 0x34;    // bit 0x04: public
constexpr u32 copy_count = 0x35;
constexpr u32 first_block = 0x36;  // u16
constexpr u32 file_blocks = 0x38;  // u16
constexpr u32 comment_offset = 0x3C;
constexpr u32 kUnused = 0xFF;
constexpr u32 kPublic = 0x04;
}  // namespace card_dir_entry

// CardFileHandle, owned by the caller.
namespace card_file_handle {
constexpr u32 channel = 0x00;  // -1 while closed
constexpr u32 file_no = 0x04;
constexpr u32 offset = 0x08;
constexpr u32 remaining = 0x0C;
constexpr u32 block = 0x10;  // u16
}  // namespace card_file_handle

}  // namespace korv::game
