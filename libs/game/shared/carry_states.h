#pragma once
// What the carrier's states share: their ids counted from the carrying kind's
// base id, the carried fighter's matching state, the entries and checks that
// several carry states call, and the scratch record their entries clear.
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "ppc/fp_arith.h"
#include "rt/access.h"
#include "rt/frame.h"

namespace korv::game::carry_states {

namespace at {
inline constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
inline constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
inline constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
inline constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
inline constexpr u32 ft_80082C74 = 0x80082C74;
inline constexpr u32 ft_8008403C = 0x8008403C;
inline constexpr u32 ftCo_8009B4D0 = 0x8009B4D0;
inline constexpr u32 ftCo_8009B518 = 0x8009B518;
inline constexpr u32 ftCo_CargoWait_Coll = 0x8009B654;
inline constexpr u32 ftCo_8009B9C8 = 0x8009B9C8;
inline constexpr u32 ftCo_8009BB1C = 0x8009BB1C;
inline constexpr u32 ftCo_8009BB64 = 0x8009BB64;
inline constexpr u32 ftCo_8009BC58 = 0x8009BC58;
inline constexpr u32 ftCo_CargoFall_Coll = 0x8009BD24;
inline constexpr u32 ftCo_8009BD4C = 0x8009BD4C;
inline constexpr u32 ftCo_8009BF3C = 0x8009BF3C;
inline constexpr u32 ftCo_8009C4F8 = 0x8009C4F8;
inline constexpr u32 ftCo_8009C5A4 = 0x8009C5A4;
}  // namespace at

// Carried fighter's states: the wait (also for the jump squat, jump, fall
// and landing; plus the walk type while walking) and the turn.
inline constexpr u32 kShoulderedWait = 266;
inline constexpr u32 kShoulderedTurn = 270;
// The immunity mask every carry-throw and carried state sets.
inline constexpr u32 kGrabImmunity = 511;

// The carrier's state ids by their offset from the kind's base id.
enum CarryState : u32 {
  kWait = 0,
  kWalk = 1,
  kTurn = 4,
  kKneebend = 5,
  kFall = 6,
  kJump = 7,
  kLanding = 8,
  kThrowF = 10,
  kThrowB = 11,
  kThrowHi = 12,
  kThrowLw = 13,
  kAirThrowOffset = 4,
};

// The carrying kind's attribute block (its word +4 is the base id).
inline u32 carry_attributes(rt::Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + fighter::kind_param_block); }
inline u32 carry_base(rt::Cpu& cpu, u32 fp) { return rt::read32(cpu, carry_attributes(cpu, fp) + 4); }

// The dead scratch record the entries clear: a zero byte at each address in
// ascending order, then one more at its first byte.
inline void clear_scratch(rt::Cpu& cpu, u32 from, u32 count) {
  for (u32 i = 0; i < count; ++i) rt::write8(cpu, from + i, 0);
  rt::write8(cpu, from, 0);
}

// ftCo_8009C5A4 (partner, state): the carried fighter follows the carrier.
template <u32 Self, u32 K = rt::kSoleSite>
void carried_follows(rt::Cpu& cpu, u32 fp, u32 state) {
  call_from<Self, at::ftCo_8009C5A4, K>(cpu, {rt::read32(cpu, fp + fighter::grab_holder), state});
}

// ftAnim_SetAnimRate (gobj, rate).
template <u32 Self, u32 K = rt::kSoleSite>
void set_anim_rate(rt::Cpu& cpu, u32 gobj, f64 rate) {
  cpu.regs.fpr[1] = {rate, rate};
  call_from<Self, at::ftAnim_SetAnimRate, K>(cpu, {gobj});
}

// An animation callback that counts a state variable (f32 at Var) down:
// Enter (gobj) once it is at or below 0.0 (a NaN never is), and in every case
// the variable, read again, less 1.0 (after a change of state, the new
// state's variable).
template <u32 Self, u32 Var, u32 Enter>
void count_down_then_enter(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, fp + Var), 0.0)) call_from<Self, Enter>(cpu, {gobj});
  store_f32(cpu, fp + Var, ppc::fsubs(f32_at(cpu, fp + Var), 1.0));
}

}  // namespace korv::game::carry_states
