#pragma once
// The bosses' hover: the two hover states each boss glides in toward a
// target point, their entries, the start of a move with the callback to run
// on arrival, the hover loop, the arrival test and the return home. The two
// bosses' units are twins; a Hover traits record gives each boss's states,
// attribute offsets, data constants and follow-ups.
#include "game/records/boss_fighter.h"
#include "game/records/fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "rt/bytes.h"

namespace korv::game::boss_hover {

// The idle states whose record in the boss's state word picks the variant.
inline constexpr u32 kFirstIdle = 341;
inline constexpr u32 kSecondIdle = 342;

// struct Hover {
//   static constexpr u32 first_state, second_state;  // hover states
//   static constexpr u32 one, zero;                   // guest f32 constants 1.0, 0.0
//   static constexpr u32 home_x, home_y;              // attribute offsets
//   static constexpr u32 first_entry, second_entry;   // the hover entries' guest addresses
//   static constexpr u32 return_state;                // state word of the way home
//   static constexpr u32 home_arrival;                // the idle entry run on reaching home
// };

// Into hover state State; a boss whose state word already names this hover
// (or its idle state Keep) carries on from its animation frame.
template <u32 Keep, u32 State, u32 One, u32 Zero>
void enter(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 word = rt::read32(cpu, fp + boss_fighter::state_word);
  // Two calls of the state change in the guest code: the kept frame's first.
  if (word == Keep || word == State) {
    state_callbacks::change_motion_state<kBody, 0>(cpu, gobj, State, 0, f32_at(cpu, fp + fighter::anim_frame),
                                                   f32_at(cpu, One), f32_at(cpu, Zero));
  } else {
    state_callbacks::change_motion_state<kBody, 1>(cpu, gobj, State, 0, f32_at(cpu, Zero), f32_at(cpu, One),
                                                   f32_at(cpu, Zero));
    call_from<kBody, one_call::at::ftAnim_8006EBA4>(cpu, {gobj});
  }
  rt::write32(cpu, fp + boss_fighter::state_word, State);
}
template <class Hover>
inline constexpr rt::HostFn enter_first = enter<kFirstIdle, Hover::first_state, Hover::one, Hover::zero>;
template <class Hover>
inline constexpr rt::HostFn enter_second = enter<kSecondIdle, Hover::second_state, Hover::one, Hover::zero>;

// r4 the callback for the arrival, r5 the target point: the hover entered
// inline (the second variant after the second idle state), then both kept.
template <class Hover>
void start_move(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 arrival = cpu.regs.gpr[4];
  const u32 point = cpu.regs.gpr[5];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 word = rt::read32(cpu, fp + boss_fighter::state_word);
  const bool second = word == kSecondIdle;
  const u32 keep = second ? kSecondIdle : kFirstIdle;
  const u32 state = second ? Hover::second_state : Hover::first_state;
  if (word == keep || word == state) {
    state_callbacks::change_motion_state<kBody>(cpu, gobj, state, 0, f32_at(cpu, fp + fighter::anim_frame));
  } else {
    state_callbacks::change_motion_state<kBody>(cpu, gobj, state, 0);
    call_from<kBody, one_call::at::ftAnim_8006EBA4>(cpu, {gobj});
  }
  rt::write32(cpu, fp + boss_fighter::state_word, state);
  rt::write32(cpu, fp + boss_fighter::continuation, arrival);
  rt::guest_memmove(cpu, fp + boss_fighter::target_point, point, 12);
}

// The hover animation looped, always in the first hover state.
template <class Hover>
void loop_animation(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  rt::write32(cpu, fp + boss_fighter::state_word, Hover::first_state);
  state_callbacks::change_motion_state<kBody>(cpu, gobj, Hover::first_state, 0);
  call_from<kBody, one_call::at::ftAnim_8006EBA4>(cpu, {gobj});
}

// On the target point (distance +0.0 or -0.0): the velocity held at zero and
// the arrival callback run, every frame for as long as the boss hovers there.
inline void arrival(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!fcmp_equal(cpu.regs, f32_at(cpu, fp + boss_fighter::target_distance), 0.0)) return;
  store_f32(cpu, fp + fighter::self_vel + 8, 0.0);
  store_f32(cpu, fp + fighter::self_vel + 4, 0.0);
  store_f32(cpu, fp + fighter::self_vel, 0.0);
  const u32 callback = rt::read32(cpu, fp + boss_fighter::continuation);
  if (callback == 0) return;
  set_args(cpu, {gobj});
  call_pointer_from<kBody>(cpu, callback);
}

// Back to the home point, ending in the idle state; the hold flag cleared.
template <class Hover>
void return_home(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  rt::write32(cpu, fp + boss_fighter::holding, 0);
  const u32 home = cpu.regs.gpr[1] + 0x1C;
  rt::write32(cpu, home, rt::read32(cpu, attributes + Hover::home_x));
  rt::write32(cpu, home + 4, rt::read32(cpu, attributes + Hover::home_y));
  store_f32(cpu, home + 8, 0.0);
  rt::write32(cpu, fp + boss_fighter::state_word, Hover::return_state);
  if (rt::read32(cpu, fp + boss_fighter::state_word) == kSecondIdle)
    call_from<kBody, Hover::second_entry>(cpu, {gobj});
  else
    call_from<kBody, Hover::first_entry>(cpu, {gobj});
  rt::write32(cpu, fp + boss_fighter::continuation, Hover::home_arrival);
  rt::guest_memmove(cpu, fp + boss_fighter::target_point, home, 12);
}

}  // namespace korv::game::boss_hover
