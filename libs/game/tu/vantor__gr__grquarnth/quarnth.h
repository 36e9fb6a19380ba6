/*
 * Gives the stage's code one view of guest memory: fixed addresses, byte offsets into records, and
 * small helpers that turn an index or an object into an address. Nothing is mirrored in host
 * structures, so each read or write goes to the guest's own bytes and the offsets and widths here
 * must match them exactly. Functions take only the Cpu; arguments and results travel in its
 * registers, and calls between them go through the guest address. Stage tuning is reached through
 * a pointer that is loaded again on each access, and the joint helpers add this unit's assertion
 * texts and line numbers to shared steps.
 */
#pragma once
// What the quarnth stage's files share: the guest addresses, the stage-wide
// globals and parameter block, the element and swing records, and the two
// inline joint steps of the engine header that the unit's code carries.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_call.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"

namespace korv::game::tu::u_vantor_gr_grquarnth {

namespace at {
// Function addresses serve as template arguments of call_args, which is how one body calls
// another, even within this unit.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 mpLib_80055E24 = 0x80055E24;
constexpr u32 mpVtxSetPos = 0x800566F8;
constexpr u32 mpLib_80057424 = 0x80057424;
constexpr u32 mpJointListAdd = 0x80057638;
constexpr u32 mpLib_80057BC0 = 0x80057BC0;
constexpr u32 mpJointSetB10 = 0x800580AC;
constexpr u32 ftLib_StartRumbleAll = 0x80086C9C;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftLib_GetPrevPos = 0x80086684;
constexpr u32 ftCo_800C07F8 = 0x800C07F8;
constexpr u32 Ground_801C10B8 = 0x801C10B8;
constexpr u32 Ground_801C13D0 = 0x801C13D0;
constexpr u32 Ground_GetStageGObj = 0x801C14D0;
constexpr u32 Ground_801C205C = 0x801C205C;
constexpr u32 Ground_801C2090 = 0x801C2090;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 Ground_InitMapColl = 0x801C2ED0;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_801C4368 = 0x801C4368;
constexpr u32 Ground_801C438C = 0x801C438C;
constexpr u32 Ground_801C43A4 = 0x801C43A4;
constexpr u32 Ground_GetYakumonoParam = 0x801C49F8;
constexpr u32 Ground_801C4A08 = 0x801C4A08;
constexpr u32 Ground_801C53EC = 0x801C53EC;
constexpr u32 Ground_801C5440 = 0x801C5440;
constexpr u32 grDatFiles_801C6330 = 0x801C6330;
constexpr u32 grAnime_801C78FC = 0x801C78FC;
constexpr u32 grAnime_801C7980 = 0x801C7980;
constexpr u32 grAnime_801C7B24 = 0x801C7B24;
constexpr u32 grAnime_801C7FF8 = 0x801C7FF8;
constexpr u32 grAnime_801C8098 = 0x801C8098;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grAnime_801C83D0 = 0x801C83D0;
constexpr u32 grMaterial_801C8CDC = 0x801C8CDC;
constexpr u32 grMaterial_801C8CFC = 0x801C8CFC;
constexpr u32 grMaterial_801C8D44 = 0x801C8D44;
constexpr u32 grMaterial_801C8DE0 = 0x801C8DE0;
constexpr u32 grMaterial_801C8E08 = 0x801C8E08;
constexpr u32 grMaterial_801C8E28 = 0x801C8E28;
constexpr u32 grLib_801C96F8 = 0x801C96F8;
constexpr u32 grYelkGenerator_801CA394 = 0x801CA394;
constexpr u32 grYelkGenerator_801CA43C = 0x801CA43C;
constexpr u32 grQuarnth_801D84A0 = 0x801D84A0;
constexpr u32 grQuarnth_801D84A4 = 0x801D84A4;
constexpr u32 grQuarnth_801D8528 = 0x801D8528;
constexpr u32 grQuarnth_801D852C = 0x801D852C;
constexpr u32 grQuarnth_801D8550 = 0x801D8550;
constexpr u32 grQuarnth_801D8558 = 0x801D8558;
constexpr u32 grQuarnth_801D8644 = 0x801D8644;
constexpr u32 grQuarnth_801D8814 = 0x801D8814;
constexpr u32 grQuarnth_801D881C = 0x801D881C;
constexpr u32 grQuarnth_801D90FC = 0x801D90FC;
constexpr u32 grQuarnth_801D9100 = 0x801D9100;
constexpr u32 grQuarnth_801D9254 = 0x801D9254;
constexpr u32 grQuarnth_801D925C = 0x801D925C;
constexpr u32 grQuarnth_801D93D8 = 0x801D93D8;
constexpr u32 stageGObj5_OnInit = 0x801D93DC;
constexpr u32 grQuarnth_801D9408 = 0x801D9408;
constexpr u32 grQuarnth_801D9410 = 0x801D9410;
constexpr u32 grQuarnth_801D94EC = 0x801D94EC;
// Handed over as a plain value in grQuarnth_801D9508, which passes it to Ground_801C10B8 instead
// of calling it.
constexpr u32 fn_801D94F0 = 0x801D94F0;
constexpr u32 grQuarnth_801D9508 = 0x801D9508;
constexpr u32 grQuarnth_801D95B0 = 0x801D95B0;
constexpr u32 grQuarnth_801D95B8 = 0x801D95B8;
constexpr u32 grQuarnth_801D9754 = 0x801D9754;
constexpr u32 grQuarnth_801D9758 = 0x801D9758;
constexpr u32 grQuarnth_801D9798 = 0x801D9798;
constexpr u32 grQuarnth_801D99D8 = 0x801D99D8;
constexpr u32 grQuarnth_801D99E0 = 0x801D99E0;
constexpr u32 grQuarnth_801D9F2C = 0x801D9F2C;
constexpr u32 grQuarnth_801D9F30 = 0x801D9F30;
constexpr u32 grQuarnth_801D9F7C = 0x801D9F7C;
constexpr u32 grQuarnth_801D9F84 = 0x801D9F84;
constexpr u32 grQuarnth_801DA0C0 = 0x801DA0C0;
constexpr u32 grQuarnth_801DA0C4 = 0x801DA0C4;
constexpr u32 grQuarnth_801DA254 = 0x801DA254;
constexpr u32 grQuarnth_801DA3E8 = 0x801DA3E8;
constexpr u32 grQuarnth_801DA3F4 = 0x801DA3F4;
constexpr u32 grQuarnth_801DA4FC = 0x801DA4FC;
constexpr u32 grQuarnth_801DA528 = 0x801DA528;
constexpr u32 fn_801DA9D8 = 0x801DA9D8;
constexpr u32 fn_801DA9F0 = 0x801DA9F0;
constexpr u32 grQuarnth_801DAA08 = 0x801DAA08;
constexpr u32 fn_801DAC90 = 0x801DAC90;
constexpr u32 grQuarnth_801DAE70 = 0x801DAE70;
constexpr u32 grQuarnth_801DB088 = 0x801DB088;
constexpr u32 grQuarnth_801DB3CC = 0x801DB3CC;
constexpr u32 grQuarnth_801DBB60 = 0x801DBB60;
constexpr u32 grQuarnth_801DC260 = 0x801DC260;
constexpr u32 grQuarnth_801DC408 = 0x801DC408;
constexpr u32 grQuarnth_801DC744 = 0x801DC744;
constexpr u32 grQuarnth_801DC9DC = 0x801DC9DC;
constexpr u32 grQuarnth_801DCB64 = 0x801DCB64;
constexpr u32 grQuarnth_801DCBB0 = 0x801DCBB0;
constexpr u32 grQuarnth_801DCBFC = 0x801DCBFC;
constexpr u32 grQuarnth_801DCCB8 = 0x801DCCB8;
constexpr u32 grQuarnth_801DCCC0 = 0x801DCCC0;
constexpr u32 grQuarnth_801DCCC8 = 0x801DCCC8;
constexpr u32 TUL_LObjSetColor = 0x80366CA4;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjRemoveAll = 0x80371590;
constexpr u32 TUL_JObjAddChild = 0x803717A8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Randf = 0x80380528;
// Callers pass a range and add their own base to the draw, as with 60 and 10 for a loosened chain
// member.
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 grQt_803B7FF0 = 0x803B7FF0;  // block vectors: item 2, left anchor, left edge, floor ends
constexpr u32 grQt_803B8044 = 0x803B8044;  // start positions of anchors and edges
constexpr u32 grQt_803E1A10 = 0x803E1A10;
constexpr u32 grQt_callbacks = 0x803E1A30;
constexpr u32 grQt_803E1B90 = 0x803E1B90;  // left block's generator table
constexpr u32 grQt_803E1C80 = 0x803E1C80;  // right block's generator table
constexpr u32 table = 0x803E1CF8;          // fog colours by height
// Two vectors of three singles, so the right edge's x and y are at +12 and +16. The 24 bytes end
// where the anchors begin, and the anchors end where the element table begins.
constexpr u32 grQt_8049F140 = 0x8049F140;  // floor edges, left then right
constexpr u32 grQt_8049F158 = 0x8049F158;  // chain anchors, left then right
constexpr u32 grQt_8049F170 = 0x8049F170;  // element table
// Holds a pointer to the parameter block, not the block itself; go through param_block().
constexpr u32 yakumono_param = 0x804D6990;
constexpr u32 grQt_804D6994 = 0x804D6994;  // free-element spawn delay
// A signed 16-bit count, raised by grQuarnth_801DA3F4 once an object is fully set up and lowered
// by grQuarnth_801DA4FC. A new one is refused from 10 upwards, so every release must go through
// the latter.
constexpr u32 grQt_804D6998 = 0x804D6998;  // live map objects of id 5
constexpr u32 TUL_GObjGXLinkHead = 0x804D7824;
}  // namespace at

// Texts of the unit's reports and of its copy of the joint header.
namespace text {
constexpr u32 create_failed = 0x803E1B60;
constexpr u32 file = 0x803E1B84;
constexpr u32 missing_joint = 0x803E1CE0;
constexpr u32 missing_map_object = 0x803E1CEC;
constexpr u32 joint_file = 0x804D4630;
constexpr u32 null_joint = 0x804D4638;
constexpr u32 null_vector = 0x803E1D28;
}  // namespace text

// Offsets in the stage parameter block.
namespace param {
constexpr u32 rest_low = 0x00, rest_high = 0x04;
constexpr u32 decor_low = 0x08, decor_high = 0x0C;
constexpr u32 spin_period = 0x10;
// Copied out as a whole word by grQuarnth_801DCBFC for a fighter below the level, so it is not
// read as a float there.
constexpr u32 fighter_word = 0x2C;
constexpr u32 sway_max = 0x30, sway_speed_max = 0x34, sway_push = 0x38, sway_damping = 0x3C;
constexpr u32 sway_rest_speed = 0x40, sway_dead_zone = 0x44;
constexpr u32 damage_decay = 0x48, damage_limit = 0x4C;
constexpr u32 swing_rest_low = 0x50, swing_rest_high = 0x54;
constexpr u32 member_size_low = 0x58, member_size_high = 0x5C;
constexpr u32 spawn_low = 0x60, spawn_high = 0x64;
constexpr u32 size_step = 0x68;
// Both are halved and multiplied by the two sizes' sum before use, so for two elements of size 1
// they are plain distances. Attraction works from inner up to outer.
constexpr u32 attract_outer = 0x6C, attract_inner = 0x70;
// The common length of the layout: the springs' rest length, the contact distance of two elements
// of size 1, and the margin beside the left anchor when free elements are placed.
constexpr u32 slot_width = 0x74;
constexpr u32 attract_strength = 0x78;
// Caps one spring's pull; a member between two stretched springs gets the sum of two capped pulls.
constexpr u32 spring_max = 0x80;
// Stored as a positive number and negated when it becomes the starting vertical step of a pass.
constexpr u32 fall = 0x84;
constexpr u32 displacement_max = 0x88;
constexpr u32 level_max_y = 0x8C, level_min_y = 0x90, level_spread_y = 0x94;
constexpr u32 level_move_time = 0x98, level_accel = 0x9C;
constexpr u32 level_schedule = 0xA0;
// The schedule takes 30 * 8 = 240 bytes, from 0xA0 up to 0x190 in the block.
constexpr u32 kScheduleEntries = 30, kScheduleEntryBytes = 8;
}  // namespace param

// The left block's stage area of its Ground record.
namespace left_block {
constexpr u32 cycle_state = 0xC4;  // s16
constexpr u32 rest_timer = 0xC6;   // s16
// The part is 36 bytes long, so it ends at 0xEC, exactly where swing_seen starts; it cannot grow
// without moving the fields behind it.
constexpr u32 swing = 0xC8;        // its QuarnthSwingPart
constexpr u32 swing_seen = 0xEC, partner = 0xF0;
constexpr u32 spawn_timer = 0xF4, spin_count = 0xF6, decor_timer = 0xF8;  // s16
constexpr u32 generator = 0xFC, second_item = 0x100;
enum : i32 { idle, preparing, resting, spinning };
}  // namespace left_block

// QuarnthElement, one entry of the element table.
namespace element {
// Any value but 0 makes the slot live: struck, expiring and spun-out elements still fall, repel
// and hold their chain neighbours.
constexpr u32 state = 0x00;  // u8: 0 free slot, 1 active, 4 being spun out
constexpr u32 timer = 0x02;  // s16: frames left while expiring
constexpr u32 model = 0x04;  // decoration joint tree, or 0
constexpr u32 x = 0x08, y = 0x0C;
// Working values of one physics pass: reset to the fall, summed over all pairs, then added to the
// position in move().
constexpr u32 step_x = 0x10, step_y = 0x14;
constexpr u32 size = 0x18, target_size = 0x1C;
constexpr u32 gobj = 0x20;  // the element's map object, or 0
// The last field, gobj, is a word at 0x20, which gives 36 bytes. The physics cursor advances by
// this amount, so it must equal the guest's stride.
constexpr u32 kSize = 36;
constexpr u32 kCount = 20;
// Indices carry the role: 0 and 6 are pinned anchors, 1 to 5 hang between them, and 7 to 19 are
// free. Comparisons such as i >= kFirstFree depend on this order.
constexpr u32 kLeftAnchor = 0, kRightAnchor = 6, kFirstFree = 7;
// The values run from 0 to 4 and are stored as bytes in guest memory, so new states must not shift
// the existing ones.
enum : u8 { free_slot, active, struck, expiring, spinning_out };
}  // namespace element

// The element's map object (id 3) keeps its hit item and its index.
namespace element_object {
constexpr u32 hit_item = 0xC4;
constexpr u32 index = 0xC8;
}  // namespace element_object

// Index 7, the first free element, is 252 bytes in, at 0x8049F26C. The index is not checked, so
// callers keep it below kCount.
inline u32 element_at(u32 i) { return at::grQt_8049F170 + element::kSize * i; }
inline bool is_anchor(u32 i) { return i == element::kLeftAnchor || i == element::kRightAnchor; }

// QuarnthSwingPart, a block's swinging part inside its Ground record.
namespace swing_part {
constexpr u32 state = 0x00, next_state = 0x01;  // u8
constexpr u32 timer = 0x02;                     // s16
constexpr u32 base_x = 0x04, offset_x = 0x08, speed_x = 0x0C, damage = 0x10;
constexpr u32 joint_a = 0x14, joint_b = 0x18, target_item = 0x1C;
constexpr u32 anim_joint = 0x20;  // s16
// The last field is a 16-bit value at 0x20, so the final two bytes of the 36 hold no named field.
constexpr u32 kSize = 36;
}  // namespace swing_part

// Reads the pointer anew on each call, so a block that moves is picked up at once; the pointer
// must be set before any parameter is read.
inline u32 param_block(Cpu& cpu) { return word(cpu, at::yakumono_param); }
inline f64 param_f32(Cpu& cpu, u32 offset) { return f32_at(cpu, param_block(cpu) + offset); }
inline u32 ground_of(Cpu& cpu, u32 gobj) { return word(cpu, gobj + tul_gobj::user_data); }
// The root can be 0: grQuarnth_801DA3F4 checks for that before it touches the joint.
inline u32 root_of(Cpu& cpu, u32 gobj) { return word(cpu, gobj + tul_gobj::object); }
// The first float register, which carries the first float argument on entry and a float result on
// return.
inline f64 f1(Cpu& cpu) { return cpu.regs.fpr[1].ps0; }

// The unit's copy of the joint header's steps: its texts and lines.
inline constexpr JointHeaderTexts kJointTexts{text::joint_file, text::null_joint, 0};

// AssertK identifies the call site, and 993 is the line number that goes with this unit's
// assertion texts.
template <u32 AssertK = rt::kSoleSite>
inline f64 jobj_get_translate_x(Cpu& cpu, u32 joint) {
  return get_joint_single<kBody, AssertK>(cpu, kJointTexts, joint, tul_jobj::translate, 993);
}

// The vector is a guest address, so a caller with loose values must first put three singles into
// its frame. The two site numbers are listed here as assert, dirty but passed on as dirty, assert.
template <u32 AssertK = 0, u32 DirtyK = rt::kSoleSite>
inline void jobj_set_translate(Cpu& cpu, u32 joint, u32 vector) {
  set_joint_vector3<kBody, DirtyK, AssertK>(cpu, kJointTexts, joint, tul_jobj::translate, vector, 916, 917,
                                            text::null_vector);
}

// Has no default site numbers, so each use must name both.
template <u32 AssertK, u32 DirtyK>
inline void jobj_set_scale(Cpu& cpu, u32 joint, u32 vector) {
  set_joint_vector3<kBody, DirtyK, AssertK>(cpu, kJointTexts, joint, tul_jobj::scale, vector, 760, 761,
                                            at::grQt_803B7FF0);
}

// Takes the value itself instead of a vector's address and addresses y as the second single of the
// translation, leaving x and z alone.
template <u32 AssertK = rt::kSoleSite, u32 DirtyK = rt::kSoleSite>
inline void jobj_set_translate_y(Cpu& cpu, u32 joint, f64 y) {
  set_joint_single<kBody, DirtyK, AssertK>(cpu, kJointTexts, joint, tul_jobj::translate + 4, y, 947);
}

// The x translation setter, its K-th copy in the function.
template <u32 K>
inline void jobj_set_translate_x(Cpu& cpu, u32 joint, f64 x) {
  set_joint_single<kBody, K, K>(cpu, kJointTexts, joint, tul_jobj::translate, x, 932);
}

// grAnime_801C7FF8 / grAnime_801C8098: an animation of a joint's kinds from
// a start frame at a rate.
template <u32 Target, u32 K = rt::kSoleSite>
inline void start_animation(Cpu& cpu, u32 gobj, u32 joint, u32 kinds, u32 number, f64 start, f64 rate) {
  call_with_floats(cpu, Target, {gobj, joint, kinds, number}, {start, rate}, K);
}

// The stage's level and its change since the last publication, through two
// frame slots.
inline f64 read_level(Cpu& cpu, u32 level_slot, u32 change_slot) {
  // Both slots must lie in the caller's own frame. Only the level is returned; a caller that needs
  // the change reads it from its slot afterwards.
  call_args<kBody, at::Ground_801C4368>(cpu, level_slot, change_slot);
  return f32_at(cpu, level_slot);
}

// Arguments are read from r3 upwards at entry and results are left in r3 or f1. For example,
// grQuarnth_801DC744 takes a mask in r3 and a state in r4, and grQuarnth_801DCCC8 answers in f1.
void grQuarnth_801D84A4(Cpu& cpu);
void grQuarnth_801D8558(Cpu& cpu);
void grQuarnth_801D8644(Cpu& cpu);
void grQuarnth_801D881C(Cpu& cpu);
void grQuarnth_801D9100(Cpu& cpu);
void grQuarnth_801D925C(Cpu& cpu);
void grQuarnth_801D9410(Cpu& cpu);
void grQuarnth_801D9508(Cpu& cpu);
void grQuarnth_801D95B8(Cpu& cpu);
void grQuarnth_801D9758(Cpu& cpu);
void grQuarnth_801D9798(Cpu& cpu);
void grQuarnth_801D99E0(Cpu& cpu);
void grQuarnth_801D9F30(Cpu& cpu);
void grQuarnth_801D9F84(Cpu& cpu);
void grQuarnth_801DA0C4(Cpu& cpu);
void grQuarnth_801DA254(Cpu& cpu);
void grQuarnth_801DA3E8(Cpu& cpu);
void grQuarnth_801DA3F4(Cpu& cpu);
void grQuarnth_801DA4FC(Cpu& cpu);
void grQuarnth_801DA528(Cpu& cpu);
void fn_801DA9D8(Cpu& cpu);
void fn_801DA9F0(Cpu& cpu);
void grQuarnth_801DAA08(Cpu& cpu);
void fn_801DAC90(Cpu& cpu);
void grQuarnth_801DAE70(Cpu& cpu);
void grQuarnth_801DB088(Cpu& cpu);
void grQuarnth_801DB3CC(Cpu& cpu);
void grQuarnth_801DBB60(Cpu& cpu);
void grQuarnth_801DC260(Cpu& cpu);
void grQuarnth_801DC408(Cpu& cpu);
void grQuarnth_801DC744(Cpu& cpu);
void grQuarnth_801DC9DC(Cpu& cpu);
void grQuarnth_801DCB64(Cpu& cpu);
void grQuarnth_801DCBB0(Cpu& cpu);
void grQuarnth_801DCBFC(Cpu& cpu);
void grQuarnth_801DCCC8(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_gr_grquarnth
