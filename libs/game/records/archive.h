#pragma once
// The engine's data files: TUL_ArchiveHeader, the 32-byte header at the
// start of every file, and TUL_Archive, the 68-byte record that parsing fills
// with pointers into the loaded image.
#include "base/ints.h"

namespace korv::game::tul_archive_header {

constexpr u32 file_size = 0x00;
constexpr u32 data_size = 0x04;
constexpr u32 reloc_count = 0x08;
constexpr u32 public_count = 0x0C;
constexpr u32 extern_count = 0x10;
constexpr u32 kSize = 0x20;

}  // namespace korv::game::tul_archive_header

namespace korv::game::tul_archive {

constexpr u32 header = 0x00;  // a copy of the file's TUL_ArchiveHeader
constexpr u32 data = 0x20;
constexpr u32 reloc_table = 0x24;   // u32 data-section offsets
constexpr u32 public_table = 0x28;  // {data offset, name offset} pairs
constexpr u32 extern_table = 0x2C;  // {chain head, name offset} pairs
constexpr u32 strings = 0x30;
constexpr u32 flags = 0x3C;
constexpr u32 image = 0x40;
constexpr u32 kSize = 0x44;

constexpr u32 kParsed = 1;
constexpr u32 kTableEntry = 8;
constexpr u32 kEndOfChain = 0xFFFFFFFF;

}  // namespace korv::game::tul_archive
