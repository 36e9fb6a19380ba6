#pragma once
// The stage descriptors and the loaded stage file's records the stage core
// reads: stage_datas (one StageData per internal stage id), StageCallbacks
// entries, StageParams, the data-file slots, the file's root record and
// MapObjectDesc.
#include "base/ints.h"

namespace korv::game {

namespace stage_datas {
constexpr u32 kAddress = 0x803DFEDC;  // 111 addresses of StageData
constexpr u32 kCount = 111;
}  // namespace stage_datas

namespace stage_data {
constexpr u32 callbacks = 0x04;  // StageCallbacks array
constexpr u32 file_name = 0x08;
constexpr u32 setup_cb = 0x0C;
constexpr u32 demo_cb = 0x10;
constexpr u32 load_cb = 0x14;
constexpr u32 start_cb = 0x18;
constexpr u32 word_20 = 0x20;
constexpr u32 word_24 = 0x24;
constexpr u32 word_28 = 0x28;
constexpr u32 coll_joints = 0x2C;
constexpr u32 coll_joint_count = 0x30;
constexpr u32 kSize = 52;
}  // namespace stage_data

namespace stage_callbacks {
constexpr u32 init_cb = 0x00;
constexpr u32 proc_cb = 0x08;
constexpr u32 ground_cb = 0x0C;
constexpr u32 flags = 0x10;  // bit 0 = 0x80, bit 1 = 0x40 the fog carrier, bit 2 = 0x20
constexpr u32 kSize = 20;
}  // namespace stage_callbacks

namespace stage_params {
constexpr u32 scale = 0x00;
constexpr u32 value_04 = 0x04;  // s16
constexpr u32 item_rate = 0x68;  // s16 percent
constexpr u32 item_weights = 0x6A;  // 35 s16
constexpr u32 music_entries = 0xB0;  // 100-byte entries
constexpr u32 music_entry_count = 0xB4;
constexpr u32 slots = 0xB8;  // nine 4-byte slots
}  // namespace stage_params

// The data-file slots of the stage (four at grDatFiles_8049EE10).
namespace stage_file_slot {
constexpr u32 kTable = 0x8049EE10;
constexpr u32 kCount = 4;
constexpr u32 archive = 0x00;  // 0 free, 0xFFFFFFFF taken by a stage without a file
constexpr u32 root = 0x04;     // StageFileRoot
constexpr u32 from_buffer = 0x08;
constexpr u32 kSize = 12;
constexpr u32 kNoFile = 0xFFFFFFFF;
}  // namespace stage_file_slot

// The root record of a stage data file (its map header).
namespace stage_file_root {
constexpr u32 joint_point_lists = 0x00;  // 12-byte lists: key, pairs, pair count
constexpr u32 joint_point_list_count = 0x04;
constexpr u32 map_objects = 0x08;  // MapObjectDesc array
constexpr u32 map_object_count = 0x0C;
constexpr u32 words = 0x10;
constexpr u32 word_count = 0x14;
constexpr u32 lights = 0x18;  // 8-byte light option entries
constexpr u32 light_count = 0x1C;
constexpr u32 flag_entries = 0x20;  // 8-byte entries: key, flag byte
constexpr u32 flag_entry_count = 0x24;
constexpr u32 flag_targets = 0x28;
constexpr u32 flag_target_count = 0x2C;
}  // namespace stage_file_root

namespace map_object_desc {
constexpr u32 joint = 0x00;
constexpr u32 joint_anims = 0x04;
constexpr u32 material_anims = 0x08;
constexpr u32 shape_anims = 0x0C;
constexpr u32 camera_desc = 0x10;
constexpr u32 light_sets = 0x18;
constexpr u32 fog = 0x1C;
constexpr u32 coll_joints = 0x20;
constexpr u32 coll_joint_count = 0x24;
constexpr u32 repeat_bytes = 0x28;
constexpr u32 marked_joints = 0x2C;  // s16 joint numbers
constexpr u32 marked_joint_count = 0x30;
constexpr u32 kSize = 52;
}  // namespace map_object_desc

}  // namespace korv::game
