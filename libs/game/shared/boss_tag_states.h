#pragma once
// The actions both bosses make together (tag actions): the entries that
// bring the partner in, and how the states end: early in the first frame in
// which a boss-library test of the partner holds (a second test made only
// when the first fails, where the state has one), else when the animation
// ends; the finish sets the pipeline's flag, forgets the partner and enters
// the successor.
#include "game/records/fighter.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "rt/frame.h"

namespace korv::game::boss_tag {

namespace calls {
inline constexpr u32 Fighter_UnkSetFlag_8006CFBC = 0x8006CFBC;
inline constexpr u32 ftBossLib_8015C2E0 = 0x8015C2E0;
inline constexpr u32 ftBossLib_8015C31C = 0x8015C31C;
inline constexpr u32 ftBossLib_8015C358 = 0x8015C358;
inline constexpr u32 ftBossLib_8015C3A0 = 0x8015C3A0;
inline constexpr u32 ftBossLib_GetFighterGObj = 0x8015C3E8;
inline constexpr u32 ftBossLib_8015C5F8 = 0x8015C5F8;
inline constexpr u32 ftSr_GrabUnk1_8015BC88 = 0x8015BC88;
}  // namespace calls

inline constexpr u32 kFirstBossKind = 27;
inline constexpr u32 kSecondBossKind = 28;

// A boss-library test of the bosses' states (mostly of the partner): Test,
// then OrTest (0: none) only when Test fails.
template <u32 Test, u32 OrTest = 0>
inline bool partner_test(rt::Cpu& cpu) {
  if (call_from<kBody, Test>(cpu) != 0) return true;
  if constexpr (OrTest != 0) return call_from<kBody, OrTest>(cpu) != 0;
  return false;
}

// The first boss is in its defeat states or asleep.
inline bool first_boss_down(rt::Cpu& cpu) {
  return partner_test<calls::ftBossLib_8015C2E0, calls::ftBossLib_8015C358>(cpu);
}

// The partner given up, then the successor.
template <u32 Successor>
inline void leave_partner_action(rt::Cpu& cpu, u32 gobj) {
  call_from<kBody, calls::Fighter_UnkSetFlag_8006CFBC>(cpu, {gobj});
  rt::write32(cpu, gobj_user_data(cpu, gobj) + fighter::hitlag_partner, 0);
  call_from<kBody, Successor>(cpu, {gobj});
}

// The end of a tag state: early once the test holds, else at the end of
// the animation.
template <u32 Successor, u32 Test, u32 OrTest = 0>
inline void finish_with_partner(rt::Cpu& cpu, u32 gobj) {
  if (!partner_test<Test, OrTest>(cpu) && !state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  leave_partner_action<Successor>(cpu, gobj);
}

// The first boss's partner test: the second boss in its tag-grab states,
// or asleep.
template <u32 Successor>
inline void finish_when_second_boss_busy(rt::Cpu& cpu, u32 gobj) {
  finish_with_partner<Successor, calls::ftBossLib_8015C31C, calls::ftBossLib_8015C3A0>(cpu, gobj);
}

// A whole animation callback of the first boss that is nothing but the
// test and finish.
template <u32 Successor>
inline void partner_watch(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kSavedGObjFrame);
  finish_when_second_boss_busy<Successor>(cpu, cpu.regs.gpr[3]);
}

// The first boss's entry: the second boss is recorded even when it is too
// busy to join (in its tag-grab states); a missing partner is not pulled
// in. PartnerEntry takes r3 = the partner's GObj.
template <u32 PartnerEntry, u32 State>
inline void enter_with_partner(rt::Cpu& cpu, u32 gobj, u32 fp) {
  const u32 partner = call_from<kBody, calls::ftBossLib_GetFighterGObj>(cpu, {kSecondBossKind});
  if (call_from<kBody, calls::ftBossLib_8015C31C>(cpu) == 0 && partner != 0)
    call_from<kBody, PartnerEntry>(cpu, {partner});
  rt::write32(cpu, fp + fighter::hitlag_partner, partner);
  boss_states::enter_and_prime(cpu, gobj, State);
}

// The second boss's entry: the first boss as partner (0 when there is
// none), then the state.
inline void join_first_boss(rt::Cpu& cpu, u32 gobj, u32 state) {
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + fighter::hitlag_partner,
              call_from<kBody, calls::ftBossLib_GetFighterGObj>(cpu, {kFirstBossKind}));
  boss_states::enter_and_prime(cpu, gobj, state);
}

// The entry of a joint action the first boss starts: no sound cue pending,
// the first boss as partner, then the state.
template <u32 State>
void join_with_sound_cue(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  rt::write32(cpu, gobj_user_data(cpu, gobj) + fighter::script_var1, 0);
  join_first_boss(cpu, gobj, State);
}

// The animation callback of such an action: a random sound at each cue of
// the script; the action ends once the first boss is down or the animation
// is over, and the boss goes back to waiting.
inline void joint_action_animation(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + fighter::script_var1) != 0) {
    call_from<kBody, calls::ftBossLib_8015C5F8>(cpu, {gobj});
    rt::write32(cpu, fp + fighter::script_var1, 0);
  }
  finish_with_partner<calls::ftSr_GrabUnk1_8015BC88, calls::ftBossLib_8015C2E0, calls::ftBossLib_8015C358>(cpu, gobj);
}

}  // namespace korv::game::boss_tag
