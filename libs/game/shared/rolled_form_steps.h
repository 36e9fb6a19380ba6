#pragma once
// The steps of a kind's rolled form that its down special and the bounce
// off its own bomb share: while the action script keeps command variable 0
// set, the rolled collision box (six singles in the special-attribute
// block, handed by address) and the stick-driven ground movement; the twin
// state once the ground is lost or reached.
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "ppc/fp.h"
#include "rt/frame.h"

namespace korv::game::rolled_form {

namespace at {
inline constexpr u32 ftCommon_CalcGroundAccel_AccelToLStickX = 0x8007CADC;
inline constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
inline constexpr u32 ft_80081D0C = 0x80081D0C;
inline constexpr u32 ft_800824A0 = 0x800824A0;
inline constexpr u32 ft_800827A0 = 0x800827A0;
inline constexpr u32 ft_80082888 = 0x80082888;
inline constexpr u32 ft_80084F3C = 0x80084F3C;
}  // namespace at

inline u32 attrs_of(rt::Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + fighter::special_attrs); }
inline bool rolled(rt::Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + fighter::script_var0) != 0; }

// The collision callbacks (32-byte frames): the rolled box's test while
// rolled, else the plain one; Switch (gobj) once the ground is lost (on
// the ground) or reached (in the air).
template <u32 Self, bool OnGround, u32 RolledBox, u32 Switch>
void coll(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  constexpr u32 rolled_test = OnGround ? at::ft_80082888 : at::ft_800824A0;
  constexpr u32 plain_test = OnGround ? at::ft_800827A0 : at::ft_80081D0C;
  const u32 r = rolled(cpu, fp) ? call_from<Self, rolled_test>(cpu, {gobj, attrs_of(cpu, fp) + RolledBox})
                                : call_from<Self, plain_test>(cpu, {gobj});
  if ((r == 0) == OnGround) call_from<Self, Switch>(cpu, {gobj});
}

// Ground physics (32-byte frame): rolled, the stick's acceleration with the
// two attribute words at +0x110 and +0x118 scaled by the kind's factors
// (each fmuls with the factor as multiplier); else the plain ground step.
template <u32 Self, u32 FirstFactor, u32 SecondFactor>
void ground_phys(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!rolled(cpu, fp)) {
    call_from<Self, at::ft_80084F3C>(cpu, {gobj});
    return;
  }
  const u32 attrs = attrs_of(cpu, fp);
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, ppc::fmuls(f32_at(cpu, fp + fighter::attrs), f32_at(cpu, attrs + FirstFactor)));
  set_fpr(cpu.regs, 3, ppc::fmuls(f32_at(cpu, fp + fighter::attr_walk_speed_max), f32_at(cpu, attrs + SecondFactor)));
  call_from<Self, at::ftCommon_CalcGroundAccel_AccelToLStickX>(cpu, {fp});
  call_from<Self, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
}

// Air physics (40-byte frame): the basic fall, then Drift (fp, 0.0, the
// attribute words at FirstWord and SecondWord times the kind's factors).
template <u32 Self, u32 Fall, u32 Drift, u32 FirstWord, u32 FirstFactor, u32 SecondWord, u32 SecondFactor>
void air_phys(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  call_from<Self, Fall>(cpu, {fp});
  const u32 attrs = attrs_of(cpu, fp);
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, ppc::fmuls(f32_at(cpu, fp + FirstWord), f32_at(cpu, attrs + FirstFactor)));
  set_fpr(cpu.regs, 3, ppc::fmuls(f32_at(cpu, fp + SecondWord), f32_at(cpu, attrs + SecondFactor)));
  call_from<Self, Drift>(cpu, {fp});
}

}  // namespace korv::game::rolled_form
