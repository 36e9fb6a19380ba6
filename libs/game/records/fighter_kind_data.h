#pragma once
// FighterKindData, the root of a fighter kind's data file, the records it
// leads to (motion table entries, costume entries and names) and the
// per-kind tables of the kind-data unit, as far as the program reads them.
#include "base/ints.h"

namespace korv::game::fighter_kind_data {

constexpr u32 kKinds = 33;

// FighterKindData: every field a u32 guest address.
constexpr u32 attributes = 0x00;
constexpr u32 special_attributes = 0x04;
constexpr u32 part_index_record = 0x08;
constexpr u32 motion_anims = 0x0C;
constexpr u32 motion_extras = 0x10;
constexpr u32 demo_motion_anims = 0x14;
constexpr u32 demo_motion_extras = 0x18;
constexpr u32 part_anim_descs = 0x1C;
constexpr u32 wait_anim_table = 0x24;
constexpr u32 squat_wait_anim_table = 0x28;
constexpr u32 hurtbox_block = 0x30;
constexpr u32 camera_box_source = 0x3C;
constexpr u32 scaled_lengths = 0x40;
constexpr u32 item_data = 0x48;  // list of u32 item-data addresses of the kind's own items
constexpr u32 voice_record = 0x4C;
constexpr u32 scaled_pair = 0x50;

// Sizes of the blocks copied into the fighter.
constexpr u32 kScaledLengthsSize = 48;
constexpr u32 kScaledPairSize = 8;

}  // namespace korv::game::fighter_kind_data

namespace korv::game::motion_anim_entry {

constexpr u32 kSize = 24;
constexpr u32 anim_name = 0x00;       // u32, name of the animation tree's public symbol
constexpr u32 archive_offset = 0x04;  // u32, within the animation file or demo data
constexpr u32 archive_size = 0x08;    // u32, 0 = no animation
constexpr u32 script = 0x0C;          // u32, action script
constexpr u32 part_anim_word = 0x10;  // u32
constexpr u32 source = 0x14;          // u32, run-time source (main or auxiliary memory), 0 none

// Sources at or above this are main-memory addresses; below, auxiliary memory.
constexpr u32 kMainMemory = 0x80000000;

}  // namespace korv::game::motion_anim_entry

namespace korv::game::costume_entry {

constexpr u32 kSize = 24;
constexpr u32 joint_root = 0x00;  // u32, 0 while not loaded
constexpr u32 mat_anim_joint = 0x04;
constexpr u32 x08 = 0x08;      // cleared with joint_root
constexpr u32 archive = 0x14;  // u32 TUL_Archive

}  // namespace korv::game::costume_entry

namespace korv::game::costume_file_names {

constexpr u32 kSize = 12;
constexpr u32 file_name = 0x00;
constexpr u32 joint_symbol = 0x04;
constexpr u32 mat_anim_symbol = 0x08;  // 0 when none

}  // namespace korv::game::costume_file_names

// The kind-data unit's per-kind and shared tables (guest data addresses).
namespace korv::game::fighter_kind_tables {

constexpr u32 CostumeListsForeachCharacter = 0x803C0EC0;  // 8 bytes: list, u8 count at +4
constexpr u32 ftData_Table_Unk0 = 0x803C0FC8;             // 8 bytes: animation file, match motion count
constexpr u32 ftData_OnLoad = 0x803C1154;
constexpr u32 ftData_CharacterStateTables = 0x803C12E0;
constexpr u32 ftData_UnkMotionStates0 = 0x803C1364;
constexpr u32 ftKindCalcIndiviParamTable = 0x803C1EBC;
constexpr u32 ftData_803C1F40 = 0x803C1F40;  // 8 bytes: data-file name, root symbol name
constexpr u32 ftData_UnkMotionStates5 = 0x803C2048;
constexpr u32 ftData_803C2360 = 0x803C2360;             // CostumeFileNames arrays
constexpr u32 ftData_803C23E4 = 0x803C23E4;             // animation-file names
constexpr u32 ftData_803C2468 = 0x803C2468;             // demo animation symbol names
constexpr u32 ftData_803C24EC = 0x803C24EC;             // demo name functions
constexpr u32 ftData_UnkDemoCallbacks0 = 0x803C2570;    // demo motion range functions
constexpr u32 ftData_UnkIntPairs = 0x803C25F4;          // 8 bytes: pending demo data, demo motion count
constexpr u32 ftData_UnkBytePerCharacter = 0x803C26FC;  // effect-file number
constexpr u32 ftData_MotionStateList = 0x803C2800;
constexpr u32 ftData_803C52A0 = 0x803C52A0;
constexpr u32 gFtDataList = 0x804598B8;  // 33 FighterKindData addresses
constexpr u32 ft_8045993C = 0x8045993C;  // 6 shared records of 8 bytes
constexpr u32 ft_8045996C = 0x8045996C;  // 33 s32 reference counts

constexpr u32 kSharedRecords = 6;
constexpr u32 kSharedRecordSize = 8;
constexpr u32 kSharedRecordFlags = 6;  // u8: 0x80 in use, 0x60 a 2-bit field

}  // namespace korv::game::fighter_kind_tables
