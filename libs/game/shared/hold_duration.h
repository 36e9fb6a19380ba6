#pragma once
// How long a fighter stays in a state that the player mashes out of (asleep,
// bound, buried): a base with a handicap term, a term of the player's value
// kept by the match controller, and the damage percent, weighted by six
// consecutive singles of the common fighter data from `block`: base,
// handicap factor, handicap reference, player factor, player reference,
// damage factor. Every step is rounded to single as the guest's code does.
#include "game/records/fighter.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/guest_calls.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_fused.h"

namespace korv::game {

namespace hold_duration_calls {
inline constexpr u32 Player_GetHandicap = 0x80033798;
inline constexpr u32 Player_80033BB8 = 0x80033BB8;
}  // namespace hold_duration_calls

// The player term is formed first and, where the guest keeps it in f31
// across the handicap query (KeepInF31), it is there during that call; the
// caller saves and restores f31 then.
template <u32 Self, bool KeepInF31 = false>
f64 hold_duration(rt::Cpu& cpu, u32 fp, u32 block) {
  namespace calls = hold_duration_calls;
  const u32 cd = ft_common_data_address(cpu);
  const u32 slot = rt::read8(cpu, fp + fighter::player_slot);
  const u32 n = call_from<Self, calls::Player_80033BB8>(cpu, {slot});
  const f64 player_count = ppc::frsp(int_to_float<Self>(cpu, 0, n + 1, true));
  const f64 player =
      ppc::fmuls(f32_at(cpu, cd + block + 12), ppc::fsubs(f32_at(cpu, cd + block + 16), player_count));
  if constexpr (KeepInF31) set_fpr(cpu.regs, 31, player);
  const u32 handicap = call_from<Self, calls::Player_GetHandicap>(cpu, {rt::read8(cpu, fp + fighter::player_slot)});
  const f64 a = ppc::fsubs(f32_at(cpu, cd + block + 8), ppc::frsp(int_to_float<Self>(cpu, 1, handicap, true)));
  const f64 b = ppc::fmadds(f32_at(cpu, cd + block + 4), a, f32_at(cpu, cd + block));
  const f64 sum = ppc::fadds(b, player);
  return ppc::fmadds(f32_at(cpu, fp + fighter::percent), f32_at(cpu, cd + block + 20), sum);
}

}  // namespace korv::game
