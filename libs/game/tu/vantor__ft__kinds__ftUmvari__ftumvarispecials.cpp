// Umvari's side special, a roll: the entries and the initialiser, the
// model-part sequence the states' scripts drive, the end-state switch, and
// the callbacks the move keeps in the fighter's slots (the restore of the
// joint scale and part rotations, the rolling-speed regulator, the mirror on
// a facing flip).
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_umvari.h"
#include "game/records/tul_jobj.h"
#include "game/shared/body_entries.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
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
constexpr u32 fn_8013295C = 0x8013295C;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftParts_80074B0C = 0x80074B0C;
constexpr u32 ftPartSetRotY = 0x80075AF0;
constexpr u32 ftPartSetRotZ = 0x80075CB4;
constexpr u32 ftColl_8007AFF8 = 0x8007AFF8;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007F5CC = 0x8007F5CC;
constexpr u32 ft_PlaySFX = 0x80088148;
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
constexpr u32 frames_per_call = 0x50;    // s32
constexpr u32 ground_speed = 0x54, air_speed = 0x58, start_lift = 0x5C;
constexpr u32 quick_factor = 0x68, fall_accel = 0x6C;
constexpr u32 ground_cap = 0x7C, air_cap = 0x8C;
constexpr u32 quick_frames = 0x98;
constexpr u32 cap_step = 0xCC;
constexpr u32 end_speed_factor = 0xD0, end_lift_factor = 0xD4;
}  // namespace sa

// Guest data.
constexpr u32 kPartStates = 0x803CED48;  // s32 per sequence step, 0 to 13
constexpr u32 kLastPartStep = 13;
constexpr JointHeaderTexts kJointTexts{0x804D3E68, 0x804D3E70, 0};
constexpr u32 kNullVectorText = 0x804D3E78;

constexpr u32 kHitEffect = 1231, kHitSound = 0x44618;
constexpr FlagBit show_items{0x221E, 0x08};
constexpr f64 kPi = 3.141592653589793;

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
template <u32 Self, u32 RotK = rt::kSoleSite>
void uv_roll_restore(Cpu& cpu, u32 gobj) {
  const u32 fp = fp_of(cpu, gobj);
  const u32 joint = gobj_object(cpu, gobj);
  if (!in_end_state(cpu, fp)) call_from<Self, at::ftParts_80074B0C>(cpu, {gobj, 0, 0});
  set_joint_vector3<Self, 0, 0>(cpu, kJointTexts, joint, tul_jobj::scale, fp + uv::root_scale, 760, 761,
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
    {at::fn_8013295C, be::r3<fn_8013295C>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftUmvari_ftumvarispecials
