/*
 * Ties the stage's code to guest memory and registers. The addresses name both call targets and
 * data, while the parameter offsets are added to a block pointer that is read afresh on each
 * access. Ports take their arguments and leave their results in the Cpu's registers, so a port has
 * to pick up its inputs before a nested call overwrites them. A map object arrives as a gobj whose
 * user data is its record; the spawner picks a map id, and the per-frame ports then drive the
 * object from state kept in that record.
 */
#pragma once
// What the jungle stage's files share: the guest addresses they use, the
// stage's parameter block and joint-header texts, and the ports that the
// unit's file registers.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/shared/inline_joint_steps.h"

namespace korv::game::tu::u_vantor_gr_grmobrath {

namespace at {
// Constants rather than variables because call_args and call_from take them as template arguments,
// the calling port first and the target second.
constexpr u32 mpLib_8005667C = 0x8005667C;
constexpr u32 mpVtxGetPos = 0x800566D8;
constexpr u32 mpLib_80056758 = 0x80056758;
constexpr u32 mpLib_80057424 = 0x80057424;
constexpr u32 mpJointListAdd = 0x80057638;
constexpr u32 mpLib_80057BC0 = 0x80057BC0;
constexpr u32 mpJointSetB10 = 0x800580AC;
constexpr u32 mpJointSetCb1 = 0x800580C8;
constexpr u32 mpJointClearCb1 = 0x800580E0;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftLib_StartRumble = 0x80086C18;
constexpr u32 ftCo_8009EC70 = 0x8009EC70;
constexpr u32 ftCo_800C0764 = 0x800C0764;
constexpr u32 gm_8016B238 = 0x8016B238;
constexpr u32 Ground_801C10B8 = 0x801C10B8;
constexpr u32 Ground_801C247C = 0x801C247C;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 Ground_InitMapColl = 0x801C2ED0;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_GetYakumonoParam = 0x801C49F8;
constexpr u32 Ground_801C4A08 = 0x801C4A08;
constexpr u32 Ground_801C4B50 = 0x801C4B50;
constexpr u32 Ground_801C4D70 = 0x801C4D70;
constexpr u32 Ground_801C4DA0 = 0x801C4DA0;
constexpr u32 Ground_801C53EC = 0x801C53EC;
constexpr u32 Ground_801C5440 = 0x801C5440;
constexpr u32 Ground_801C5630 = 0x801C5630;
constexpr u32 grAnime_801C78FC = 0x801C78FC;
constexpr u32 grAnime_801C7A04 = 0x801C7A04;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grAnime_801C83D0 = 0x801C83D0;
constexpr u32 grAnime_801C84A4 = 0x801C84A4;
constexpr u32 grMaterial_801C94D8 = 0x801C94D8;
constexpr u32 grMaterial_801C95C4 = 0x801C95C4;
constexpr u32 grMaterial_801C9604 = 0x801C9604;
constexpr u32 grYelkGenerator_801CAE04 = 0x801CAE04;
constexpr u32 grMobrath_801D523C = 0x801D523C;
constexpr u32 grMobrath_801D52FC = 0x801D52FC;
constexpr u32 grMobrath_801D5340 = 0x801D5340;
constexpr u32 fn_801D542C = 0x801D542C;
constexpr u32 grMobrath_801D5490 = 0x801D5490;
constexpr u32 grMobrath_801D557C = 0x801D557C;
constexpr u32 grMobrath_801D55D8 = 0x801D55D8;
constexpr u32 grMobrath_801D577C = 0x801D577C;
constexpr u32 grMobrath_801D5FE4 = 0x801D5FE4;
constexpr u32 grMobrath_801D6074 = 0x801D6074;
constexpr u32 grMobrath_801D6198 = 0x801D6198;
constexpr u32 grMobrath_801D637C = 0x801D637C;
constexpr u32 grMobrath_801D64BC = 0x801D64BC;
constexpr u32 grMobrath_801D651C = 0x801D651C;
constexpr u32 grMobrath_801D6668 = 0x801D6668;
constexpr u32 grMobrath_801D69B0 = 0x801D69B0;
constexpr u32 grMobrath_801D6AFC = 0x801D6AFC;
constexpr u32 grMobrath_801D7134 = 0x801D7134;
constexpr u32 fn_801D7700 = 0x801D7700;
constexpr u32 grMobrath_801D77E0 = 0x801D77E0;
constexpr u32 grMobrath_801D7BBC = 0x801D7BBC;
// Handed to mpJointSetCb1 as a guest address, together with the platform's record, which comes
// back in r3 on contact.
constexpr u32 fn_801D7E60 = 0x801D7E60;
constexpr u32 grMobrath_801D7E78 = 0x801D7E78;
constexpr u32 grMobrath_801D7F78 = 0x801D7F78;
constexpr u32 grMobrath_801D8058 = 0x801D8058;
constexpr u32 grMobrath_801D8078 = 0x801D8078;
constexpr u32 fn_801D8134 = 0x801D8134;
constexpr u32 grMobrath_801D8270 = 0x801D8270;
constexpr u32 grMobrath_801D828C = 0x801D828C;
constexpr u32 grMobrath_801D8314 = 0x801D8314;
constexpr u32 grMobrath_801D844C = 0x801D844C;
constexpr u32 Stage_80225194 = 0x80225194;
constexpr u32 it_8026B294 = 0x8026B294;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 it_8026D324 = 0x8026D324;
constexpr u32 it_80286088 = 0x80286088;
constexpr u32 it_802E18B4 = 0x802E18B4;
constexpr u32 it_802E20D8 = 0x802E20D8;
constexpr u32 it_802E2330 = 0x802E2330;
constexpr u32 tanf = 0x803261BC;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 splArcLengthPoint = 0x803792C8;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 grMb_803B7FB0 = 0x803B7FB0;  // the launch descriptor's template
constexpr u32 grMb_803B7FD4 = 0x803B7FD4;  // the three spline paths
constexpr u32 grMb_StageCallbacks = 0x803E1704;
constexpr u32 lbl_803E1834 = 0x803E1834;  // failed map-object creation
constexpr u32 lbl_803E1858 = 0x803E1858;  // the unit's file name
constexpr u32 lbl_803E1864 = 0x803E1864;  // quaternion joint
constexpr u32 grMb_803E188C = 0x803E188C;
constexpr u32 lbl_803E19F4 = 0x803E19F4;  // no translation destination
constexpr u32 lbl_803E1A00 = 0x803E1A00;  // held object missing
constexpr u32 StageInfo = 0x8049E6C8;
constexpr u32 lbl_804D4618 = 0x804D4618;  // an assertion that never holds
constexpr u32 lbl_804D461C = 0x804D461C;  // the joint header's file name
constexpr u32 lbl_804D4624 = 0x804D4624;  // null joint
// Holds the block's address, not the block itself, so params() needs one load before a field
// offset can be added.
constexpr u32 yakumono_param = 0x804D6980;
constexpr u32 grMb_804D6984 = 0x804D6984;
// Points to a table of list heads; the fall test takes the one at 0x14, the sixth 4-byte entry,
// and follows p_next until zero.
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
constexpr u32 kTurnRest = 0x804DAFA0;
}  // namespace at

constexpr JointHeaderTexts kJointTexts{at::lbl_804D461C, at::lbl_804D4624, at::lbl_803E1864};

// Joint-header lines of the accessors the unit's code carries.
namespace joint_line {
constexpr u32 set_rotation = 618, set_rotation_x = 639, set_rotation_z = 681, get_rotation_z = 745;
constexpr u32 set_translation = 916, set_translation_x = 932, get_translation = 979;
constexpr u32 get_translation_checked = 980;
}  // namespace joint_line

// The stage's parameter block (MobrathParams), read through yakumono_param.
namespace param {
// Bounds of the spawn delay: low + (high - low) × random, cut to a whole number. With 120 and 300,
// a draw of 0.5 gives 210. The delay restarts before the choice is made, so a refused repeat still
// waits it out.
constexpr u32 spawn_timer_low = 0x00, spawn_timer_high = 0x04;
constexpr u32 enemy_weight = 0x08, box_weight = 0x0C, scenery_weight = 0x10;
// The share splits the scenery weight between platforms (ids 1 and 2) and one-shot objects (7 to
// 9). Both are recorded as the same choice, so one after the other counts as a repeat, which is
// dropped when a random draw exceeds repeat_chance.
constexpr u32 path_speed = 0x14, platform_share = 0x18, repeat_chance = 0x1C;
constexpr u32 hold_low = 0x20, hold_high = 0x24, capture_radius = 0x28;
constexpr u32 rest_low = 0x2C, rest_high = 0x30, turn_accel = 0x34, top_speed = 0x38;
constexpr u32 spin_low = 0x3C, spin_high = 0x40, direction_weights = 0x44;
constexpr u32 low_rate_low = 0x54, low_rate_high = 0x58, rate_step = 0x5C, high_rate = 0x60;
constexpr u32 high_rate_low = 0x64, high_rate_high = 0x68, launch_words = 0x6C, capture_material = 0x84;
// Both limits must be exceeded, not just reached: with a limit of 60, the platform falls at 61.
constexpr u32 contact_limit = 0x88, age_limit = 0x8C;
constexpr u32 segment_angle_limit = 0x90, segment_restore = 0x94, segment_speed_limit = 0x98;
constexpr u32 coupling_dead_zone = 0x9C, coupling_gain = 0xA0, push = 0xA4, end_tilt = 0xA8;
constexpr u32 slope_limit = 0xAC, slope_kick = 0xB0, swing_restore = 0xB4, swing_base = 0xB8;
}  // namespace param

// Small read-only constants: 0 and 1 of the spawner and the spline path.
namespace k {
// Addresses, not values; the spawner loads them through sda2_f32.
constexpr u32 zero = 0x804DAFA0, one = 0x804DAFA4;
}  // namespace k

inline u32 params(Cpu& cpu) { return word(cpu, sda_address(cpu, at::yakumono_param)); }
inline f64 param_f32(Cpu& cpu, u32 field) { return f32_at(cpu, params(cpu) + field); }
inline i32 param_s32(Cpu& cpu, u32 field) { return i32(word(cpu, params(cpu) + field)); }
// Does not test the result; grMobrath_801D7E78 checks for a zero record itself before reading the
// map id.
inline u32 record_of(Cpu& cpu, u32 gobj) { return word(cpu, gobj + tul_gobj::user_data); }
inline u32 map_id(Cpu& cpu, u32 record) { return word(cpu, record + ground::map_index); }
// Sign extension matters to the spawn timer: 0xFFFF reads as -1, which is neither counted down nor
// equal to 0, so nothing spawns.
inline i32 s16_at(Cpu& cpu, u32 addr) { return i16(rt::read16(cpu, addr)); }
// Keeps the low 16 bits, so 32768 reads back as -32768.
inline void set_s16(Cpu& cpu, u32 addr, i32 value) { rt::write16(cpu, addr, u16(value)); }
// Fills both halves of f1, the register that carries the first floating-point argument.
inline void set_f1(Cpu& cpu, f64 value) { cpu.regs.fpr[1] = {value, value}; }

// The map-object creation (r3 = map id).
void grMobrath_801D5340(Cpu& cpu);

// Rope bridge: set-up, contact push and simulation.
void fn_801D542C(Cpu& cpu);
void grMobrath_801D5490(Cpu& cpu);
void grMobrath_801D557C(Cpu& cpu);
void grMobrath_801D69B0(Cpu& cpu);
void grMobrath_801D6AFC(Cpu& cpu);
void grMobrath_801D7134(Cpu& cpu);
void fn_801D7700(Cpu& cpu);
void grMobrath_801D77E0(Cpu& cpu);

// Item and object spawner.
void grMobrath_801D7BBC(Cpu& cpu);

// Capture object: on-init, per-frame process, capture callback and helpers.
void grMobrath_801D55D8(Cpu& cpu);
void grMobrath_801D577C(Cpu& cpu);
void grMobrath_801D8078(Cpu& cpu);
void fn_801D8134(Cpu& cpu);
void grMobrath_801D8270(Cpu& cpu);
void grMobrath_801D828C(Cpu& cpu);
void grMobrath_801D8314(Cpu& cpu);

// Scenery, crumbling platforms, one-shot objects and position queries.
void grMobrath_801D5FE4(Cpu& cpu);
// Map id 1 gets an offset of 45u - 15, other ids 9u; a draw of 0.5 gives 7.5 or 4.5.
void grMobrath_801D6074(Cpu& cpu);
// Collision is set up only once the appearing animation ends, on joint 0 for map id 1 and joint 1
// otherwise. The contact callback is cleared as the fall starts, before the last state removes the
// object whose record it was given.
void grMobrath_801D6198(Cpu& cpu);
// A draw of 0.5 places id 7 at 7.5, id 8 at 0 and the others at 4.5.
void grMobrath_801D637C(Cpu& cpu);
void grMobrath_801D64BC(Cpu& cpu);
// Writes contacts + 1 rather than raising the mark, so several touches in one frame count once.
// The frame step copies the mark into contacts; if no touch follows, the two are equal and both
// return to 0, so only unbroken contact adds up.
void fn_801D7E60(Cpu& cpu);
// The returned vector doubles as the success flag. Ids other than 1, 2, 7, 8, 9 and 11 give 0 and
// leave the vector untouched.
void grMobrath_801D7E78(Cpu& cpu);
// Both ends of the height range are excluded, and squaring the side distance covers left and right
// alike. An object 120 lower and 50 aside passes, as 2500 is below 6400; at 80 aside it fails.
void grMobrath_801D7F78(Cpu& cpu);
// Takes the position in r3 and the joint in r5, and compares only the second coordinate; equal
// heights give 0.
void grMobrath_801D844C(Cpu& cpu);

// Spline-path object.
void grMobrath_801D651C(Cpu& cpu);
void grMobrath_801D6668(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_gr_grmobrath
