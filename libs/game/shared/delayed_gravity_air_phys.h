#pragma once
// The air physics of special moves whose gravity waits for a delay: the
// delay counted down or else the common fall with the move's gravity (a
// special attribute), then the horizontal drift slowed by the fighter's air
// deceleration (ftCommon_CalcSelfAccel_Deaccel, f1 = the live attribute).
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/delayed_gravity.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "rt/frame.h"

namespace korv::game::delayed_gravity {

inline constexpr u32 ftCommon_CalcSelfAccel_Deaccel = 0x8007CE94;

// Counter: the delay's state word; GravityAt: the gravity's offset in the
// special attributes.
template <u32 Self, u32 Counter, u32 GravityAt>
void air_phys(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 sa = rt::read32(cpu, fp + fighter::special_attrs);
  fall_after_delay<Self>(cpu, fp, Counter, f32_at(cpu, sa + GravityAt));
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + fighter::attr_air_slowing));
  call_from<Self, ftCommon_CalcSelfAccel_Deaccel>(cpu, {fp});
}

}  // namespace korv::game::delayed_gravity
