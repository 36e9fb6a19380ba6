#pragma once
// The per-frame step of the states a fighter mashes out of (asleep, bound,
// buried, dizzy): the hold timer lowered by a common-data single, the
// mashing (its result unused), then the timer loaded again and tested for
// at most 0.0 (a NaN never ends the hold).
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "ppc/fp_arith.h"
#include "rt/frame.h"

namespace korv::game {

namespace mash_hold_calls {
inline constexpr u32 ftCommon_GrabMash = 0x8007DC08;
}  // namespace mash_hold_calls

// True when the hold has run out.
template <u32 Self>
bool mash_hold_step(rt::Cpu& cpu, u32 fp, u32 decrease, u32 per_mash) {
  const u32 timer = fp + fighter::grab_mash_timer;
  store_f32(cpu, timer, ppc::fsubs(f32_at(cpu, timer), ft_common_f32(cpu, decrease)));
  set_fpr(cpu.regs, 1, ft_common_f32(cpu, per_mash));
  call_from<Self, mash_hold_calls::ftCommon_GrabMash>(cpu, {fp});
  return fcmp_less_or_equal(cpu.regs, f32_at(cpu, timer), 0.0);
}

// An animation callback that is that step alone, with Release (gobj) once
// the hold has run out.
template <u32 Self, u32 Decrease, u32 PerMash, u32 Release>
void mash_out(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (mash_hold_step<Self>(cpu, gobj_user_data(cpu, gobj), Decrease, PerMash)) call_from<Self, Release>(cpu, {gobj});
}

}  // namespace korv::game
