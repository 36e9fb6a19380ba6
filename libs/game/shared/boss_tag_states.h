#pragma once
// The first boss's tag-team states: the entries that bring the partner in,
// and how the states end: early in the first frame in which the partner is
// in its tag-grab states (or, unless the state leaves that test out,
// asleep), else when the animation ends; the finish sets the pipeline's
// flag, forgets the partner and enters the successor.
#include "game/records/fighter.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::boss_tag {

namespace calls {
inline constexpr u32 Fighter_UnkSetFlag_8006CFBC = 0x8006CFBC;
inline constexpr u32 ftBossLib_8015C31C = 0x8015C31C;
inline constexpr u32 ftBossLib_8015C3A0 = 0x8015C3A0;
inline constexpr u32 ftBossLib_GetFighterGObj = 0x8015C3E8;
}  // namespace calls

inline constexpr u32 kPartnerKind = 28;

// The partner is recorded even when it is too busy to join (in its
// tag-grab states); a missing partner is not pulled in. PartnerEntry takes
// r3 = the partner's GObj.
template <u32 PartnerEntry, u32 State>
inline void enter_with_partner(rt::Cpu& cpu, u32 gobj, u32 fp) {
  const u32 partner = call_from<kBody, calls::ftBossLib_GetFighterGObj>(cpu, {kPartnerKind});
  if (call_from<kBody, calls::ftBossLib_8015C31C>(cpu) == 0 && partner != 0)
    call_from<kBody, PartnerEntry>(cpu, {partner});
  rt::write32(cpu, fp + fighter::hitlag_partner, partner);
  boss_states::enter_and_prime(cpu, gobj, State);
}

enum class SleepTest : bool { skip, make };

template <u32 Successor, SleepTest Sleep = SleepTest::make>
inline void finish_with_partner(rt::Cpu& cpu, u32 gobj) {
  const bool early = call_from<kBody, calls::ftBossLib_8015C31C>(cpu) != 0 ||
                     (Sleep == SleepTest::make && call_from<kBody, calls::ftBossLib_8015C3A0>(cpu) != 0);
  if (!early && !state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  call_from<kBody, calls::Fighter_UnkSetFlag_8006CFBC>(cpu, {gobj});
  rt::write32(cpu, gobj_user_data(cpu, gobj) + fighter::hitlag_partner, 0);
  call_from<kBody, Successor>(cpu, {gobj});
}

// A whole animation callback that is nothing but the test and finish.
template <u32 Successor>
inline void partner_watch(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kSavedGObjFrame);
  finish_with_partner<Successor>(cpu, cpu.regs.gpr[3]);
}

}  // namespace korv::game::boss_tag
