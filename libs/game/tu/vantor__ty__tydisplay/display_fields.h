#pragma once
// The display scene's records as the camera, lighting, arrangement and
// model code reads them: offsets by record, one field a line.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_ty_tydisplay {

// DisplayLayout (4,836 bytes): where the shown trophies stand.
namespace display_layout {
constexpr u32 kSize = 4836;
constexpr u32 mode = 0x00;
constexpr u32 least_x = 0x04;
constexpr u32 least_z = 0x08;
constexpr u32 greatest_x = 0x0C;
constexpr u32 greatest_z = 0x10;
constexpr u32 slots = 0x14;       // DisplaySlot [301]: +0 trophy, +4 key
constexpr u32 positions = 0x97C;  // DisplaySlotPos [301]: +0 x, +4 z
constexpr u32 kEntrySize = 8;
}  // namespace display_layout

// DisplayState (128 bytes): the camera and the counts.
namespace display_state {
constexpr u32 kSize = 128;
constexpr u32 camera_gobj = 0x00;
constexpr u32 trophy_count = 0x08;
constexpr u32 pitch = 0x0C;
constexpr u32 yaw = 0x10;
constexpr u32 pitch_limit = 0x18;
constexpr u32 yaw_limit = 0x1C;
constexpr u32 stick_x = 0x20;
constexpr u32 stick_y = 0x24;
constexpr u32 cstick_x = 0x30;
constexpr u32 cstick_y = 0x34;
constexpr u32 width = 0x40;
constexpr u32 home_fov = 0x44;
constexpr u32 fov_step = 0x48;
constexpr u32 least_fov = 0x4C;
constexpr u32 greatest_fov = 0x50;
constexpr u32 least_interest_x = 0x54;
constexpr u32 greatest_interest_x = 0x58;
constexpr u32 home_interest = 0x5C;
constexpr u32 home_interest_z = 0x64;
constexpr u32 home_eye = 0x68;
constexpr u32 hold_off = 0x74;
constexpr u32 grid_columns = 0x75;
constexpr u32 grid_rows = 0x76;
constexpr u32 model_gobj = 0x78;
constexpr u32 debug_trophy = 0x7C;
}  // namespace display_state

// DisplayScene (264 bytes): the scene's objects and files.
namespace display_scene {
constexpr u32 kSize = 264;
constexpr u32 model_gobj = 0x04;
constexpr u32 scaled_joint = 0x0C;
constexpr u32 archive = 0x4C;
constexpr u32 group_archives = 0x50;  // [43]
constexpr u32 cleared_half = 0x104;
constexpr u32 kGroups = 43;
}  // namespace display_scene

constexpr u32 kJointTableSize = 1200;
constexpr u32 kShowStateSize = 228;  // ToyShowState
constexpr u32 kShowLights = 0x00;
constexpr u32 kShowFog = 0x08;

}  // namespace korv::game::tu::u_vantor_ty_tydisplay
