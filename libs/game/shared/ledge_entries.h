#pragma once
// What the states that leave a ledge share: the quick variant below the
// damage-percent threshold, and their entry (state change, animation reset,
// the climb's part mask, the ledge flags, the fighter held at the ledge
// point for this frame).
#include "game/flag_bit.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::ledge_entries {

inline constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
inline constexpr u32 ftCo_CliffCatch_Phys = 0x80081544;
inline constexpr u32 kClimbParts = 32;
inline constexpr u32 percent_threshold = 0x488;  // ftCommonData, s32

// The damage percent below the threshold (converted to single): the quick
// variants. A NaN percent is not below it.
inline bool quick(rt::Cpu& cpu, u32 fp) {
  const f64 threshold = ppc::frsp(f64(i32(ft_common_word(cpu, percent_threshold))));
  return fcmp_less(cpu.regs, f32_at(cpu, fp + fighter::percent), threshold);
}

// Slow or Quick by the percent; BothFlags also sets the flag that holds off
// the surface movement (the climb, attack and roll, not the jump).
template <u32 Self, u32 Slow, u32 Quick, bool BothFlags, u32 Frame = 32>
void enter(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  state_callbacks::change_motion_state<Self>(cpu, gobj, quick(cpu, fp) ? Quick : Slow, 0);
  call_from<Self, ft_callees::ftAnim_8006EBA4>(cpu, {gobj});
  call_from<Self, ftCommon_8007E2F4>(cpu, {fp, kClimbParts});
  set_flag(cpu, fp, fighter::state_flag_m, true);
  if constexpr (BothFlags) set_flag(cpu, fp, fighter::state_flag_l, true);
  call_from<Self, ftCo_CliffCatch_Phys>(cpu, {gobj});
}

}  // namespace korv::game::ledge_entries
