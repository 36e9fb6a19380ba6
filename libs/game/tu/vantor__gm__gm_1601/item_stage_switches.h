#pragma once
// The item and stage switches of the game preferences and the handicap ratio
// tables.
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__gm__gm_1601/addresses.h"

namespace korv::game::tu::u_vantor_gm_gm_1601 {

constexpr u32 kItemSwitch = 0x08;   // u64 in the game preferences
constexpr u32 kStageSwitch = 0x18;  // u32 in the game preferences
constexpr u32 kItemSwitchEntries = 32;
constexpr u32 kNoItemKind = 35;
constexpr u32 kStageSwitchPositions = 29;
// The mask the guest's 32-bit shift forms for bit n.
inline u32 shift_mask(u32 n) { return (n & 0x20) != 0 ? 0 : 1u << (n & 0x1F); }
template <u32 Self, u32 K = rt::kSoleSite>
inline u32 game_prefs(Cpu& cpu) {
  return call_from<Self, at::gmMainLib_GetGamePrefs, K>(cpu);
}
// The 64-bit value 1 << n from the guest routine.
template <u32 Self, u32 K = rt::kSoleSite>
inline u64 bit64_of(Cpu& cpu, u32 n) {
  call_from<Self, at::__shl2i, K>(cpu, {0, 1, n});
  return u64(cpu.regs.gpr[3]) << 32 | cpu.regs.gpr[4];
}
// The handicap ratio tables, read one entry before the one named (handicap 1 is entry 0).
constexpr u32 kAttackRatio = at::lbl_803B7930 - 8;
constexpr u32 kDefenseRatio = at::lbl_803B7930 - 4;

}  // namespace korv::game::tu::u_vantor_gm_gm_1601
