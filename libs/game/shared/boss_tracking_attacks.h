#pragma once
// The bosses' tracking attacks (drill, rock crush, paper crush): the entry
// sets the state's frame counter, and the physics callback steps it and,
// inside a window of frames, steers toward the nearest opponent's x; the
// floor clamp runs on every frame. The window bounds are s32 frame numbers
// of the attribute block, compared as singles. The same chase without a
// window serves the first boss's rock crush wait.
#include "game/records/boss_fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"

namespace korv::game::boss_tracking {

namespace at {
inline constexpr u32 ft_80085134 = 0x80085134;
inline constexpr u32 ftBossLib_8015C010 = 0x8015C010;
inline constexpr u32 ftBossLib_8015C190 = 0x8015C190;
}  // namespace at

inline constexpr u32 kPhysFrame = 40;

inline f64 window_bound(rt::Cpu& cpu, u32 address) { return ppc::to_single(f64(i32(word(cpu, address)))); }

// Counter start as the bits of a single (107.0 or 0.0).
template <u32 State, u32 Frame, u32 CounterStartBits>
void tracking_entry(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  boss_states::enter_and_prime(cpu, gobj, State);
  set_word(cpu, gobj_user_data(cpu, gobj) + boss_fighter::state_var0, CounterStartBits);
}

// The counter stepped by `step` (+1.0 or -1.0) after the animation's motion.
inline f64 step_counter(rt::Cpu& cpu, u32 gobj, u32 fp, f64 step) {
  call_from<kBody, at::ft_80085134>(cpu, {gobj});
  const u32 counter = fp + boss_fighter::state_var0;
  store_f32(cpu, counter,
            step < 0.0 ? ppc::fsubs(f32_at(cpu, counter), -step) : ppc::fadds(f32_at(cpu, counter), step));
  return f32_at(cpu, counter);
}

inline void track(rt::Cpu& cpu, u32 gobj, u32 speed_address) {
  call_with_floats(cpu, at::ftBossLib_8015C010, {gobj}, {f32_at(cpu, speed_address)});
}

inline void stop_x(rt::Cpu& cpu, u32 fp) { store_f32(cpu, fp + fighter::self_vel, 0.0); }

// Counting down: tracks while 0.0 <= counter <= window.
template <u32 Window, u32 Speed>
void counting_down_physics(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kPhysFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = boss_states::boss_attributes(cpu, fp);
  const f64 c = step_counter(cpu, gobj, fp, -1.0);
  if (fcmp_greater(cpu.regs, c, window_bound(cpu, attrs + Window)))
    stop_x(cpu, fp);
  else if (fcmp_less(cpu.regs, c, 0.0))
    stop_x(cpu, fp);
  else
    track(cpu, gobj, attrs + Speed);
  call_from<kBody, at::ftBossLib_8015C190>(cpu, {gobj});
}

// Counting up: tracks while start < counter < end.
template <u32 WindowStart, u32 WindowEnd, u32 Speed>
void counting_up_physics(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kPhysFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = boss_states::boss_attributes(cpu, fp);
  const f64 c = step_counter(cpu, gobj, fp, 1.0);
  if (fcmp_greater(cpu.regs, c, window_bound(cpu, attrs + WindowStart)) &&
      fcmp_less(cpu.regs, c, window_bound(cpu, attrs + WindowEnd)))
    track(cpu, gobj, attrs + Speed);
  else
    stop_x(cpu, fp);
  call_from<kBody, at::ftBossLib_8015C190>(cpu, {gobj});
}

// A chase without a window: the animation's velocity, the chase at the
// kind's largest speed, the floor clamp.
template <u32 Speed>
void chase_over_floor(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 attrs = boss_states::boss_attributes(cpu, gobj_user_data(cpu, gobj));
  call_from<kBody, at::ft_80085134>(cpu, {gobj});
  track(cpu, gobj, attrs + Speed);
  call_from<kBody, at::ftBossLib_8015C190>(cpu, {gobj});
}

}  // namespace korv::game::boss_tracking
