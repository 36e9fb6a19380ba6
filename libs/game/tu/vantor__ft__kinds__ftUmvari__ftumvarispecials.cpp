// Umvari's side special, a roll: the entries and the initialiser, the
// model-part sequence the states' scripts drive, the end-state switch, and
// the callbacks the move keeps in the fighter's slots (the restore of the
// joint scale and part rotations, the rolling-speed regulator, the mirror on
// a facing flip).
#include <cmath>
#include <type_traits>

#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_umvari.h"
#include "game/records/tul_jobj.h"
#include "game/shared/body_entries.h"
#include "game/shared/call_blocks.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fpr_value.h"
#include "game/shared/friction_stop_physics.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_prologue.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/one_call_state_callbacks.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftUmvari_ftumvarispecials {
namespace {

namespace at {
constexpr u32 ftUv_SpecialS_8012EB48 = 0x8012EB48;
constexpr u32 fn_8012EC7C = 0x8012EC7C;
constexpr u32 fn_8012EDE8 = 0x8012EDE8;
constexpr u32 fn_8012EFC0 = 0x8012EFC0;
constexpr u32 fn_8012EFF4 = 0x8012EFF4;
constexpr u32 ftUv_SpecialS_8012F0DC = 0x8012F0DC;
constexpr u32 ftUv_SpecialS_8012F35C = 0x8012F35C;
constexpr u32 ftUv_SpecialS_Enter = 0x8012F4B4;
constexpr u32 ftUv_SpecialAirS_Enter = 0x8012F588;
constexpr u32 ftUv_SpecialAirSStart_0_Anim = 0x8012F654;
constexpr u32 ftUv_SpecialAirSLoop_0_Anim = 0x8012F750;
constexpr u32 ftUv_SpecialAirSLoop_1_Anim = 0x8012FAC4;
constexpr u32 ftUv_SpecialAirSEnd_Anim = 0x8012FFF4;
constexpr u32 ftUv_SpecialAirSStart_1_Anim = 0x80130368;
constexpr u32 ftUv_SpecialAirSLoop_2_Anim = 0x80130428;
constexpr u32 ftUv_SpecialAirSLoop_3_Anim = 0x801306A8;
constexpr u32 ftUv_SpecialAirSLanding_Anim = 0x80130A24;
constexpr u32 ftUv_SpecialAirSStart_0_IASA = 0x80130DB8;
constexpr u32 ftUv_SpecialAirSLoop_0_IASA = 0x80130DBC;
constexpr u32 ftUv_SpecialAirSLoop_1_IASA = 0x80130F7C;
constexpr u32 ftUv_SpecialAirSEnd_IASA = 0x80130FD8;
constexpr u32 ftUv_SpecialAirSStart_1_IASA = 0x80130FDC;
constexpr u32 ftUv_SpecialAirSLoop_2_IASA = 0x80130FEC;
constexpr u32 ftUv_SpecialAirSLoop_3_IASA = 0x80131050;
constexpr u32 ftUv_SpecialAirSLanding_IASA = 0x801310B4;
constexpr u32 ftUv_SpecialAirSStart_0_Phys = 0x801310C4;
constexpr u32 ftUv_SpecialAirSLoop_0_Phys = 0x801310E8;
constexpr u32 ftUv_SpecialAirSLoop_1_Phys = 0x801312EC;
constexpr u32 ftUv_SpecialAirSEnd_Phys = 0x80131618;
constexpr u32 ftUv_SpecialAirSStart_1_Phys = 0x80131654;
constexpr u32 ftUv_SpecialAirSLoop_2_Phys = 0x8013168C;
constexpr u32 ftUv_SpecialAirSLoop_3_Phys = 0x80131718;
constexpr u32 ftUv_SpecialAirSLanding_Phys = 0x801317A4;
constexpr u32 ftUv_SpecialAirSStart_0_Coll = 0x801317DC;
constexpr u32 ftUv_SpecialAirSLoop_0_Coll = 0x8013187C;
constexpr u32 ftUv_SpecialAirSLoop_1_Coll = 0x80131B60;
constexpr u32 ftUv_SpecialAirSEnd_Coll = 0x80131E74;
constexpr u32 ftUv_SpecialAirSStart_1_Coll = 0x80131ED4;
constexpr u32 ftUv_SpecialAirSLoop_2_Coll = 0x80131F80;
constexpr u32 ftUv_SpecialAirSLoop_3_Coll = 0x8013245C;
constexpr u32 ftUv_SpecialAirSLanding_Coll = 0x801328F0;
constexpr u32 fn_8013295C = 0x8013295C;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 mpLib_800569EC = 0x800569EC;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ftParts_80074B0C = 0x80074B0C;
constexpr u32 ftPartSetRotX = 0x8007592C;
constexpr u32 ftPartSetRotY = 0x80075AF0;
constexpr u32 ftPartSetRotZ = 0x80075CB4;
constexpr u32 ftColl_8007ABD0 = 0x8007ABD0;
constexpr u32 ftColl_8007AFF8 = 0x8007AFF8;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ftCommon_8007F5CC = 0x8007F5CC;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_800824A0 = 0x800824A0;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_80082888 = 0x80082888;
constexpr u32 ft_80082978 = 0x80082978;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_80096900 = 0x80096900;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 ftUv_Init_8012B918 = 0x8012B918;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace uv = ft_umvari;
namespace rk = rt::return_kind;

// The move's states.
enum : u32 { kStart = 356, kRoll, kTurn, kEnd, kAirStart, kAirFirst, kAirRoll, kAirEnd };

// Per-state words.
constexpr u32 frames_left = 0x2340;     // s32
constexpr u32 part_step = 0x2344;       // s32, the model-part sequence's step
constexpr u32 squash_step = 0x2348;     // s32
constexpr u32 rehit_count = 0x234C;     // s32
constexpr u32 turn_speed = 0x2350;      // f32
constexpr u32 roll_angle = 0x2354;      // f32 radians
constexpr u32 turn_tilt = 0x2358;       // f32
constexpr u32 roll_speed = 0x235C;      // f32
constexpr u32 turn_accel = 0x2360;      // f32
constexpr u32 pending_facing = 0x2364;  // f32, 0.0: none
constexpr u32 effect_count = 0x2368;    // s32
constexpr u32 x236C = 0x236C;           // s32
constexpr u32 roll_frames = 0x2370;     // s32

// The special attributes this part of the move reads.
namespace sa {
constexpr u32 roll_frames_total = 0x48;  // s32
constexpr u32 first_angle_step = 0x60, first_bounce_speed = 0x64;
constexpr u32 frames_per_call = 0x50;  // s32
constexpr u32 ground_speed = 0x54, air_speed = 0x58, start_lift = 0x5C;
constexpr u32 quick_factor = 0x68, fall_accel = 0x6C;
constexpr u32 ground_cap = 0x7C, air_cap = 0x8C, air_speed_cap = 0x90;
constexpr u32 quick_frames = 0x98;
constexpr u32 frames_before_end = 0x4C;  // s32
constexpr u32 fall_max = 0x70;
constexpr u32 roll_accel = 0x74, roll_decel = 0x78, roll_target = 0x7C, roll_max = 0x80;
constexpr u32 downhill_factor = 0x94;
constexpr u32 turn_stick = 0x9C;
constexpr u32 bounce_back = 0xAC, bounce_lift = 0xB0;
constexpr u32 floor_bounce = 0xB4, least_bounce = 0xB8, stick_speed = 0xBC;
constexpr u32 damage_offset = 0xC0, damage_factor = 0xC4;
constexpr u32 cap_step = 0xCC;
constexpr u32 end_speed_factor = 0xD0, end_lift_factor = 0xD4;
constexpr u32 turn_angle_factor = 0xA0;
constexpr u32 turn_effect_period = 0xA4;  // s32
constexpr u32 turn_fast = 0xA8;
constexpr u32 angle_factor = 0xD8;
constexpr u32 rehit_period = 0xDC;  // s32
constexpr u32 air_drift = 0xE0;
constexpr u32 turn_tilt_amount = 0xE4;
constexpr u32 end_landing = 0xE8;
}  // namespace sa

// Guest data.
constexpr u32 kPartStates = 0x803CED48;  // s32 per sequence step, 0 to 13
constexpr u32 kLastPartStep = 13;
constexpr u32 kSquashY = 0x803CED84, kSquashZ = 0x803CED94;  // f32 per squash step, 0 to 3
constexpr u32 kRollBox = 0x803CEDA4;                         // the rolling fighter's environment box
constexpr JointHeaderTexts kJointTexts{0x804D3E68, 0x804D3E70, 0};
constexpr u32 kNullVectorText = 0x804D3E78;

constexpr u32 kHitEffect = 1231, kHitSound = 0x44618, kWallEffect = 1030;
constexpr u32 kQuakeKind = 3;
constexpr u32 kEndFlags = 0x00440012, kWallEndFlags = 0x004C4092, kTurnFlags = 0x004C4892;
constexpr u32 kSwitchFlags = 0x0C4C5092, kRollSwitchFlags = 0x0C4C509A;
constexpr u32 kSpecialButton = 0x200;
constexpr u32 kTurnEffect = 1023, kTurnDoneSound = 0x44621;
constexpr u32 kTurnDoneFlags = 0x02440812, kTurnAirFlags = 0x0C4C5892;
constexpr f64 kBackFraction = f64(0.7f);  // of the turn's starting speed
constexpr u32 kPart4 = 4;
constexpr f64 kLeastSpeed = f64(0.01f);
constexpr u32 self_vel_z = f::self_vel + 8;
constexpr u32 kWallAhead = 0x3F, kWallBehind = 0xFC0;  // contact bits on the +x and -x sides
// The fighter's collision record: the two wall contacts' normals, the box.
constexpr u32 kWallNormalA = 0x6F0 + 0x168, kWallNormalB = 0x6F0 + 0x17C;
constexpr u32 kBoxTop = 0x798, kBoxBottom = 0x7A0, kBoxRight = 0x7A4, kBoxLeft = 0x7AC;
constexpr u32 kFloorSurface = 0x840;
constexpr u32 first_hitbox_toggle = f::hitboxes + 4;
constexpr FlagBit show_items{0x221E, 0x08};
constexpr f64 kPi = 3.141592653589793;

f64 full_turn() { return ppc::fmul(2.0, kPi); }
f64 magnitude(f64 x) { return x < 0.0 ? ppc::fneg(x) : x; }

u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 attrs_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
f64 attr(Cpu& cpu, u32 fp, u32 offset) { return f32_at(cpu, attrs_of(cpu, fp) + offset); }
u32 state_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::motion_state_id); }
bool in_end_state(Cpu& cpu, u32 fp) {
  const u32 s = state_of(cpu, fp);
  return s == kAirEnd || s == kEnd;
}

// Part 0 turned half a turn towards the facing.
f64 half_turn(Cpu& cpu, u32 fp) { return ppc::frsp(ppc::fmul(ppc::fdiv(kPi, 2.0), f32_at(cpu, fp + f::facing_dir))); }

// ftPartSetRotX/Y/Z (fp, part, f1 angle), the K-th call of Setter in Self.
template <u32 Self, u32 Setter, u32 K = rt::kSoleSite>
void set_part_rotation(Cpu& cpu, u32 fp, u32 part, f64 angle) {
  set_fpr(cpu.regs, 1, angle);
  call_from<Self, Setter, K>(cpu, {fp, part});
}

// The joint scale, the part rotations and a pending facing put back, the
// items shown; inline in its callers' frames. RotK numbers the rotation
// calls of the caller that come first.
template <u32 Self, u32 RotK = rt::kSoleSite, u32 DirtyK = 0, u32 AssertK = 0>
void uv_roll_restore(Cpu& cpu, u32 gobj) {
  const u32 fp = fp_of(cpu, gobj);
  const u32 joint = gobj_object(cpu, gobj);
  if (!in_end_state(cpu, fp)) call_from<Self, at::ftParts_80074B0C>(cpu, {gobj, 0, 0});
  set_joint_vector3<Self, DirtyK, AssertK>(cpu, kJointTexts, joint, tul_jobj::scale, fp + uv::root_scale, 760, 761,
                                           kNullVectorText);
  set_part_rotation<Self, at::ftPartSetRotY, RotK>(cpu, fp, 0, half_turn(cpu, fp));
  set_part_rotation<Self, at::ftPartSetRotZ, RotK>(cpu, fp, 2, 0.0);
  const f64 pending = f32_at(cpu, fp + pending_facing);
  if (pending != 0.0) store_f32(cpu, fp + f::facing_dir, pending);
  store_f32(cpu, fp + pending_facing, 0.0);
  call_from<Self, at::ftCommon_8007F5CC>(cpu, {gobj, 1});
  set_flag(cpu, fp, show_items, true);
}

// Every transition inside the move stores its four callbacks again.
void store_slots(Cpu& cpu, u32 gobj) {
  const u32 fp = fp_of(cpu, gobj);
  rt::write32(cpu, fp + f::x21E4, at::fn_8012EC7C);
  rt::write32(cpu, fp + f::x21DC, at::fn_8012EDE8);
  rt::write32(cpu, fp + f::cb_attack_hit, at::fn_8012EFF4);
  rt::write32(cpu, fp + f::x21F8, at::fn_8013295C);
}

// The script's first word drives the model parts: 2 rewinds (and counts
// the restarts), 1 advances; each step's part state is applied, and the
// step whose state is 1 resets the shield's materials and hides the items.
void ftUv_SpecialS_8012EB48(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftUv_SpecialS_8012EB48;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = fp_of(cpu, gobj);
  const u32 v = rt::read32(cpu, fp + f::script_var0);
  if (v == 2) {
    rt::write32(cpu, fp + part_step, 0);
    rt::write32(cpu, fp + f::script_var1, rt::read32(cpu, fp + f::script_var1) + 1);
  } else if (v == 1) {
    rt::write32(cpu, fp + part_step, rt::read32(cpu, fp + part_step) + 1);
  }
  const i32 step = i32(rt::read32(cpu, fp + part_step));
  if (step >= 0 && step <= i32(kLastPartStep)) {
    call_from<self, at::ftParts_80074B0C>(cpu, {gobj, 0, rt::read32(cpu, kPartStates + 4 * u32(step))});
    u32 flag_value = 1;
    if (rt::read32(cpu, kPartStates + 4 * rt::read32(cpu, fp + part_step)) == 1) {
      call_from<self, at::ftUv_Init_8012B918>(cpu, {gobj});
      flag_value = 0;
    }
    call_from<self, at::ftCommon_8007F5CC>(cpu, {gobj, flag_value});
    set_flag(cpu, fp, show_items, flag_value != 0);
    if (rt::read32(cpu, fp + f::script_var0) != 2) return;
    rt::write32(cpu, fp + part_step, ~0u);
  }
  rt::write32(cpu, fp + f::script_var0, 0);
}

void fn_8012EC7C(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  uv_roll_restore<at::fn_8012EC7C>(cpu, gobj);
}

// An interruption: the hit effect and sound at part 0 unless the move is
// already ending, then the restore.
void fn_8012EDE8(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::fn_8012EDE8;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = fp_of(cpu, gobj);
  if (!in_end_state(cpu, fp)) {
    const u32 at_part = cpu.regs.gpr[1] + 0x18;
    call_from<self, at::lb_8000B1CC>(cpu, {rt::read32(cpu, rt::read32(cpu, fp + f::parts)), 0, at_part});
    clear_float_args_flag(cpu);
    call_from<self, at::efSync_Spawn>(cpu, {kHitEffect, gobj, at_part, fp + 0x1CC});
    call_from<self, at::ft_PlaySFX>(cpu, {fp, kHitSound, 0x7F, 0x40});
  }
  uv_roll_restore<self>(cpu, gobj);
}

// The rolling speed kept near its cap in the two rolling states, which
// also use up the roll's frames here.
void fn_8012EFF4(Cpu& cpu) {
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  rt::write32(cpu, fp + rehit_count, 0);
  const u32 state = state_of(cpu, fp);
  if (state != kAirRoll && state != kRoll) return;
  const u32 attrs = attrs_of(cpu, fp);
  rt::write32(cpu, fp + frames_left, rt::read32(cpu, fp + frames_left) - rt::read32(cpu, attrs + sa::frames_per_call));
  const f64 cap = f32_at(cpu, attrs + (rt::read32(cpu, fp + f::ground_or_air) == 1 ? sa::air_cap : sa::ground_cap));
  const f64 speed = f32_at(cpu, fp + roll_speed);
  const bool over = speed < 0.0 ? cap < ppc::fneg(speed) : cap < speed;
  if (over) {
    const f64 step = f32_at(cpu, attrs + sa::cap_step);
    if (speed > 0.0) {
      store_f32(cpu, fp + roll_speed, ppc::fsubs(speed, step));
      if (cap > f32_at(cpu, fp + roll_speed)) store_f32(cpu, fp + roll_speed, cap);
    } else {
      store_f32(cpu, fp + roll_speed, ppc::fadds(speed, step));
      if (f32_at(cpu, fp + roll_speed) > ppc::fneg(cap)) store_f32(cpu, fp + roll_speed, ppc::fneg(cap));
    }
    return;
  }
  if (speed == 0.0) store_f32(cpu, fp + roll_speed, ppc::fmuls(f32_at(cpu, fp + f::facing_dir), cap));
}

// The end state on the ground (359) or in the air (363), its speeds scaled
// down, the slots filled, the fighter restored.
void ftUv_SpecialS_8012F0DC(Cpu& cpu, u32 gobj, u32 air, u32 flags, f64 start) {
  constexpr u32 self = at::ftUv_SpecialS_8012F0DC;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  call_from<self, at::ftColl_8007AFF8>(cpu, {gobj});
  const u32 fp = fp_of(cpu, gobj);
  if (air != 0) {
    sc::change_motion_state<self, 0>(cpu, gobj, kAirEnd, flags, start);
    store_f32(cpu, fp + f::self_vel, ppc::fmuls(f32_at(cpu, fp + f::self_vel), attr(cpu, fp, sa::end_speed_factor)));
    store_f32(cpu, fp + f::self_vel + 4,
              ppc::fmuls(f32_at(cpu, fp + f::self_vel + 4), attr(cpu, fp, sa::end_lift_factor)));
    store_f32(cpu, fp + f::ground_vel_add_a, 0.0);
    store_f32(cpu, fp + f::ground_vel, 0.0);
  } else {
    sc::change_motion_state<self, 1>(cpu, gobj, kEnd, flags, start);
    store_f32(cpu, fp + f::ground_vel,
              ppc::fmuls(f32_at(cpu, fp + f::ground_vel), attr(cpu, fp, sa::end_speed_factor)));
    store_f32(cpu, fp + f::self_vel_delta + 4, 0.0);
    store_f32(cpu, fp + f::self_vel + 4, 0.0);
  }
  store_slots(cpu, gobj);
  uv_roll_restore<self, 0>(cpu, gobj);
  store_f32(cpu, fp + pending_facing, 0.0);
  set_part_rotation<self, at::ftPartSetRotY, 1>(cpu, fp, 0, half_turn(cpu, fp));
  set_part_rotation<self, at::ftPartSetRotZ, 1>(cpu, fp, 2, 0.0);
}

void ftUv_SpecialS_8012F0DC_entry(Cpu& cpu) {
  ftUv_SpecialS_8012F0DC(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5], cpu.regs.fpr[1].ps0);
}

// The root joint's scale kept, the rolling speed chosen (faster for a
// quick input), the move's words reset and two slots filled.
void ftUv_SpecialS_8012F35C(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftUv_SpecialS_8012F35C;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 joint = gobj_object(cpu, gobj);
  const u32 fp = fp_of(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  get_joint_vector3<self, 0>(cpu, kJointTexts, joint, tul_jobj::scale, fp + uv::root_scale, 823, 824, kNullVectorText);
  const bool airborne = rt::read32(cpu, fp + f::ground_or_air) != 0;
  store_f32(cpu, fp + roll_speed, f32_at(cpu, attrs + (airborne ? sa::air_speed : sa::ground_speed)));
  const f64 frames = int_to_float<self>(cpu, 0, rt::read8(cpu, fp + f::lstick_x_push_frames_b), false);
  const bool quick = f32_at(cpu, attrs + sa::quick_frames) > frames;
  rt::write8(cpu, fp + f::lstick_x_push_frames_b, 0);
  if (quick)
    store_f32(cpu, fp + roll_speed, ppc::fmuls(f32_at(cpu, fp + roll_speed), f32_at(cpu, attrs + sa::quick_factor)));
  rt::write32(cpu, fp + frames_left, rt::read32(cpu, attrs + sa::roll_frames_total));
  rt::write32(cpu, fp + part_step, ~0u);
  rt::write32(cpu, fp + squash_step, ~0u);
  rt::write32(cpu, fp + rehit_count, 0);
  store_f32(cpu, fp + roll_angle, 0.0);
  store_f32(cpu, fp + turn_tilt, 0.0);
  store_f32(cpu, fp + pending_facing, 0.0);
  rt::write32(cpu, fp + effect_count, 0);
  rt::write32(cpu, fp + x236C, 0);
  rt::write32(cpu, fp + roll_frames, 0);
  rt::write32(cpu, fp + f::cb_attack_hit, at::fn_8012EFF4);
  rt::write32(cpu, fp + f::x21F8, at::fn_8013295C);
}

// Both entries begin in the air start state, facing where the stick points.
template <u32 Self, bool FromGround>
void enter(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = fp_of(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  store_f32(cpu, fp + f::facing_dir, f32_at(cpu, fp + f::lstick_x) > 0.0 ? 1.0 : -1.0);
  sc::change_motion_state<Self>(cpu, gobj, kAirStart, 0);
  for (const u32 word : {f::script_var0 + 0xC, f::script_var0 + 8, f::script_var1, f::script_var0})
    rt::write32(cpu, fp + word, 0);
  if constexpr (FromGround) call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  call_from<Self, at::ftUv_SpecialS_8012F35C>(cpu, {gobj});
  store_f32(cpu, fp + f::self_vel, ppc::fmuls(f32_at(cpu, fp + roll_speed), f32_at(cpu, fp + f::facing_dir)));
  store_f32(cpu, fp + f::self_vel_delta, 0.0);
  store_f32(cpu, fp + f::self_vel + 4, f32_at(cpu, attrs + sa::start_lift));
  store_f32(cpu, fp + f::self_vel_delta + 4, f32_at(cpu, attrs + sa::fall_accel));
}

// A facing flip mirrors the move's direction-signed values (exactly: the
// sign bit only) and part 0's heading; the facing itself stays.
void fn_8013295C(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = fp_of(cpu, gobj);
  set_part_rotation<at::fn_8013295C, at::ftPartSetRotY>(cpu, fp, 0, half_turn(cpu, fp));
  for (const u32 field : {f::self_vel, f::ground_vel, f::ground_vel_add_a, turn_speed, roll_angle, turn_tilt,
                          roll_speed, turn_accel, pending_facing})
    rt::write32(cpu, fp + field, rt::read32(cpu, fp + field) ^ 0x80000000u);
}

// The roll angle brought back into [0, 2 pi] and shown on part 3.
// The wrap alone, the angle left in f1 for the call.
void wrap_roll_angle(Cpu& cpu, u32 fp) {
  const f64 turn = full_turn();
  while (f32_at(cpu, fp + roll_angle) < 0.0)
    store_f32(cpu, fp + roll_angle, ppc::frsp(ppc::fadd(f32_at(cpu, fp + roll_angle), turn)));
  while (f32_at(cpu, fp + roll_angle) > turn)
    store_f32(cpu, fp + roll_angle, ppc::frsp(ppc::fsub(f32_at(cpu, fp + roll_angle), turn)));
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + roll_angle));
}

template <u32 Self, u32 K = rt::kSoleSite>
void uv_roll_wrap_angle(Cpu& cpu, u32 gobj) {
  const u32 fp = fp_of(cpu, gobj);
  wrap_roll_angle(cpu, fp);
  call_from<Self, at::ftPartSetRotX, K>(cpu, {fp, 3});
}

// A wall struck: the effect at the contact point (beside the box on the
// struck side, half the box's height up) turned to the wall, a quake and a
// rumble. c is a 16-byte record in the caller's frame.
template <u32 Self, u32 RumbleK = rt::kSoleSite>
void uv_roll_wall_hit(Cpu& cpu, u32 gobj, u32 side, u32 c) {
  const u32 fp = fp_of(cpu, gobj);
  for (u32 w = 0; w < 12; w += 4) rt::write32(cpu, c + 4 + w, rt::read32(cpu, fp + f::cur_pos + w));
  const u32 normal = fp + (side != 0 ? kWallNormalA : kWallNormalB);
  set_fpr(cpu.regs, 1, ppc::fneg(f32_at(cpu, normal)));
  set_fpr(cpu.regs, 2, f32_at(cpu, normal + 4));
  call_from<Self, at::atan2f>(cpu);
  store_f32(cpu, c, cpu.regs.fpr[1].ps0);
  if (side != 0)
    store_f32(cpu, c + 4, ppc::fadds(f32_at(cpu, c + 4), magnitude(f32_at(cpu, fp + kBoxRight))));
  else
    store_f32(cpu, c + 4, ppc::fsubs(f32_at(cpu, c + 4), magnitude(f32_at(cpu, fp + kBoxLeft))));
  const f64 h = magnitude(ppc::fadds(f32_at(cpu, fp + kBoxTop), f32_at(cpu, fp + kBoxBottom)));
  store_f32(cpu, c + 8, ppc::fmadds(0.5, h, f32_at(cpu, c + 8)));
  clear_float_args_flag(cpu);
  call_from<Self, at::efSync_Spawn>(cpu, {kWallEffect, gobj, c + 4, c});
  call_from<Self, at::Camera_RequestQuake>(cpu, {kQuakeKind, c + 4});
  call_from<Self, at::ftCommon_8007EBAC, RumbleK>(cpu, {fp, 12, 10});
}

// A state change inside the move, its slots filled again.
template <u32 Self, u32 K = rt::kSoleSite>
void change_in_move(Cpu& cpu, u32 gobj, u32 state, u32 flags, f64 start, f64 rate) {
  sc::change_motion_state<Self, K>(cpu, gobj, state, flags, start, rate);
  store_slots(cpu, gobj);
}

// --- The start states ---

// The wind-up's end: the first air roll state, animation stopped; from the
// ground the fighter leaves it with the rolling speed and the lift.
template <u32 Self, bool Ground>
void start_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 attrs = Ground ? attrs_of(cpu, fp) : 0;
  store_f32(cpu, fp + pending_facing, 0.0);
  if constexpr (!Ground) rt::write32(cpu, fp + roll_frames, 0);
  call_from<Self, at::ftUv_SpecialS_8012EB48>(cpu, {gobj});
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  if constexpr (Ground) call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
  change_in_move<Self>(cpu, gobj, kAirFirst, kEndFlags, 0.0, 0.0);
  store_f32(cpu, fp + f::anim_frame, 0.0);
  set_fpr(cpu.regs, 1, 0.0);
  call_from<Self, at::ftAnim_SetAnimRate>(cpu, {gobj});
  if constexpr (Ground) {
    const f64 v = ppc::fmuls(f32_at(cpu, fp + roll_speed), f32_at(cpu, fp + f::facing_dir));
    store_f32(cpu, fp + f::self_vel, v);
    store_f32(cpu, fp + f::ground_vel, v);
    store_f32(cpu, fp + f::self_vel_delta, 0.0);
    store_f32(cpu, fp + f::ground_vel_add_a, 0.0);
    store_f32(cpu, fp + f::self_vel + 4, f32_at(cpu, attrs + sa::start_lift));
    store_f32(cpu, fp + f::self_vel_delta + 4, f32_at(cpu, attrs + sa::fall_accel));
  }
}

void ftUv_SpecialAirSStart_0_Phys(Cpu& cpu) {
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  for (const u32 field :
       {f::ground_vel_add_a, f::ground_vel, f::self_vel + 4, f::self_vel, f::self_vel_delta + 4, f::self_vel_delta})
    store_f32(cpu, fp + field, 0.0);
}

// The air start's (and the air end's) fall.
void ftUv_SpecialAirSStart_1_Phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  const u32 attrs = attrs_of(cpu, fp);
  rt::write32(cpu, fp + roll_frames, 0);
  set_fpr(cpu.regs, 1, f32_at(cpu, attrs + sa::fall_accel));
  set_fpr(cpu.regs, 2, f32_at(cpu, attrs + sa::fall_max));
  call_from<kBody, at::ftCommon_Fall>(cpu, {fp});
}

void ftUv_SpecialAirSStart_1_IASA(Cpu& cpu) { rt::write32(cpu, fp_of(cpu, cpu.regs.gpr[3]) + roll_frames, 0); }

void ftUv_SpecialAirSStart_0_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftUv_SpecialAirSStart_0_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  if (call_from<self, at::ft_80082708>(cpu, {gobj}) != 0) return;
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  change_in_move<self>(cpu, gobj, kAirStart, kSwitchFlags, f32_at(cpu, fp + f::anim_frame), 1.0);
}

void ftUv_SpecialAirSStart_1_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftUv_SpecialAirSStart_1_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  rt::write32(cpu, fp + roll_frames, 0);
  if (call_from<self, at::ft_80081D0C>(cpu, {gobj}) == 0) return;
  call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  change_in_move<self>(cpu, gobj, kStart, kSwitchFlags, f32_at(cpu, fp + f::anim_frame), 1.0);
}

// --- The ground roll ---

// The root joint squashed in the four frames after a touch-down, else at
// its kept scale; the first hit capsule's re-hit cadence and damage; the
// spin; the roll time. Run block by block on the guest's own frame and
// registers: a block begins after each call.
void ftUv_SpecialAirSLoop_0_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftUv_SpecialAirSLoop_0_Anim;
  // A step that made no call: the block goes on (no call returns to the
  // function's own entry).
  constexpr u32 kGoOn = self;
  namespace cb = call_blocks;
  const u32 gobj = cpu.regs.gpr[3];
  const SavedFrame saved = enter_prologue_of_size<self>(cpu, 112);
  const u32 sp = cpu.regs.gpr[1];
  store_f32(cpu, fp_of(cpu, gobj) + pending_facing, 0.0);
  u32 pc = cb::call_then<self, at::ftUv_SpecialS_8012EB48>(cpu, {gobj});
  // The K-th dirty marking's call ends a block; without it the block goes on.
  const auto mark_dirty = [&]<u32 K>(std::integral_constant<u32, K>, u32 joint) {
    return jobj_marking_calls(cpu, joint) ? cb::call_then<self, jobj_calls::TUL_JObjSetMtxDirtySub, K>(cpu, {joint})
                                          : kGoOn;
  };
  const auto rehit_and_damage = [&] {
    u32 fp = fp_of(cpu, gobj);
    const u32 attrs = attrs_of(cpu, fp);
    const u32 count = rt::read32(cpu, fp + rehit_count) + 1;
    rt::write32(cpu, fp + rehit_count, count);
    if (i32(count) >= i32(rt::read32(cpu, attrs + sa::rehit_period)) && rt::read32(cpu, fp + f::hitboxes) != 0) {
      rt::write32(cpu, fp + first_hitbox_toggle, ~rt::read32(cpu, fp + first_hitbox_toggle) & 1);
      rt::write32(cpu, fp + rehit_count, 0);
    }
    fp = fp_of(cpu, gobj);
    const u32 a = attrs_of(cpu, fp);
    if (rt::read32(cpu, fp + f::hitboxes) == 0) return kGoOn;
    const f64 s = f32_at(cpu, fp + (rt::read32(cpu, fp + f::ground_or_air) == 1 ? f::self_vel : f::ground_vel));
    const f64 d =
        ppc::fmuls(f32_at(cpu, a + sa::damage_factor), ppc::fadds(f32_at(cpu, a + sa::damage_offset), magnitude(s)));
    i32 n = float_to_int<self>(cpu, 0, d);
    if (n < 1) n = 1;
    return cb::call_then<self, at::ftColl_8007ABD0>(cpu, {fp + f::hitboxes, u32(n), gobj});
  };
  // The spin, wrapped into [0, 2 pi] and shown on part 3.
  const auto spin = [&] {
    const u32 fp = fp_of(cpu, gobj);
    const u32 attrs = attrs_of(cpu, fp);
    const f64 m = ppc::fmuls(f32_at(cpu, attrs + sa::angle_factor), magnitude(f32_at(cpu, fp + roll_speed)));
    store_f32(cpu, fp + roll_angle,
              ppc::frsp(ppc::fmadd(ppc::fdiv(full_turn(), 25.0), m, f32_at(cpu, fp + roll_angle))));
    wrap_roll_angle(cpu, fp);
    return cb::call_then<self, at::ftPartSetRotX>(cpu, {fp, 3});
  };
  const auto squash_step_done = [&] {
    const u32 fp = fp_of(cpu, gobj);
    rt::write32(cpu, fp + squash_step, rt::read32(cpu, fp + squash_step) + 1);
  };
  while (pc != 0) {
    if (pc == cb::after<self, at::ftUv_SpecialS_8012EB48>(cpu)) {
      const u32 fp = fp_of(cpu, gobj);
      const u32 joint = gobj_object(cpu, gobj);
      const i32 step = i32(rt::read32(cpu, fp + squash_step));
      if (step >= 0 && step < 4) {
        const u32 v = sp + 0x40;
        store_f32(cpu, v, f32_at(cpu, fp + uv::root_scale));
        store_f32(cpu, v + 4, ppc::fmuls(f32_at(cpu, fp + uv::root_scale + 4), f32_at(cpu, kSquashY + 4 * u32(step))));
        store_f32(cpu, v + 8, ppc::fmuls(f32_at(cpu, fp + uv::root_scale + 8), f32_at(cpu, kSquashZ + 4 * u32(step))));
        check_joint_step<self, 0>(cpu, kJointTexts, joint, 760, v, 0, 0);
        copy_words(cpu, joint + tul_jobj::scale, v, 12);
        pc = mark_dirty(std::integral_constant<u32, 0>{}, joint);
        if (pc == kGoOn) {
          squash_step_done();
          pc = rehit_and_damage();
        }
      } else {
        // After the squash's two sites (its joint check and its marking's).
        check_joint_step<self, 2>(cpu, kJointTexts, joint, 760, fp + uv::root_scale, 761, kNullVectorText);
        copy_words(cpu, joint + tul_jobj::scale, fp + uv::root_scale, 12);
        pc = mark_dirty(std::integral_constant<u32, 1>{}, joint);
        if (pc == kGoOn) pc = rehit_and_damage();
      }
      if (pc == kGoOn) pc = spin();
    } else if (pc == cb::after<self, jobj_calls::TUL_JObjSetMtxDirtySub, 0>(cpu)) {
      squash_step_done();
      pc = rehit_and_damage();
      if (pc == kGoOn) pc = spin();
    } else if (pc == cb::after<self, jobj_calls::TUL_JObjSetMtxDirtySub, 1>(cpu)) {
      pc = rehit_and_damage();
      if (pc == kGoOn) pc = spin();
    } else if (pc == cb::after<self, at::ftColl_8007ABD0>(cpu)) {
      pc = spin();
    } else if (pc == cb::after<self, at::ftPartSetRotX>(cpu)) {
      const u32 fp = fp_of(cpu, gobj);
      const i32 left = i32(rt::read32(cpu, fp + frames_left)) - 1;
      rt::write32(cpu, fp + frames_left, u32(left));
      // The guest returns with CR0 from this comparison (or from the end call).
      ppc::cmpw(cpu.regs, 0, u32(left), 1);
      pc = 0;
      if (left < 1) {
        rt::write32(cpu, fp + frames_left, 0);
        set_fpr(cpu.regs, 1, 0.0);
        pc = cb::call_then<self, at::ftUv_SpecialS_8012F0DC>(cpu, {gobj, 0, kEndFlags});
      }
    } else if (pc == cb::after<self, at::ftUv_SpecialS_8012F0DC>(cpu)) {
      pc = 0;
    } else {
      no_block("ftUv_SpecialAirSLoop_0_Anim", pc);
    }
  }
  leave_saved_frame(cpu, saved);
}

// The turn-around when the stick points back hard enough (once the roll
// has run a frame), and the early end on the button once enough of the
// roll is used.
void ftUv_SpecialAirSLoop_0_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftUv_SpecialAirSLoop_0_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  const f64 stick = f32_at(cpu, fp + f::lstick_x);
  if (rt::read32(cpu, fp + roll_frames) != 0 && magnitude(stick) > f32_at(cpu, attrs + sa::turn_stick)) {
    const f64 dir = stick > 0.0 ? 1.0 : -1.0;
    if (!(dir == f32_at(cpu, fp + f::facing_dir))) {
      call_from<self, at::ftColl_8007AFF8>(cpu, {gobj});
      store_f32(cpu, fp + pending_facing, dir);
      change_in_move<self>(cpu, gobj, kTurn, kTurnFlags, f32_at(cpu, fp + f::anim_frame), 0.0);
      const f64 g = f32_at(cpu, fp + f::ground_vel);
      store_f32(cpu, fp + turn_speed, g);
      store_f32(cpu, fp + turn_tilt, 0.0);
      store_f32(cpu, fp + turn_accel, ppc::fmuls(f64(-0.05f), f32_at(cpu, fp + f::ground_vel)));
      rt::write32(cpu, fp + effect_count, 0);
      uv_roll_wrap_angle<self>(cpu, gobj);
    }
  }
  const i32 used_limit =
      i32(rt::read32(cpu, attrs + sa::roll_frames_total) - rt::read32(cpu, attrs + sa::frames_before_end));
  if (i32(rt::read32(cpu, fp + frames_left)) < used_limit &&
      (rt::read32(cpu, fp + f::buttons_pressed) & kSpecialButton) != 0) {
    store_f32(cpu, fp + pending_facing, 0.0);
    set_fpr(cpu.regs, 1, 0.0);
    call_from<self, at::ftUv_SpecialS_8012F0DC>(cpu, {gobj, 0, kEndFlags});
  }
}

// The ground roll's speed: faster downhill and slower uphill, towards the
// target speed, scaled by the floor's surface and capped.
void ftUv_SpecialAirSLoop_0_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftUv_SpecialAirSLoop_0_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  const f64 nx = f32_at(cpu, fp + f::coll_floor_normal);
  const f64 g0 = f32_at(cpu, fp + f::ground_vel);
  const f64 t = ppc::fsubs(1.0, f32_at(cpu, fp + f::coll_floor_normal + 4));
  const f64 k = f32_at(cpu, attrs + sa::downhill_factor);
  const bool downhill = g0 > 0.0 ? nx > 0.0 : nx < 0.0;
  f64 speed_scale, decel_scale;
  if (downhill) {
    speed_scale = ppc::fmadds(t, ppc::fmuls(1.0, k), 1.0);
    decel_scale = ppc::fnmsubs(t, 1.0, 1.0);
  } else {
    const f64 sigma = !(g0 > 0.0) && !(nx > 0.0) && !(nx < 0.0) ? 1.0 : -1.0;
    const f64 u = ppc::fmuls(t, sigma);
    speed_scale = ppc::fadds(1.0, u);
    decel_scale = ppc::fsubs(1.0, u);
  }
  const f64 cap = ppc::fmuls(f32_at(cpu, attrs + sa::roll_max), speed_scale);
  const f64 target = ppc::fmuls(f32_at(cpu, attrs + sa::roll_target), speed_scale);
  f64 a = ppc::fmuls(f32_at(cpu, attrs + sa::roll_accel), speed_scale);
  const f64 d = ppc::fmuls(f32_at(cpu, attrs + sa::roll_decel), decel_scale);
  const f64 v = magnitude(g0);
  if (v >= target) {
    a = ppc::fneg(d);
    if (ppc::fadds(v, a) < target) a = ppc::fsubs(v, target);
  } else if (ppc::fadds(v, a) > target) {
    a = ppc::fsubs(target, v);
  }
  call_from<self, at::mpLib_800569EC>(cpu, {rt::read32(cpu, fp + kFloorSurface)});
  const f64 surface = cpu.regs.fpr[1].ps0;
  store_f32(cpu, fp + f::ground_vel,
            ppc::fmadds(g0 < 0.0 ? ppc::fneg(a) : a, surface, f32_at(cpu, fp + f::ground_vel)));
  const f64 g = f32_at(cpu, fp + f::ground_vel);
  if (g < 0.0 ? ppc::fneg(g) > cap : g > cap) store_f32(cpu, fp + f::ground_vel, g < 0.0 ? ppc::fneg(cap) : cap);
  store_f32(cpu, fp + roll_speed, magnitude(f32_at(cpu, fp + f::ground_vel)));
  store_f32(cpu, fp + f::self_vel_delta + 4, 0.0);
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
  call_from<self, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
}

// A wall ahead ends the move in the air with a rebound; a lost floor goes
// on rolling in the air; the roll's frame counter runs either way.
void ftUv_SpecialAirSLoop_0_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftUv_SpecialAirSLoop_0_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  const u32 on_floor = call_from<self, at::ft_80082888>(cpu, {gobj, kRollBox});
  const bool right = f32_at(cpu, fp + f::facing_dir) == 1.0;
  const u32 contacts = rt::read32(cpu, fp + f::coll_contact_flags);
  if ((contacts & (right ? kWallAhead : kWallBehind)) != 0) {
    const u32 side = right ? 1 : 0;
    uv_roll_wall_hit<self>(cpu, gobj, side, sp + (side != 0 ? 0x08 : 0x18));
    call_from<self, at::ftCommon_8007D5D4, 0>(cpu, {fp});
    set_fpr(cpu.regs, 1, 0.0);
    call_from<self, at::ftUv_SpecialS_8012F0DC>(cpu, {gobj, 1, kWallEndFlags});
    store_f32(cpu, fp + f::self_vel,
              ppc::fmuls(f32_at(cpu, fp + f::self_vel), ppc::fneg(f32_at(cpu, attrs + sa::bounce_back))));
    store_f32(cpu, fp + f::self_vel + 4, f32_at(cpu, attrs + sa::bounce_lift));
  } else if (on_floor == 0) {
    call_from<self, at::ftCommon_8007D5D4, 1>(cpu, {fp});
    change_in_move<self>(cpu, gobj, kAirRoll, kRollSwitchFlags, f32_at(cpu, fp + f::anim_frame), 0.0);
    uv_roll_wrap_angle<self>(cpu, gobj);
  }
  rt::write32(cpu, fp + roll_frames, rt::read32(cpu, fp + roll_frames) + 1);
}

// The root joint squashed for four steps after a touch-down, else at its
// kept scale; inline in its callers. The kept-scale copy comes first in the
// guest code (its asserts and marking are the caller's first ones).
template <u32 Self, u32 DirtyK = 0, u32 AssertK = 0>
void uv_roll_squash_step(Cpu& cpu, u32 gobj, u32 b) {
  const u32 fp = fp_of(cpu, gobj);
  const u32 joint = gobj_object(cpu, gobj);
  const i32 k = i32(rt::read32(cpu, fp + squash_step));
  if (k < 0 || k > 3) {
    set_joint_vector3<Self, DirtyK, AssertK>(cpu, kJointTexts, joint, tul_jobj::scale, fp + uv::root_scale, 760, 761,
                                             kNullVectorText);
    return;
  }
  store_f32(cpu, b, f32_at(cpu, fp + uv::root_scale));
  store_f32(
      cpu, b + 4,
      ppc::fmuls(f32_at(cpu, fp + uv::root_scale + 4), f32_at(cpu, kSquashY + 4 * rt::read32(cpu, fp + squash_step))));
  store_f32(
      cpu, b + 8,
      ppc::fmuls(f32_at(cpu, fp + uv::root_scale + 8), f32_at(cpu, kSquashZ + 4 * rt::read32(cpu, fp + squash_step))));
  set_joint_vector3<Self, DirtyK + 1, AssertK + 2>(cpu, kJointTexts, joint, tul_jobj::scale, b, 760, 761,
                                                   kNullVectorText);
  rt::write32(cpu, fp + squash_step, u32(k + 1));
}

// An angle brought into [0, 2 pi] in the slot b. An infinite angle (a turn
// that began at rest) stays as it is: the guest's loops would never end.
void wrap_slot(Cpu& cpu, u32 b) {
  const f64 turn = full_turn();
  if (std::isinf(f32_at(cpu, b))) return;
  while (f32_at(cpu, b) < 0.0) store_f32(cpu, b, ppc::frsp(ppc::fadd(f32_at(cpu, b), turn)));
  while (f32_at(cpu, b) > turn) store_f32(cpu, b, ppc::frsp(ppc::fsub(f32_at(cpu, b), turn)));
}

// Part 0's heading during the turn, from the old direction's half turn
// over the new one's, by how far the speed has come.
template <u32 Self>
void uv_roll_turn_heading(Cpu& cpu, u32 fp, u32 b, f64 c) {
  const f64 s = f32_at(cpu, fp + turn_speed);
  const f64 e = f32_at(cpu, fp + f::ground_vel);
  const f64 half = ppc::fdiv(kPi, 2.0);
  f64 h;
  if (s > 0.0) {
    const f64 d = e > 0.0 ? ppc::fsubs(magnitude(s), magnitude(e)) : ppc::fadds(magnitude(s), magnitude(e));
    h = ppc::fmadd(kPi, ppc::fdivs(d, c), half);
  } else {
    const f64 d = e < 0.0 ? ppc::fsubs(magnitude(s), magnitude(e)) : ppc::fadds(magnitude(s), magnitude(e));
    h = ppc::fmadd(3.0, half, ppc::fmul(kPi, ppc::fdivs(d, c)));
  }
  store_f32(cpu, b, ppc::frsp(h));
  wrap_slot(cpu, b);
  set_part_rotation<Self, at::ftPartSetRotY>(cpu, fp, 0, f32_at(cpu, b));
}

// The turn-around's frame: squash, spin, the tilt of part 2 and the heading
// of part 0 as the speed turns, the roll time, and the periodic ground
// effect.
void ftUv_SpecialAirSLoop_1_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftUv_SpecialAirSLoop_1_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  call_from<self, at::ftUv_SpecialS_8012EB48>(cpu, {gobj});
  uv_roll_squash_step<self>(cpu, gobj, sp + 0x8);
  store_f32(cpu, fp + roll_angle,
            ppc::frsp(ppc::fmadd(ppc::fdiv(full_turn(), 25.0), f32_at(cpu, attrs + sa::turn_angle_factor),
                                 f32_at(cpu, fp + roll_angle))));
  uv_roll_wrap_angle<self>(cpu, gobj);
  const f64 s = f32_at(cpu, fp + turn_speed);
  const f64 e = f32_at(cpu, fp + f::ground_vel);
  const f64 a = f32_at(cpu, attrs + sa::turn_tilt_amount);
  const bool same_way = s > 0.0 ? e > 0.0 : e < 0.0;
  const f64 ratio = same_way ? ppc::fdivs(magnitude(e), magnitude(s))
                             : ppc::fdivs(magnitude(e), ppc::fmuls(magnitude(s), kBackFraction));
  store_f32(cpu, fp + turn_tilt, ppc::fmadds(magnitude(a), ratio, ppc::fneg(a)));
  set_part_rotation<self, at::ftPartSetRotZ>(cpu, fp, 2, f32_at(cpu, fp + turn_tilt));
  const f64 s_now = magnitude(f32_at(cpu, fp + turn_speed));
  uv_roll_turn_heading<self>(cpu, fp, sp + 0x44, ppc::fmadds(kBackFraction, s_now, s_now));
  rt::write32(cpu, fp + frames_left, rt::read32(cpu, fp + frames_left) - 1);
  if (i32(rt::read32(cpu, fp + frames_left)) < 1) {
    rt::write32(cpu, fp + frames_left, 0);
    set_fpr(cpu.regs, 1, 0.0);
    call_from<self, at::ftUv_SpecialS_8012F0DC>(cpu, {gobj, 0, kEndFlags});
    return;
  }
  const i32 t = i32(rt::read32(cpu, fp + effect_count));
  const i32 p = i32(rt::read32(cpu, attrs + sa::turn_effect_period));
  // The guest's divide leaves the quotient 0 for a zero divisor and for
  // -2^31 / -1, so the remainder is t itself.
  const i32 rem = (p == 0 || (t == INT32_MIN && p == -1)) ? t : t % p;
  if (rem == 0) {
    const u32 dir = sp + 0x34, angle = sp + 0x44;
    store_f32(cpu, dir, f32_at(cpu, fp + f::ground_vel) < 0.0 ? -1.0 : 1.0);
    set_fpr(cpu.regs, 1, ppc::frsp(ppc::fneg(f32_at(cpu, fp + f::coll_floor_normal))));
    set_fpr(cpu.regs, 2, f32_at(cpu, fp + f::coll_floor_normal + 4));
    call_from<self, at::atan2f>(cpu);
    store_f32(cpu, angle, cpu.regs.fpr[1].ps0);
    clear_float_args_flag(cpu);
    call_from<self, at::efSync_Spawn>(cpu, {kTurnEffect, gobj, fp + f::cur_pos, dir, angle});
  }
  rt::write32(cpu, fp + effect_count, u32(t + 1));
}

// The button ends the roll once enough of it is used.
template <u32 Self, u32 Frame>
void button_end(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  const i32 limit =
      i32(rt::read32(cpu, attrs + sa::roll_frames_total) - rt::read32(cpu, attrs + sa::frames_before_end));
  if (i32(rt::read32(cpu, fp + frames_left)) < limit &&
      (rt::read32(cpu, fp + f::buttons_pressed) & kSpecialButton) != 0) {
    set_fpr(cpu.regs, 1, 0.0);
    call_from<Self, at::ftUv_SpecialS_8012F0DC>(cpu, {gobj, 0, kEndFlags});
  }
}

// The facing chosen at the turn's start, once the turn is over.
bool take_pending_facing(Cpu& cpu, u32 fp) {
  const f64 pending = f32_at(cpu, fp + pending_facing);
  if (pending == 0.0) return false;
  store_f32(cpu, fp + f::facing_dir, pending);
  return true;
}

// The turn's own acceleration on the floor's surface; once the speed runs
// the new way past 70 % of the starting speed, back to the ground roll.
void ftUv_SpecialAirSLoop_1_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftUv_SpecialAirSLoop_1_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const f64 k = f32_at(cpu, fp + turn_accel);
  call_from<self, at::mpLib_800569EC>(cpu, {rt::read32(cpu, fp + kFloorSurface)});
  store_f32(cpu, fp + f::ground_vel, ppc::fmadds(k, cpu.regs.fpr[1].ps0, f32_at(cpu, fp + f::ground_vel)));
  store_f32(cpu, fp + f::self_vel_delta + 4, 0.0);
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
  call_from<self, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
  const f64 s = f32_at(cpu, fp + turn_speed);
  const f64 e = f32_at(cpu, fp + f::ground_vel);
  if (!(s > 0.0 ? e < 0.0 : e > 0.0)) return;
  if (!(magnitude(e) > ppc::fmuls(kBackFraction, magnitude(s)))) return;
  rt::write32(cpu, fp + f::cb_leave_state, at::fn_8012EFC0);
  sc::change_motion_state<self>(cpu, gobj, kRoll, kTurnDoneFlags, f32_at(cpu, fp + f::anim_frame), 0.0);
  call_from<self, at::ft_PlaySFX>(cpu, {fp, kTurnDoneSound, 0x7F, 0x40});
  store_slots(cpu, gobj);
  take_pending_facing(cpu, fp);
  store_f32(cpu, fp + pending_facing, 0.0);
  rt::write32(cpu, fp + rehit_count, 0);
  set_part_rotation<self, at::ftPartSetRotY>(cpu, fp, 0, half_turn(cpu, fp));
  set_part_rotation<self, at::ftPartSetRotZ>(cpu, fp, 2, 0.0);
  uv_roll_wrap_angle<self>(cpu, gobj);
}

// A wall on the side the fighter moves to ends the move in the air; a lost
// floor goes on rolling in the air with the new facing.
void ftUv_SpecialAirSLoop_1_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftUv_SpecialAirSLoop_1_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  const bool fast = magnitude(f32_at(cpu, fp + f::ground_vel)) > f32_at(cpu, attrs + sa::turn_fast);
  const u32 on_floor = fast ? call_from<self, at::ft_80082888>(cpu, {gobj, kRollBox})
                            : call_from<self, at::ft_80082978>(cpu, {gobj, kRollBox});
  const bool right = f32_at(cpu, fp + f::self_vel) > 0.0;
  if ((rt::read32(cpu, fp + f::coll_contact_flags) & (right ? kWallAhead : kWallBehind)) != 0) {
    uv_roll_wall_hit<self>(cpu, gobj, right ? 1 : 0, sp + (right ? 0x08 : 0x18));
    call_from<self, at::ftCommon_8007D5D4, 0>(cpu, {fp});
    set_fpr(cpu.regs, 1, 0.0);
    call_from<self, at::ftUv_SpecialS_8012F0DC>(cpu, {gobj, 1, kWallEndFlags});
    store_f32(cpu, fp + f::self_vel,
              ppc::fmuls(f32_at(cpu, fp + f::self_vel), ppc::fneg(f32_at(cpu, attrs + sa::bounce_back))));
    store_f32(cpu, fp + f::self_vel + 4, f32_at(cpu, attrs + sa::bounce_lift));
    return;
  }
  if (on_floor != 0) return;
  call_from<self, at::ftCommon_8007D5D4, 1>(cpu, {fp});
  change_in_move<self>(cpu, gobj, kAirRoll, kTurnAirFlags, f32_at(cpu, fp + f::anim_frame), 0.0);
  if (take_pending_facing(cpu, fp)) store_f32(cpu, fp + roll_speed, magnitude(f32_at(cpu, fp + f::self_vel)));
  store_f32(cpu, fp + pending_facing, 0.0);
  set_part_rotation<self, at::ftPartSetRotY>(cpu, fp, 0, half_turn(cpu, fp));
  set_part_rotation<self, at::ftPartSetRotZ>(cpu, fp, 2, 0.0);
}

// --- The ground end ---

// The one-off effect at part 4 when the script asks, the model parts and
// the squash; at the animation's end the look is restored and the fighter
// stands.
void ftUv_SpecialAirSEnd_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftUv_SpecialAirSEnd_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  store_f32(cpu, fp + pending_facing, 0.0);
  if (rt::read32(cpu, fp + f::script_var1) == 1) {
    rt::write32(cpu, fp + f::script_var1, 2);
    const u32 at_part = sp + 0x2C;
    call_from<self, at::lb_8000B1CC>(cpu, {rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * kPart4), 0, at_part});
    clear_float_args_flag(cpu);
    call_from<self, at::efSync_Spawn>(cpu, {kHitEffect, gobj, at_part, fp + 0x1CC});
  }
  call_from<self, at::ftUv_SpecialS_8012EB48>(cpu, {gobj});
  uv_roll_squash_step<self>(cpu, gobj, sp + 0x20);
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  uv_roll_restore<self, rt::kSoleSite, 2, 4>(cpu, gobj);
  call_from<self, at::ft_8008A2BC>(cpu, {gobj});
}

// Off the floor: the air end at the frame reached.
void ftUv_SpecialAirSEnd_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftUv_SpecialAirSEnd_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  if (call_from<self, at::ft_80082708>(cpu, {gobj}) != 0) return;
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::anim_frame));
  call_from<self, at::ftUv_SpecialS_8012F0DC>(cpu, {gobj, 1, kWallEndFlags});
}

// --- The air rolls ---

// The spin of the first air roll (a fixed step) or of the later one (by the
// rolling speed).
template <bool First>
f64 advanced_angle(Cpu& cpu, u32 fp, u32 attrs) {
  if constexpr (First)
    return ppc::frsp(
        ppc::fmadd(ppc::fdiv(kPi, 30.0), f32_at(cpu, attrs + sa::first_angle_step), f32_at(cpu, fp + roll_angle)));
  const f64 t = ppc::fmuls(f32_at(cpu, attrs + sa::angle_factor), magnitude(f32_at(cpu, fp + roll_speed)));
  return ppc::frsp(ppc::fmadd(ppc::fdiv(full_turn(), 25.0), t, f32_at(cpu, fp + roll_angle)));
}

// The two air rolls' frame: the model parts, the squash, (in the later
// roll) the first hit capsule's cadence and damage, the spin and the roll
// time, which ends the move in the air.
template <u32 Self, bool First>
void air_roll_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, First ? 72 : 112);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  store_f32(cpu, fp + pending_facing, 0.0);
  rt::write32(cpu, fp + roll_frames, 0);
  call_from<Self, at::ftUv_SpecialS_8012EB48>(cpu, {gobj});
  uv_roll_squash_step<Self>(cpu, gobj, sp + (First ? 0x20 : 0x40));
  if constexpr (!First) {
    rt::write32(cpu, fp + rehit_count, rt::read32(cpu, fp + rehit_count) + 1);
    if (i32(rt::read32(cpu, fp + rehit_count)) >= i32(rt::read32(cpu, attrs + sa::rehit_period)) &&
        rt::read32(cpu, fp + f::hitboxes) != 0) {
      rt::write32(cpu, fp + first_hitbox_toggle, ~rt::read32(cpu, fp + first_hitbox_toggle) & 1);
      rt::write32(cpu, fp + rehit_count, 0);
    }
    if (rt::read32(cpu, fp + f::hitboxes) != 0) {
      const f64 s = f32_at(cpu, fp + (rt::read32(cpu, fp + f::ground_or_air) == 1 ? f::self_vel : f::ground_vel));
      const f64 d = ppc::fmuls(f32_at(cpu, attrs + sa::damage_factor),
                               ppc::fadds(f32_at(cpu, attrs + sa::damage_offset), magnitude(s)));
      const i32 n = float_to_int<Self>(cpu, 0, d);
      call_from<Self, at::ftColl_8007ABD0>(cpu, {fp + f::hitboxes, n >= 2 ? u32(n) : 1u, gobj});
    }
  }
  store_f32(cpu, fp + roll_angle, advanced_angle<First>(cpu, fp, attrs));
  uv_roll_wrap_angle<Self>(cpu, gobj);
  rt::write32(cpu, fp + frames_left, rt::read32(cpu, fp + frames_left) - 1);
  if (i32(rt::read32(cpu, fp + frames_left)) < 1) {
    rt::write32(cpu, fp + frames_left, 0);
    set_fpr(cpu.regs, 1, 0.0);
    call_from<Self, at::ftUv_SpecialS_8012F0DC>(cpu, {gobj, 1, kEndFlags});
  }
}

// The button ends an air roll once enough of it is used (both rolls).
void air_roll_iasa(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  rt::write32(cpu, fp + roll_frames, 0);
  const i32 limit =
      i32(rt::read32(cpu, attrs + sa::roll_frames_total) - rt::read32(cpu, attrs + sa::frames_before_end));
  if (i32(rt::read32(cpu, fp + frames_left)) < limit &&
      (rt::read32(cpu, fp + f::buttons_pressed) & kSpecialButton) != 0) {
    set_fpr(cpu.regs, 1, 0.0);
    call_from<kBody, at::ftUv_SpecialS_8012F0DC>(cpu, {gobj, 1, kEndFlags});
  }
}

// The stick drifts an air roll up to its speed cap; then the fall.
void air_roll_phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  const u32 attrs = attrs_of(cpu, fp);
  rt::write32(cpu, fp + roll_frames, 0);
  store_f32(cpu, fp + f::self_vel,
            ppc::fadds(f32_at(cpu, fp + f::self_vel),
                       ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, attrs + sa::air_drift))));
  const f64 cap = f32_at(cpu, attrs + sa::air_speed_cap);
  if (magnitude(f32_at(cpu, fp + f::self_vel)) > cap)
    store_f32(cpu, fp + f::self_vel, f32_at(cpu, fp + f::self_vel) < 0.0 ? ppc::fneg(cap) : cap);
  set_fpr(cpu.regs, 1, f32_at(cpu, attrs + sa::fall_accel));
  set_fpr(cpu.regs, 2, f32_at(cpu, attrs + sa::fall_max));
  call_from<kBody, at::ftCommon_Fall>(cpu, {fp});
}

// A stick held past the dead zone on a floor contact turns the roll its
// way at a speed by the stick; true when it did.
bool stick_turn(Cpu& cpu, u32 fp, u32 attrs) {
  const f64 s = f32_at(cpu, fp + f::lstick_x);
  if (!(magnitude(s) > f32_at(cpu, attrs + sa::turn_stick))) return false;
  store_f32(cpu, fp + f::facing_dir, s > 0.0 ? 1.0 : -1.0);
  store_f32(cpu, fp + roll_speed, ppc::fmuls(f32_at(cpu, attrs + sa::stick_speed), magnitude(s)));
  const f64 t = ppc::fmuls(f32_at(cpu, fp + roll_speed), f32_at(cpu, fp + f::facing_dir));
  store_f32(cpu, fp + f::ground_vel, t);
  store_f32(cpu, fp + f::self_vel, t);
  return true;
}

// The air rolls' collision: a wall on the facing side ends the move with a
// bounce-back; a floor reflects the fall, landing the roll when the bounce
// is small and bouncing otherwise, and restarts the squash.
template <u32 Self, bool First>
void air_roll_coll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, First ? 152 : 120);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  rt::write32(cpu, fp + roll_frames, 0);
  const u32 floor = call_from<Self, at::ft_800824A0>(cpu, {gobj, kRollBox});
  const bool right = f32_at(cpu, fp + f::facing_dir) == 1.0;
  if ((rt::read32(cpu, fp + f::coll_contact_flags) & (right ? kWallAhead : kWallBehind)) != 0) {
    uv_roll_wall_hit<Self, 0>(cpu, gobj, right ? 1 : 0, sp + (right ? 0x08 : 0x18));
    set_fpr(cpu.regs, 1, 0.0);
    call_from<Self, at::ftUv_SpecialS_8012F0DC>(cpu, {gobj, 1, kWallEndFlags});
    store_f32(cpu, fp + f::self_vel,
              ppc::fmuls(f32_at(cpu, fp + f::self_vel), ppc::fneg(f32_at(cpu, attrs + sa::bounce_back))));
    store_f32(cpu, fp + f::self_vel + 4, f32_at(cpu, attrs + sa::bounce_lift));
    return;
  }
  if (floor == 0) return;
  f64 p = ppc::fmuls(f32_at(cpu, fp + f::self_vel + 4), f32_at(cpu, attrs + sa::floor_bounce));
  if (p < 0.0) p = ppc::fneg(ppc::fmuls(f32_at(cpu, fp + f::self_vel + 4), f32_at(cpu, attrs + sa::floor_bounce)));
  store_f32(cpu, fp + f::self_vel + 4, p);
  if (p < f32_at(cpu, attrs + sa::least_bounce)) {
    call_from<Self, at::ftCommon_8007D7FC>(cpu, {fp});
    sc::change_motion_state<Self, 0>(cpu, gobj, kRoll, First ? kEndFlags : kRollSwitchFlags,
                                     f32_at(cpu, fp + f::anim_frame), 0.0);
    call_from<Self, at::ft_PlaySFX>(cpu, {fp, kTurnDoneSound, 0x7F, 0x40});
    store_slots(cpu, gobj);
    if constexpr (First) {
      store_f32(cpu, fp + self_vel_z, 0.0);
      store_f32(cpu, fp + f::self_vel + 4, 0.0);
      if (magnitude(f32_at(cpu, fp + f::self_vel)) < kLeastSpeed)
        store_f32(cpu, fp + f::self_vel, ppc::fmuls(kLeastSpeed, f32_at(cpu, fp + f::facing_dir)));
      const f64 v = f32_at(cpu, fp + f::self_vel);
      store_f32(cpu, fp + f::ground_vel, v);
      store_f32(cpu, fp + f::ground_vel, v);
      store_f32(cpu, fp + roll_speed, magnitude(v));
      stick_turn(cpu, fp, attrs);
    } else {
      if (magnitude(f32_at(cpu, fp + roll_speed)) < kLeastSpeed) store_f32(cpu, fp + roll_speed, kLeastSpeed);
      const f64 t = ppc::fmuls(f32_at(cpu, fp + roll_speed), f32_at(cpu, fp + f::facing_dir));
      store_f32(cpu, fp + f::ground_vel, t);
      store_f32(cpu, fp + f::self_vel, t);
      store_f32(cpu, fp + self_vel_z, 0.0);
      store_f32(cpu, fp + f::self_vel + 4, 0.0);
      store_f32(cpu, fp + roll_angle, advanced_angle<false>(cpu, fp, attrs));
      uv_roll_wrap_angle<Self, 0>(cpu, gobj);
    }
    call_from<Self, at::ftCommon_8007EBAC, 1>(cpu, {fp, 1, 0});
  } else if constexpr (First) {
    sc::change_motion_state<Self, 1>(cpu, gobj, kAirRoll, kEndFlags, f32_at(cpu, fp + f::anim_frame), 0.0);
    store_slots(cpu, gobj);
    uv_roll_wrap_angle<Self>(cpu, gobj);
  } else {
    if (stick_turn(cpu, fp, attrs)) set_part_rotation<Self, at::ftPartSetRotY>(cpu, fp, 0, half_turn(cpu, fp));
    uv_roll_wrap_angle<Self, 1>(cpu, gobj);
  }
  if constexpr (First) {
    store_f32(cpu, fp + roll_speed, f32_at(cpu, attrs + sa::first_bounce_speed));
    const u32 b = rt::read8(cpu, fp + f::lstick_x_push_frames_b);
    rt::write8(cpu, fp + f::lstick_x_push_frames_b, 0);
    if (f32_at(cpu, attrs + sa::quick_frames) > int_to_float<Self>(cpu, 0, b, false))
      store_f32(cpu, fp + roll_speed, ppc::fmuls(f32_at(cpu, fp + roll_speed), f32_at(cpu, attrs + sa::quick_factor)));
    store_f32(cpu, fp + f::self_vel, ppc::fmuls(f32_at(cpu, fp + roll_speed), f32_at(cpu, fp + f::facing_dir)));
  }
  rt::write32(cpu, fp + squash_step, 0);
}

// --- The air end ---

// As the ground end's frame; at the animation's end the look is restored
// and the fighter falls, plainly or into the special fall.
void ftUv_SpecialAirSLanding_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftUv_SpecialAirSLanding_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  store_f32(cpu, fp + pending_facing, 0.0);
  rt::write32(cpu, fp + roll_frames, 0);
  if (rt::read32(cpu, fp + f::script_var1) == 1) {
    rt::write32(cpu, fp + f::script_var1, rt::read32(cpu, fp + f::script_var1) + 1);
    const u32 at_part = sp + 0x30;
    call_from<self, at::lb_8000B1CC>(cpu, {rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * kPart4), 0, at_part});
    clear_float_args_flag(cpu);
    call_from<self, at::efSync_Spawn>(cpu, {kHitEffect, gobj, at_part, fp + 0x1CC});
  }
  call_from<self, at::ftUv_SpecialS_8012EB48>(cpu, {gobj});
  uv_roll_squash_step<self>(cpu, gobj, sp + 0x24);
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  uv_roll_restore<self, rt::kSoleSite, 2, 4>(cpu, gobj);
  const f64 landing = f32_at(cpu, attrs + sa::end_landing);
  if (landing == 0.0) {
    call_from<self, at::ftCo_Fall_Enter>(cpu, {gobj});
  } else {
    set_fpr(cpu.regs, 1, 1.0);
    set_fpr(cpu.regs, 2, landing);
    call_from<self, at::ftCo_80096900>(cpu, {gobj, 1, 0, 1});
  }
}

// A floor: the ground end at the frame reached.
void ftUv_SpecialAirSLanding_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftUv_SpecialAirSLanding_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  rt::write32(cpu, fp + roll_frames, 0);
  if (call_from<self, at::ft_80081D0C>(cpu, {gobj}) == 0) return;
  call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::anim_frame));
  call_from<self, at::ftUv_SpecialS_8012F0DC>(cpu, {gobj, 0, kWallEndFlags});
}

namespace be = body_entry;

constexpr Port kPorts[] = {
    {at::ftUv_SpecialS_8012EB48, be::r3<ftUv_SpecialS_8012EB48>, rk::none},
    {at::fn_8012EC7C, be::r3<fn_8012EC7C>, rk::none},
    {at::fn_8012EDE8, be::r3<fn_8012EDE8>, rk::none},
    {at::fn_8012EFC0, one_call::attack_bookkeeping, rk::none},
    {at::fn_8012EFF4, fn_8012EFF4, rk::none},
    {at::ftUv_SpecialS_8012F0DC, ftUv_SpecialS_8012F0DC_entry, rk::none},
    {at::ftUv_SpecialS_8012F35C, be::r3<ftUv_SpecialS_8012F35C>, rk::none},
    {at::ftUv_SpecialS_Enter, be::r3<enter<at::ftUv_SpecialS_Enter, true>>, rk::none},
    {at::ftUv_SpecialAirS_Enter, be::r3<enter<at::ftUv_SpecialAirS_Enter, false>>, rk::none},
    {at::ftUv_SpecialAirSStart_0_Anim, start_anim<at::ftUv_SpecialAirSStart_0_Anim, true>, rk::none},
    {at::ftUv_SpecialAirSLoop_0_Anim, ftUv_SpecialAirSLoop_0_Anim, rk::none},
    {at::ftUv_SpecialAirSLoop_1_Anim, ftUv_SpecialAirSLoop_1_Anim, rk::none},
    {at::ftUv_SpecialAirSEnd_Anim, ftUv_SpecialAirSEnd_Anim, rk::none},
    {at::ftUv_SpecialAirSStart_1_Anim, start_anim<at::ftUv_SpecialAirSStart_1_Anim, false>, rk::none},
    {at::ftUv_SpecialAirSLoop_2_Anim, air_roll_anim<at::ftUv_SpecialAirSLoop_2_Anim, true>, rk::none},
    {at::ftUv_SpecialAirSLoop_3_Anim, air_roll_anim<at::ftUv_SpecialAirSLoop_3_Anim, false>, rk::none},
    {at::ftUv_SpecialAirSLanding_Anim, ftUv_SpecialAirSLanding_Anim, rk::none},
    {at::ftUv_SpecialAirSStart_0_IASA, rt::empty_port, rk::none},
    {at::ftUv_SpecialAirSLoop_0_IASA, ftUv_SpecialAirSLoop_0_IASA, rk::none},
    {at::ftUv_SpecialAirSLoop_1_IASA, button_end<at::ftUv_SpecialAirSLoop_1_IASA, 8>, rk::none},
    {at::ftUv_SpecialAirSEnd_IASA, rt::empty_port, rk::none},
    {at::ftUv_SpecialAirSStart_1_IASA, ftUv_SpecialAirSStart_1_IASA, rk::none},
    {at::ftUv_SpecialAirSLoop_2_IASA, air_roll_iasa, rk::none},
    {at::ftUv_SpecialAirSLoop_3_IASA, air_roll_iasa, rk::none},
    {at::ftUv_SpecialAirSLanding_IASA, ftUv_SpecialAirSStart_1_IASA, rk::none},
    {at::ftUv_SpecialAirSStart_0_Phys, ftUv_SpecialAirSStart_0_Phys, rk::none},
    {at::ftUv_SpecialAirSLoop_0_Phys, ftUv_SpecialAirSLoop_0_Phys, rk::none},
    {at::ftUv_SpecialAirSLoop_1_Phys, ftUv_SpecialAirSLoop_1_Phys, rk::none},
    {at::ftUv_SpecialAirSEnd_Phys, friction_stop::friction_stop_physics, rk::none},
    {at::ftUv_SpecialAirSStart_1_Phys, ftUv_SpecialAirSStart_1_Phys, rk::none},
    {at::ftUv_SpecialAirSLoop_2_Phys, air_roll_phys, rk::none},
    {at::ftUv_SpecialAirSLoop_3_Phys, air_roll_phys, rk::none},
    {at::ftUv_SpecialAirSLanding_Phys, ftUv_SpecialAirSStart_1_Phys, rk::none},
    {at::ftUv_SpecialAirSStart_0_Coll, ftUv_SpecialAirSStart_0_Coll, rk::none},
    {at::ftUv_SpecialAirSLoop_0_Coll, ftUv_SpecialAirSLoop_0_Coll, rk::none},
    {at::ftUv_SpecialAirSLoop_1_Coll, ftUv_SpecialAirSLoop_1_Coll, rk::none},
    {at::ftUv_SpecialAirSEnd_Coll, ftUv_SpecialAirSEnd_Coll, rk::none},
    {at::ftUv_SpecialAirSStart_1_Coll, ftUv_SpecialAirSStart_1_Coll, rk::none},
    {at::ftUv_SpecialAirSLoop_2_Coll, air_roll_coll<at::ftUv_SpecialAirSLoop_2_Coll, true>, rk::none},
    {at::ftUv_SpecialAirSLoop_3_Coll, air_roll_coll<at::ftUv_SpecialAirSLoop_3_Coll, false>, rk::none},
    {at::ftUv_SpecialAirSLanding_Coll, ftUv_SpecialAirSLanding_Coll, rk::none},
    {at::fn_8013295C, be::r3<fn_8013295C>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftUmvari_ftumvarispecials
