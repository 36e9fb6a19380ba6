#pragma once
// The bosses' hover: the two hover states each boss glides in toward a
// target point, their entries, the start of a move with the callback to run
// on arrival, the hover loop, the arrival test and the return home. The two
// bosses' units are twins; a Hover traits record gives each boss's states,
// attribute offsets, data constants and follow-ups.
#include "game/guest_data.h"
#include "game/records/boss_fighter.h"
#include "game/records/fighter.h"
#include "game/shared/boss_idle_entry.h"
#include "game/shared/boss_motion.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "rt/bytes.h"

namespace korv::game::boss_hover {

// struct Hover {
//   static constexpr u32 first_state, second_state;  // hover states
//   static constexpr u32 one, zero;                   // guest f32 constants 1.0, 0.0
//   static constexpr u32 home_x, home_y;              // attribute offsets
//   static constexpr u32 first_entry, second_entry;   // the hover entries' guest addresses
//   static constexpr u32 return_state;                // state word of the way home
//   static constexpr u32 home_arrival;                // the idle entry run on reaching home
// };

// Into hover state State; a boss whose state word already names this hover
// (or its idle state Keep) carries on from its animation frame. Copy numbers
// the copies of these steps in one guest function (the move to a point holds
// two), for the sites of their calls.
template <u32 Copy>
void enter_hover_copy(rt::Cpu& cpu, u32 gobj, u32 keep, u32 state, f64 one, f64 zero) {
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 word = rt::read32(cpu, fp + boss_fighter::state_word);
  if (word == keep || word == state) {
    state_callbacks::change_motion_state<kBody, 2 * Copy>(cpu, gobj, state, 0, f32_at(cpu, fp + fighter::anim_frame),
                                                          one, zero);
  } else {
    state_callbacks::change_motion_state<kBody, 2 * Copy + 1>(cpu, gobj, state, 0, zero, one, zero);
    call_from<kBody, one_call::at::ftAnim_8006EBA4, Copy>(cpu, {gobj});
  }
  rt::write32(cpu, fp + boss_fighter::state_word, state);
}

// The hover entries, their 1.0 and 0.0 read from the small data.
template <u32 Keep, u32 State, u32 One, u32 Zero>
void enter_hover_state(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  enter_hover_copy<0>(cpu, cpu.regs.gpr[3], Keep, State, sda2_f32(cpu, One), sda2_f32(cpu, Zero));
}
template <class Hover>
inline constexpr rt::HostFn enter_first =
    enter_hover_state<boss_idle::kFirstIdle, Hover::first_state, Hover::one, Hover::zero>;
template <class Hover>
inline constexpr rt::HostFn enter_second =
    enter_hover_state<boss_idle::kSecondIdle, Hover::second_state, Hover::one, Hover::zero>;

// r4 the callback for the arrival, r5 the target point: the hover entered
// inline (the second variant after the second idle state, its copy first in
// the guest code), then both kept.
template <class Hover>
void start_move(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 arrival = cpu.regs.gpr[4];
  const u32 point = cpu.regs.gpr[5];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + boss_fighter::state_word) == boss_idle::kSecondIdle)
    enter_hover_copy<0>(cpu, gobj, boss_idle::kSecondIdle, Hover::second_state, 1.0, 0.0);
  else
    enter_hover_copy<1>(cpu, gobj, boss_idle::kFirstIdle, Hover::first_state, 1.0, 0.0);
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
  boss_states::enter_and_prime(cpu, gobj, Hover::first_state);
}

// On the target point (distance +0.0 or -0.0): the velocity held at zero and
// the arrival callback run, every frame for as long as the boss hovers there.
inline void arrival(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!boss_states::halt_on_arrival(cpu, fp)) return;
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
  if (rt::read32(cpu, fp + boss_fighter::state_word) == boss_idle::kSecondIdle)
    call_from<kBody, Hover::second_entry>(cpu, {gobj});
  else
    call_from<kBody, Hover::first_entry>(cpu, {gobj});
  rt::write32(cpu, fp + boss_fighter::continuation, Hover::home_arrival);
  rt::guest_memmove(cpu, fp + boss_fighter::target_point, home, 12);
}

}  // namespace korv::game::boss_hover
