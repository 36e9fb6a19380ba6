#pragma once
// CardSaveDesc (1124 bytes): the engine save manager's descriptor of one
// save file, owned by its client: the block buffer and geometry, the card
// library's file record and status, the segments, the block map of the
// physical blocks, the header's comment, icon information and checksums.
#include "base/ints.h"

namespace korv::game::card_save_desc {

constexpr u32 work_buffer = 0;  // one block of block_size bytes
constexpr u32 channel = 4;
constexpr u32 block_size = 8;
constexpr u32 file_record = 12;         // the card library's open-file record, 20 bytes
constexpr u32 record_file_number = 16;  // its file number word
constexpr u32 file_number = 32;
constexpr u32 header_bytes = 36;       // comment, banner and icons
constexpr u32 segment_kind = 40;       // + 4 i, i = 0 .. 8
constexpr u32 segment_size = 76;       // + 4 i; 0 or below: an empty segment
constexpr u32 segment_buffer = 112;    // + 4 i; 0: none
constexpr u32 block_map = 368;         // + 4 k: logical block of physical block k; negative: none
constexpr u32 block_generation = 624;  // + 4 k
constexpr u32 comment = 880;           // 64 bytes
constexpr u32 icon_info = 944;         // 18 bytes: banner format, 8 icon formats, 8 icon speeds
constexpr u32 icon_formats = 946;
constexpr u32 icon_speeds = 954;
constexpr u32 status = 964;        // the card library's file status record, 108 bytes
constexpr u32 checksums = 1072;    // three 16-byte digests, one per header block
constexpr u32 data_blocks = 1120;  // physical blocks after physical block 0
constexpr u32 kBytes = 1124;

constexpr u32 kSegments = 9;
constexpr u32 kMapEntries = 64;
constexpr u32 kCommentBytes = 64;
constexpr u32 kIconInfoBytes = 18;
constexpr u32 kIcons = 8;
constexpr u32 kChecksumBytes = 48;

}  // namespace korv::game::card_save_desc
