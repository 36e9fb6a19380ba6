// Drazen's up special: travelling along the floor under the stick on the
// ground, rising with its own gravity and drift in the air, switching at
// the frame reached; an effect on part 0, the body's hurt capsules switched
// every frame, part 0 tilted to the floor's slope while the script asks;
// the end in the special or the plain fall, or earlier at the script's cue.
#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/fall_or_special_fall.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/interruption_hooks.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/script_variables.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftDrazen_ftdrazenspecialhi {
namespace {

namespace at {
// The ten callbacks of this move, keyed by guest address. kPorts pairs them with the functions
// below in this same ascending order, which the static_assert after the table checks.
constexpr u32 ftDz_SpecialHi_Enter = 0x80135A2C;
constexpr u32 ftDz_SpecialAirHi_Enter = 0x80135B04;
constexpr u32 ftDz_SpecialHi_Anim = 0x80135C08;
constexpr u32 ftDz_SpecialAirHi_Anim = 0x80135C60;
constexpr u32 ftDz_SpecialHi_IASA = 0x80135D78;
constexpr u32 ftDz_SpecialAirHi_IASA = 0x80135D7C;
constexpr u32 ftDz_SpecialHi_Phys = 0x80135D80;
constexpr u32 ftDz_SpecialAirHi_Phys = 0x80135DE0;
constexpr u32 ftDz_SpecialHi_Coll = 0x80135E4C;
constexpr u32 ftDz_SpecialAirHi_Coll = 0x80135F6C;

// Functions that are called from here but not registered in kPorts; call_from takes their address
// as a template argument.
constexpr u32 atan2f = 0x80022C30;
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 ftPartSetRotX = 0x8007592C;
constexpr u32 ftCommon_CalcGroundAccel_AccelToLStickX = 0x8007CADC;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 ftCommon_ClampGroundVel = 0x8007CC78;
constexpr u32 ftCommon_CalcSelfAccel_DriftSimple = 0x8007D344;
constexpr u32 ftCommon_ClampSelfVelX = 0x8007D440;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_8007D60C = 0x8007D60C;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCliffCommon_80081370 = 0x80081370;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_80084DB0 = 0x80084DB0;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftDz_Init_80132B38 = 0x80132B38;
constexpr u32 ftDz_SpecialN_80135780 = 0x80135780;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;
namespace sm = special_move;

// The up special's attribute fields.
constexpr u32 attr_air_rise = 0x54;      // f32
constexpr u32 attr_gravity = 0x58;       // f32
constexpr u32 attr_fall_max = 0x5C;      // f32
constexpr u32 attr_ground_max = 0x60;    // f32
constexpr u32 attr_air_max = 0x64;       // f32
constexpr u32 attr_ground_accel = 0x68;  // f32
constexpr u32 attr_air_drift = 0x6C;     // f32
constexpr u32 attr_landing = 0x70;       // f32, stored back on landing
constexpr u32 attr_landing_lag = 0x7C;   // f32, 0.0: the plain fall
// The move's words.
constexpr u32 timer = 0x234C;      // f32
constexpr u32 on_ground = 0x2350;  // u32
// The word at 0x2208 has two readers. The air animation callback compares all of it with
// kEarlyEnd, while ftDz_SpecialN_80135780 tests its bit 0 when ground_or_air is 0. The value 2 has
// bit 0 clear, so on the ground it also selects the branch that brings the capsules back.
constexpr u32 script_var2 = 0x2208, script_var3 = 0x220C;
constexpr u32 floor_normal = 0x844;  // 2 x f32, of the floor contact
constexpr u32 jumps_used = 0x1968;   // u8

constexpr u32 kHi = 359, kAirHi = 360;
// Passed when the move switches between its ground and air form; the two entries pass 0 and no
// start frame.
constexpr u32 kSwitchFlags = 0x0C4C5292;
constexpr u32 kEffect = 1242;
constexpr u32 kEarlyEnd = 2;
constexpr u32 kOne = 0x3F800000;

u32 attrs_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
// Both entries and both ground/air switches call this right after change_motion_state. Keep the
// pair together when adding another state change.
void install_clean_up(Cpu& cpu, u32 fp) { interruption_hooks::install(cpu, fp, at::ftDz_Init_80132B38); }

// The rest of both entries: no jumps left, the words of one use, the effect
// on part 0 with its hitlag pause.
template <u32 Self>
void entry_rest(Cpu& cpu, u32 gobj, u32 fp) {
  // The whole allowance is written as used, so a count of 6 stores 6. The attribute is a 32-bit
  // word and the counter one byte, hence the narrowing.
  rt::write8(cpu, fp + jumps_used, u8(rt::read32(cpu, fp + f::attr_jump_count)));
  rt::write32(cpu, fp + timer, 0);
  // Cleared by the ground entry too. That does no harm to the tilt, because the collision
  // callbacks write this word again before they call slope_tilt.
  rt::write32(cpu, fp + on_ground, 0);
  // The first word of the parts table is the joint of part 0, so the address takes two reads: the
  // table, then its first entry.
  state_effect::spawn<Self>(cpu, {kEffect, gobj, rt::read32(cpu, rt::read32(cpu, fp + f::parts))});
  // The mark and the hitlag pause belong to the effect just spawned. The early end in
  // ftDz_SpecialAirHi_Anim has to undo both when it destroys the effect.
  state_effect::mark_attached(cpu, fp);
  sm::pause_effects_in_hitlag(cpu, fp);
  call_from<Self, sc::at::ftAnim_8006EBA4>(cpu, {gobj});
}

void ftDz_SpecialHi_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftDz_SpecialHi_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // By the PowerPC convention the first argument arrives in r3. It is copied before the first
  // guest call, since r3 also carries the arguments and results of those calls.
  const u32 gobj = cpu.regs.gpr[3];
  sc::change_motion_state<self>(cpu, gobj, kHi, 0);
  const u32 fp = gobj_user_data(cpu, gobj);
  install_clean_up(cpu, fp);
  clear_script_variables(cpu, fp);
  // Only the vertical velocity is cleared here; the horizontal one is left as the state change
  // leaves it.
  rt::write32(cpu, fp + f::self_vel + 4, 0);
  entry_rest<self>(cpu, gobj, fp);
}

// The air entry also runs the ground animation callback once.
void ftDz_SpecialAirHi_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftDz_SpecialAirHi_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  // The attribute pointer is taken before the state change and used after it for the ground limit
  // and the rise speed.
  const u32 attrs = attrs_of(cpu, gobj_user_data(cpu, gobj));
  sc::change_motion_state<self>(cpu, gobj, kAirHi, 0);
  const u32 fp = gobj_user_data(cpu, gobj);
  install_clean_up(cpu, fp);
  clear_script_variables(cpu, fp);
  // Floating-point arguments go in f1 upwards and are set by hand before the call; the braces list
  // only the integer ones. The limit used here is the ground maximum, although this is the air
  // entry.
  set_fpr(cpu.regs, 1, f32_at(cpu, attrs + attr_ground_max));
  call_from<self, at::ftCommon_ClampGroundVel>(cpu, {fp});
  // The rise speed replaces the vertical velocity instead of being added to it. It is copied as a
  // raw word, so its bits stay exactly the same.
  rt::write32(cpu, fp + f::self_vel + 4, rt::read32(cpu, attrs + attr_air_rise));
  entry_rest<self>(cpu, gobj, fp);
  // This must follow entry_rest, which zeroes the timer. The call then takes the timer from 0.0 to
  // 1.0 inside the entry, while the ground entry returns with 0.0.
  call_from<self, at::ftDz_SpecialHi_Anim>(cpu, {gobj});
}

// Shared by both animation callbacks. The timer is a single-precision float that grows by 1.0 per
// call, and the body switch runs before the caller looks at any end condition, so it also runs on
// the last frame.
template <u32 Self>
void count_and_switch_body(Cpu& cpu, u32 gobj, u32 fp) {
  store_f32(cpu, fp + timer, ppc::fadds(f32_at(cpu, fp + timer), ppc::single_to_double(kOne)));
  call_from<Self, at::ftDz_SpecialN_80135780>(cpu, {gobj});
}

void ftDz_SpecialHi_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftDz_SpecialHi_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  count_and_switch_body<self>(cpu, gobj, gobj_user_data(cpu, gobj));
  // The ground form has no early end: script_var2 is not looked at here, and only the end of the
  // animation leads to ft_8008A2BC.
  if (sc::animation_ended<self>(cpu, gobj)) call_from<self, at::ft_8008A2BC>(cpu, {gobj});
}

// The script's early end (while airborne) takes the move's effect with it.
void ftDz_SpecialAirHi_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftDz_SpecialAirHi_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  count_and_switch_body<self>(cpu, gobj, fp);
  if (rt::read32(cpu, fp + script_var2) == kEarlyEnd) {
    // With the cue set but the fighter not airborne, the callback returns at once and does not
    // test the end of the animation either.
    if (!sm::airborne(cpu, fp)) return;
    // The last template argument numbers the call sites of one callee within this function: 0
    // here, 1 in the other branch. Two calls to the same function need different numbers.
    call_from<self, at::ftCommon_8007D60C, 0>(cpu, {fp});
    call_from<self, at::efLib_DestroyAll>(cpu, {gobj});
    // With the effects destroyed, the active flag and both hitlag callbacks are cleared as well,
    // so that a later hitlag does not run a callback for effects that are gone.
    set_flag(cpu, fp, f::state_effects_active, false);
    rt::write32(cpu, fp + f::cb_enter_hitlag, 0);
    rt::write32(cpu, fp + f::cb_hitlag_end, 0);
  } else {
    if (!sc::animation_ended<self>(cpu, gobj)) return;
    call_from<self, at::ftCommon_8007D60C, 1>(cpu, {fp});
  }
  // Both endings meet here. The choice between the two falls rests on the attribute alone, not on
  // whether the script or the animation ended the move.
  fall_or_special_fall<self>(cpu, gobj, f32_at(cpu, attrs + attr_landing_lag));
}

void ftDz_SpecialHi_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftDz_SpecialHi_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  // A nonzero script_var0 gives the frame to ft_80084F3C, and the stick and the move's own ground
  // values play no part in it.
  if (rt::read32(cpu, fp + f::script_var0) != 0) {
    call_from<self, at::ft_80084F3C>(cpu, {gobj});
    return;
  }
  set_fpr(cpu.regs, 1, 0.0);
  // Acceleration goes in f2 and the speed limit in f3, after the 0.0 in f1. Swapping them would
  // still compile, as the registers carry no names.
  set_fpr(cpu.regs, 2, f32_at(cpu, attrs + attr_ground_accel));
  set_fpr(cpu.regs, 3, f32_at(cpu, attrs + attr_ground_max));
  call_from<self, at::ftCommon_CalcGroundAccel_AccelToLStickX>(cpu, {fp});
  call_from<self, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
}

void ftDz_SpecialAirHi_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftDz_SpecialAirHi_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  // The same switch as on the ground, but with ft_80084DB0 as the substitute: while script_var0 is
  // set, neither the move's gravity nor its drift is applied.
  if (rt::read32(cpu, fp + f::script_var0) != 0) {
    call_from<self, at::ft_80084DB0>(cpu, {gobj});
    return;
  }
  set_fpr(cpu.regs, 1, f32_at(cpu, attrs + attr_gravity));
  set_fpr(cpu.regs, 2, f32_at(cpu, attrs + attr_fall_max));
  call_from<self, at::ftCommon_Fall>(cpu, {fp});
  // f1 and f2 held the gravity and the fall limit for the previous call, so all three registers
  // are loaded anew for the drift.
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, f32_at(cpu, attrs + attr_air_drift));
  set_fpr(cpu.regs, 3, f32_at(cpu, attrs + attr_air_max));
  call_from<self, at::ftCommon_CalcSelfAccel_DriftSimple>(cpu, {fp});
}

// The body switch, then part 0 tilted to the floor's slope while the
// script asks and the move is on the ground, else upright (K: the
// caller's K-th copy).
template <u32 Self, u32 K = rt::kSoleSite>
void slope_tilt(Cpu& cpu, u32 gobj, u32 fp) {
  // The animation callback has already run this switch in its own turn. It is run again because
  // the collision step may have changed the fighter between ground and air, and the switch picks
  // its flag word by that.
  call_from<Self, at::ftDz_SpecialN_80135780, K>(cpu, {gobj});
  // Part 0's rotation is written on each call, with 0.0 when no tilt applies, so a tilt from an
  // earlier frame is undone here.
  f64 tilt = 0.0;
  if (rt::read32(cpu, fp + script_var3) != 0 && rt::read32(cpu, fp + on_ground) != 0) {
    // The normal's x is passed as atan2's first argument and its y as the second, which gives the
    // angle from straight up. A flat floor (0, 1) gives 0; a normal of (0.6, 0.8) gives about 0.64
    // radians, and facing -1 turns that into -0.64.
    set_fpr(cpu.regs, 1, f32_at(cpu, fp + floor_normal));
    set_fpr(cpu.regs, 2, f32_at(cpu, fp + floor_normal + 4));
    call_from<Self, at::atan2f, K>(cpu);
    tilt = ppc::fmuls(f32_at(cpu, fp + f::facing_dir), cpu.regs.fpr[1].ps0);
  }
  set_fpr(cpu.regs, 1, tilt);
  call_from<Self, at::ftPartSetRotX, K>(cpu, {fp, 0});
}

void ftDz_SpecialHi_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftDz_SpecialHi_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  u32 grounded = 1;
  // A result of 0 means the floor is gone and the move changes to its air form. Any other result
  // keeps the ground state as it is.
  if (call_from<self, at::ft_80082708>(cpu, {gobj}) == 0) {
    call_from<self, at::ftCommon_8007D60C>(cpu, {fp});
    // Handing over the current animation frame makes the air form carry on where the ground form
    // was: left at frame 12.0, it starts at 12.0.
    sc::change_motion_state<self>(cpu, gobj, kAirHi, kSwitchFlags, f32_at(cpu, fp + f::anim_frame));
    install_clean_up(cpu, fp);
    // The horizontal speed brought from the ground is limited to the air maximum at once, in the
    // frame the floor is lost.
    set_fpr(cpu.regs, 1, f32_at(cpu, attrs + attr_air_max));
    call_from<self, at::ftCommon_ClampSelfVelX>(cpu, {fp});
    sm::pause_effects_in_hitlag(cpu, fp);
    grounded = 0;
  }
  // Written before slope_tilt reads it, so the frame that leaves the floor already sets part 0
  // upright.
  rt::write32(cpu, fp + on_ground, grounded);
  slope_tilt<self>(cpu, gobj, fp);
}

// Onto the ground form at the frame reached (K: the caller's K-th copy).
template <u32 Self, u32 K>
void landing(Cpu& cpu, u32 gobj, u32 fp, u32 attrs) {
  // Shared by the rising and the falling landing. It neither sets on_ground nor renews the hitlag
  // pause; both callers do that themselves, and a new caller would have to as well.
  call_from<Self, at::ftCommon_8007D7FC, K>(cpu, {fp});
  store_f32(cpu, attrs + attr_landing, f32_at(cpu, attrs + attr_landing));
  sc::change_motion_state<Self, K>(cpu, gobj, kHi, kSwitchFlags, f32_at(cpu, fp + f::anim_frame));
  install_clean_up(cpu, fp);
  // The ground velocity is limited to the move's ground maximum last, once the ground state is in
  // place.
  set_fpr(cpu.regs, 1, f32_at(cpu, attrs + attr_ground_max));
  call_from<Self, at::ftCommon_ClampGroundVel, K>(cpu, {fp});
}

// Rising, any floor contact lands; falling, the floor or a ledge.
void ftDz_SpecialAirHi_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftDz_SpecialAirHi_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  // A vertical velocity of exactly 0.0 takes this branch, so the ledge is not tried at the top of
  // the rise but only once the velocity is below zero.
  if (fcmp_greater_or_equal(cpu.regs, f32_at(cpu, fp + f::self_vel + 4), 0.0)) {
    if (call_from<self, at::ft_80081D0C>(cpu, {gobj}) != 0) {
      landing<self, 0>(cpu, gobj, fp, attrs);
      sm::pause_effects_in_hitlag(cpu, fp);
      rt::write32(cpu, fp + on_ground, 1);
    } else {
      rt::write32(cpu, fp + on_ground, 0);
    }
    // Reached with or without a landing: on_ground is 1 or 0 by now, and the tilt follows it.
    slope_tilt<self, 0>(cpu, gobj, fp);
    return;
  }
  if (call_from<self, sm::ft_CheckGroundAndLedge>(cpu, {gobj, 0}) != 0) {
    landing<self, 1>(cpu, gobj, fp, attrs);
    rt::write32(cpu, fp + on_ground, 1);
    // on_ground is set just above, so the landing frame can already show the floor's slope if
    // script_var3 asks for it.
    slope_tilt<self, 1>(cpu, gobj, fp);
    sm::pause_effects_in_hitlag(cpu, fp);
    return;
  }
  // Falling without floor contact skips slope_tilt, so neither the second body switch nor the
  // reset of part 0's rotation happens in this frame.
  rt::write32(cpu, fp + on_ground, 0);
  // The ledge is tried only after the floor check has failed, so a floor wins over a ledge in the
  // same frame.
  if (call_from<self, sm::ftCliffCommon_80081298>(cpu, {gobj}) != 0)
    call_from<self, at::ftCliffCommon_80081370>(cpu, {gobj});
}

namespace rk = rt::return_kind;

// The two IASA entries are empty ports: the addresses stay registered, but the callbacks do
// nothing, so this move takes no input there.
constexpr Port kPorts[] = {
    {at::ftDz_SpecialHi_Enter, ftDz_SpecialHi_Enter, rk::none},
    {at::ftDz_SpecialAirHi_Enter, ftDz_SpecialAirHi_Enter, rk::none},
    {at::ftDz_SpecialHi_Anim, ftDz_SpecialHi_Anim, rk::none},
    {at::ftDz_SpecialAirHi_Anim, ftDz_SpecialAirHi_Anim, rk::none},
    {at::ftDz_SpecialHi_IASA, rt::empty_port, rk::none},
    {at::ftDz_SpecialAirHi_IASA, rt::empty_port, rk::none},
    {at::ftDz_SpecialHi_Phys, ftDz_SpecialHi_Phys, rk::none},
    {at::ftDz_SpecialAirHi_Phys, ftDz_SpecialAirHi_Phys, rk::none},
    {at::ftDz_SpecialHi_Coll, ftDz_SpecialHi_Coll, rk::none},
    {at::ftDz_SpecialAirHi_Coll, ftDz_SpecialAirHi_Coll, rk::none},
};
// A new row must go in by address, not by topic, or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftDrazen_ftdrazenspecialhi
