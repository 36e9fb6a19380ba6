#pragma once
// The second boss kind's part in the actions both bosses make together:
// joining with the first boss as partner, the test that the partner is down
// (in its defeat states or asleep), and leaving the action.
#include "game/records/fighter.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "rt/frame.h"

namespace korv::game::boss_states {

namespace partner_calls {
inline constexpr u32 Fighter_UnkSetFlag_8006CFBC = 0x8006CFBC;
inline constexpr u32 ftBossLib_8015C2E0 = 0x8015C2E0;
inline constexpr u32 ftBossLib_8015C358 = 0x8015C358;
inline constexpr u32 ftBossLib_GetFighterGObj = 0x8015C3E8;
inline constexpr u32 ftSr_GrabUnk1_8015BC88 = 0x8015BC88;
inline constexpr u32 ftBossLib_8015C5F8 = 0x8015C5F8;
}  // namespace partner_calls

inline constexpr u32 kFirstBossKind = 27;

// The first boss as partner (0 when there is none), then the state.
inline void join_first_boss(rt::Cpu& cpu, u32 gobj, u32 state) {
  const u32 fp = gobj_user_data(cpu, gobj);
  set_word(cpu, fp + fighter::hitlag_partner,
           call_from<kBody, partner_calls::ftBossLib_GetFighterGObj>(cpu, {kFirstBossKind}));
  enter_and_prime(cpu, gobj, state);
}

// The first boss is in its defeat states or asleep (the second test only
// when the first fails).
inline bool first_boss_down(rt::Cpu& cpu) {
  return call_from<kBody, partner_calls::ftBossLib_8015C2E0>(cpu) != 0 ||
         call_from<kBody, partner_calls::ftBossLib_8015C358>(cpu) != 0;
}

// The partner given up, then the next entry.
template <u32 Next>
void leave_partner_action(rt::Cpu& cpu, u32 gobj) {
  call_from<kBody, partner_calls::Fighter_UnkSetFlag_8006CFBC>(cpu, {gobj});
  set_word(cpu, gobj_user_data(cpu, gobj) + fighter::hitlag_partner, 0);
  call_from<kBody, Next>(cpu, {gobj});
}

// The entry of a joint action the first boss starts: no sound cue pending,
// the first boss as partner, then the state.
template <u32 State>
void join_with_sound_cue(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  set_word(cpu, gobj_user_data(cpu, gobj) + fighter::script_var1, 0);
  join_first_boss(cpu, gobj, State);
}

// The animation callback of such an action: a random sound at each cue of
// the script; the action ends once the partner is down or the animation is
// over, and the boss goes back to waiting.
inline void joint_action_animation(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (word(cpu, fp + fighter::script_var1) != 0) {
    call_from<kBody, partner_calls::ftBossLib_8015C5F8>(cpu, {gobj});
    set_word(cpu, fp + fighter::script_var1, 0);
  }
  if (!first_boss_down(cpu) && !state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  leave_partner_action<partner_calls::ftSr_GrabUnk1_8015BC88>(cpu, gobj);
}

}  // namespace korv::game::boss_states
