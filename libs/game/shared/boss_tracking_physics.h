#pragma once
// The physics of the bosses' tracking attacks: the animation's velocity,
// the action counter stepped by one frame, and inside the counter's window
// a horizontal chase of the nearest opponent limited to the kind's largest
// speed (outside it no horizontal velocity); the boss is then kept over the
// stage floor. A counting-down member tracks from its window value down to
// 0.0; a counting-up one strictly between its window's two ends. The window
// bounds are s32 attributes, the speed an f32 one.
#include "game/records/boss_fighter.h"
#include "game/records/fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"

namespace korv::game::boss_tracking {

namespace at {
inline constexpr u32 ft_80085134 = 0x80085134;
inline constexpr u32 ftBossLib_8015C010 = 0x8015C010;
inline constexpr u32 ftBossLib_8015C190 = 0x8015C190;
}  // namespace at

inline f64 attribute_frame(rt::Cpu& cpu, u32 addr) { return ppc::to_single(f64(i32(word(cpu, addr)))); }

inline void chase(rt::Cpu& cpu, u32 gobj, u32 attributes, u32 max_speed) {
  call_with_floats(cpu, at::ftBossLib_8015C010, {gobj}, {f32_at(cpu, attributes + max_speed)});
}

template <u32 Window, u32 MaxSpeed>
void counting_down(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  call_from<kBody, at::ft_80085134>(cpu, {gobj});
  const u32 counter = fp + boss_fighter::state_var0;
  store_f32(cpu, counter, ppc::fsubs(f32_at(cpu, counter), 1.0));
  const f64 c = f32_at(cpu, counter);
  if (fcmp_greater(cpu.regs, c, attribute_frame(cpu, attributes + Window)) || fcmp_less(cpu.regs, c, 0.0))
    store_f32(cpu, fp + fighter::self_vel, 0.0);
  else
    chase(cpu, gobj, attributes, MaxSpeed);
  call_from<kBody, at::ftBossLib_8015C190>(cpu, {gobj});
}

template <u32 WindowStart, u32 WindowEnd, u32 MaxSpeed>
void counting_up(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  call_from<kBody, at::ft_80085134>(cpu, {gobj});
  const u32 counter = fp + boss_fighter::state_var0;
  store_f32(cpu, counter, ppc::fadds(f32_at(cpu, counter), 1.0));
  const f64 c = f32_at(cpu, counter);
  if (fcmp_greater(cpu.regs, c, attribute_frame(cpu, attributes + WindowStart)) &&
      fcmp_less(cpu.regs, c, attribute_frame(cpu, attributes + WindowEnd)))
    chase(cpu, gobj, attributes, MaxSpeed);
  else
    store_f32(cpu, fp + fighter::self_vel, 0.0);
  call_from<kBody, at::ftBossLib_8015C190>(cpu, {gobj});
}

// A chase without a window: the animation's velocity, the chase at the
// kind's largest speed, the floor clamp.
template <u32 MaxSpeed>
void chase_over_floor(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 attributes = boss_states::boss_attributes(cpu, gobj_user_data(cpu, gobj));
  call_from<kBody, at::ft_80085134>(cpu, {gobj});
  chase(cpu, gobj, attributes, MaxSpeed);
  call_from<kBody, at::ftBossLib_8015C190>(cpu, {gobj});
}

// The entry of a tracking attack: its state, then the counter's start (the
// bits of a single).
template <u32 State, u32 CounterStartBits, u32 Frame>
void enter(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  state_callbacks::change_motion_state<kBody>(cpu, gobj, State, 0);
  call_from<kBody, one_call::at::ftAnim_8006EBA4>(cpu, {gobj});
  rt::write32(cpu, gobj_user_data(cpu, gobj) + boss_fighter::state_var0, CounterStartBits);
}

}  // namespace korv::game::boss_tracking
