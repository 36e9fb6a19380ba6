#pragma once
// The bosses' entry into one of their two idle states: from the other idle
// state the boss snaps back to where its idle began, from any other state
// its current position becomes that anchor; coming from the paired hover
// state the idle animation takes over the hover animation's frame.
#include "game/records/boss_fighter.h"
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "rt/bytes.h"

namespace korv::game::boss_idle {

inline constexpr u32 kFirstIdle = 341;
inline constexpr u32 kSecondIdle = 342;

// K numbers the state change among the caller's.
template <u32 K = rt::kSoleSite>
void enter_idle_state(rt::Cpu& cpu, u32 gobj, u32 fp, u32 state, u32 hover) {
  const u32 current = rt::read32(cpu, fp + fighter::motion_state_id);
  if (current == kFirstIdle || current == kSecondIdle)
    rt::guest_memmove(cpu, fp + fighter::cur_pos, fp + boss_fighter::idle_anchor, 12);
  else
    rt::guest_memmove(cpu, fp + boss_fighter::idle_anchor, fp + fighter::cur_pos, 12);
  const f64 start =
      rt::read32(cpu, fp + boss_fighter::state_word) == hover ? f32_at(cpu, fp + fighter::anim_frame) : 0.0;
  state_callbacks::change_motion_state<kBody, K>(cpu, gobj, state, 0, start);
  rt::write32(cpu, fp + boss_fighter::state_word, state);
}

// The entry of idle state State, paired with hover state Hover.
template <u32 State, u32 Hover>
void idle_state_entry(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  enter_idle_state(cpu, gobj, gobj_user_data(cpu, gobj), State, Hover);
}

}  // namespace korv::game::boss_idle
