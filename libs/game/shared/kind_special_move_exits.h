#pragma once
// Steps by which special moves leave their states for the other version or
// a common state: the common special (helpless) fall, the air collision that
// lands the fighter or else tries the ledge catch, and the ground collision
// that switches into the air once the ground is gone.
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::special_move {

inline constexpr u32 ftCliffCommon_80081298 = 0x80081298;
inline constexpr u32 ft_CheckGroundAndLedge = 0x800822A4;
inline constexpr u32 ftCo_80096900 = 0x80096900;

// ftCo_80096900 (gobj, r4, r5, r6, f1 drift factor, f2 landing lag).
template <u32 Self, u32 K = rt::kSoleSite>
void special_fall(rt::Cpu& cpu, u32 gobj, u32 r4, u32 r5, u32 r6, f64 drift, f64 landing_lag) {
  set_fpr(cpu.regs, 1, drift);
  set_fpr(cpu.regs, 2, landing_lag);
  call_from<Self, ftCo_80096900, K>(cpu, {gobj, r4, r5, r6});
}

// ft_CheckGroundAndLedge (gobj, ledge side): `land` when the fighter has
// landed, else the ledge catch (its result not used).
template <u32 Self, class Land>
void land_or_catch_ledge(rt::Cpu& cpu, u32 gobj, i32 ledge_side, Land land) {
  if (call_from<Self, ft_CheckGroundAndLedge>(cpu, {gobj, u32(ledge_side)}) != 0)
    land();
  else
    call_from<Self, ftCliffCommon_80081298>(cpu, {gobj});
}

// A ground state's collision callback: Then (gobj) once Test (gobj), the
// ground check of the state, returns 0 (the fighter has left the ground).
template <u32 Self, u32 Test, u32 Then, u32 Frame = 24>
void when_ground_lost(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<Self, Test>(cpu, {gobj}) == 0) call_from<Self, Then>(cpu, {gobj});
}

}  // namespace korv::game::special_move
