#pragma once
// The frame of a fighter squeezed by a capturer's grab: the mash step, then
// either the wriggle step or, once the struggle timer is at most 0.0 (a NaN
// never is), the break-out: the capturer lets go, the captive turns about
// and is cut loose.
#include "game/records/fighter.h"
#include "game/shared/capture_entry.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"

namespace korv::game::captive_escape {

namespace at {
inline constexpr u32 ftCo_800BC458 = 0x800BC458;
inline constexpr u32 ftCo_800BC4A8 = 0x800BC4A8;
inline constexpr u32 ftCo_800DA698 = 0x800DA698;
inline constexpr u32 ftCo_CaptureCut_Enter = 0x800DC750;
}  // namespace at

template <u32 Self>
void mash_then_wriggle_or_escape(rt::Cpu& cpu, u32 gobj) {
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<Self, at::ftCo_800BC458>(cpu, {gobj});
  if (!fcmp_less_or_equal(cpu.regs, f32_at(cpu, fp + fighter::grab_mash_timer), 0.0)) {
    call_from<Self, at::ftCo_800BC4A8>(cpu, {gobj});
    return;
  }
  call_from<Self, at::ftCo_800DA698>(cpu, {capture_entry::capturer_of(cpu, fp), 0});
  store_f32(cpu, fp + fighter::facing_dir, ppc::fneg(f32_at(cpu, fp + fighter::facing_dir)));
  call_from<Self, at::ftCo_CaptureCut_Enter>(cpu, {gobj});
}

}  // namespace korv::game::captive_escape
