#pragma once
// The trophy pedestal scene's records and the unit's small-data words: the
// scene's objects, its data and draw state, the model loader of the drawn
// trophy and the common proc record. One field per line, ascending offset or
// address.
#include "base/ints.h"

namespace korv::game::trophy_pedestal {

// Small-data words of the unit (r13 = 0x804DB6A0).
constexpr u32 _tyFigupon_804D6EF0 = 0x804D6EF0;  // u32, TyFiguponObjs
constexpr u32 _tyFigupon_804D6EF4 = 0x804D6EF4;  // u32, TyFiguponData
constexpr u32 _tyFigupon_804D6EF8 = 0x804D6EF8;  // u32, TyFiguponWork
constexpr u32 _tyFigupon_804D6EFC = 0x804D6EFC;  // u32, first text canvas
constexpr u32 _tyFigupon_804D6F00 = 0x804D6F00;  // u32, second text canvas
constexpr u32 _tyFigupon_804D6F04 = 0x804D6F04;  // u32, camera description of the 3-D camera
constexpr u32 _tyFigupon_804D6F08 = 0x804D6F08;  // u32, camera description of the pedestal camera

// TyFiguponObjs: the scene's GObjs, texts and draw outcome.
namespace objs {
constexpr u32 size = 52;
constexpr u32 camera_gobj = 0x00;  // u32, 3-D camera
constexpr u32 pedestal_camera_gobj = 0x04;  // u32
constexpr u32 pedestal_gobj = 0x08;  // u32, its user data is a TyFiguponMotion
constexpr u32 notice_proc = 0x10;  // u32, proc of the notice timer, 0 = none
constexpr u32 name_text = 0x14;  // u32, TUL_Text of the drawn trophy's name
constexpr u32 notice_text = 0x18;  // u32, TUL_Text of the notice
constexpr u32 drawn_trophy = 0x20;  // u32, trophy id chosen by the draw
constexpr u32 notice_timer = 0x24;  // u32, frames before the notice is hidden
constexpr u32 input_wait = 0x28;  // u8, frames in which input is ignored
constexpr u32 draw_pending = 0x29;  // u8, 1 while a draw is under way
}  // namespace objs

// TyFiguponData: the main model, its joints, the data file and the draw state.
namespace data {
constexpr u32 size = 96;
constexpr u32 model_gobj = 0x00;  // u32
constexpr u32 gobj_1 = 0x04;  // u32
constexpr u32 gobj_2 = 0x08;  // u32, its joint is the model animated by the draw sequence
constexpr u32 gobj_3 = 0x0C;  // u32, carries a timed proc
constexpr u32 joints = 0x10;  // u32[13], picked by the index table at 0x803FEB88
constexpr u32 joint_extra = 0x48;  // u32
constexpr u32 archive = 0x50;  // u32, the scene's data file
constexpr u32 missing_count = 0x54;  // s16, trophies of the classes 2 to 7 still missing
constexpr u32 timer_b = 0x56;  // u16
constexpr u32 timer = 0x58;  // s16, countdown of the draw sequence's state
constexpr u32 state = 0x5C;  // u8, draw state (0 idle)
constexpr u32 committed_level = 0x5D;  // u8, used as signed
constexpr u32 bonus_level = 0x5E;  // u8, used as signed; units put in for the draw
constexpr u32 joint_count = 13;
}  // namespace data

// TyFiguponWork: the trophy unit's model loader of the drawn trophy.
namespace work {
constexpr u32 size = 24;
constexpr u32 file_handle = 0x14;  // u32, loaded model file, 0 = none
}  // namespace work

// TyFiguponMotion: the unit's common proc record (user data of its GObjs).
namespace motion {
constexpr u32 size = 88;
constexpr u32 frames_left = 0x08;  // s32
constexpr u32 vel_x = 0x40;  // f32
constexpr u32 vel_y = 0x44;  // f32
constexpr u32 vel_z = 0x48;  // f32
constexpr u32 accel_y = 0x50;  // f32
}  // namespace motion

}  // namespace korv::game::trophy_pedestal
