#pragma once
// The trophy display scene's records and the unit's small-data words: the
// layout of the shown trophies, the joint table, the camera state and the
// scene's objects. One field per line, ascending offset or address.
#include "base/ints.h"

namespace korv::game::trophy_display {

// Small-data words of the unit.
constexpr u32 _tyDisplay_804D6F10 = 0x804D6F10;  // u32, DisplayJointTable
constexpr u32 _tyDisplay_804D6F14 = 0x804D6F14;  // u32, DisplayLayout
constexpr u32 _tyDisplay_804D6F18 = 0x804D6F18;  // u32, DisplayState
constexpr u32 _tyDisplay_804D6F1C = 0x804D6F1C;  // u32, DisplayScene
constexpr u32 _tyDisplay_804D6F20 = 0x804D6F20;  // s32, 1 in the single-trophy debug view
constexpr u32 _tyDisplay_804D6F24 = 0x804D6F24;  // u32, debug text window, 0 = none
constexpr u32 _tyDisplay_804D6F28 = 0x804D6F28;  // s32, frames B has been held
constexpr u32 _tyDisplay_804D6F2C = 0x804D6F2C;  // u32, GObj of the full trophy model shown

constexpr u32 trophy_count = 293;  // trophy indices 0..292
constexpr u32 display_group_count = 43;  // display groups 0..42

// DisplayLayout: where the shown trophies stand.
namespace layout {
constexpr u32 size = 4836;
constexpr u32 mode = 0x000;  // s32, display mode 0..3 (0 after an arrangement)
constexpr u32 min_x = 0x004;  // f32
constexpr u32 min_z = 0x008;  // f32
constexpr u32 max_x = 0x00C;  // f32
constexpr u32 max_z = 0x010;  // f32
constexpr u32 slots = 0x014;  // DisplaySlot[301]
constexpr u32 slot_positions = 0x97C;  // DisplaySlotPos[301]
constexpr u32 slot_capacity = 301;
}  // namespace layout

// DisplaySlot: the trophy of one slot (an entry of the integer-key sort).
namespace slot {
constexpr u32 size = 8;
constexpr u32 trophy = 0x0;  // s32, trophy index
constexpr u32 sort_key = 0x4;  // s32
}  // namespace slot

// DisplaySlotPos: the floor position of one slot (an entry of the single-key sort).
namespace slot_pos {
constexpr u32 size = 8;
constexpr u32 x = 0x0;  // f32
constexpr u32 z = 0x4;  // f32
}  // namespace slot_pos

// DisplayJointTable: word k = root joint of the k-th display model.
namespace joint_table {
constexpr u32 size = 1200;
constexpr u32 capacity = 300;
}  // namespace joint_table

// DisplayState: the camera and the counts.
namespace state {
constexpr u32 size = 128;
constexpr u32 camera_gobj = 0x00;  // u32, its CObj at GObj +0x28
constexpr u32 trophy_count = 0x08;  // s32, n
constexpr u32 pitch = 0x0C;  // f32
constexpr u32 yaw = 0x10;  // f32
constexpr u32 pitch_limit = 0x18;  // f32
constexpr u32 yaw_limit = 0x1C;  // f32
constexpr u32 stick_x = 0x20;  // f32, after the dead zone
constexpr u32 stick_y = 0x24;  // f32
constexpr u32 cstick_x = 0x30;  // f32
constexpr u32 cstick_y = 0x34;  // f32
constexpr u32 layout_width = 0x40;  // f32, with its margin
constexpr u32 home_fov = 0x44;  // f32
constexpr u32 fov_step = 0x48;  // f32
constexpr u32 min_fov = 0x4C;  // f32
constexpr u32 max_fov = 0x50;  // f32
constexpr u32 min_interest_x = 0x54;  // f32
constexpr u32 max_interest_x = 0x58;  // f32
constexpr u32 home_interest = 0x5C;  // 3 x f32
constexpr u32 home_eye = 0x68;  // 3 x f32
constexpr u32 input_hold_off = 0x74;  // s8
constexpr u32 grid_columns = 0x75;  // s8
constexpr u32 grid_rows = 0x76;  // u8
constexpr u32 last_model_gobj = 0x78;  // u32
constexpr u32 debug_trophy = 0x7C;  // s32, 0..292
}  // namespace state

// DisplayScene: the scene's objects and files.
namespace scene {
constexpr u32 size = 264;
constexpr u32 gobj = 0x00;  // u32, freed by the model set-up when set
constexpr u32 model_gobj = 0x04;  // u32, the display model, joint tree at +0x28
constexpr u32 scaled_joint = 0x0C;  // u32, the joint scaled to the layout
constexpr u32 archive = 0x4C;  // u32, the scene's data file
constexpr u32 group_archives = 0x50;  // u32[43], archive of display group k
constexpr u32 halfword_104 = 0x104;  // u16, set to 0 by the scene entry
}  // namespace scene

// DisplayEntry: the display record of a trophy in the trophy data archive.
namespace entry {
constexpr u32 size = 16;
constexpr u32 trophy = 0x0;  // s32, search key, -1 ends a table
constexpr u32 group = 0x4;  // u8, display group 0..42
constexpr u32 frame = 0x5;  // u8, frame of the group's animation
constexpr u32 x = 0x8;  // f32, x offset
constexpr u32 z = 0xC;  // f32, z offset
}  // namespace entry

}  // namespace korv::game::trophy_display
